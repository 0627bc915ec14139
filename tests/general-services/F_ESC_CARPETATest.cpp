// The folder choice window, offscreen: where it starts, what accept and cancel give back, its
// captions in each language and its layout.

#include "F_ESC_CARPETA.h"
#include "LayoutCheck.h"
#include "TextosIdioma.h"
#include "ServicesFixture.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// Opens the folder chooser F_ESC_CARPETA on real folders and checks what it hands back. The member
// strCarpeta serves both ways: the caller puts the starting folder in before show() and reads the
// chosen one after the window closes, with booAceptar telling acceptance from cancellation.
// SetUp() provides a folder with one child, so a case can accept the start or click its way to the
// child.
class F_ESC_CARPETATest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("inicio/hija"))));
    }
    // Cleaned because the window gives back a path without a trailing "/", and the comparisons are
    // of plain text.
    QString inicio() const { return QDir::cleanPath(path(QStringLiteral("inicio"))); }
    // Button 0 accepts and button 1 cancels.
    static void pulsar(F_ESC_CARPETA &p_Ventana, int p_intBoton)
    {
        p_Ventana.findChild<QPushButton *>(QStringLiteral("cmd(%1)").arg(p_intBoton))->click();
    }
};

TEST_F(F_ESC_CARPETATest, AcceptGivesTheOpenFolderAndCancelNothing)
{
    // A trailing "/" opens the folder itself; accepting at once gives it back.
    F_ESC_CARPETA ventana;
    ventana.strCarpeta = inicio() + u'/';
    ventana.show();
    pulsar(ventana, 0);
    EXPECT_TRUE(ventana.booAceptar);
    EXPECT_EQ(ventana.strCarpeta, inicio());
    EXPECT_FALSE(ventana.isVisible());

    // A folder opened with a click in the tree is the one given.
    F_ESC_CARPETA otra;
    otra.strCarpeta = inicio();
    otra.show();
    auto *arbol = otra.findChild<QTreeView *>(QStringLiteral("Folder"));
    // The tree shows a file system model; the cast gives access to its lookup by path, which
    // spares the case from guessing the child's row.
    auto *modelo = qobject_cast<QFileSystemModel *>(arbol->model());
    ASSERT_TRUE(modelo);
    const QModelIndex hija = modelo->index(inicio() + QStringLiteral("/hija"));
    ASSERT_TRUE(hija.isValid());
    // An item outside the view has no usable rectangle, so it is scrolled into sight before its
    // centre is taken. The click goes to the viewport because that is the widget of an item view
    // that receives the mouse.
    arbol->scrollTo(hija);
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualRect(hija).center());
    pulsar(otra, 0);
    EXPECT_EQ(otra.strCarpeta, inicio() + QStringLiteral("/hija"));

    // Button and close box must behave the same: not accepted, and the starting folder still in
    // strCarpeta.
    for (const bool cajaCierre : {false, true}) {
        F_ESC_CARPETA cancelada;
        cancelada.strCarpeta = inicio();
        cancelada.show();
        if (cajaCierre)
            cancelada.close();
        else
            pulsar(cancelada, 1);
        EXPECT_FALSE(cancelada.booAceptar);
        EXPECT_EQ(cancelada.strCarpeta, inicio());
    }
}

// The expected folder is the test process's own current folder, asked for at run time, so the case
// holds wherever it is started from.
TEST_F(F_ESC_CARPETATest, AnEmptyOrMissingStartIsTheCurrentFolder)
{
    for (const QString &comienzo : {QString(), path(QStringLiteral("no-existe"))}) {
        F_ESC_CARPETA ventana;
        ventana.strCarpeta = comienzo;
        ventana.show();
        pulsar(ventana, 0);
        EXPECT_EQ(ventana.strCarpeta, QDir::cleanPath(QDir::currentPath())) << comienzo.toStdString();
    }
}

// As in the parameters window, only an exact "E" gives Basque, while the empty language and "e"
// fall back to Castilian.
TEST_F(F_ESC_CARPETATest, CaptionsInEachLanguageAndTheLayout)
{
    const struct {
        const char *idioma;
        const char *titulo;
        const char *aceptar;
        const char *cancelar;
    } casos[] = {
        {"C", "Seleccionar Carpeta", "&Aceptar", "&Cancelar"}, {"", "Seleccionar Carpeta", "&Aceptar", "&Cancelar"},
        {"e", "Seleccionar Carpeta", "&Aceptar", "&Cancelar"}, {"E", "Karpeta aukeratu", "&Onartu", "&Ezeztatu"},
    };
    // Filled by the "C" row for the "E" row to compare with, so their order in the table matters.
    QMap<QString, QString> castellano;
    for (const auto &caso : casos) {
        F_ESC_CARPETA ventana;
        ventana.strIdioma = QString::fromLatin1(caso.idioma);
        ventana.strCarpeta = inicio();
        ventana.show();
        // No caption left in Castilian.
        if (QLatin1String(caso.idioma) == u"C")
            castellano = testsupport::textosVisibles(&ventana);
        else if (QLatin1String(caso.idioma) == u"E") {
            EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(&ventana)), QStringList());
        }
        EXPECT_EQ(ventana.windowTitle(), QString::fromLatin1(caso.titulo));
        EXPECT_EQ(ventana.findChild<QPushButton *>(QStringLiteral("cmd(0)"))->text(), QString::fromLatin1(caso.aceptar));
        EXPECT_EQ(ventana.findChild<QPushButton *>(QStringLiteral("cmd(1)"))->text(), QString::fromLatin1(caso.cancelar));
        // Drive and Folder carry no index in their names, hence -1.
        const QStringList defectos = testsupport::defectosDisposicion(
            &ventana, {{QStringLiteral("Drive"), -1}, {QStringLiteral("Folder"), -1}, {QStringLiteral("cmd"), 0},
                       {QStringLiteral("cmd"), 1}});
        EXPECT_TRUE(defectos.isEmpty()) << defectos.join(u'\n').toStdString();
        ventana.close();
    }
}

}  // namespace
