// The print module's message table: keys of kind and code, languages, repeated and missing
// messages, and the rows of MI_MENSAJES.
#include "PrintModuleFixture.h"
#include "KVG_BAS.h"
#include "clsGestorMensajes.h"

using gmi::clsGestorMensajes;

namespace {

class clsGestorMensajesTest : public PrintModuleFixture {};

TEST_F(clsGestorMensajesTest, LooksUpByKindCodeAndLanguage)
{
    auto database = ownDatabase(QStringLiteral(
        "CREATE TABLE M (TIPO TEXT, CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
        "INSERT INTO M VALUES ('MEN','094','  Inicio  ','Hasiera');"
        "INSERT INTO M VALUES ('AVI','824','aviso','abisua');"
        "INSERT INTO M VALUES ('GRV','824','grave','larria');"
        "INSERT INTO M VALUES ('GRV','824','otra','beste');"
        "INSERT INTO M VALUES ('MEN','100',NULL,'ehun');"));
    clsGestorMensajes gestor;
    // The second GRV/824 row makes the load answer false and show one box, yet the table stays
    // usable: the first text, "grave", is kept, and MEN/100, inserted after the repeated row, can
    // still be looked up below.
    EXPECT_FALSE(gestor.booCargarMensajes(*database, QStringLiteral("M")));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Agregar Mensaje"));
    m_box->clear();
    struct Caso {
        const char *codigo, *tipo, *idioma, *texto;
    };
    // Code, kind and language are matched without outer blanks, and kind and language in either
    // case, so " 094 " with "men" finds MEN/094. An empty or unknown language falls back to
    // DES_CAS. AVI/824 and GRV/824 are separate keys.
    const Caso casos[] = {
        {" 094 ", "men", "C", "Inicio"}, {"094", "MEN", " e ", "Hasiera"}, {"094", "MEN", "", "Inicio"},
        {"094", "MEN", "X", "Inicio"},   {"824", "AVI", "C", "aviso"},      {"824", "GRV", "C", "grave"},
        {"100", "MEN", "C", ""},         {"100", "MEN", "E", "ehun"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(gestor.strMensaje(QString::fromLatin1(caso.codigo), QString::fromLatin1(caso.tipo),
                                    QString::fromLatin1(caso.idioma)),
                  QString::fromLatin1(caso.texto))
            << caso.codigo << caso.tipo << caso.idioma;
    // The NULL text of MEN/100 came back empty without a warning: an empty text is not a missing
    // message.
    EXPECT_TRUE(m_box->shown().isEmpty());
    // "94" is another code: one warning, an empty text.
    EXPECT_EQ(gestor.strMensaje(QStringLiteral("94"), QStringLiteral("men"), QStringLiteral("C")), QString());
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Mensaje"));
    // The warning shows the kind as it was looked up: "men" was passed and 'MEN' is printed.
    EXPECT_EQ(m_box->shown()[0].text, QStringLiteral("No se encuentra el mensaje Tipo: 'MEN', Código: '94'"));
    // A second load starts from an empty table; a missing table loads nothing.
    EXPECT_FALSE(gestor.booCargarMensajes(*database, QStringLiteral("NO_EXISTE")));
    // Boxes from the failed load are dropped, so the count below belongs to the lookup alone.
    m_box->clear();
    // MEN/094 was found before the failed load, so its empty text proves that the old messages are
    // gone.
    EXPECT_EQ(gestor.strMensaje(QStringLiteral("094"), QStringLiteral("MEN"), QStringLiteral("C")), QString());
    EXPECT_EQ(m_box->shown().size(), 1);
}

TEST_F(clsGestorMensajesTest, EveryMessageOfTheReadDatabaseHasBothTextsAndClosingLinesFitOneLine)
{
    clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booCargarMensajes(readDatabase(), QStringLiteral("MI_MENSAJES")));
    const std::optional<Collection> filas =
        KVG_BAS::colConsultaDAO(readDatabase(), QStringLiteral("SELECT TIPO, CODIGO FROM MI_MENSAJES"));
    ASSERT_TRUE(filas);
    for (const auto &entry : *filas) {
        const Collection fila = *entry.value.toCollection();
        const QString tipo = fila.item(QStringLiteral("TIPO")).toString();
        const QString codigo = fila.item(QStringLiteral("CODIGO")).toString();
        // Codes are compared as text, as "94" against "094" shows, so a code stored without its
        // leading zeros would not be found by its three-character form.
        EXPECT_EQ(codigo.size(), 3) << codigo.toStdString();
        for (const char *idioma : {"C", "E"})
            EXPECT_FALSE(gestor.strMensaje(codigo, tipo, QString::fromLatin1(idioma)).isEmpty())
                << tipo.toStdString() << codigo.toStdString() << idioma;
    }
    // A closing line carries " Ref.: " and a reference of 13 after its text: it must fit the
    // 98 characters of one line in either language.
    for (const char *codigo : {"098", "099", "111"})
        for (const char *idioma : {"C", "E"})
            EXPECT_LE(gestor.strMensaje(QString::fromLatin1(codigo), QStringLiteral("MEN"), QString::fromLatin1(idioma)).size()
                          + 7 + 13,
                      98);
    // The codes the run itself writes or shows.
    const std::pair<const char *, const char *> usados[] = {
        {"GRV", "007"}, {"GRV", "050"}, {"GRV", "803"}, {"GRV", "804"}, {"GRV", "805"}, {"GRV", "809"},
        {"GRV", "817"}, {"GRV", "826"}, {"GRV", "869"}, {"GRV", "875"}, {"GRV", "876"}, {"GRV", "883"},
        {"GRV", "901"}, {"MEN", "085"}, {"MEN", "094"}, {"MEN", "098"}, {"MEN", "099"}, {"MEN", "102"},
        {"MEN", "111"}, {"MEN", "114"}, {"MEN", "120"}, {"MEN", "149"}, {"MEN", "229"}, {"MEN", "501"},
        {"MEN", "502"}, {"MEN", "503"}, {"MEN", "874"}, {"AVI", "824"},
    };
    // The loop over the table can only check rows that exist. This one fails when a needed row is
    // absent, because its lookup gives an empty text.
    for (const auto &[tipo, codigo] : usados)
        EXPECT_FALSE(gestor.strMensaje(QString::fromLatin1(codigo), QString::fromLatin1(tipo), QStringLiteral("E")).isEmpty())
            << tipo << codigo;
    // Both loops must also have run without a single missing-message warning.
    EXPECT_TRUE(m_box->shown().isEmpty());
}

}  // namespace
