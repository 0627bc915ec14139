// Pictures of the application parameters window (its four pages) and of the folder choice
// window, in both languages.

#include "F_APP_PARAM.h"
#include "F_ESC_CARPETA.h"
#include "Pictures.h"
#include "clsGesMsgDll.h"
#include "clsGesParamApp.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Writes an ini file and an empty program file to a temporary folder, points the parameters window
// at them and pictures its four pages, then the folder choice window, once per language. The
// message table must have its language set and be loaded before the window receives it.
TEST(ParametrosPictures, fourPagesAndTheFolderChoiceInBothLanguages)
{
    const QString carpetaFotos = pictures::folder();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("QORVA_2010.INI"));
    QFile fichero(ini);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write("[Actualizacion]\r\nAutomatica=S\r\nPeriodo=15\r\n[Instalacion]\r\nTipoInstalacion=RED\r\n"
                  "CarpetaRed=/srv/qorva\r\n[TRUSK]\r\nActiva=S\r\n");
    // Closing writes out what QFile still holds in its buffer; until then a reader could find the
    // ini short or empty.
    fichero.close();
    QFile programa(dir.filePath(QStringLiteral("QORVA_2010")));
    // Opening for writing creates the file. It stays empty, since only its path is used here, as
    // strArchivoExe.
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.close();
    QFile titulos(QDir(carpetaFotos).filePath(QStringLiteral("titulos-parametros.txt")));
    ASSERT_TRUE(titulos.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    auto foto = [&](QWidget &p_Ventana, const QString &p_strNombre) {
        QTest::qWait(800);
        EXPECT_TRUE(p_Ventana.grab().save(carpetaFotos + u'/' + p_strNombre + QStringLiteral(".png")));
        titulos.write((p_strNombre + QStringLiteral(": ") + p_Ventana.windowTitle() + u'\n').toUtf8());
    };
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        auto tabla = std::make_shared<clsGesMsgDll>();
        tabla->strIdioma = idioma;
        CargarMensajesParametros(*tabla);
        F_APP_PARAM ventana;
        ventana.objGesMsg = tabla;
        ventana.strIni = ini;
        ventana.strArchivoExe = programa.fileName();
        ventana.strBaseDatosEscritura = QStringLiteral("QORVAW10.MDB");
        ventana.strBaseDatosRed = QStringLiteral("QORVAN10.MDB");
        ventana.lngAppMajor = 1;
        ventana.show();
        // Pages are chosen by clicking the labels lblOpcion(0) to lblOpcion(3), the first one
        // included, so each picture follows a click. The labels are found by object name, which
        // therefore has to keep this form.
        for (int pagina = 0; pagina < 4; ++pagina) {
            QTest::mouseClick(ventana.findChild<QLabel *>(QStringLiteral("lblOpcion(%1)").arg(pagina)), Qt::LeftButton);
            foto(ventana, QStringLiteral("%1_F_APP_PARAM_%2").arg(idioma).arg(pagina));
        }
        ventana.close();
        F_ESC_CARPETA eleccion;
        // This window gets no message table, so the language is set on it directly.
        eleccion.strIdioma = idioma;
        eleccion.strCarpeta = dir.path();
        eleccion.show();
        foto(eleccion, idioma + QStringLiteral("_F_ESC_CARPETA"));
        eleccion.close();
    }
}

}  // namespace
