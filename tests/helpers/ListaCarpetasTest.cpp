// The folder tree of the folder-choosing windows keeps the folder it opened in view while it
// reads and sorts the folders around it in the background.

#include "HelpersFixture.h"
#include "ListaCarpetas.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QTreeView>
#include <QWidget>

TEST_F(HelpersFixture, TheOpenFolderStaysInViewOnceTheTreeHasReadItsFolders)
{
    // Eighty folders that sort before the one opened.
    for (int i = 0; i < 80; ++i)
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("arbol/a%1").arg(i, 2, 10, QLatin1Char('0')))));
    ASSERT_TRUE(QDir().mkpath(path("arbol/zz/destino")));
    QWidget ventana;
    auto *unidades = new QComboBox(&ventana);
    auto *carpetas = new QTreeView(&ventana);
    unidades->setGeometry(0, 0, 300, 24);
    carpetas->setGeometry(0, 30, 300, 200);
    ventana.resize(300, 240);
    ListaCarpetas lista(unidades, carpetas);
    ventana.show();
    ASSERT_TRUE(lista.booAbrir(path("arbol/zz/destino")));
    auto *modelo = qobject_cast<QFileSystemModel *>(carpetas->model());
    ASSERT_NE(modelo, nullptr);
    // The model reads in a thread of its own: its events are let in until the folder holding
    // the eighty has been read and sorted (a bounded wait), and a little after.
    QElapsedTimer reloj;
    reloj.start();
    const QModelIndex arbol = modelo->index(path("arbol"));
    while (reloj.elapsed() < 10000 && modelo->rowCount(arbol) < 81)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(modelo->rowCount(arbol), 81);
    // The sort comes from a timer of the model's, late on a loaded machine: the folder must be in
    // view and stay there for half a second running (bounded).
    const QModelIndex destino = modelo->index(path("arbol/zz/destino"));
    const auto enVista = [&] {
        return carpetas->viewport()->rect().intersects(carpetas->visualRect(destino));
    };
    QElapsedTimer estable;
    reloj.restart();
    while (reloj.elapsed() < 10000 && !(estable.isValid() && estable.elapsed() >= 500)) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!enVista())
            estable.invalidate();
        else if (!estable.isValid())
            estable.start();
    }
    EXPECT_EQ(carpetas->currentIndex(), destino);
    EXPECT_TRUE(enVista())
        << carpetas->visualRect(destino).y() << " outside " << carpetas->viewport()->height();
}
