#pragma once
// A folder that another program removes after a folder window's list showed it: the test waits
// until the list shows `p_strCarpeta`, removes it, and clicks where its row stood.

#include <QDir>
#include <QFileSystemModel>
#include <QString>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Fails the test (fatally) when the list never shows the folder or it cannot be removed.
inline void ClicEnCarpetaQueSeVa(QWidget &p_ventana, const QString &p_strCarpeta)
{
    auto *dir = p_ventana.findChild<QTreeView *>(QStringLiteral("Dir"));
    ASSERT_TRUE(dir);
    auto *modelo = qobject_cast<QFileSystemModel *>(dir->model());
    ASSERT_TRUE(modelo);
    QModelIndex indice;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        indice = modelo->index(p_strCarpeta);
        return indice.isValid() && dir->visualRect(indice).isValid();
    }, 10000));
    ASSERT_TRUE(QDir(p_strCarpeta).removeRecursively());
    QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, dir->visualRect(indice).center());
}

}  // namespace testsupport
