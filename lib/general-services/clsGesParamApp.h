#pragma once
// clsGesParamApp: the application parameters window, shown modally in the caller's language
// over the caller's settings file. Gestionar returns when the window has closed; what it wrote
// takes effect at the next start of the program.

#include <QString>

class clsGesMsgDll;

class clsGesParamApp {
public:
    // p_booHabiliarTRUSK lets the user open the automatic-backup page; it is only read.
    void Gestionar(const QString &p_strIdioma, const QString &p_strINI, const QString &p_strBdW, const QString &p_strBdN,
                   const QString &p_strEXE, long p_lngAppMajor, long p_lngAppMinor, long p_lngAppRevision,
                   bool &p_booHabiliarTRUSK);
};

// The parameters window's texts (codes 1 to 31) into the table, in its language.
void CargarMensajesParametros(clsGesMsgDll &p_Tabla);
