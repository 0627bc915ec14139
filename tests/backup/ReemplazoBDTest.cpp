// The temporary files of a database replacement: their names, their in-use mark, and the
// removal of those a dead program left.

#include "ReemplazoBD.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ReemplazoBDTest, onlyTheLeftoversOfADeadProgramAreRemovedWithTheirJournals)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QDir dir(carpeta.path());
    const QString junto = dir.filePath(QStringLiteral("QORVAW10.MDB"));
    ASSERT_TRUE(testsupport::writeFile(junto, "base de datos"));
    QString fallo;
    const QString vivo = backup::strTemporalJunto(junto, fallo);
    ASSERT_FALSE(vivo.isEmpty()) << fallo.toStdString();
    EXPECT_TRUE(QFileInfo(vivo).fileName().startsWith(QStringLiteral("QORVA_TMP_")));
    EXPECT_TRUE(vivo.endsWith(QStringLiteral(".TMP")));
    EXPECT_EQ(QFile::permissions(vivo) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    ASSERT_TRUE(testsupport::writeFile(vivo + QStringLiteral("-journal"), "diario vivo"));
    // What a killed program left: no mark on them any more.
    for (const char *nombre : {"QORVA_TMP_muerto.TMP", "QORVA_TMP_muerto.TMP-journal", "QORVA_TMP_ido.TMP-journal",
                               "QORVA_TMP_lleno.TMP-wal"})
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(QString::fromLatin1(nombre)), "sobra"));
    // Files of other names are never touched, a folder or a link of the name neither.
    for (const char *nombre : {"KVO1A2B.TMP", "QORVAW10.MDB-journal", "qorva_tmp_x.tmp"})
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(QString::fromLatin1(nombre)), "ajeno"));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("QORVA_TMP_carpeta.TMP")));
    ASSERT_TRUE(QFile::link(junto, dir.filePath(QStringLiteral("QORVA_TMP_enlace.TMP"))));

    EXPECT_EQ(backup::borrarTemporalesAbandonados(carpeta.path()), 4);
    const QStringList quedan = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    const QStringList esperados = {QStringLiteral("KVO1A2B.TMP"), QStringLiteral("QORVAW10.MDB"),
                                   QStringLiteral("QORVAW10.MDB-journal"), QStringLiteral("QORVA_TMP_carpeta.TMP"),
                                   QStringLiteral("QORVA_TMP_enlace.TMP"), QFileInfo(vivo).fileName(),
                                   QFileInfo(vivo).fileName() + QStringLiteral("-journal"), QStringLiteral("qorva_tmp_x.tmp")};
    EXPECT_EQ(QSet<QString>(quedan.begin(), quedan.end()), QSet<QString>(esperados.begin(), esperados.end()));
    EXPECT_EQ(testsupport::readFile(junto), "base de datos");

    // Once its program lets it go (as at its end), the live one is a leftover too.
    backup::soltarTemporal(vivo);
    EXPECT_EQ(backup::borrarTemporalesAbandonados(carpeta.path()), 2);
    EXPECT_FALSE(QFile::exists(vivo));
    EXPECT_FALSE(QFile::exists(vivo + QStringLiteral("-journal")));
}

}  // namespace
