// Every list and entry window that the menus and buttons open lands wholly inside the main
// window's work area, title bar included, on the small screens the program must serve, and
// comes back inside when the area shrinks; a list not maximised keeps its title band in sight.
#include "ListasFixture.h"

#include "BarridoIdioma.h"
#include "TextosIdioma.h"

#include "F_DECLARACION.h"
#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE_LISTA.h"
#include "F_OPERACION_LISTA.h"
#include "F_RECTIFICACION_LISTA.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class VentanasEnElAreaTest : public ListasTest {
protected:
    void SetUp() override
    {
        ListasTest::SetUp();
        if (HasFatalFailure())
            return;
        declarante(kNif, QStringLiteral("ARRANTZALE BERRIAK SL"));
        declaracion(kNif, 2011, QStringLiteral("1T"), 1);
    }
    void TearDown() override
    {
        ListasTest::TearDown();
    }

    // Records where the window's child window stands once its showing has settled, as the
    // user leaves it (not maximised); then again after the main window grew, the child was
    // dragged to the far corner and the main window shrank back.
    void comprobar(Mdi &p_mdi, QWidget *p_ventana)
    {
        eventos();
        const QString nombre = QString::fromLatin1(p_ventana->metaObject()->className());
        vistas << nombre;
        if (barrer)
            for (const QString &texto : barrido::textosSoloCastellano(p_ventana))
                castellano << nombre + QStringLiteral(" ") + texto;
        if (!textos.contains(nombre))
            textos.insert(nombre, testsupport::textosVisibles(p_ventana));
        auto *hija = qobject_cast<QMdiSubWindow *>(p_ventana->parentWidget());
        if (!hija) {
            fuera << nombre + QStringLiteral(" is not a child window");
            return;
        }
        if (hija->isMaximized()) {
            hija->showNormal();
            eventos();
        }
        medir(p_mdi, nombre, hija, p_ventana);
        const QSize pantalla = p_mdi.size();
        p_mdi.resize(pantalla + QSize(640, 360));
        eventos();
        const QSize grande = p_mdi.mdiArea()->viewport()->size();
        hija->move(grande.width() - hija->width(), grande.height() - hija->height());
        eventos();
        p_mdi.resize(pantalla);
        eventos();
        medir(p_mdi, nombre + QStringLiteral(" (area shrunk)"), hija, p_ventana);
    }

    void medir(Mdi &p_mdi, const QString &p_strNombre, QMdiSubWindow *p_hija, QWidget *p_ventana)
    {
        // A list's title band stays in sight inside its window.
        if (auto *lista = dynamic_cast<FormularioLista *>(p_ventana); lista && lista->lblTitulo()) {
            const QLabel *banda = lista->lblTitulo();
            if (!lista->rect().contains(QRect(banda->mapTo(lista, QPoint(0, 0)), banda->size())))
                fuera << p_strNombre + QStringLiteral(" hides its title band");
        }
        // Inside the area, but not squeezed below what its controls need: that would cut them.
        const QSize minimo = p_ventana->minimumSizeHint();
        if (p_ventana->width() < minimo.width() || p_ventana->height() < minimo.height())
            fuera << QStringLiteral("%1 squeezed to %2x%3, needs %4x%5")
                         .arg(p_strNombre)
                         .arg(p_ventana->width())
                         .arg(p_ventana->height())
                         .arg(minimo.width())
                         .arg(minimo.height());
        const QRect area = p_mdi.mdiArea()->viewport()->rect();
        const QRect marco = p_hija->geometry();
        if (!area.contains(marco))
            fuera << QStringLiteral("%1 at (%2,%3) %4x%5 outside %6x%7")
                         .arg(p_strNombre)
                         .arg(marco.x())
                         .arg(marco.y())
                         .arg(marco.width())
                         .arg(marco.height())
                         .arg(area.width())
                         .arg(area.height());
    }

    // Opens every list and entry window from the declarant list down, checking each.
    void recorrer(Mdi &mdi)
    {
        recorrerListasYEntradas(mdi, [&](QWidget *p_ventana) { comprobar(mdi, p_ventana); });
    }

    const QString kNif = QStringLiteral("B48000011");
    QStringList vistas;
    QStringList fuera;
    bool barrer = false;
    QStringList castellano;
    // Each window's captions as it first showed.
    QMap<QString, QMap<QString, QString>> textos;
};

TEST_F(VentanasEnElAreaTest, everyListAndEntryWindowLandsInsideTheWorkAreaOnSmallScreens)
{
    // The main window's client area on a screen of that size, less a task bar and the title
    // bar a desktop gives it.
    for (const QSize pantalla : {QSize(1024, 768), QSize(1280, 720), QSize(1366, 768)}) {
        SCOPED_TRACE(testing::Message() << pantalla.width() << "x" << pantalla.height());
        vistas.clear();
        fuera.clear();
        Mdi &mdi = principal();
        mdi.resize(pantalla.width(), pantalla.height() - 64);
        eventos();

        recorrer(mdi);
        if (HasFatalFailure())
            return;

        EXPECT_EQ(vistas, (QStringList{QStringLiteral("F_DECLARANTE_LISTA"), QStringLiteral("F_DECLARANTE"),
                                       QStringLiteral("F_DECLARACION_LISTA"), QStringLiteral("F_DECLARACION"),
                                       QStringLiteral("F_OPERACION_LISTA"), QStringLiteral("F_OPERACION"),
                                       QStringLiteral("F_RECTIFICACION_LISTA"), QStringLiteral("F_RECTIFICACION")}));
        EXPECT_EQ(fuera, QStringList());
        EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
        // The next screen starts from an empty work area.
        mdi.mdiArea()->closeAllSubWindows();
        eventos();
        ASSERT_EQ(mdi.mdiArea()->subWindowList(), QList<QMdiSubWindow *>());
    }
}

TEST_F(VentanasEnElAreaTest, inBasqueNoWindowShowsACastilianTextThatHasABasqueOneAndEachFits)
{
    // The same road in Castilian first: a caption that reads alike in both was left untranslated.
    {
        Mdi &mdi = principal(QStringLiteral("C"));
        mdi.resize(1024, 768 - 64);
        eventos();
        recorrer(mdi);
        if (HasFatalFailure())
            return;
        // Basque starts from an empty work area.
        mdi.mdiArea()->closeAllSubWindows();
        eventos();
        ASSERT_EQ(mdi.mdiArea()->subWindowList(), QList<QMdiSubWindow *>());
    }
    const QMap<QString, QMap<QString, QString>> enCastellano = textos;
    textos.clear();
    vistas.clear();
    fuera.clear();
    // On the smallest screen, where Basque's longer captions need the most room.
    barrer = true;
    Mdi &mdi = principal(QStringLiteral("E"));
    mdi.resize(1024, 768 - 64);
    eventos();
    recorrer(mdi);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(vistas.size(), 8) << vistas.join(u' ').toStdString();
    EXPECT_EQ(castellano, QStringList());
    ASSERT_EQ(textos.keys(), enCastellano.keys());
    for (auto it = enCastellano.cbegin(); it != enCastellano.cend(); ++it)
        // "Letra" (of an address) is Basque as well.
        EXPECT_EQ(testsupport::textosSinTraducir(it.value(), textos.value(it.key()), {QStringLiteral("Letra")}), QStringList())
            << it.key().toStdString();
    EXPECT_EQ(fuera, QStringList());
    delete QORVA_MAIN::frmMdi.data();
    eventos();
}

}  // namespace
