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
    // What a test process leaves in the temporary folder goes with it. A death test's child
    // runs its test again from the start and dies inside it, before the test's fixture is
    // destroyed: it makes its temporary folders in one of its parent's, removed when the parent
    // ends. The run-time folder Qt makes when the session names none goes there too.
    std::optional<QTemporaryDir> propia;
    if (!deathTestChild(argc, argv)) {
        propia.emplace(QDir::tempPath() + QStringLiteral("/qorva-tests-XXXXXX"));
        if (propia->isValid()) {
            qputenv("QORVA_TEST_DEATH_TMPDIR", QFile::encodeName(propia->path()));
            const QString ejecucion = propia->path() + QStringLiteral("/runtime");
            if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && ::mkdir(QFile::encodeName(ejecucion).constData(), 0700) == 0)
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ejecucion));
        }
    } else if (!qEnvironmentVariableIsEmpty("QORVA_TEST_DEATH_TMPDIR")) {
        qputenv("TMPDIR", qgetenv("QORVA_TEST_DEATH_TMPDIR"));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
