#pragma once
// The update index: the latest published version, where its package is, its size, digest and
// signature, its date and the release notes by language. booCargarArchivoIAV reads a file of
// Windows-1252 lines (CR LF, CR or LF) and checks it; strMensajeError names the first problem
// (a missing file is shown in a box instead). Versions compare part by part (compararVersiones);
// lngVersionUnica is the single-number form, 0 when it overflows, kept for callers only.

#include "Collection.h"
#include "Idioma.h"

#include <QString>
#include <cstdint>
#include <optional>

// The publisher's mark that key CHECK must carry.
inline constexpr char16_t kMarcaEditor[] = u"4834";

struct VersionPrograma {
    int32_t lngMajor = 0;
    int32_t lngMinor = 0;
    int32_t lngRevision = 0;
};
// -1, 0 or 1 as `a` is below, equal to or above `b`, comparing major, minor and revision in order.
int compararVersiones(const VersionPrograma &a, const VersionPrograma &b);

class clsActualizacion {
public:
    int32_t lngAppMajor = 0;
    int32_t lngAppMinor = 0;
    int32_t lngAppRevision = 0;
    QString strFile;
    int32_t lngSize = 0;
    QString strControl;
    QString strDate;
    QString strCheck;
    // The package's signature: 128 hexadecimal digits.
    QString strFirma;
    QString strMensajeError;

    bool booCargarArchivoIAV(const QString &p_strArchivo);
    // The report under the letter of its section ("[INF/<letter>]", trimmed, any case), else the
    // Castilian one, else the first; none when there are no reports. A language's report is
    // under its code.
    std::optional<Collection> colInforme(const QString &p_strClave) const;
    std::optional<Collection> colInforme(const Idioma &p_Idioma) const;
    QString strDescripcionVersion_Numero() const;
    QString strDescripcionVersion() const;
    int32_t lngVersionUnica() const;
    VersionPrograma version() const { return {lngAppMajor, lngAppMinor, lngAppRevision}; }

private:
    // Reports in file order, keyed by their language letter.
    Collection m_colInformes;
};
