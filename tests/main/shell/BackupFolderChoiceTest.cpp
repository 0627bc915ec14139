// The backup's folder tree from the main window's command: the folder the user clicks is the
// one chosen, even when the tree's background reading ends after the user scrolled away. Also
// run under a real window manager (scripts/xvfb-tests.sh).
#include "model/ModelFixture.h"

#include "Mdi.h"

#include <QAbstractButton>
#include <algorithm>
#include <QDialog>
#include <QDir>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

namespace {

class BackupFolderChoice : public ModelTest {};

TEST_F(BackupFolderChoice, TheClickedFolderIsChosenWhenTheTreeEndsReadingAfterTheUserScrolled)
{
    QString apuntada, elegida, ventana;
    m_programa.alMostrarModal([&](QWidget *p_ventana) {
        ventana = p_ventana->objectName();
        auto *arbol = p_ventana->findChild<QTreeView *>(QStringLiteral("Carpeta"));
        auto *modelo = arbol ? qobject_cast<QFileSystemModel *>(arbol->model()) : nullptr;
        if (!modelo)
            return;
        // A short window, so that the tree scrolls.
        p_ventana->resize(p_ventana->width(), 260);
        QTest::qWait(50);
        // The user scrolls to the top and aims at the third row shown there.
        arbol->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        QTest::qWait(20);
        const int alto = std::max(arbol->sizeHintForRow(0), 1);
        const QPoint punto(arbol->viewport()->width() / 3, alto * 2 + alto / 2);
        const QModelIndex objetivo = arbol->indexAt(punto);
        apuntada = modelo->filePath(objetivo);
        // The background reading of the open folder's path ends now.
        emit modelo->directoryLoaded(QDir::rootPath());
        emit modelo->directoryLoaded(carpeta());
        QTest::qWait(50);
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, punto);
        QTest::qWait(20);
        elegida = modelo->filePath(arbol->currentIndex());
        // Nothing is written: the window is left with Cancelar.
        p_ventana->findChild<QAbstractButton *>(QStringLiteral("Cmd(1)"))->click();
    });
    box().setDefaultAnswer(platform::MsgAnswer::Yes);
    m_programa.ventana()->mnuHacerCop_Click();
    m_programa.dejarModales();
    EXPECT_EQ(ventana, QStringLiteral("F_GUARDAR"));
    ASSERT_FALSE(apuntada.isEmpty());
    EXPECT_EQ(elegida, apuntada);
}

}  // namespace
