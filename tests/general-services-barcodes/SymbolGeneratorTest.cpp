// The PDF417 blocks of a data file: every block read back by an independent reader, the
// segments joined and expanded by our codec and by the reference, the record taken off again;
// the limits, the refused encoder settings and the failures that must not pass as success.

#include "BarcodeReading.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "Pdf417Encoder.h"
#include "ReferenceDcl.h"
#include "TestSupport.h"
#include "clsCompresorPkware.h"
#include "clsPDF.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes data files through complete booGenerar runs and then follows them back: the block pictures
// are decoded, their bytes joined into one compressed stream, the stream expanded and the 100-byte
// control record taken off, which must give the data unchanged. Further tests steer the run
// through KVO.INI, the block limit or an encoder that refuses a call, and judge it by the return
// value, intError, the log and the files left behind. Two environment variables point clsPDF to
// private folders and are put back afterwards.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    // The same seed gives the same bytes in each run, which the fixed block counts below rely on.
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (auto &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

QByteArray textLines(int lines)
{
    // Apart from the six-digit number the lines are equal, so they compress well, unlike the
    // random bytes.
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "349" + QByteArray::number(i).rightJustified(6, '0') + " ARANDIA ETXEBERRIA, IRATI    E 0000123456\r\n";
    return text;
}

// An encoder library that refuses one call (or the image of one block).
class RefusingEncoder : public platform::Pdf417Encoder {
public:
    enum class Refuse { DimType, RowCol, Percent, ImageOfBlock2 };
    explicit RefusingEncoder(Refuse refuse) : m_refuse(refuse) {}
    int32_t PDFSetDimType(int32_t type) override
    {
        // The three setters report a refusal with 0, while PDFMakeImage reports it with 1, so the
        // values cannot be swapped.
        return m_refuse == Refuse::DimType ? 0 : Pdf417Encoder::PDFSetDimType(type);
    }
    int32_t PDFSetRowCol(int32_t rows, int32_t columns) override
    {
        return m_refuse == Refuse::RowCol ? 0 : Pdf417Encoder::PDFSetRowCol(rows, columns);
    }
    int32_t PDFSetECCPercent(int32_t percent) override
    {
        return m_refuse == Refuse::Percent ? 0 : Pdf417Encoder::PDFSetECCPercent(percent);
    }
    int32_t PDFMakeImage(FileObject &output, int32_t &written) override
    {
        // The counter moves just when this refusal is chosen, because && stops before it
        // otherwise. The second image is refused; a third would go through to the library.
        if (m_refuse == Refuse::ImageOfBlock2 && ++m_images == 2)
            return 1;
        return Pdf417Encoder::PDFMakeImage(output, written);
    }

private:
    Refuse m_refuse;
    int m_images = 0;
};

class SymbolGeneratorTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *name : {"QORVA_TEMP_DIR", "QORVA_WINDOWS_DIR"})
            m_saved.emplace_back(name, qgetenv(name));
        qputenv("QORVA_TEMP_DIR", m_root.filePath("temp").toUtf8());
        qputenv("QORVA_WINDOWS_DIR", m_root.filePath("windows").toUtf8());
        // The temporary folder is not made here. Until it exists, temporaryFiles answers an empty
        // list.
        QDir().mkpath(m_root.filePath("windows"));
    }
    void TearDown() override
    {
        for (const auto &[name, value] : m_saved)
            qputenv(name, value);
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_root.filePath(name);
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }
    void setting(const QString &key, const QString &value)
    {
        KVG_FINI::EscribirINI(m_root.filePath("windows/KVO.INI"), "PDF", key, value);
    }
    QStringList temporaryFiles() const
    {
        return QDir(m_root.filePath("temp")).entryList(QDir::Files, QDir::Name);
    }
    // Keeps the block pictures after the object is gone, so they can still be read. The data file
    // is named last because naming it already makes the compressed working file.
    static void printModuleSetup(clsPDF &pdf, const QString &data)
    {
        pdf.setBooBorrarBMPsCreados(false);
        pdf.setIntNum_Maximo_Bloques(8);
        pdf.setIntFormato(58);
        pdf.setStrNF_Origen(data);
    }
    QString log() const { return QString::fromUtf8(testsupport::readFile(m_root.filePath("windows/Kvo.log"))); }

    // Reads every block back and checks the sequence; answers the joined segments.
    static QByteArray readBlocks(const clsPDF &pdf)
    {
        // The blocks hold consecutive pieces of one compressed stream, so they must be joined in
        // block order before anything is expanded.
        QByteArray joined;
        std::string id;
        const int count = pdf.intNum_Bloques();
        for (int16_t i = 1; i <= count; ++i) {
            const QString path = pdf.strNF_Bloque(i).toString();
            EXPECT_TRUE(QFileInfo(path).fileName().startsWith("KVO")) << path.toStdString();
            const auto decoded = testsupport::decodeSymbol(QImage(path), ZXing::BarcodeFormat::PDF417, 3, 8);
            EXPECT_TRUE(decoded.valid) << "block " << i;
            // One symbol or several, each is one of a Macro PDF417 sequence.
            EXPECT_EQ(decoded.sequenceIndex, i - 1);
            // Blocks count from 1 but the sequence index counts from 0: with 5 blocks, block 1
            // carries index 0 and block 5 index 4, and all of them carry the size 5.
            EXPECT_EQ(decoded.sequenceSize, count);
            // The identifier of the first block is the measure for the others; a reader needs it
            // to tell which symbols belong together.
            if (i == 1)
                id = decoded.sequenceId;
            EXPECT_EQ(decoded.sequenceId, id);
            EXPECT_FALSE(id.empty());
            joined += decoded.bytes;
        }
        return joined;
    }

    QTemporaryDir m_root;
    std::vector<std::pair<const char *, QByteArray>> m_saved;
    platform::ScopedMessageBox m_box;
};

}  // namespace

TEST_F(SymbolGeneratorTest, blocksCarryTheRecordAndTheDataExactly)
{
    const struct {
        const char *name;
        QByteArray data;
        const char *type;
        int blocks;  // 0: not checked
    } cases[] = {
        {"empty", {}, "A1", 1},
        {"text", textLines(60), "A0", 0},
        {"random", randomBytes(3000, 3), "A1", 5},
    };
    for (const auto &c : cases) {
        setting("TipoRC", c.type);
        const QString data = file(QStringLiteral("%1.txt").arg(c.name), c.data);
        clsPDF pdf;
        printModuleSetup(pdf, data);
        // Goes in as false and has to come out as true, since booGenerar sets its argument.
        bool generateRecord = false;
        ASSERT_TRUE(pdf.booGenerar(generateRecord)) << c.name;
        EXPECT_TRUE(generateRecord);
        if (c.blocks) {
            EXPECT_EQ(pdf.intNum_Bloques(), c.blocks) << c.name;
        }
        // Valid numbers run from 1 to intNum_Bloques; the neighbours on both sides give an empty
        // name instead of an error.
        EXPECT_TRUE(pdf.strNF_Bloque(0).isEmpty());
        EXPECT_TRUE(pdf.strNF_Bloque(pdf.intNum_Bloques() + 1).isEmpty());

        const QByteArray compressed = readBlocks(pdf);
        // The reference expands the stream first, so our own codec is compared below with a result
        // it had no part in.
        const auto reference = reference::expand(compressed);
        ASSERT_TRUE(reference.has_value()) << c.name;
        // The record adds 100 bytes: the empty file expands to 100 and the random one to 3100,
        // with the type at bytes 9 and 10.
        EXPECT_EQ(reference->size(), c.data.size() + 100);
        EXPECT_EQ(reference->mid(100), c.data);
        EXPECT_EQ(reference->mid(9, 2), c.type);

        const QString symbols = file("symbols.bin", compressed);
        const QString expanded = m_root.filePath("expanded.bin");
        ASSERT_TRUE(clsCompresorPkware().bPKWExtract(symbols, expanded));
        EXPECT_EQ(testsupport::readFile(expanded), *reference);
        QString withoutRecord, code;
        EXPECT_TRUE(pdf.booExtraerRC(expanded, withoutRecord, code)) << c.name;
        EXPECT_EQ(code, "");
        EXPECT_EQ(testsupport::readFile(withoutRecord), c.data);
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(SymbolGeneratorTest, eightBlocksAtMostAndTheFilesLeftBehind)
{
    // The largest random file that eight blocks hold, found by halving; then one that needs nine.
    const QByteArray pool = randomBytes(9000, 11);
    // Answers the block count after a success and the negated error code after a failure, so a
    // result above 0 means that the size fits. The local clsPDF deletes its blocks on return,
    // which keeps the many tries from filling the folder.
    const auto blocksFor = [&](qsizetype size, int maximum, bool *ok = nullptr) {
        clsPDF pdf;
        pdf.setIntNum_Maximo_Bloques(int16_t(maximum));
        pdf.setStrNF_Origen(file("data.bin", pool.left(size)));
        bool generateRecord = true;
        const bool result = pdf.booGenerar(generateRecord);
        if (ok)
            *ok = result;
        return result ? pdf.intNum_Bloques() : int16_t(-pdf.intError());
    };
    qsizetype low = 5000, high = 9000;
    // The halving needs a lower size that fits and an upper one that does not, so both ends are
    // proved before it starts.
    ASSERT_GT(blocksFor(low, 8), 0);
    ASSERT_EQ(blocksFor(high, 8), -30);
    // low keeps fitting and high keeps failing until they are neighbours, and low is then the
    // largest size that fits. The first try is 7000, and 4000 sizes take at most 12 tries.
    while (high - low > 1) {
        const qsizetype middle = (low + high) / 2;
        (blocksFor(middle, 8) > 0 ? low : high) = middle;
    }
    const QByteArray largest = pool.left(low);
    clsPDF pdf;
    printModuleSetup(pdf, file("largest.bin", largest));
    bool generateRecord = true;
    ASSERT_TRUE(pdf.booGenerar(generateRecord));
    EXPECT_EQ(pdf.intNum_Bloques(), 8);
    EXPECT_EQ(reference::expand(readBlocks(pdf))->mid(100), largest);

    // Nine blocks: refused with 30, no block file, no count; the code stays after a success.
    const QStringList before = temporaryFiles();
    pdf.setStrNF_Origen(file("nine.bin", pool.left(low + 500)));
    ASSERT_FALSE(pdf.booGenerar(generateRecord));
    EXPECT_EQ(pdf.intError(), 30);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_EQ(temporaryFiles().size(), before.size()) << "the compressed working file is replaced, no block added";
    // Raising the limit on the same object is enough; the file need not be named again.
    pdf.setIntNum_Maximo_Bloques(9);
    ASSERT_TRUE(pdf.booGenerar(generateRecord));
    EXPECT_EQ(pdf.intNum_Bloques(), 9);
    // The 30 of the refused run survives this success, so intError means something only after
    // booGenerar has returned False.
    EXPECT_EQ(pdf.intError(), 30);

    // Borrar with booBorrarBMPsCreados False keeps the blocks and forgets them.
    const QString block = pdf.strNF_Bloque(1).toString();
    pdf.Borrar();
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_TRUE(QFileInfo::exists(block));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(SymbolGeneratorTest, releaseDeletesTheBlocksOfASuccessfulRunOnly)
{
    const QString data = file("data.txt", textLines(10));
    QString block;
    {
        // The inner block ends the life of pdf before the checks. booBorrarBMPsCreados is not set
        // here, so its default applies and the pictures go with the object; the path is copied out
        // beforehand.
        clsPDF pdf;
        pdf.setStrNF_Origen(data);
        bool generateRecord = false;
        ASSERT_TRUE(pdf.booGenerar(generateRecord));
        block = pdf.strNF_Bloque(1).toString();
        ASSERT_TRUE(QFileInfo::exists(block));
    }
    EXPECT_FALSE(QFileInfo::exists(block));
    // The compressed working file has to go too, not just the blocks.
    EXPECT_TRUE(temporaryFiles().isEmpty()) << temporaryFiles().join(' ').toStdString();
}

TEST_F(SymbolGeneratorTest, refusedSettingsAndFailedStepsFailTheRun)
{
    // A lower-case s turns the log on just as the S of the other tests does.
    setting("Debug", "s");
    const QString data = file("data.bin", randomBytes(1500, 5));  // three blocks
    using Refuse = RefusingEncoder::Refuse;
    // The code tells which setting was refused, but 30 also stands for too many blocks, and a
    // failed picture leaves 0. It has to be read together with the return value and the log.
    const struct {
        Refuse refuse;
        int16_t error;
        const char *logged;
    } cases[] = {
        {Refuse::DimType, 10, "  Funcion SetupEncoder: Error"},
        {Refuse::RowCol, 20, "  Funcion SetupEncoder: Error"},
        {Refuse::Percent, 30, "  Funcion SetupEncoder: Error"},
        {Refuse::ImageOfBlock2, 0, "  Error: No se pudo crear la imagen del bloque 2."},
    };
    for (const auto &c : cases) {
        clsPDF pdf(std::make_unique<RefusingEncoder>(c.refuse));
        pdf.setIntNum_Maximo_Bloques(8);
        pdf.setStrNF_Origen(data);
        bool generateRecord = true;
        EXPECT_FALSE(pdf.booGenerar(generateRecord)) << c.logged;
        EXPECT_FALSE(pdf.booGenerado());
        EXPECT_EQ(pdf.intError(), c.error) << c.logged;
        EXPECT_TRUE(log().contains(c.logged)) << c.logged;
        // The count is known before the pictures are drawn, so it stays at 3 although the second
        // one failed; booGenerado is what tells the outcome.
        if (c.refuse == Refuse::ImageOfBlock2) {
            EXPECT_EQ(pdf.intNum_Bloques(), 3);
        }
    }
    // Rows outside the standard, with the real library.
    clsPDF pdf;
    // A PDF417 symbol has from 3 to 90 rows, so 2 is refused, with the same code 20 as the refused
    // row setting above.
    pdf.setIntFormato(2);
    pdf.setStrNF_Origen(data);
    bool generateRecord = true;
    EXPECT_FALSE(pdf.booGenerar(generateRecord));
    EXPECT_EQ(pdf.intError(), 20);

    // A data file that changes while the record is put in front of it (the system's status
    // file says 0 bytes and reads as more): the run fails instead of carrying no record.
    clsPDF changing;
    changing.setStrNF_Origen("/proc/self/status");
    EXPECT_FALSE(changing.booGenerar(generateRecord));
    EXPECT_TRUE(log().contains("  Error: No se pudo agregar el RC al principio del fichero origen.\n"));
    // The log grows from run to run. Section -1 keeps what follows the last start line, so lines
    // of earlier runs cannot decide the check.
    EXPECT_FALSE(log().section("Proceso de codificación iniciado", -1).contains("comprimido"));
    EXPECT_EQ(changing.intNum_Bloques(), 0);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(SymbolGeneratorTest, namingTheDataFile)
{
    clsPDF pdf;
    bool generateRecord = false;
    // Never named: False at once, no log, the argument still set.
    setting("Debug", "S");
    EXPECT_FALSE(pdf.booGenerar(generateRecord));
    EXPECT_TRUE(generateRecord);
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath("windows/Kvo.log")));
    EXPECT_FALSE(pdf.booIniciado());

    // The blanks around the name are trimmed before it is stored.
    pdf.setStrNF_Origen("  " + file("data.txt", "abc") + "  ");
    EXPECT_TRUE(pdf.booIniciado());
    EXPECT_EQ(pdf.strNF_Origen(), m_root.filePath("data.txt"));
    EXPECT_EQ(temporaryFiles().size(), 1) << "the compressed working file";

    // Blanks: stored, nothing else changes; the run then fails at the record.
    pdf.setStrNF_Origen("   ");
    EXPECT_EQ(pdf.strNF_Origen(), "");
    // booIniciado stays True from the earlier name, so it does not tell whether the present name
    // can be used.
    EXPECT_TRUE(pdf.booIniciado());
    EXPECT_EQ(temporaryFiles().size(), 1);
    // With the name empty the run does start, so unlike the one never named it writes to the log
    // and shows a message.
    EXPECT_FALSE(pdf.booGenerar(generateRecord));
    EXPECT_TRUE(log().contains("  Generación del RC: Error\n"));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().text, "No se encuentra el archivo ''.");
}

TEST_F(SymbolGeneratorTest, debuggingFilesAreTheUsersAlone)
{
    setting("Debug", "S");
    setting("CopiaRC", "S");
    const QByteArray data = textLines(3);
    clsPDF pdf;
    pdf.setStrNF_Origen(file("data.txt", data));
    bool generateRecord = true;
    ASSERT_TRUE(pdf.booGenerar(generateRecord));
    const QString withRecord = m_root.filePath("windows/KVOPDF_CON_RC.TXT");
    EXPECT_EQ(testsupport::readFile(m_root.filePath("windows/KVOPDF_SIN_RC.TXT")), data);
    // The copy with the record is the plain copy moved on by 100 bytes, the same difference the
    // log reports below.
    EXPECT_EQ(testsupport::readFile(withRecord).mid(100), data);
    EXPECT_TRUE(log().contains(QStringLiteral("    Diferencia:                    100 bytes.\n")));
    EXPECT_TRUE(log().contains("  Funcion Codificación: Ok\n"));
    // Qt keeps the rights of the group in 0x0070 and those of others in 0x0007. The mask 0x0077
    // must leave 0, whatever the owner may do.
    for (const char *name : {"Kvo.log", "KVOPDF_SIN_RC.TXT", "KVOPDF_CON_RC.TXT"})
        EXPECT_EQ(QFileInfo(m_root.filePath(QStringLiteral("windows/") + name)).permissions().toInt() & 0x0077, 0) << name;
}
