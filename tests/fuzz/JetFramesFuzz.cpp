// Any bytes as the answer of the Jet reader program (LECTORJET), read as the programs read it:
// the first input byte picks the run (even: the catalogue; odd: the rows of a table of three
// columns), the second the size of the pieces the bytes come in, as a pipe hands them over.
// The answer must be read whole or refused as a damaged database, never crash or overrun.
#include "JetAnswer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    namespace jf = platform::jetframes;
    const QString file = QStringLiteral("copia.mdb");
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    const qsizetype piece = 1 + data[1];
    static const jf::Table table{QStringLiteral("OPERACIONES"),
                                 {QStringLiteral("NIF"), QStringLiteral("IMPORTE"), QStringLiteral("NOMBRE")}};
    try {
        jf::Splitter splitter(file);
        auto feed = [&](const std::function<void(char, const QByteArray &)> &frame) {
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                splitter.feed(bytes.sliced(at, std::min(piece, bytes.size() - at)), frame);
            splitter.finish();
        };
        if (data[0] % 2 == 0) {
            jf::CatalogueReader catalogue(file);
            feed([&](char tag, const QByteArray &payload) { catalogue.frame(tag, payload); });
            for (const jf::Table &read : catalogue.tables())
                (void)read.columns.join(u'|');
        } else {
            size_t values = 0;
            jf::RowsReader rows(file, table, {2, 0}, [&](const std::vector<Variant> &row) {
                for (const Variant &value : row)
                    values += size_t(value.toString().size());
            });
            feed([&](char tag, const QByteArray &payload) { rows.frame(tag, payload); });
            rows.finish();
        }
    } catch (const platform::EngineException &) {
        // refused: a damaged database
    }
    return 0;
}
