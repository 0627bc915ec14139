// Writes the seed files that need the program's own codecs into the folder given, one
// sub-folder per target (tests/fuzz/seeds.py writes the others): make_seeds <folder>. Reads the
// shipped empty write database from the main build's program folder (QORVA_DIST_DIR).
#include "JetFrames.h"
#include "PkwareDcl.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Builds sample backups and Jet reader answers in memory and writes them as seed files below the
// folder given. The small functions compose fixed-width fields and frame payloads, backup and
// jetAnswer join them into whole files, and main stores the results through put. The database must
// be readable before anything is written. The writes are chained, so the first that fails stops
// the rest and gives exit code 1; a wrong argument count gives 2.
bool put(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray field(const QByteArray &text, int width)
{
    // Pads with spaces and also cuts longer text, so a field has exactly its width and the columns
    // after it never shift.
    return text.leftJustified(width, ' ', true);
}

// A backup file as a save writes it: header line, one line per entry, the imploded bodies.
QByteArray backup(const QList<std::pair<QByteArray, QByteArray>> &files)
{
    // Lines and bodies grow apart because every entry line must come before the first body.
    QByteArray entries;
    QByteArray bodies;
    for (const auto &[name, data] : files) {
        QByteArray body;
        if (platform::dcl::implode(data, platform::dcl::LiteralMode::Ascii, 4096, body) != platform::dcl::kOk)
            return {};
        // Packed size first, then original size. The bodies follow each other without a separator,
        // so the packed sizes tell where each one ends.
        entries += field({}, 30) + field(name, 15) + field(QByteArray::number(body.size()), 9) +
                   field(QByteArray::number(data.size()), 9) + "\r\n";
        bodies += body;
    }
    const qint64 length = 120 + 65 * qint64(files.size());
    return field(QByteArray::number(length), 10) + field("CLAVE349", 40) + field("19/12/2026", 12) +
           field("10:00:00", 10) + field("Comentario", 40) + field(QByteArray::number(files.size()), 6) + "\r\n" +
           entries + bodies;
}

// A Jet reader's answer: the magic, then the frames.
QByteArray jetAnswer(const std::vector<std::pair<char, std::string>> &frames)
{
    std::string out(platform::jetframes::kMagic);
    for (const auto &[tag, payload] : frames)
        out += platform::jetframes::frame(tag, payload);
    return QByteArray::fromStdString(out);
}

std::string count(uint32_t value)
{
    std::string out;
    platform::jetframes::put32(out, value);
    return out;
}

std::string column(bool text, std::string_view name)
{
    // One flag byte, then the name up to the end of the payload, with no length of its own: "NIF"
    // as text takes four bytes.
    return std::string(1, text ? '\1' : '\0') + std::string(name);
}

std::string value(std::string_view text)
{
    // A byte 1 and the length come before the text, so an empty text still differs from the lone
    // zero byte that main uses as nul.
    return std::string(1, '\1') + count(uint32_t(text.size())) + std::string(text);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("make_seeds <folder>\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    QFile database(qEnvironmentVariable("QORVA_DIST_DIR") + QStringLiteral("/QORVAW10VB.MDB"));
    if (!database.open(QIODevice::ReadOnly)) {
        std::fputs("make_seeds: no QORVAW10VB.MDB in QORVA_DIST_DIR\n", stderr);
        return 1;
    }
    const QByteArray empty = database.readAll();
    const QByteArray note = "Copia de prueba\r\n";
    // dos.KVO holds the real empty database as its last entry. uno.KVO has the short note under
    // the database's name, so it can be expanded but is no database.
    const bool written = put(root + QStringLiteral("/backup"), QStringLiteral("dos.KVO"),
                             backup({{"LEEME.TXT", note}, {"QORVAW10.MDB", empty}})) &&
                         put(root + QStringLiteral("/backup"), QStringLiteral("uno.KVO"), backup({{"QORVAW10.MDB", note}}));
    // The Jet frames: the first byte picks the run, the second the size of the pieces.
    namespace jf = platform::jetframes;
    const QString jet = root + QStringLiteral("/jet_frames");
    // Columns belong to the table frame before them, and the end frame counts the tables.
    const QByteArray catalogue = jetAnswer({{jf::kTable, "OPERACIONES"}, {jf::kColumn, column(true, "NIF")}, {jf::kColumn, column(false, "IMPORTE")},
                                            {jf::kColumn, column(true, "NOMBRE")}, {jf::kTable, "DECLARANTES"},
                                            {jf::kColumn, column(true, "NIF")}, {jf::kEnd, count(2)}});
    const std::string nul(1, '\0');
    // Here the end frame counts rows. The columns match, in name and order, the table that
    // JetFramesFuzz.cpp reads.
    const QByteArray rows = jetAnswer({{jf::kColumn, column(true, "NIF")}, {jf::kColumn, column(false, "IMPORTE")}, {jf::kColumn, column(true, "NOMBRE")},
                                       {jf::kRow, value("11111111H") + value("1234,56") + value("ARGIZAR ETXEA SL")},
                                       {jf::kRow, value("22222222J") + nul + value("")},
                                       {jf::kEnd, count(2)}});
    // The length 2 is given because a leading zero byte would otherwise end the text. The target
    // adds one to the second byte, so the pieces are 65, 3, 256 and 7 bytes; the small ones cut
    // frames apart.
    return written && put(jet, QStringLiteral("catalogo"), QByteArray("\0\x40", 2) + catalogue) &&
                   put(jet, QStringLiteral("catalogo_a_trozos"), QByteArray("\0\x02", 2) + catalogue) &&
                   put(jet, QStringLiteral("filas"), QByteArray("\1\xff", 2) + rows) &&
                   put(jet, QStringLiteral("filas_a_trozos"), QByteArray("\1\x06", 2) + rows)
               ? 0
               : 1;
}
