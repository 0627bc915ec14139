// The file census and mark H: counted, ignored and excluding types, the first expected type,
// the limit, and files that are missing or no regular file.
#include "PrintModuleFixture.h"
#include "clsInspectorFicheros.h"
#include "clsMarcasEspeciales.h"

using gmi::clsInspectorFicheros;

namespace {

class clsInspectorFicherosTest : public PrintModuleFixture {
protected:
    // Every call uses the same datos.txt, so a test has to finish with one text before it writes
    // the next; a path obtained earlier names the same file.
    QString fichero(const QByteArray &texto)
    {
        write(path("datos.txt"), texto);
        return path("datos.txt");
    }
    static QByteArray repetir(const QByteArray &linea, int veces)
    {
        QByteArray result;
        // The 2 is for the line end. The largest text here takes 50001 * 502 = 25,100,502 bytes,
        // so the room is set aside once instead of growing line by line.
        result.reserve(qsizetype(veces) * (linea.size() + 2));
        for (int i = 0; i < veces; ++i)
            result += linea + "\r\n";
        return result;
    }
};

TEST_F(clsInspectorFicherosTest, MarkHNeedsMoreThanTheLimitOfCountedRecordsStartingWithADeclarant)
{
    struct Caso {
        const char *nombre;
        QByteArray texto;
        int tope;
        bool marca;
        int contados;
    };
    const QByteArray r1 = "1349 declarante";
    // The mark needs more than the limit: 11 of 10 gives it, 10 of 10 does not. In the third case
    // 5 + 5 records count and the 6, the 8 and the blank lines do not, which leaves 10. Leading
    // blanks do not hide the type of a line, as " 1x" and "  0presentador" show. A first line of
    // type 2 is counted before it is refused, hence 1; a 0 is not, hence 0.
    const Caso casos[] = {
        {"11 of 10", repetir(r1, 11), 10, true, 11},
        {"10 of 10", repetir(r1, 10), 10, false, 10},
        {"6, 8 and blank lines do not count", "6x\r\n" + repetir(r1, 5) + "8y\r\n   \r\n\r\n" + repetir("2op", 5), 10, false, 10},
        {"stops one past the limit", repetir(r1, 11) + "0presentador\r\n", 10, true, 11},
        {"a 0 first", "  0presentador\r\n" + repetir(r1, 20), 10, false, 0},
        {"a 2 first", repetir("2op", 20), 10, false, 1},
        {"a lower-case first line", repetir(" 1x", 12), 10, true, 11},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        clsInspectorFicheros inspector;
        EXPECT_EQ(inspector.booCalculoGeneral_MarcaH(fichero(caso.texto), caso.tope), caso.marca);
        EXPECT_EQ(inspector.lngRegistrosProcesados(), caso.contados);
    }
}

TEST_F(clsInspectorFicherosTest, TheDefaultLimitIsFiftyThousand)
{
    const QByteArray linea = "1" + QByteArray(499, ' ');
    clsInspectorFicheros inspector;
    EXPECT_TRUE(inspector.booCalculoGeneral_MarcaH(fichero(repetir(linea, 50001)), 0));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 50001);
    // A negative limit stands for the default just as 0 does; 50000 records only reach it, so
    // there is no mark.
    EXPECT_FALSE(inspector.booCalculoGeneral_MarcaH(fichero(repetir(linea, 50000)), -4));
}

TEST_F(clsInspectorFicherosTest, CensusTypesLimitAndFiles)
{
    // One inspector serves every call below: the types added stay in force, while the count starts
    // again with each file that is read.
    clsInspectorFicheros inspector;
    inspector.AgregarTipoRegistroIgnorable(QStringLiteral(" ab "));
    inspector.AgregarTipoRegistroIgnorable(QStringLiteral("AB"));
    inspector.AgregarTipoRegistroExcluyente(QStringLiteral("Z"));
    // A two-character type matches only lines that begin with both; "A" alone is counted;
    // blank lines count while they are not ignored.
    const QString datos = fichero("ab1\r\nA\r\n\r\nAB2\r\nxx\r\nxy\r\n");
    EXPECT_TRUE(inspector.booProcesarFichero(datos, 0));
    // Six lines less ab1 and AB2 leave A, the blank one, xx and xy.
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 4);
    EXPECT_TRUE(inspector.booProcesarFichero(datos, 2));
    // Here the count ends at the limit itself, not one past it as with mark H, and reaching it is
    // still a success.
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 2);
    inspector.strPrimerRegistroEsperado = QStringLiteral("x");  // compared as set: never matches
    EXPECT_FALSE(inspector.booProcesarFichero(datos, 0));
    // The first record is counted before its type is compared, so a refusal leaves 1.
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 1);
    // Without this the next call would fail on the first type and prove nothing about the
    // excluding one.
    inspector.strPrimerRegistroEsperado.clear();
    // "zeta" meets the excluding type Z whatever its case; the A before it is counted, the A after
    // it is not.
    EXPECT_FALSE(inspector.booProcesarFichero(fichero("A\r\nzeta\r\nA\r\n"), 0));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 1);
    // Missing: false, no message, count unchanged; a folder is no data file.
    EXPECT_FALSE(inspector.booProcesarFichero(path("no-existe.txt"), 0));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 1);
    EXPECT_TRUE(m_box->shown().isEmpty());
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("carpeta")));
    EXPECT_FALSE(inspector.booCalculoGeneral_MarcaH(path("carpeta"), 0));
    // Unlike the missing file, which failed silently, the folder shows one box.
    EXPECT_EQ(m_box->shown().size(), 1);
}

TEST(clsMarcasEspeciales, TheMarkFollowsFlagOriginAndImport)
{
    const gmi::clsMarcasEspeciales marcas;
    struct Caso {
        bool kvo;
        const char *origen;
        bool importado;
        const char *marca;
    };
    const Caso casos[] = {
        {false, "C", true, "M"}, {false, "", false, "M"}, {true, " c ", true, "U"}, {true, "C", false, "V"},
        {true, "I", true, "W"},  {true, "", false, "X"},  {true, "CC", false, "X"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(marcas.strMarcaEstadistica(caso.kvo, QString::fromLatin1(caso.origen), caso.importado),
                  QString::fromLatin1(caso.marca))
            << caso.kvo << caso.origen << caso.importado;
}

}  // namespace
