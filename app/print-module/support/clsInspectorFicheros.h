#pragma once
// clsInspectorFicheros: a census of the records of a text data file by record type. Lines of
// an ignorable type are not counted; a line of an excluding type stops the census with
// failure, and so does a first counted line that is not of the expected type. A record's type
// is its leading characters, compared trimmed and upper-cased.
//
// booCalculoGeneral_MarcaH decides mark H: more than a limit (50,000 for 0) of counted
// records, the first of type "1", before any type "0", with "6" and "8" and empty lines not
// counted. Reading stops one record past the limit.
//
// Only a regular file is read. A missing file gives false without a message; a failure while
// reading shows its description titled with the member's name. One thread.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace gmi {

class clsInspectorFicheros {
public:
    clsInspectorFicheros() { Clear(); }

    QString strPrimerRegistroEsperado;
    bool booIgnorarRegistrosEnBlanco = false;
    int32_t lngRegistrosProcesados() const { return m_lngRegistrosProcesados; }

    void Clear();
    bool booCalculoGeneral_MarcaH(const QString &p_strFichero, int32_t p_lngTopeRegs);
    // p_lngMaxRegistros >= 1 stops the census, without failure, once that many were counted.
    bool booProcesarFichero(const QString &p_strFichero, int32_t p_lngMaxRegistros);
    void AgregarTipoRegistroIgnorable(const QString &p_strTipo);
    void AgregarTipoRegistroExcluyente(const QString &p_strTipo);

private:
    static bool booEsTipoRegistro(const QString &p_strLinea, const QStringList &p_Tipos);

    QStringList m_ignorables;
    QStringList m_excluyentes;
    int32_t m_lngRegistrosProcesados = 0;
};

}  // namespace gmi
