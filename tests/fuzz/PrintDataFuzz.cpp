// Any bytes as the data file of a presentation, read by the print module's run as a run without
// windows reads it: every manager loaded from the read database, the parameters from a file,
// the records read and checked one by one into the presentation, the error file written. The
// first input byte picks the data file's characters (even: Windows-1252; odd: code page 850).
// No output road is registered, so a file that passes every check ends on the failed-output
// path: the reading is what is under test. It must end with its error lines, never a crash or
// overrun.
#include "FuzzSupport.h"
#include "CodePage.h"
#include "StorageEngine.h"
#include "clsGestorMarImpMI.h"
#include "clsGestorProgreso.h"
#include "clsMain.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static platform::Database *lectura = [] {
        platform::EngineError error;
        auto abierta = platform::Database::open(fuzzsupport::distDir() + QStringLiteral("/QORVAR10.MDB"), false, true, error);
        if (!abierta)
            std::abort();
        return abierta.release();
    }();
    if (size == 0)
        return 0;
    const QString modulo = fuzzsupport::path(QStringLiteral("MODIMP"));
    const QString datos = fuzzsupport::path(QStringLiteral("datos.txt"));
    const QString errores = fuzzsupport::path(QStringLiteral("errores.txt"));
    const QString parametros = fuzzsupport::path(QStringLiteral("param.ini"));
    QDir(modulo).removeRecursively();
    QDir().mkpath(modulo);
    QFile::remove(errores);
    if (!fuzzsupport::write(datos, data + 1, size - 1))
        return 0;
    const QByteArray ini = "[Parametros]\r\nIDIOMA=C\r\nSinVentanas=S\r\nKVO=S\r\nTIPO_ORIGEN=I\r\nIMPRESORA=\r\nFICHERODATOS=" +
                           platform::toAnsi(datos) + "\r\nFICHEROERRORES=" + platform::toAnsi(errores) +
                           "\r\nCopiasInteresado=1\r\nCOPIASADMINISTRACION=1\r\n" +
                           (data[0] % 2 ? "TIPO_CARACTERES=ASCII\r\n" : "TIPO_CARACTERES=ANSI\r\n");
    if (!fuzzsupport::write(parametros, reinterpret_cast<const uint8_t *>(ini.constData()), size_t(ini.size())))
        return 0;
    clsGestorMarImpMI marcas;
    marcas.booCargarFicheroMarcas(parametros);
    gpro::clsGestorProgreso progreso(false);
    zhm::clsMain run;
    run.setEntorno(lectura, &marcas, modulo, parametros);
    run.booRealizarDeclaraciones(progreso);
    (void)run.intCodigoSalida();
    return 0;
}
