// Pictures of the presentation dialogs in both languages: print options (printed forms and online
// file), progress, portal offer and the three payment-form windows.
#include "F_IMPRESORA.h"
#include "F_TELVORA.h"
#include "F_AVISOFORMAPAGO.h"
#include "F_CAMBIARFP.h"
#include "F_CARTAPAGO.h"
#include "KVG_FINI.h"
#include "Pictures.h"
#include "TestSupport.h"
#include "UserFolders.h"
#include "clsGesPresentacion.h"
#include "frmProgreso.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs `abrir`, saves the modal window it shows as `fichero` and closes it.
void fotoModal(const QString &fichero, const std::function<void()> &abrir)
{
    // Local on purpose: its destruction on return stops the polling, so it can't close a dialog
    // opened later by other code.
    QTimer buscar;
    QObject::connect(&buscar, &QTimer::timeout, [&] {
        // The cast gives null while no modal window is up, or when it isn't a QDialog; that tick
        // then does nothing and the next one looks again.
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            modal->grab().save(fichero);
            // Ends the dialog's exec(), which lets the blocked `abrir` return. The picture has to
            // be saved before this.
            modal->done(0);
        }
    });
    // Started before `abrir`, because exec() blocks there and the timer fires from inside the
    // dialog's own event loop.
    buscar.start(50);
    abrir();
}

TEST(PresentacionPictures, everyDialogInBothLanguages)
{
    QTemporaryDir dir;
    testsupport::UserFolders carpetas(dir.path());
    const QString carpeta = pictures::folder();
    // The dialogs' databases are read from copies in the temporary folder. QFile::copy never
    // overwrites, so each name must be new there.
    for (const char *base : {"QORVAR10.MDB", "QORVAW10.MDB"})
        ASSERT_TRUE(QFile::copy(testsupport::distFile(QString::fromLatin1(base)), dir.filePath(QString::fromLatin1(base))));
    // Builds the picture's path: "F_CAMBIARFP" with language "E" gives <folder>/F_CAMBIARFP-E.png.
    // The three values go in through one arg() call, so a percent sign in the folder's name isn't
    // taken for a placeholder.
    auto ruta = [&](const char *nombre, const QString &idioma) {
        return QStringLiteral("%1/%2-%3.png").arg(carpeta, QString::fromLatin1(nombre), idioma);
    };
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        // Declared ahead of the payment dialogs, which keep a pointer to it: locals are destroyed
        // in reverse order, so it outlives them.
        clsGesPresentacion gestor;
        gestor.strIdioma = idioma;
        // The same dialog is built anew for each value, and the file name tells the two pictures
        // apart.
        for (bool impresion : {true, false}) {
            F_IMPRESORA opciones;
            opciones.strIdioma = idioma;
            opciones.booImpresion = impresion;
            opciones.booHabilPrevisualizacion = false;
            opciones.setStrValorParametro(QStringLiteral("FIN"), dir.filePath(QStringLiteral("Telvora/2011T01cE000001.349")));
            fotoModal(ruta(impresion ? "F_IMPRESORA-impresos" : "F_IMPRESORA-internet", idioma), [&] { opciones.exec(); });
        }
        frmProgreso progreso;
        progreso.setStrTitulo(idioma == u"C" ? QStringLiteral("Presentación") : QStringLiteral("Aurkezpena"));
        progreso.setStrCancelar(idioma == u"C" ? QStringLiteral("Cancelar") : QStringLiteral("Utzi"));
        // Shown with show(), not exec(), so nothing blocks and the picture can be taken directly,
        // without fotoModal.
        progreso.show();
        progreso.setLngTotal(4);
        progreso.lngIncremento = 1;
        // Two advances with an increment of 1 against a total of 4, so the picture is taken before
        // the run is complete.
        progreso.Avanzar(QStringLiteral("LIEFERANT GMBH"));
        progreso.Avanzar(QStringLiteral("SOCIETE LUMIERE"));
        progreso.grab().save(ruta("frmProgreso", idioma));
        progreso.Descargar();
        // The portal offer as the manager makes it: its texts come from the manager's messages.
        clsGesPresentacion cargado;
        cargado.strIdioma = idioma;
        cargado.strModelo = QStringLiteral("349");
        cargado.strBD = dir.filePath(QStringLiteral("QORVAW10.MDB"));
        cargado.strConsulta = QStringLiteral("LST06");
        cargado.strFicConfiguracion = dir.filePath(QStringLiteral("t.ini"));
        // A failed ASSERT leaves the whole test, so the remaining pictures of this language and
        // the next aren't taken.
        ASSERT_TRUE(cargado.booCargarConfiguracion(dir.filePath(QStringLiteral("QORVAR10.MDB"))));
        // Set before the call below, so that it fires while the offer is on screen. It finds the
        // window by object name among the visible top-level ones instead of asking for the active
        // modal dialog.
        QTimer::singleShot(100, [&] {
            for (QWidget *ventana : QApplication::topLevelWidgets()) {
                if (ventana->objectName() == u"F_TELVORA" && ventana->isVisible()) {
                    ventana->grab().save(ruta("F_TELVORA", idioma));
                    ventana->close();
                }
            }
        });
        cargado.booMostrarConexionTelvora();
        F_CAMBIARFP cambio;
        cambio.objGesPresentacion = &gestor;
        cambio.booDomiciliacion = true;
        cambio.strEntidad = QStringLiteral("2095");
        cambio.strSucursal = QStringLiteral("0611");
        fotoModal(ruta("F_CAMBIARFP", idioma), [&] { cambio.exec(); });
        F_AVISOFORMAPAGO aviso;
        aviso.objGesPresentacion = &gestor;
        fotoModal(ruta("F_AVISOFORMAPAGO", idioma), [&] { aviso.exec(); });
        F_CARTAPAGO carta;
        carta.strIdioma = idioma;
        // Three sample rows of two columns each, the second running from B48000011 to B48000013.
        // `fila` is new on each turn, so columns don't pile up from one row to the next.
        for (int i = 1; i <= 3; ++i) {
            Collection fila;
            fila.add(QStringLiteral("Modelo 349 - 2011 1T"));
            fila.add(QStringLiteral("B4800001%1").arg(i));
            carta.colMensajes.add(fila);
        }
        fotoModal(ruta("F_CARTAPAGO", idioma), [&] { carta.exec(); });
    }
}

}  // namespace
