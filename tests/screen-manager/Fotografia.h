#pragma once
// With QORVA_SCREENSHOT set to a folder, saves a window there as a picture, so that it can be
// looked at as a user sees it (run the tests under a real display, Xvfb say, for that).

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

inline void fotografiar(QWidget &p_ventana, const QString &p_strNombre)
{
    const QString carpeta = qEnvironmentVariable("QORVA_SCREENSHOT");
    if (carpeta.isEmpty())
        return;
    p_ventana.show();
    QApplication::processEvents();
    EXPECT_TRUE(p_ventana.grab().save(QDir(carpeta).filePath(p_strNombre)));
}
