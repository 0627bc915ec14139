// SQLite's memory as the storage engine gives it: blocks of every size hold what is written in
// them through growth and shrinking, report at least the size asked, and blocks handed back are
// served again without mixing their contents with live ones.
#include "StorageFixture.h"

#include <sqlite3.h>

#include <cstring>
#include <malloc.h>
#include <thread>
#include <vector>

using platform::Bindings;
using platform::Database;
using platform::Transaction;

namespace {

void fill(void *p_block, int p_bytes, unsigned char p_semilla)
{
    auto *bytes = static_cast<unsigned char *>(p_block);
    for (int i = 0; i < p_bytes; ++i)
        bytes[i] = static_cast<unsigned char>(p_semilla + i * 7);
}

bool holds(const void *p_block, int p_bytes, unsigned char p_semilla)
{
    const auto *bytes = static_cast<const unsigned char *>(p_block);
    for (int i = 0; i < p_bytes; ++i)
        if (bytes[i] != static_cast<unsigned char>(p_semilla + i * 7))
            return false;
    return true;
}

TEST(StorageMemory, BlocksKeepTheirContentsThroughGrowthAndShrinking)
{
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
    // Small blocks, the edges of the kept sizes, and blocks beyond them.
    const std::vector<std::pair<int, int>> cambios = {
        {1, 600},      {100, 511},    {511, 512},    {512, 513},    {513, 1024},   {1024, 1025},
        {4096, 4400},  {4400, 4096},  {4400, 700},   {8000, 65536}, {65536, 65537}, {65537, 300000},
        {300000, 600}, {600, 100},    {70000, 40000}};
    for (const auto &[desde, hasta] : cambios) {
        SCOPED_TRACE(testing::Message() << desde << " -> " << hasta);
        void *block = sqlite3_malloc(desde);
        ASSERT_NE(block, nullptr);
        EXPECT_GE(sqlite3_msize(block), sqlite3_uint64(desde));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u);
        fill(block, desde, 3);
        void *moved = sqlite3_realloc(block, hasta);
        ASSERT_NE(moved, nullptr);
        EXPECT_GE(sqlite3_msize(moved), sqlite3_uint64(hasta));
        EXPECT_TRUE(holds(moved, std::min(desde, hasta), 3));
        // The whole reported size is usable.
        std::memset(moved, 0xAB, size_t(sqlite3_msize(moved)));
        sqlite3_free(moved);
    }
    EXPECT_EQ(sqlite3_realloc(nullptr, 0), nullptr);
    sqlite3_free(nullptr);
}

TEST(StorageMemory, BlocksHandedBackAreServedAgainWithoutTouchingLiveOnes)
{
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
    std::vector<void *> vivos;
    std::vector<void *> sueltos;
    for (int ronda = 0; ronda < 3; ++ronda) {
        for (int i = 0; i < 200; ++i) {
            const int bytes = 512 + (i % 40) * 300;
            void *block = sqlite3_malloc(bytes);
            ASSERT_NE(block, nullptr);
            fill(block, bytes, static_cast<unsigned char>(i));
            (i % 2 ? sueltos : vivos).push_back(block);
        }
        for (void *block : sueltos)
            sqlite3_free(block);
        sueltos.clear();
    }
    for (size_t n = 0; n < vivos.size(); ++n) {
        const int i = int(n % 100) * 2;
        ASSERT_TRUE(holds(vivos[n], 512 + (i % 40) * 300, static_cast<unsigned char>(i))) << n;
    }
    for (void *block : vivos)
        sqlite3_free(block);
}

// Blocks kept for reuse belong to the thread that handed them back: when it ends, they go back
// to the C library instead of staying out of everyone's reach.
TEST(StorageMemory, AThreadsKeptBlocksAreGivenBackWhenItEnds)
{
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
    const size_t antes = mallinfo2().uordblks;
    std::thread([] {
        std::vector<void *> bloques;
        for (int i = 0; i < 2000; ++i)
            bloques.push_back(sqlite3_malloc(4096));
        for (void *bloque : bloques)
            sqlite3_free(bloque);
    }).join();
    // 8 MB were kept by the thread; what is left is the thread's own bookkeeping.
    EXPECT_LT(mallinfo2().uordblks, antes + 1024 * 1024);
}

// A transaction of many savepoints, some undone, as an import stores its records: what stays
// is exactly what was released.
class StorageMemoryDatabase : public StorageTest {};

TEST_F(StorageMemoryDatabase, ManySavepointsUndoneAndReleasedLeaveTheReleasedRows)
{
    std::unique_ptr<Database> bd =
        createDatabase(QStringLiteral("CREATE TABLE FILAS (ID LONG NOT NULL PRIMARY KEY, NOMBRE TEXT(200) COLLATE JET);"
                                      "CREATE INDEX POR_NOMBRE ON FILAS (NOMBRE);"));
    ASSERT_TRUE(bd);
    long long esperada = 0;
    {
        Transaction lote(*bd);
        for (int i = 1; i <= 6000; ++i) {
            Transaction registro(*bd);
            bd->execute(QStringLiteral("INSERT INTO FILAS (ID, NOMBRE) VALUES (?, ?)"),
                        Bindings{i, QStringLiteral("FILA %1 ").arg(i).repeated(8)});
            if (i % 7 == 0) {
                registro.rollback();
            } else {
                registro.commit();
                esperada += i;
            }
        }
        lote.commit();
    }
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT sum(ID) FROM FILAS")).toString(), QString::number(esperada));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT count(*) FROM FILAS WHERE NOMBRE LIKE 'FILA ' || ID || ' %'")).toString(),
              QString::number(6000 - 6000 / 7));
    EXPECT_EQ(bd->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

}  // namespace
