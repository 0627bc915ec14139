// Pictures of the update wizard's three steps in both languages, against the tests' https
// server with a package signed by a key made for the run.

#include "F_KVO_FTP.h"
#include "MensajesActualizacion.h"
#include "PaquetePrueba.h"
#include "Pictures.h"
#include "ServidorHttps.h"
#include "UserFolders.h"
#include "clsGesActualiz.h"
#include "clsGesMsgDll.h"

#include <QPushButton>
#include <QTest>

namespace {

// Prepares an update in a temporary folder, offers it through the test server and walks the update
// window through its three steps once per language, saving a picture and a caption line at each
// step. The signed package, the index that describes it and the two ini files must all be written
// before the window is shown, since they refer to one another and the window is given only the
// paths and the index address.
TEST(ActualizacionPictures, threeStepsInBothLanguages)
{
    const QString carpetaFotos = pictures::folder();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testsupport::UserFolders carpetas(dir.path(), true);
    const QString programa = dir.filePath(QStringLiteral("program"));
    const paqueteprueba::ParClaves editor;
    ASSERT_TRUE(pruebahttps::Certificados::unicos().booHechos);
    ASSERT_TRUE(QFile::copy(pruebahttps::Certificados::unicos().autoridad(), programa + QStringLiteral("/ca.pem")));
    // The program's ini carries the public half of the run's key pair and the name of the
    // authority file copied beside it. The package is signed below by the same pair, so the two
    // match only within this run.
    ASSERT_TRUE(testsupport::writeFile(programa + QStringLiteral("/ACTUALIZACIONES.INI"),
                                       "[GesAct]\r\nClavePublica=" + editor.strPublica.toLatin1() +
                                           "\r\nFicheroAutoridad=ca.pem\r\n"));
    QDir().mkpath(dir.filePath(QStringLiteral("web")));
    pruebahttps::Servidor servidor(dir.filePath(QStringLiteral("web")));
    const QByteArray paquete = paqueteprueba::paquete(paqueteprueba::ficherosNuevos(), "1.2.4");
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("web/QORVA_2011.zip")), paquete));
    // The index holds the package's address, its exact size in bytes and a signature over those
    // same bytes, so it can be written only once the package is built and the server can give
    // addresses.
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("web/QORVA_2010.IAV")),
                                       paqueteprueba::indice(QStringLiteral("1.2.4"), servidor.url(QStringLiteral("QORVA_2011.zip")),
                                                             paquete.size(), QString(), editor.strFirmar(paquete))));
    const QString ini = dir.filePath(QStringLiteral("QORVA_2010.INI"));
    ASSERT_TRUE(testsupport::writeFile(ini, "[GesAct]\r\nArchivo=" +
                                                servidor.url(QStringLiteral("QORVA_2010.IAV")).toLatin1() + "\r\n"));
    QFile titulos(QDir(carpetaFotos).filePath(QStringLiteral("titulos-actualizacion.txt")));
    ASSERT_TRUE(titulos.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        auto tabla = std::make_shared<clsGesMsgDll>();
        tabla->strIdioma = idioma;
        CargarMensajesActualizacion(*tabla);
        clsGesActualiz gestor;
        F_KVO_FTP ventana;
        ventana.strArchivoINI = ini;
        ventana.strArchivoActualizaciones = servidor.url(QStringLiteral("QORVA_2010.IAV"));
        // A work folder for each language, so the second pass doesn't meet files left by the
        // first.
        ventana.strCarpetaTrabajo = dir.filePath(QStringLiteral("trabajo-") + idioma);
        ventana.lngAppMajor = 1;
        ventana.lngAppMinor = 2;
        // The window is told it runs version 1.2.3, while the package is 1.2.4, one revision
        // newer.
        ventana.lngAppRevision = 3;
        ventana.objGesMsg = tabla;
        // Passed by address: gestor is declared before ventana and so is destroyed after it.
        ventana.objGesActualiz = &gestor;
        ventana.show();
        for (int paso = 1; paso <= 3; ++paso) {
            // The event loop runs for 800 ms, in which answers from the server can reach the
            // window.
            QTest::qWait(800);
            const QString nombre = QStringLiteral("%1_F_KVO_FTP_%2").arg(idioma).arg(paso);
            // EXPECT rather than ASSERT: a window on the wrong step fails the test, but its
            // picture is still saved.
            EXPECT_EQ(ventana.intPaso(), paso);
            EXPECT_TRUE(ventana.grab().save(carpetaFotos + u'/' + nombre + QStringLiteral(".png")));
            titulos.write((nombre + QStringLiteral(": ") + ventana.windowTitle() + u'\n').toUtf8());
            // Two clicks lead through three steps; after the picture of step 3 the button isn't
            // pressed again.
            if (paso < 3)
                ventana.findChild<QPushButton *>(QStringLiteral("cmd(1)"))->click();
        }
        ventana.close();
    }
}

}  // namespace
