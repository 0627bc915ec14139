// Any bytes as the update index the search fetches: reading it must accept or refuse with its
// message, never crash or overrun; what it read (version, reports by language) is then asked
// for as the search and the wizard ask for it.
#include "FuzzSupport.h"
#include "clsActualizacion.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString archivo = fuzzsupport::path(QStringLiteral("QORVA_2010.IAV"));
    if (!fuzzsupport::write(archivo, data, size))
        return 0;
    clsActualizacion indice;
    if (!indice.booCargarArchivoIAV(archivo))
        return 0;
    for (const QString idioma : {QStringLiteral("C"), QStringLiteral("E"), QStringLiteral(" x ")})
        if (const auto informe = indice.colInforme(idioma))
            for (const auto &linea : *informe)
                (void)linea.value.toString();
    (void)indice.strDescripcionVersion();
    (void)indice.strDescripcionVersion_Numero();
    (void)indice.lngVersionUnica();
    (void)compararVersiones(indice.version(), {1, 2, 3});
    return 0;
}
