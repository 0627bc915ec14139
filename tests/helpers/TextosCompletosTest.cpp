// A list cell or a text box too narrow for its text shows the whole text as a tooltip; one that
// fits, or a control with a tooltip of its own, shows nothing new.

#include "TextosCompletos.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The tooltip shown after a tooltip request at `p_punto` of `p_widget`; empty when the request
// showed none (the tip shown before it, a mark, stays as it was).
QString ayudaEn(QWidget *p_widget, const QPoint &p_punto)
{
    const QString marca = QStringLiteral("-");
    QToolTip::showText(p_widget->mapToGlobal(p_punto), marca, p_widget);
    QHelpEvent evento(QEvent::ToolTip, p_punto, p_widget->mapToGlobal(p_punto));
    QApplication::sendEvent(p_widget, &evento);
    return QToolTip::text() == marca ? QString() : QToolTip::text();
}

}  // namespace

TEST(TextosCompletos, aCutCellOrBoxShowsItsWholeTextAsATooltip)
{
    helpers::MostrarTextosCompletos();
    helpers::MostrarTextosCompletos();  // once is enough
    QWidget ventana;
    auto *disposicion = new QVBoxLayout(&ventana);
    auto *lista = new QTreeWidget;
    lista->setColumnCount(2);
    lista->setColumnWidth(0, 60);
    lista->setColumnWidth(1, 300);
    const QString larga = QStringLiteral("EXPORTACIONES DE BIENES A OTRO ESTADO MIEMBRO");
    auto *fila = new QTreeWidgetItem(lista, {larga, QStringLiteral("E")});
    auto *propia = new QTreeWidgetItem(lista, {larga, QStringLiteral("A")});
    propia->setToolTip(0, QStringLiteral("su propia ayuda"));
    auto *ruta = new QLineEdit(QStringLiteral("/home/usuaria/documentos/declaraciones/2026/presentaciones/349/fichero.349"));
    ruta->setFixedWidth(120);
    auto *corta = new QLineEdit(QStringLiteral("349"));
    disposicion->addWidget(lista);
    disposicion->addWidget(ruta);
    disposicion->addWidget(corta);
    ventana.resize(420, 300);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));

    QWidget *celdas = lista->viewport();
    EXPECT_EQ(ayudaEn(celdas, lista->visualItemRect(fila).topLeft() + QPoint(10, 5)), larga);
    const QRect segunda = lista->visualRect(lista->indexFromItem(fila, 1));
    EXPECT_EQ(ayudaEn(celdas, segunda.topLeft() + QPoint(10, 5)), QString()) << "a cell that fits";
    EXPECT_EQ(ayudaEn(celdas, lista->visualItemRect(propia).topLeft() + QPoint(10, 5)), QStringLiteral("su propia ayuda"));
    EXPECT_EQ(ayudaEn(ruta, QPoint(10, 5)), ruta->text());
    EXPECT_EQ(ayudaEn(corta, QPoint(10, 5)), QString());
    ruta->setToolTip(QStringLiteral("Carpeta"));
    EXPECT_EQ(ayudaEn(ruta, QPoint(10, 5)), QStringLiteral("Carpeta"));
    QToolTip::hideText();
}
