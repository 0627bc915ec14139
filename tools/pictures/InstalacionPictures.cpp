// Pictures of the installation and recovery windows.

#include "F_BUSCAR_BD.h"
#include "F_RD349.h"
#include "F_RED.h"
#include "F_RUTA_BD.h"
#include "F_SELECDIRECT.h"
#include "QORVA_MAIN.h"
#include "Pictures.h"
#include "shell/ShellFixture.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

namespace {

using InstalacionPicturesTest = ShellTest;

// Starts the program through the fixture and saves pictures of five installation and recovery
// windows. Three are pictured once, under a name beginning with C, and the folder selector and
// F_RD349 once per language. The foto lambda shows, grabs and closes the window itself, so
// properties such as strIdioma have to be set before it is called.
TEST_F(InstalacionPicturesTest, installationAndRecoveryWindows)
{
    const QString carpetaFotos = pictures::folder();
    ASSERT_TRUE(QDir().mkpath(carpetaFotos));
    arrancar();
    auto foto = [&](QWidget &p_Ventana, const QString &p_strNombre) {
        p_Ventana.show();
        // The event loop runs for 300 ms after show(), so the window is laid out and painted
        // before it is grabbed.
        QTest::qWait(300);
        EXPECT_TRUE(p_Ventana.grab().save(carpetaFotos + u'/' + p_strNombre + QStringLiteral(".png")));
        p_Ventana.close();
    };
    F_RED red;
    foto(red, QStringLiteral("C_F_RED"));
    F_RUTA_BD ruta;
    foto(ruta, QStringLiteral("C_F_RUTA_BD"));
    F_BUSCAR_BD buscar;
    buscar.strAplicacion = QStringLiteral("Modelo 349");
    buscar.strBDE = QDir::homePath() + QStringLiteral("/QORVAW09.MDB");
    foto(buscar, QStringLiteral("C_F_BUSCAR_BD"));
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        F_SELECDIRECT selector;
        selector.strIdioma = idioma;
        selector.strArchivoDefecto = raiz();
        foto(selector, idioma + QStringLiteral("_F_SELECDIRECT"));
        F_RD349 recuperar;
        recuperar.strIdioma = idioma;
        foto(recuperar, idioma + QStringLiteral("_F_RD349"));
    }
}

}  // namespace
