// Marking and verifying files with the keyed digest; the default key from the program
// folder's settings file (each test writes its own).

#include "ServicesFixture.h"
#include "clsKvoMD5.h"

#include "RunError.h"
#include "QtTranslations.h"

namespace {

// Fixture that gives each test a settings file with a known key and a fresh 70-byte data file.
class MarkTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        write(path("program/KVOMD5.INI"), "[MD5]\r\nClave=" + testKey + "\r\n");
        write(path("work/data.txt"), content);
    }

    const QByteArray testKey = "clave-de-prueba-22-car";
    // 70 bytes, twice the 35 of a mark, so a file without a mark is still long enough for its last
    // 35 bytes to be read as one.
    const QByteArray content = "Datos de la declaracion\r\nsegunda linea con mas datos para el resumen\r\n";
};

// The mark as it stands at the end of a file: Z, 32 hexadecimal digits, carriage return and line
// feed, 35 bytes in all. This is the 35 that the digest calls below leave out.
QByteArray markLine(const QString &digest) { return "Z" + digest.toLatin1() + "\r\n"; }

}  // namespace

TEST_F(MarkTest, marksAndVerifiesInBothModes)
{
    for (const bool temporary : {true, false}) {
        // Written again in each pass, so that both modes start from the same unmarked file.
        write(path("work/data.txt"), content);
        clsMD5 digest;
        // Computed before marking, since marking in place changes this very file. The key is
        // passed explicitly, while the marker has to find the same one in the settings file.
        const QString expected = digest.DigestFileToHexStr(path("work/data.txt"), 0, QString::fromLatin1(testKey));
        clsKvoMD5 mark;
        mark.booUtilizarTemporal = temporary;
        ASSERT_TRUE(mark.booCodificarFichero(path("work/data.txt"))) << mark.strError().toStdString();
        EXPECT_EQ(mark.intError(), 0);
        EXPECT_EQ(mark.strMD5(), expected);
        if (temporary) {
            EXPECT_EQ(read(path("work/data.txt")), content);  // the given file is unchanged
            EXPECT_TRUE(mark.strFicheroCodificado().startsWith(path("temp") + "/KVO"));
        } else {
            EXPECT_EQ(mark.strFicheroCodificado(), path("work/data.txt"));
        }
        EXPECT_EQ(read(mark.strFicheroCodificado()), content + markLine(expected));

        // A new object with no key set, so it verifies with the key from the settings file and not
        // with anything kept from marking.
        clsKvoMD5 verifier;
        EXPECT_TRUE(verifier.booDeCodificarFichero(mark.strFicheroCodificado()));
        EXPECT_EQ(verifier.strMarcaFichero(), expected);
        EXPECT_EQ(read(mark.strFicheroCodificado()), content + markLine(expected));  // verification changes nothing

        // Another key: a mismatch, not a failure.
        verifier.setStrClave("otra clave");
        EXPECT_FALSE(verifier.booDeCodificarFichero(mark.strFicheroCodificado()));
        // -2 is the number of a mismatch; failures such as a missing or too short file give
        // numbers above 0. Callers can tell a wrong key from a file that could not be read.
        EXPECT_EQ(verifier.intError(), -2);
        EXPECT_TRUE(verifier.booClaveIncorrecta());
        EXPECT_EQ(verifier.strError(), "La clave del fichero no coincide con su contenido.");
        mark.DestruirFicheroTemporal();
        // The temporary copy must be gone, while a file marked in place must remain.
        EXPECT_EQ(QFile::exists(mark.strFicheroCodificado()), !temporary);
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(MarkTest, keysEmptyShortAndTooLong)
{
    clsKvoMD5 mark;
    mark.booUtilizarTemporal = false;
    mark.setStrClave("");
    ASSERT_TRUE(mark.booCodificarFichero(path("work/data.txt")));
    clsMD5 digest;
    // An empty key here means no key at all. This differs from passing an empty QString to clsMD5,
    // which adds a block of 64 blanks; the digest call therefore leaves the key argument out.
    EXPECT_EQ(mark.strMD5(), digest.DigestFileToHexStr(path("work/data.txt"), 35));  // no key block
    EXPECT_TRUE(mark.booDeCodificarFichero(path("work/data.txt")));

    // Marked twice: the last mark covers the content and the first line.
    mark.setStrClave("abc");
    // The file is now 70 + 35 + 35 = 140 bytes, and the new digest covers the first 105.
    ASSERT_TRUE(mark.booCodificarFichero(path("work/data.txt")));
    EXPECT_TRUE(mark.booDeCodificarFichero(path("work/data.txt")));
    // 3 + 61 = 64 characters. Short keys are filled with blanks up to 64, so this is the same key
    // as "abc" and the mark still holds.
    mark.setStrClave("abc" + QString(61, ' '));
    EXPECT_TRUE(mark.booDeCodificarFichero(path("work/data.txt")));

    // 65 characters are refused and the key in force stays; 64 are taken as they are.
    mark.setStrClave(QString(65, 'x'));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, "KVO");
    EXPECT_EQ(m_box->shown()[0].text, "La longitud de la clave no puede ser superior a 64 caracteres.");
    // The message must not reveal the key in force.
    EXPECT_FALSE(m_box->shown()[0].text.contains("abc"));
    // Still verifies with the blank-filled key, which proves that the refused one did not replace
    // it. After the 64-character key below the same file no longer matches.
    EXPECT_TRUE(mark.booDeCodificarFichero(path("work/data.txt")));
    mark.setStrClave(QString(64, 'x'));
    EXPECT_FALSE(mark.booDeCodificarFichero(path("work/data.txt")));
    EXPECT_TRUE(mark.booClaveIncorrecta());
}

TEST_F(MarkTest, failuresReportAndLeaveFilesAsTheyWere)
{
    write(path("work/short.txt"), "only 34 bytes..................end");
    // Guards the literal above: the test depends on the file being one byte shorter than a mark.
    ASSERT_EQ(read(path("work/short.txt")).size(), 34);
    clsKvoMD5 mark;
    mark.booUtilizarTemporal = false;

    EXPECT_FALSE(mark.booDeCodificarFichero(path("work/short.txt")));
    // A file that cannot hold a mark is a read failure, not a mismatch, so the number is positive
    // and booClaveIncorrecta stays false.
    EXPECT_GT(mark.intError(), 0);
    EXPECT_FALSE(mark.booClaveIncorrecta());

    EXPECT_FALSE(mark.booCodificarFichero(path("work/missing.txt")));
    EXPECT_EQ(mark.intError(), kErrFileNotFound);
    EXPECT_EQ(mark.strError(), RunError::standardDescription(kErrFileNotFound));
    EXPECT_EQ(mark.strFicheroCodificado(), "");
    // A failed marking must not leave an empty file under the missing name.
    EXPECT_FALSE(QFile::exists(path("work/missing.txt")));
    mark.MsgBoxError();
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, "MD5");
    EXPECT_EQ(m_box->shown()[0].icon, platform::MsgIcon::Information);

    // An unmarked file of 35 bytes or more is a mismatch.
    EXPECT_FALSE(mark.booDeCodificarFichero(path("work/data.txt")));
    EXPECT_EQ(mark.intError(), -2);
    EXPECT_EQ(read(path("work/data.txt")), content);
}

TEST_F(MarkTest, missingKeySettingFailsClearlyUntilAKeyIsSet)
{
    // Removed before the object is made, so no key can have been taken from it earlier.
    QFile::remove(path("program/KVOMD5.INI"));
    clsKvoMD5 mark;
    mark.booUtilizarTemporal = false;
    EXPECT_FALSE(mark.booCodificarFichero(path("work/data.txt")));
    EXPECT_EQ(mark.intError(), clsKvoMD5::kErrClaveNoConfigurada);
    EXPECT_TRUE(mark.strError().contains("KVOMD5.INI"));
    EXPECT_FALSE(mark.booDeCodificarFichero(path("work/data.txt")));
    // Neither of the two failed calls may have touched the data.
    EXPECT_EQ(read(path("work/data.txt")), content);

    platform::setIdiomaEjecucion("E");
    // The error is still the one from before the change of language, so its text is made when
    // asked for and not stored when the failure happens.
    EXPECT_TRUE(mark.strError().contains("gakoa"));
    platform::setIdiomaEjecucion("C");

    // A key set by the caller does away with the need for the settings file, which is still
    // missing here.
    mark.setStrClave("propia");
    EXPECT_TRUE(mark.booCodificarFichero(path("work/data.txt")));
}

TEST_F(MarkTest, printModuleFindsTheKeyInTheFolderAbove)
{
    QDir().mkpath(path("program/MODIMP"));
    // The program folder now has no settings file of its own; it lies one level up.
    qputenv("QORVA_PROGRAM_DIR", path("program/MODIMP").toUtf8());
    clsKvoMD5 fromPrintModule;
    fromPrintModule.booUtilizarTemporal = false;
    ASSERT_TRUE(fromPrintModule.booCodificarFichero(path("work/data.txt")));
    qputenv("QORVA_PROGRAM_DIR", path("program").toUtf8());
    // Verified from the parent folder by a new object. A match proves that both places led to the
    // same key, not just that some key was found.
    EXPECT_TRUE(clsKvoMD5().booDeCodificarFichero(path("work/data.txt")));
}

TEST_F(MarkTest, shippedSettingHoldsAKeyOf22Characters)
{
    qputenv("QORVA_PROGRAM_DIR", testsupport::distDir().toUtf8());
    const QByteArray ini = read(testsupport::distFile("KVOMD5.INI"));
    const qsizetype start = ini.indexOf("Clave=") + 6;
    // When "Clave=" is absent indexOf gives -1 and start becomes 5, so this one check covers the
    // missing entry.
    ASSERT_GT(start, 5);
    // Takes everything after "Clave=" to the end of the file, so the key has to be the last entry;
    // anything after it would make the length differ from 22.
    const QByteArray key = ini.mid(start).trimmed();
    EXPECT_EQ(key.size(), 22);  // the key itself is never printed
    clsKvoMD5 mark;
    mark.booUtilizarTemporal = false;
    EXPECT_TRUE(mark.booCodificarFichero(path("work/data.txt")));
    clsMD5 digest;
    // Leaves the 35 bytes of the new mark out, so the digest of the marked file must equal the one
    // computed before the mark was added.
    EXPECT_EQ(mark.strMD5(), digest.DigestFileToHexStr(path("work/data.txt"), 35, QString::fromLatin1(key)));
}

TEST_F(MarkTest, destroyingTheCopyNeverTouchesTheCallersFile)
{
    clsKvoMD5 mark;
    mark.booUtilizarTemporal = false;
    ASSERT_TRUE(mark.booCodificarFichero(path("work/data.txt")));
    mark.DestruirFicheroTemporal();  // switched off: nothing
    EXPECT_TRUE(QFile::exists(path("work/data.txt")));
    mark.booUtilizarTemporal = true;
    // Turning the switch on after marking in place is the dangerous case: the name held is the
    // caller's own file, which must not be deleted.
    mark.DestruirFicheroTemporal();  // the file was marked in place: not a copy of ours
    EXPECT_TRUE(QFile::exists(path("work/data.txt")));
    EXPECT_EQ(m_box->shown().size(), 1);
}
