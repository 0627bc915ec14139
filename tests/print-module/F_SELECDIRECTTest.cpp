// The print module's folder window: texts in both languages from the message table, accept and
// cancel, a new folder (and answers that are no folder name), and a drive that is not ready.
#include "VentanaSoporte.h"
#include "CarpetaQueSeVa.h"
#include "LayoutCheck.h"
#include "PrintModuleFixture.h"
#include "clsGestorMensajes.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using gsal::F_SELECDIRECT;

namespace {

// Loads the message table and makes the folder tree before a test body runs. A test then builds a
// window on its stack, passes it to preparar, and drives it by clicking child widgets found by
// object name.
class F_SELECDIRECTTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        PrintModuleFixture::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no text is
        // compared against an unloaded table.
        ASSERT_TRUE(m_mensajes.booCargarMensajes(readDatabase(), QStringLiteral("MI_MENSAJES")));
        // mkpath creates the missing parent too, so this one call gives both "datos", where the
        // windows open, and its subfolder "soporte".
        QDir().mkpath(path("datos/soporte"));
    }
    // Messages, language and start folder are set before show(), and the tests read the open
    // folder right after it. The window is given the address of m_mensajes, which outlives it
    // because the window is local to the test body.
    void preparar(F_SELECDIRECT &ventana, const char *idioma)
    {
        ventana.AplicarForma(gsal::formaVentanaSoporte(&m_mensajes));
        ventana.strIdioma = QString::fromLatin1(idioma);
        ventana.strArchivoDefecto = path("datos");
        ventana.show();
    }
    QString texto(const char *codigo, const QString &idioma)
    {
        return m_mensajes.strMensaje(QString::fromLatin1(codigo), QStringLiteral("MEN"), idioma);
    }
    gmi::clsGestorMensajes m_mensajes;
};

TEST_F(F_SELECDIRECTTest, TextsComeFromTheMessagesInTheRunsLanguage)
{
    struct Caso {
        const char *idioma;
        const char *mensajes;
        const char *unidades;
        const char *crear;
    };
    // The window gets the language in lower case while the expected texts are looked up with "C"
    // or "E", so this also checks that the window accepts either case.
    for (const Caso &caso : {Caso{"c", "C", "Unidades", "Crear Carpeta"}, Caso{"e", "E", "Unitateak", "Sortu Karpeta"}}) {
        SCOPED_TRACE(caso.idioma);
        F_SELECDIRECT ventana;
        preparar(ventana, caso.idioma);
        const QString idioma = QString::fromLatin1(caso.mensajes);
        EXPECT_EQ(ventana.windowTitle(), texto("301", idioma));
        EXPECT_EQ(ventana.findChild<QPushButton *>(QStringLiteral("CmdAceptar"))->text(), texto("302", idioma));
        EXPECT_EQ(ventana.findChild<QPushButton *>(QStringLiteral("CmdCancelar"))->text(), texto("303", idioma));
        EXPECT_EQ(ventana.findChild<QLabel *>(QStringLiteral("Lbl(2)"))->text(), QString::fromUtf8(caso.unidades));
        EXPECT_EQ(ventana.findChild<QPushButton *>(QStringLiteral("CmdCrearCarpeta"))->text(), QString::fromUtf8(caso.crear));
        // Without this, a missing message 301 would go unnoticed, since an empty title equals an
        // empty expected text.
        EXPECT_FALSE(texto("301", idioma).isEmpty());
        EXPECT_EQ(ventana.strCarpetaAbierta(), path("datos"));
        // The number is the index of a control that belongs to an array, as in "Lbl(2)" above; -1
        // goes with names that have no index.
        const QStringList defectos = testsupport::defectosDisposicion(
            &ventana, {{QStringLiteral("Dir"), -1}, {QStringLiteral("DriveListBox"), -1}, {QStringLiteral("Fra"), -1},
                       {QStringLiteral("Lbl"), 0}, {QStringLiteral("Lbl"), 1}, {QStringLiteral("Lbl"), 2}});
        EXPECT_TRUE(defectos.isEmpty()) << defectos.join(u'\n').toStdString();
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(F_SELECDIRECTTest, AcceptGivesTheOpenFolderAndCancelOrTheCloseBoxGiveNothing)
{
    // 0 accepts, 1 cancels, 2 closes the window. A new window per pass keeps booAceptado and
    // strPath from carrying over.
    for (int forma = 0; forma < 3; ++forma) {
        F_SELECDIRECT ventana;
        preparar(ventana, "C");
        if (forma == 0)
            ventana.findChild<QPushButton *>(QStringLiteral("CmdAceptar"))->click();
        else if (forma == 1)
            ventana.findChild<QPushButton *>(QStringLiteral("CmdCancelar"))->click();
        else
            ventana.close();
        EXPECT_EQ(ventana.booAceptado, forma == 0);
        // Qt treats a null and an empty QString as equal, so either passes here for the two ways
        // that give no folder.
        EXPECT_EQ(ventana.strPath, forma == 0 ? path("datos") : QString());
        EXPECT_FALSE(ventana.isVisible());
    }
}

TEST_F(F_SELECDIRECTTest, ANewFolderIsOneNameInsideTheOpenFolder)
{
    struct Caso {
        const char *respuesta;
        const char *creada;  // relative to the test folder; empty: nothing new
        bool caja;
    };
    // The windows are new for each answer but the folders on disk stay. "soporte" exists since
    // SetUp, so that answer opens it without a box; the blank answer changes nothing and is
    // silent; the two answers with ".." raise a box and leave "datos" open.
    const Caso casos[] = {
        {"Enero", "datos/Enero", false},
        {"   ", "", false},
        {"soporte", "datos/soporte", false},
        {"../fuera", "", true},
        {"..", "", true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.respuesta);
        // A box of its own for each answer, so the count below is 0 or 1 and does not add up over
        // the loop.
        platform::ScopedMessageBox box;
        F_SELECDIRECT ventana;
        preparar(ventana, "C");
        QString pregunta;
        // Stands in for the question to the user: it records the title and text asked and returns
        // the answer of the case at once.
        ventana.preguntarNombre = [&](const QString &titulo, const QString &texto) {
            pregunta = titulo + u'|' + texto;
            return QString::fromLatin1(caso.respuesta);
        };
        ventana.findChild<QPushButton *>(QStringLiteral("CmdCrearCarpeta"))->click();
        EXPECT_EQ(pregunta, QStringLiteral("Crear Carpeta|Escriba el nombre de la nueva carpeta"));
        // An empty creada has the terminating zero as its first character, so "datos" itself is
        // expected to stay open; "datos/Enero" is expected otherwise.
        const QString esperada = *caso.creada ? path(QString::fromLatin1(caso.creada)) : path("datos");
        EXPECT_EQ(ventana.strCarpetaAbierta(), esperada);
        EXPECT_TRUE(QFileInfo(esperada).isDir());
        EXPECT_EQ(box->shown().size(), caso.caja ? 1 : 0);
        if (caso.caja) {
            EXPECT_EQ(box->shown().first().title, QStringLiteral("CmdCrearCarpeta_Click"));
        }
    }
    // Seen from "datos", "../fuera" would land here, beside it.
    EXPECT_FALSE(QFileInfo::exists(path("fuera")));
    EXPECT_EQ(QDir(path("datos")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), (QStringList{"Enero", "soporte"}));
}

// The support folder gone after the list showed it: the click is told under "Dir List Box".
TEST_F(F_SELECDIRECTTest, AClickedFolderThatCannotBeOpenedIsToldAndTheOpenFolderStays)
{
    platform::ScopedMessageBox box;
    F_SELECDIRECT ventana;
    preparar(ventana, "C");
    const QString ida = path("datos/soporte");
    // A fatal assertion inside a helper leaves just the helper; this wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(testsupport::ClicEnCarpetaQueSeVa(ventana, ida));
    EXPECT_EQ(ventana.strCarpetaAbierta(), path("datos"));
    // Must stop the test on failure, because first() may not be called on an empty list.
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, QStringLiteral("Dir List Box"));
    EXPECT_EQ(box->shown().first().text, QStringLiteral("No se puede abrir la carpeta '%1'.").arg(ida));
}

TEST_F(F_SELECDIRECTTest, ADriveThatIsNotReadyAsksRetryAndCancelGoesBack)
{
    F_SELECDIRECT ventana;
    preparar(ventana, "C");
    auto *unidades = ventana.findChild<QComboBox *>(QStringLiteral("DriveListBox"));
    const QString antes = unidades->currentText();
    // Added at the end, so count() - 1 is its index in the lines below.
    unidades->addItem(QStringLiteral("/no-preparada"), QStringLiteral("/no-preparada"));
    // Both answers are queued before the drive changes, because the boxes are answered while the
    // handler runs. Retry finds the drive still not ready and asks again, Cancel ends it, hence
    // two boxes.
    m_box->queueAnswer(platform::MsgAnswer::Retry);
    m_box->queueAnswer(platform::MsgAnswer::Cancel);
    unidades->setCurrentIndex(unidades->count() - 1);
    // Setting the index from code does not emit QComboBox::activated, which is kept for a user's
    // choice, so the handler is called directly.
    ventana.DriveListBox_Change(unidades->count() - 1);
    ASSERT_EQ(m_box->shown().size(), 2);
    EXPECT_EQ(m_box->shown().first().title, QStringLiteral("Drive Change"));
    EXPECT_EQ(m_box->shown().first().text, texto("306", QStringLiteral("C")) + QStringLiteral(": /no-preparada"));
    EXPECT_EQ(m_box->shown().first().buttons, platform::MsgButtons::RetryCancel);
    // After Cancel the list shows the former drive again and the open folder has not moved.
    EXPECT_EQ(unidades->currentText(), antes);
    EXPECT_EQ(ventana.strCarpetaAbierta(), path("datos"));
}

}  // namespace
