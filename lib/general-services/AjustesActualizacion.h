#pragma once
// What the publisher fixes for updates, in ACTUALIZACIONES.INI of the program folder (shipped
// read-only, read only from there), section GesAct: the public key the packages are signed
// with (empty until the publisher gives one: every package is then refused), the production
// address prefix and the built-in test prefix, the download waits and an extra authority file.

#include <QString>

struct AjustesActualizacion {
    QString strClavePublica;
    QString strPrefijoProduccion;
    QString strPrefijoPruebas;
    long lngSegundosConexion = 20;
    long lngSegundosSinDatos = 30;
    QString strFicheroAutoridad;

    // The program folder's file; a missing file gives the defaults (no key).
    static AjustesActualizacion leer();
    static QString strFichero();
};
