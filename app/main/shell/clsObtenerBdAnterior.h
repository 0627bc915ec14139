#pragma once
// clsObtenerBdAnterior: finds last year's write database: through last year's installation
// settings (the program codes of colCodigos registered in KVO.INI, then that program's
// settings file), or, failing that and when the user agrees, through the browse dialog
// F_BUSCAR_BD. A file counts only when it is last year's database (QORVA_MAIN::booEsBDAnterior):
// one found through the settings that is not counts as not found; one chosen in the dialog that
// is not is refused with a notice and the dialog opens again. Failures are shown under
// "Fichero Mdb Anterior" or "Ruta Aplicacion".

#include <QString>
#include <QStringList>

class clsObtenerBdAnterior {
public:
    QString strBaseDatosEscritura;      // last year's write database's file name
    QString StrFicheroINI;              // last year's settings file's name
    QString strRutaInstalacionDefecto;  // folder of the path proposed to the user
    QString strTituloAplicacion;        // caption prefix of the browse dialog
    QStringList colCodigos;             // program codes, tried in order (consumed)

    // True when a database was found or chosen; its full path in `p_strBD` (empty otherwise).
    bool booObtenerBdEjAnterior(QString &p_strBD);

private:
    QString strRutaBaseDatosPrograma(const QString &p_strCodigo);
};
