// The program started from a copy of the shipped program folder, as installed for everyone: a
// program folder the user cannot write.
#include "Mdi.h"
#include "ProfileFile.h"
#include "ProgramaArrancado.h"
#include "QORVA_MAIN.h"
#include "Unprivileged.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two starts share one program folder. The first comes up in C and switches to E; the second must
// come up in E from what was stored, because terminar lies between them.
TEST(ArranqueInstalado, theLanguageTheUserChoosesIsTheOneTheNextStartUses)
{
    ProgramaArrancado programa;
    programa.preparar();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    testsupport::handToUnprivileged(programa.raiz());
    // Directories stay listable and files readable, but the write bits are gone. This comes after
    // the hand-over, so the user meets the folder already closed.
    testsupport::setModesBelow(programa.carpeta(), 0555, 0444);
    {
        testsupport::UnprivilegedScope usuario;
        // Without this precondition the program could write its choice beside itself, and the
        // later checks would prove nothing about a read-only installation.
        ASSERT_FALSE(QFileInfo(programa.carpeta()).isWritable());
        ASSERT_TRUE(programa.arrancar()) << programa.cajas().join(u'\n').toStdString();
        EXPECT_EQ(programa.ventana()->strIdioma(), QStringLiteral("C"));
        programa.ventana()->item(QStringLiteral("mnuIdEus"))->trigger();
        EXPECT_EQ(programa.ventana()->strIdioma(), QStringLiteral("E"));
        programa.terminar();
        // The choice is kept in the user's own copy of the settings file.
        EXPECT_EQ(platform::profileString(programa.carpetaWindows() + QStringLiteral("/QORVA_2010.INI"),
                                          QStringLiteral("Opciones"), QStringLiteral("Idioma"), QString()),
                  QStringLiteral("E"));
        ASSERT_TRUE(programa.arrancar()) << programa.cajas().join(u'\n').toStdString();
        EXPECT_EQ(programa.ventana()->strIdioma(), QStringLiteral("E"));
        EXPECT_TRUE(programa.ventana()->item(QStringLiteral("mnuIdEus"))->isChecked());
        EXPECT_TRUE(programa.cajas().isEmpty()) << programa.cajas().join(u'\n').toStdString();
        programa.terminar();
    }
    // The program folder's copy must still say C while the user's copy says E.
    EXPECT_EQ(programa.leerIni(QStringLiteral("Opciones"), QStringLiteral("Idioma")), QStringLiteral("C"));
    // Write permission returns once the scope has ended, because removing files needs writable
    // directories.
    testsupport::setModesBelow(programa.carpeta(), 0755, 0644);
}

}  // namespace
