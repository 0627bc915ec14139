#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace {

bool deathTestChild(int argc, char **argv)
{
    for (int index = 1; index < argc; ++index)
        if (std::strncmp(argv[index], "--gtest_internal_run_death_test", 31) == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    // Tests never open a real window: the offscreen platform unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What a test process leaves in the temporary folder goes with it, in a folder of its own
    // that the accounts its tests act as may pass through. A death test's child runs its test
    // again from the start and dies inside it, before the test's fixture is destroyed: it makes
    // its temporary folders in its parent's. The programs' per-user temporary folder and Qt's
    // run-time folder, when nothing else names them, are made there too.
    std::optional<QTemporaryDir> propia;
    if (!deathTestChild(argc, argv)) {
        propia.emplace(QDir::tempPath() + QStringLiteral("/q-XXXXXX"));
        if (propia->isValid() && ::chmod(QFile::encodeName(propia->path()).constData(), 0711) == 0) {
            const QByteArray carpeta = QFile::encodeName(propia->path());
            qputenv("QORVA_TEST_OWN_TMPDIR", carpeta);
            if (qEnvironmentVariableIsEmpty("QORVA_TEMP_DIR"))
                qputenv("QORVA_TEMP_DIR", carpeta + "/t");
            if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && ::mkdir((carpeta + "/runtime").constData(), 0700) == 0)
                qputenv("XDG_RUNTIME_DIR", carpeta + "/runtime");
        }
    } else if (!qEnvironmentVariableIsEmpty("QORVA_TEST_OWN_TMPDIR")) {
        qputenv("TMPDIR", qgetenv("QORVA_TEST_OWN_TMPDIR"));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
