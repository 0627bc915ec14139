// The backup's folder list from the main window's command while folders come and go beside the
// ones shown (a busy temporary folder): the rows stay where they are, the list does not scroll
// by itself, and the folder under the user's click is the one chosen. Also run under a real
// window manager (scripts/xvfb-tests.sh).
#include "model/ModelFixture.h"

#include "Mdi.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

namespace {

class FolderListStill : public ModelTest {};

TEST_F(FolderListStill, theRowsAndTheClickedFolderStayWhileTheParentFolderGainsAndLosesSubFolders)
{
    // The program folder's parent holds the run's folders; new ones sort before the program's.
    const QString padre = m_programa.raiz();
    QString ventana, apuntada, bajoElPuntero, elegida;
    int desplazamiento = -1;
    int desplazamientoDespues = -2;
    m_programa.alMostrarModal([&](QWidget *p_ventana) {
        ventana = p_ventana->objectName();
        auto *arbol = p_ventana->findChild<QTreeView *>(QStringLiteral("Carpeta"));
        auto *modelo = arbol ? qobject_cast<QFileSystemModel *>(arbol->model()) : nullptr;
        if (!modelo)
            return;
        // The first reading settles; the user aims at the row of the program folder.
        QTest::qWait(500);
        const QRect fila = arbol->visualRect(modelo->index(carpeta()));
        const QPoint punto = fila.center();
        apuntada = modelo->filePath(arbol->indexAt(punto));
        desplazamiento = arbol->verticalScrollBar()->value();
        // Meanwhile other programs add and remove folders in the parent folder.
        QDir carpetaPadre(padre);
        for (int i = 0; i < 8; ++i) {
            carpetaPadre.mkdir(QStringLiteral("a%1").arg(i));
            if (i % 3 == 2)
                carpetaPadre.rmdir(QStringLiteral("a%1").arg(i - 1));
            QTest::qWait(120);
        }
        QTest::qWait(600);
        bajoElPuntero = modelo->filePath(arbol->indexAt(punto));
        desplazamientoDespues = arbol->verticalScrollBar()->value();
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, punto);
        QTest::qWait(50);
        elegida = modelo->filePath(arbol->currentIndex());
        // Nothing is written: the window is left with Cancelar.
        p_ventana->findChild<QAbstractButton *>(QStringLiteral("Cmd(1)"))->click();
    });
    box().setDefaultAnswer(platform::MsgAnswer::Yes);
    m_programa.ventana()->mnuHacerCop_Click();
    m_programa.dejarModales();
    EXPECT_EQ(ventana, QStringLiteral("F_GUARDAR"));
    ASSERT_EQ(apuntada, carpeta());
    EXPECT_EQ(bajoElPuntero, apuntada);
    EXPECT_EQ(desplazamientoDespues, desplazamiento);
    EXPECT_EQ(elegida, apuntada);
}

}  // namespace
