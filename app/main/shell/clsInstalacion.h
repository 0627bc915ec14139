#pragma once
// clsInstalacion: an installation step driven by a file list in a settings file: each source
// file ("NombreOrigen" of section "ArchivosInstalacion<i>") is copied to each of its
// destinations ("NombreDestino1".."NombreDestino99", up to the first blank) that does not
// exist yet; an existing destination is never overwritten. Names may begin with a folder
// placeholder: "($APPPATH)" the program folder, "($SYSPATH)" the system folder, "($WINPATH)"
// the per-user folder (matched without case; the rest of the path keeps its case, as Linux
// paths must). Failures are shown under "Resolver Fichero" or "Completar Instalación".

#include <QString>

class clsInstalacion {
public:
    // The full path for a name: the name is trimmed in place and loses its leading placeholder;
    // the placeholder's folder is joined to the rest with one "/". A name without a leading
    // placeholder is returned trimmed.
    QString strResolverFichero(QString &p_strFichero) const;
    // Copies the listed files. `p_strCarpeta` is the settings file's folder ("($WINDIR)" the
    // per-user folder, empty the current folder). True when no error occurred.
    bool booCompletarInstalacion(const QString &p_strCarpeta, const QString &p_strFichero) const;
};
