#pragma once
// Test data shaped like a presentation file: 500-character records ending in CRLF, a
// declarant record and operation records with tax numbers, names, keys and amounts that vary
// the way real declarations do. Deterministic for a given size.

#include <QByteArray>
#include <QRandomGenerator>

namespace testdata {

inline QByteArray presentationLike(qsizetype size)
{
    static const char *const names[] = {
        "DISTRIBUCIONES ARRATEKO SL", "HARGINTZA ETA ZURGINTZA SA", "TRANSPORTES ELGOIBAR MENDI SL",
        "METALURGICA ZUBIALDE SA", "COMERCIAL BIDEBERRI SL", "INDUSTRIAS LAUROETA SCOOP",
        "EXPORTACIONES TREMORA NORTE SA", "SUMINISTROS GORBEIALDE SL", "ALIMENTARIA URDAIBE SA"};
    static const char *const states[] = {"DE", "FR", "IT", "PT", "NL", "BE", "AT", "IE"};
    static const char keys[] = {'E', 'A', 'S', 'I', 'T'};
    QRandomGenerator generator(349);
    QByteArray data;
    data.reserve(size + 502);
    const auto field = [](const QByteArray &text, int width) { return text.leftJustified(width, ' ', true); };
    const auto number = [](quint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0', true); };
    QByteArray header = "13492024" + QByteArray("B48123456") + field("EXPORTACIONES TREMORA NORTE SA", 40) + "T" +
                        "944000000" + field("ARANTZA ETXEBERRIA", 40) + number(3490000000001, 13) + "  " +
                        number(0, 13) + "1T" + number(0, 9) + number(0, 15) + number(0, 9) + number(0, 15) + " ";
    data += field(header, 500) + "\r\n";
    while (data.size() < size) {
        QByteArray record = "23492024B48123456" + QByteArray(58, ' ');
        record += states[generator.bounded(8)];
        record += number(generator.bounded(100000000u), 9) + QByteArray(6, ' ');
        record += field(names[generator.bounded(9)], 40);
        record += keys[generator.bounded(5)];
        record += number(generator.bounded(10000000u) * (generator.bounded(3) == 0 ? 100 : 1), 13);
        data += field(record, 500) + "\r\n";
    }
    data.truncate(size);
    return data;
}

}  // namespace testdata
