// LECTORJET <file> [<table>]: reads a genuine Jet file for the main program, which starts it as a
// child process with limits on time, memory and error output, so that a damaged file can only
// end this program, never the one that asked. Without a table it sends the catalogue (the user
// tables and their columns); with one, that table's columns and every row. The answer goes to
// standard output in the framed format of JetFrames.h; mdbtools' warnings go to standard error.
// Exit code 0 only when the whole answer was written.

#include "JetFrames.h"

#include <mdbtools.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace jf = platform::jetframes;

enum Exit { kOk = 0, kUsage = 2, kCannotOpen = 3, kDamaged = 4, kNoTable = 5, kCannotWrite = 6 };

bool send(char tag, std::string_view payload)
{
    const std::string bytes = jf::frame(tag, payload);
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

struct TableCloser {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using Table = std::unique_ptr<MdbTableDef, TableCloser>;

Table readTable(MdbHandle *mdb, const char *name)
{
    Table table(mdb_read_table_by_name(mdb, const_cast<char *>(name), MDB_TABLE));
    if (!table || !mdb_read_columns(table.get()))
        return nullptr;
    return table;
}

MdbColumn *columnAt(MdbTableDef *table, unsigned index)
{
    return static_cast<MdbColumn *>(g_ptr_array_index(table->columns, index));
}

bool sendColumns(MdbTableDef *table)
{
    for (unsigned i = 0; i < table->num_cols; ++i) {
        const MdbColumn *column = columnAt(table, i);
        std::string payload(1, column->col_type == MDB_TEXT || column->col_type == MDB_MEMO ? '\1' : '\0');
        payload += column->name;
        if (!send(jf::kColumn, payload))
            return false;
    }
    return true;
}

// The names first: reading a table may read the catalogue again, which frees its entries.
std::vector<std::string> userTables(MdbHandle *mdb)
{
    std::vector<std::string> names;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            names.emplace_back(entry->object_name);
    }
    return names;
}

int catalogue(MdbHandle *mdb)
{
    const std::vector<std::string> names = userTables(mdb);
    for (const std::string &name : names) {
        const Table table = readTable(mdb, name.c_str());
        if (!table)
            return kDamaged;
        if (!send(jf::kTable, name) || !sendColumns(table.get()))
            return kCannotWrite;
    }
    std::string count;
    jf::put32(count, uint32_t(names.size()));
    return send(jf::kEnd, count) ? kOk : kCannotWrite;
}

int rows(MdbHandle *mdb, const char *name)
{
    const std::vector<std::string> names = userTables(mdb);
    if (std::find(names.begin(), names.end(), std::string(name)) == names.end())
        return kNoTable;
    const Table table = readTable(mdb, name);
    if (!table)
        return kDamaged;
    if (!sendColumns(table.get()))
        return kCannotWrite;
    const unsigned total = table->num_cols;
    std::vector<std::vector<char>> buffers(total, std::vector<char>(MDB_BIND_SIZE + 1, '\0'));
    std::vector<int> lengths(total, 0);
    std::vector<bool> text(total);
    for (unsigned i = 0; i < total; ++i) {
        text[i] = columnAt(table.get(), i)->col_type == MDB_TEXT || columnAt(table.get(), i)->col_type == MDB_MEMO;
        mdb_bind_column(table.get(), int(i) + 1, buffers[i].data(), &lengths[i]);
    }
    mdb_rewind_table(table.get());
    uint32_t count = 0;
    std::string payload;
    while (mdb_fetch_row(table.get())) {
        payload.clear();
        for (unsigned i = 0; i < total; ++i) {
            // mdbtools gives no length for a Null; an empty text stays empty text.
            const int length = lengths[i] > MDB_BIND_SIZE ? MDB_BIND_SIZE : lengths[i];
            if (length <= 0 && !text[i]) {
                payload.push_back('\0');
                continue;
            }
            payload.push_back('\1');
            jf::put32(payload, uint32_t(length > 0 ? length : 0));
            if (length > 0)
                payload.append(buffers[i].data(), size_t(length));
        }
        if (!send(jf::kRow, payload))
            return kCannotWrite;
        ++count;
    }
    std::string end;
    jf::put32(end, count);
    return send(jf::kEnd, end) ? kOk : kCannotWrite;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3)
        return kUsage;
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    MdbHandle *mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb)
        return kCannotOpen;
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(mdb, MDB_BIND_SIZE);
    int result = kDamaged;
    if (mdb_read_catalog(mdb, MDB_TABLE)) {
        if (std::fwrite(jf::kMagic.data(), 1, jf::kMagic.size(), stdout) != jf::kMagic.size())
            result = kCannotWrite;
        else
            result = argc == 2 ? catalogue(mdb) : rows(mdb, argv[2]);
    }
    mdb_close(mdb);
    if (std::fflush(stdout) != 0 && result == kOk)
        result = kCannotWrite;
    return result;
}
