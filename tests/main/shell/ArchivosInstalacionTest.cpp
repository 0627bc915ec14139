// The installation step's file list: what it copies where, what it never overwrites, and what it
// does with a list it cannot read.

#include "KVG_FIC.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "clsInstalacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Writes a small file list into the program folder, runs the installation step on it and looks at
// which files then exist and with what content. The step resolves a leading placeholder in each
// name and copies only to destinations that are not there yet. Sources or folders that are missing
// are passed over quietly, while a count that cannot be read is reported in a message box and
// fails the step.
class ArchivosInstalacion : public ShellTest {
protected:
    // The file list "LISTA.INI" in the program folder, with its sections as given.
    void lista(const QByteArray &p_contenido)
    {
        ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("LISTA.INI")), p_contenido));
    }
    // A file that cannot be opened gives a marker text, so a missing copy is told apart from an
    // empty one.
    static QByteArray leer(const QString &p_strRuta)
    {
        QFile fichero(p_strRuta);
        return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray("<no existe>");
    }
};

TEST_F(ArchivosInstalacion, eachSourceGoesToTheDestinationsThatDoNotExistUpToTheFirstBlank)
{
    ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("origen.dat")), "nuevo"));
    ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("existente.dat")), "del usuario"));
    // ($WINPATH) leads to this folder in the test, and it has to exist because the step does not
    // create folders for its destinations.
    ASSERT_TRUE(QDir().mkpath(usuario()));
    // The first section also tries the spelling: blanks around the source, a placeholder in lower
    // case and one without a slash after it. NombreDestino4 is left out, so the search stops there
    // and NombreDestino5 is not reached.
    lista("[Configuracion]\r\nArchivosInstalacion=3\r\n"
          "[ArchivosInstalacion1]\r\nNombreOrigen=  ($APPPATH)/origen.dat \r\n"
          "NombreDestino1=($APPPATH)/copia1.dat\r\n"
          "NombreDestino2=($apppath)existente.dat\r\n"
          "NombreDestino3=($WINPATH)/copia3.dat\r\n"
          "NombreDestino5=($APPPATH)/tras-el-hueco.dat\r\n"
          // A source that is missing and a folder that is missing are passed over.
          "[ArchivosInstalacion2]\r\nNombreOrigen=($APPPATH)/no-esta.dat\r\nNombreDestino1=($APPPATH)/copia-de-nada.dat\r\n"
          "[ArchivosInstalacion3]\r\nNombreOrigen=($APPPATH)/origen.dat\r\nNombreDestino1=($APPPATH)/no/hay/carpeta.dat\r\n"
          "NombreDestino2=($APPPATH)/copia-tras-un-fallo.dat\r\n");
    const QByteArray antes = leer(ruta(QStringLiteral("existente.dat")));

    clsInstalacion instalacion;
    EXPECT_TRUE(instalacion.booCompletarInstalacion(carpeta(), QStringLiteral("LISTA.INI")));

    EXPECT_EQ(leer(ruta(QStringLiteral("copia1.dat"))), "nuevo");
    EXPECT_EQ(leer(QDir(usuario()).filePath(QStringLiteral("copia3.dat"))), "nuevo");
    EXPECT_EQ(leer(ruta(QStringLiteral("existente.dat"))), antes);
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("tras-el-hueco.dat"))));
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia-de-nada.dat"))));
    // The missing folder is not created, and its failed copy does not keep the next destination of
    // the same section from being served.
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("no"))));
    EXPECT_EQ(leer(ruta(QStringLiteral("copia-tras-un-fallo.dat"))), "nuevo");
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();

    // A second run finds every destination there and changes none of them.
    ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("origen.dat")), "otra version"));
    EXPECT_TRUE(instalacion.booCompletarInstalacion(carpeta(), QStringLiteral("LISTA.INI")));
    EXPECT_EQ(leer(ruta(QStringLiteral("copia1.dat"))), "nuevo");
}

TEST_F(ArchivosInstalacion, aCountThatIsNoNumberCopiesNothingAndSaysSo)
{
    ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("origen.dat")), "nuevo"));
    // The section itself is complete and its source exists, so only the unreadable count can keep
    // copia1.dat from being made.
    lista("[Configuracion]\r\nArchivosInstalacion=uno\r\n"
          "[ArchivosInstalacion1]\r\nNombreOrigen=($APPPATH)/origen.dat\r\nNombreDestino1=($APPPATH)/copia1.dat\r\n");
    clsInstalacion instalacion;
    EXPECT_FALSE(instalacion.booCompletarInstalacion(carpeta(), QStringLiteral("LISTA.INI")));
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia1.dat"))));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas().first().startsWith(QStringLiteral("Completar Instalación|"))) << cajas().first().toStdString();
}

TEST_F(ArchivosInstalacion, aListWithoutItsCountOrWithoutTheFileCopiesNothingAndSucceeds)
{
    clsInstalacion instalacion;
    // No list and a list without a count both mean that there is nothing to install: the result is
    // true and no box appears, unlike with a count that is no number.
    EXPECT_TRUE(instalacion.booCompletarInstalacion(carpeta(), QStringLiteral("NO-ESTA.INI")));
    lista("[Configuracion]\r\n");
    EXPECT_TRUE(instalacion.booCompletarInstalacion(carpeta(), QStringLiteral("LISTA.INI")));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(ArchivosInstalacion, onlyALeadingPlaceholderIsResolvedAndTheNameLosesIt)
{
    clsInstalacion instalacion;
    QString nombre = QStringLiteral("  ($SysPath)/drivers/x.sys  ");
    // The placeholder is found after the leading blanks and whatever its case. The path is joined
    // without doubling the slash that follows it.
    EXPECT_EQ(instalacion.strResolverFichero(nombre), KVG_FIC::strComponerRuta(KVG_FIC::strDirectorioSystem(), QStringLiteral("drivers/x.sys")));
    // The argument is changed as well: it loses the outer blanks and the placeholder but keeps its
    // slash.
    EXPECT_EQ(nombre, QStringLiteral("/drivers/x.sys"));
    QString dentro = QStringLiteral("/datos/($APPPATH)/x");
    // A placeholder further inside is ordinary text and the name comes back as it was.
    EXPECT_EQ(instalacion.strResolverFichero(dentro), QStringLiteral("/datos/($APPPATH)/x"));
}

}  // namespace
