// The control record put in front of the data carried by the PDF417 symbols: building it and
// taking it off again, with the codes a reader gets back.

#include "clsPDF.h"

#include "MessageBox.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds control records with strRegistroControl and takes them off with booExtraerRC, using small
// files in a private folder that also holds QORVA_TEMP_DIR. One test compares whole records, the
// other puts them in front of data, spoils one detail per row and looks at the code that comes
// back. Message boxes pile up in m_box, so it is cleared before a row for the counts to belong to
// one call.
class ControlRecordTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_savedTemp = qgetenv("QORVA_TEMP_DIR");
        qputenv("QORVA_TEMP_DIR", m_root.filePath("temp").toUtf8());
    }
    void TearDown() override { qputenv("QORVA_TEMP_DIR", m_savedTemp); }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_root.filePath(name);
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }

    // Members are destroyed in reverse order, so m_pdf goes while the message box and the folder
    // still exist.
    QTemporaryDir m_root;
    QByteArray m_savedTemp;
    platform::ScopedMessageBox m_box;
    clsPDF m_pdf;
};

}  // namespace

TEST_F(ControlRecordTest, recordsOfEachType)
{
    // A record has 100 characters: KVOTARSEN, the type, counts of nine digits, blanks and a
    // closing KVO. A1 counts bytes, vowels, digits and blanks, so the first A1 row gives 10, 2, 2
    // and 1. In the accented row the 12 bytes are those of UTF-8, and U is the one vowel counted.
    // A0 carries the byte count alone.
    const struct {
        QString type;
        QByteArray data;
        QString record;  // empty: refused
        int boxes;
    } cases[] = {
        {"A0", "", "KVOTARSENA0000000000" + QString(77, ' ') + "KVO", 0},
        {"A1", "ab 1\r\nE9\r\n", "KVOTARSENA1000000010000000002000000002000000001" + QString(50, ' ') + "KVO", 0},
        {"A1", "ab 1\nE9", "KVOTARSENA1000000007000000002000000002000000001" + QString(50, ' ') + "KVO", 0},
        {"A1", "áéÍ ÑU\r\n", "KVOTARSENA1000000012000000001000000000000000001" + QString(50, ' ') + "KVO", 0},
        {"A0", QByteArray(123456, 'x'), "KVOTARSENA0000123456" + QString(77, ' ') + "KVO", 0},
        {"a0", "data", "", 2},
        {"A2", "data", "", 2},
    };
    for (const auto &c : cases) {
        m_box->clear();
        const QString data = file("data.txt", c.data);
        EXPECT_EQ(m_pdf.strRegistroControl(c.type, data), c.record) << c.type.toStdString();
        EXPECT_EQ(m_box->shown().size(), c.boxes) << c.type.toStdString();
    }
    // The boxes are cleared at the start of a row, so those of the refused A2 are still here.
    EXPECT_EQ(m_box->shown().last().text, "No se pudo generar el registro de control del PDF");

    m_box->clear();
    EXPECT_EQ(m_pdf.strRegistroControl("A0", m_root.filePath("missing.txt")), "");
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, "strRegistroControl");
}

TEST_F(ControlRecordTest, extractingGivesTheDataAndACode)
{
    const QByteArray data = "1349 TREMORA declarante\r\n2349 operacion uno\r\n";
    const QString plain = file("plain.txt", data);
    const QByteArray a1 = m_pdf.strRegistroControl("A1", plain).toLatin1();
    const QByteArray a0 = m_pdf.strRegistroControl("A0", plain).toLatin1();
    ASSERT_EQ(a1.size(), 100);
    QByteArray changedVowel = data;
    changedVowel.replace("uno", "xno");
    QByteArray blankLength = a0;
    // Bytes 11 to 19 hold the length, 000000045 here; a blank among them makes the record
    // unreadable.
    blankLength[15] = ' ';

    // Without its last byte the data has 44 bytes against the 45 recorded, hence L; "xno" keeps
    // the 45 but loses a vowel, hence V. Data with no record in front is no error and comes back
    // whole.
    const struct {
        const char *name;
        QByteArray bytes;
        QString code;
        QByteArray dataAfter;
    } cases[] = {
        {"A1 record", a1 + data, "", data},
        {"A0 record", a0 + data, "", data},
        {"no record", data, "", data},
        {"short file", "KVOTARSEN", "", "KVOTARSEN"},
        {"empty", "", "", ""},
        {"type A2", QByteArray(a1).replace(9, 2, "A2") + data, "F", {}},
        {"blank in length", blankLength + data, "F", {}},
        {"type a1", QByteArray(a1).replace(9, 2, "a1") + data, "V", {}},
        {"lost last byte", a1 + data.chopped(1), "L", {}},
        {"vowel changed", a1 + changedVowel, "V", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_box->clear();
        QString without = "x", code = "x";
        const bool ok = m_pdf.booExtraerRC(file("with.txt", c.bytes), without, code);
        EXPECT_EQ(ok, c.code.isEmpty());
        EXPECT_EQ(code, c.code);
        ASSERT_FALSE(without.isEmpty());
        EXPECT_TRUE(QFileInfo(without).fileName().startsWith("LPD"));
        if (ok) {
            EXPECT_EQ(testsupport::readFile(without), c.dataAfter);
            EXPECT_TRUE(m_box->shown().isEmpty());
        }
        QFile::remove(without);
    }

    QString without = "x", code = "x";
    // A missing file gives "-" and no path, whereas a refused record still gives a path.
    EXPECT_FALSE(m_pdf.booExtraerRC(m_root.filePath("missing.txt"), without, code));
    EXPECT_EQ(code, "-");
    EXPECT_EQ(without, "");
}
