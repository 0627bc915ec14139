// qorva_pictures: takes a picture of every window of the program in both languages into the
// folder named by QORVA_SCREENSHOT, with a text file of captions beside them (a display without
// a window manager draws no title bars). Not a test: scripts/pictures.sh runs it under Xvfb.
#include "Pictures.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace pictures {

QString folder() { return QDir(qEnvironmentVariable("QORVA_SCREENSHOT")).absolutePath(); }

}  // namespace pictures

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QORVA_SCREENSHOT") || !QDir().mkpath(qEnvironmentVariable("QORVA_SCREENSHOT"))) {
        std::fprintf(stderr, "qorva_pictures: set QORVA_SCREENSHOT to the folder the pictures go to\n");
        return 2;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
