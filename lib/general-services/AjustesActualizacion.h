#pragma once
// What the publisher fixes for updates, in ACTUALIZACIONES.INI of the program folder (shipped
// read-only, read only from there), section GesAct: the public key the packages are signed
// with (empty until the publisher gives one: every package is then refused), the production
// address prefix and the built-in test prefix, the download waits and deadlines and an extra
// authority file. The size caps are fixed: an index is small, a package is what its index entry
// announces and never more than a sane maximum.

#include <QString>

struct AjustesActualizacion {
    QString strClavePublica;
    QString strPrefijoProduccion;
    QString strPrefijoPruebas;
    long lngSegundosConexion = 20;
    long lngSegundosSinDatos = 30;
    long lngSegundosBusqueda = 5;     // the whole silent search at start-up
    long lngSegundosIndice = 60;      // the index fetched by the wizard
    long lngSegundosPaquete = 3600;   // the package fetched by the wizard (it can be cancelled)
    static constexpr qint64 kBytesIndice = 64 * 1024;
    static constexpr qint64 kBytesPaqueteMaximo = qint64(512) * 1024 * 1024;
    QString strFicheroAutoridad;

    // The program folder's file; a missing file gives the defaults (no key).
    static AjustesActualizacion leer();
    static QString strFichero();
};
