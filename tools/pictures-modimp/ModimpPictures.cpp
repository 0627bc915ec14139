// Pictures of the print module's windows in both languages: the progress window at half way,
// the drive and folder window, and the parameter window (Castilian only: it opens before any
// language is known). Each window's layout defects are printed beside its picture's name.
#include "VentanaSoporte.h"
#include "LayoutCheck.h"
#include "MessageBox.h"
#include "Pictures.h"
#include "StorageEngine.h"
#include "SystemPrinter.h"
#include "UserFolders.h"
#include "clsGestorMensajes.h"
#include "clsGestorParametros.h"
#include "clsGestorProgreso.h"
#include "frmCargarParametros.h"
#include "frmProgreso.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Opens the print module's windows in turn, gives them sample data and passes each to foto, which
// saves a PNG and adds the window's layout defects to g_defectos. The messages and the parameter
// definitions come from a database opened first; if it can't be opened, nothing is pictured and
// the program returns 2. The defect total is only printed: the exit code stays 0 even when defects
// were found.
int g_defectos = 0;

void foto(QWidget &ventana, const QString &nombre)
{
    // The folder tree fills and sorts itself from a thread of its own: it is given time to.
    QElapsedTimer reloj;
    reloj.start();
    // The loop keeps delivering events during the wait. Sleeping here instead would hold back
    // repaints and any results the thread has queued for the window.
    while (reloj.elapsed() < 700)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const QString fichero = pictures::folder() + u'/' + nombre + QStringLiteral(".png");
    ventana.grab().save(fichero);
    const QStringList defectos = testsupport::defectosDisposicion(&ventana);
    g_defectos += int(defectos.size());
    std::printf("%s: %s\n", qPrintable(fichero), defectos.isEmpty() ? "no layout defect" : qPrintable(defectos.join(QStringLiteral("; "))));
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    testsupport::UserFolders carpetas(carpeta.path());
    platform::ScopedMessageBox cajas;
    platform::EngineError error;
    // QORVA_DIST_DIR in the environment takes the place of the folder compiled in as the default;
    // a variable set to nothing still counts as set.
    const QString dist = qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT));
    auto base = platform::Database::open(QDir(dist).filePath(QStringLiteral("QORVAR10.MDB")), false, true, error);
    if (!base) {
        std::fprintf(stderr, "qorva_pictures_modimp: no read database in %s\n", qPrintable(dist));
        return 2;
    }
    gmi::clsGestorMensajes mensajes;
    mensajes.booCargarMensajes(*base, QStringLiteral("MI_MENSAJES"));
    QDir().mkpath(carpeta.filePath(QStringLiteral("Soportes/2011")));

    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        gpro::clsGestorProgreso progreso;
        progreso.setStrIdioma(idioma);
        progreso.setStrTituloProceso(mensajes.strMensaje(QStringLiteral("404"), QStringLiteral("MEN"), idioma));
        progreso.setStrProcesoEnCurso(mensajes.strMensaje(QStringLiteral("406"), QStringLiteral("MEN"), idioma));
        progreso.setStrProcesoGeneral(mensajes.strMensaje(QStringLiteral("403"), QStringLiteral("MEN"), idioma)
                                      + QStringLiteral(" 3490000000017"));
        progreso.Mostrar();
        // fromRaw takes a number already multiplied by kScale, so 50 per cent is passed as 50 *
        // kScale.
        progreso.setCurProgreso(Currency::fromRaw(50 * Currency::kScale));
        foto(*progreso.ventana(), QStringLiteral("ZHM61510-frmProgreso-") + idioma);

        gsal::F_SELECDIRECT selector;
        selector.AplicarForma(gsal::formaVentanaSoporte(&mensajes));
        selector.strIdioma = idioma;
        // This folder was made above under the temporary directory, so the selector is given a
        // path that exists and that goes away with carpeta.
        selector.strArchivoDefecto = carpeta.filePath(QStringLiteral("Soportes/2011"));
        selector.show();
        foto(selector, QStringLiteral("ZHM61510-F_SELECDIRECT-") + idioma);
        selector.close();
    }

    // Two fixed names replace the source of the printer list before the parameter window builds
    // its controls, so a list shown there doesn't depend on the machine's printers.
    helpers::SystemPrinter::instance().setPrinterList(
        [] { return QStringList{QStringLiteral("Laser Tremora"), QStringLiteral("Matricial 2")}; });
    gmi::clsGestorParametros parametros;
    parametros.booCargarConfiguracion(*base, QStringLiteral("MI_PARAMETROS"));
    gmi::frmCargarParametros ventana;
    // The controls are built from the definitions loaded just above, before the window is shown.
    // On false the run ends with 1, and the pictures already saved stay on disk.
    if (ventana.booCrearControles(parametros.colDefiniciones(), true)) {
        ventana.show();
        foto(ventana, QStringLiteral("ZHM61510-frmCargarParametros"));
    } else {
        std::fprintf(stderr, "qorva_pictures_modimp: the parameter window was not built\n");
        return 1;
    }
    std::printf("%d layout defects\n", g_defectos);
    return 0;
}
