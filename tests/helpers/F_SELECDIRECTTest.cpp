// The folder window's two forms: what a form changes when the first folder cannot be opened and
// when a drive is not ready (the print module's form, with its message texts, has its own tests).

#include "CarpetaQueSeVa.h"
#include "F_SELECDIRECT.h"
#include "HelpersFixture.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QTest>
#include <QTreeView>

TEST_F(HelpersFixture, AFirstFolderThatCannotBeOpenedIsToldOrPassedOverAsTheFormSays)
{
    for (const bool avisar : {true, false}) {
        SCOPED_TRACE(avisar);
        platform::ScopedMessageBox box;
        F_SELECDIRECT ventana;
        F_SELECDIRECT::Forma forma;
        forma.booAvisarCarpeta = avisar;
        ventana.AplicarForma(forma);
        ventana.strArchivoDefecto = path("no-existe");
        ventana.show();
        EXPECT_EQ(ventana.strCarpetaAbierta(), QDir::homePath());
        ASSERT_EQ(box->shown().size(), avisar ? 1 : 0);
        if (avisar) {
            EXPECT_EQ(box->shown().first().title, QStringLiteral("Form Load"));
            EXPECT_EQ(box->shown().first().text, QStringLiteral("No se puede abrir la carpeta '%1'.").arg(path("no-existe")));
        }
    }
}

TEST_F(HelpersFixture, ADriveThatIsNotReadyIsToldAndTheDriveListGoesBack)
{
    platform::ScopedMessageBox box;
    QDir().mkpath(path("datos"));
    F_SELECDIRECT ventana;
    ventana.strIdioma = QStringLiteral("E");
    ventana.strArchivoDefecto = path("datos");
    ventana.show();
    auto *unidades = ventana.findChild<QComboBox *>(QStringLiteral("DriveListBox"));
    const QString antes = unidades->currentText();
    unidades->addItem(QStringLiteral("/no-preparada"), QStringLiteral("/no-preparada"));
    unidades->setCurrentIndex(unidades->count() - 1);
    ventana.DriveListBox_Change(unidades->count() - 1);
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, QStringLiteral("Drive Change "));
    EXPECT_EQ(box->shown().first().text, QStringLiteral("'/no-preparada' unitatea ez dago prest."));
    EXPECT_EQ(box->shown().first().buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(unidades->currentText(), antes);
    EXPECT_EQ(ventana.strCarpetaAbierta(), path("datos"));
}

// A folder gone after the list showed it: the click is told under "Dir List Box" in the window's
// language and the open folder stays.
TEST_F(HelpersFixture, AClickedFolderThatCannotBeOpenedIsToldAndTheOpenFolderStays)
{
    const std::pair<const char *, const char *> idiomas[] = {{"C", "No se puede abrir la carpeta '%1'."},
                                                             {"E", "Ezin da '%1' karpeta ireki."}};
    for (const auto &[idioma, texto] : idiomas) {
        SCOPED_TRACE(idioma);
        platform::ScopedMessageBox box;
        const QString ida = path("datos/ida");
        ASSERT_TRUE(QDir().mkpath(ida));
        F_SELECDIRECT ventana;
        ventana.strIdioma = QString::fromLatin1(idioma);
        ventana.strArchivoDefecto = path("datos");
        ventana.show();
        ASSERT_NO_FATAL_FAILURE(testsupport::ClicEnCarpetaQueSeVa(ventana, ida));
        EXPECT_EQ(ventana.strCarpetaAbierta(), path("datos"));
        ASSERT_EQ(box->shown().size(), 1);
        EXPECT_EQ(box->shown().first().title, QStringLiteral("Dir List Box"));
        EXPECT_EQ(box->shown().first().text, QString::fromUtf8(texto).arg(ida));
    }
}
