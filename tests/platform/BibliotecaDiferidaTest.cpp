// A library's table of functions, made at its first use and kept: whole or none, and made once.
#include "BibliotecaDiferida.h"

#include <gtest/gtest.h>

using platform::BibliotecaDiferida;

namespace {

// One table type per case: each type has its one table for the process.
struct Zlib {
    // Stays null until the binding step fills it in.
    const char *(*zlibVersion)() = nullptr;
};
// Its first function exists in the library and its second does not, which makes it the case of a
// table that could only be half filled.
struct ZlibSinFuncion {
    const char *(*zlibVersion)() = nullptr;
    int (*noExiste)() = nullptr;
};
// Has the same member as Zlib but is a type of its own, so the refusal kept for it does not touch
// the table that zlib() serves.
struct ZlibRechazada {
    const char *(*zlibVersion)() = nullptr;
};
struct Ausente {
    int (*cualquiera)() = nullptr;
};

// The counters are globals so that the callbacks, which capture nothing, can reach them.
int g_intCargasZlib = 0;
int g_intArranquesRechazada = 0;

// Every use of the Zlib table goes through here, so the count in the binding callback tells how
// often the library was really bound.
const Zlib *zlib()
{
    return BibliotecaDiferida::tabla<Zlib>(
        "libz.so.1",
        [](BibliotecaDiferida &p_Biblioteca, Zlib &p_Api) {
            ++g_intCargasZlib;
            p_Biblioteca.enlazar(p_Api.zlibVersion, "zlibVersion");
        },
        [](const Zlib &p_Api) { return p_Api.zlibVersion() != nullptr; });
}

}  // namespace

TEST(BibliotecaDiferida, TheTableIsMadeAtTheFirstUseAndServedAfterwardsWithoutLoadingAgain)
{
    const Zlib *primera = zlib();
    ASSERT_NE(primera, nullptr);
    EXPECT_NE(primera->zlibVersion(), nullptr);
    // The same address means the same table, not an equal copy.
    EXPECT_EQ(zlib(), primera);
    EXPECT_EQ(zlib(), primera);
    EXPECT_EQ(g_intCargasZlib, 1);
}

TEST(BibliotecaDiferida, ALibraryThatIsMissingLacksAFunctionOrRefusesToStartGivesNoTable)
{
    // The library cannot be loaded, so the result is null. No start callback is given here; it is
    // optional.
    EXPECT_EQ(BibliotecaDiferida::tabla<Ausente>("libqorva-no-existe.so.9",
                                                 [](BibliotecaDiferida &p_Biblioteca, Ausente &p_Api) {
                                                     p_Biblioteca.enlazar(p_Api.cualquiera, "cualquiera");
                                                 }),
              nullptr);
    EXPECT_EQ(BibliotecaDiferida::tabla<ZlibSinFuncion>("libz.so.1",
                                                        [](BibliotecaDiferida &p_Biblioteca, ZlibSinFuncion &p_Api) {
                                                            p_Biblioteca.enlazar(p_Api.zlibVersion, "zlibVersion");
                                                            // The first function has been bound by now, but this
                                                            // name is not in the library. One missing function
                                                            // is enough to get null instead of a partly filled
                                                            // table.
                                                            p_Biblioteca.enlazar(p_Api.noExiste, "qorvaNoExiste");
                                                        }),
              nullptr);
    // A refusal is kept: the library is not started again at the next use.
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(BibliotecaDiferida::tabla<ZlibRechazada>(
                      "libz.so.1",
                      [](BibliotecaDiferida &p_Biblioteca, ZlibRechazada &p_Api) {
                          p_Biblioteca.enlazar(p_Api.zlibVersion, "zlibVersion");
                      },
                      [](const ZlibRechazada &) {
                          ++g_intArranquesRechazada;
                          return false;
                      }),
                  nullptr);
    // Two requests, one start: the second got its null from the kept refusal.
    EXPECT_EQ(g_intArranquesRechazada, 1);
}
