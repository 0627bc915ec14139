// Table-driven record formats: fitting, generating, identifying and splitting lines, the
// positions, and byte copies out of a file.

#include "KVG_FOR_FIC.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KVG_FOR_FIC;

namespace {

Collection campo(const QString &nombre, const QString &tipo, int32_t longitud, const QString &valor = {},
                 bool defineTipo = false)
{
    return *colNuevoCampo(nombre, tipo, longitud, valor, defineTipo, nullptr);
}

// DEF: ID(3)="DEF" TIPO(5) SUBTIPO(0, to the end); CF1: ID(3)="CF1" NUM(5, NUM);
// ANY: no type-defining field, added last so that it catches everything else.
Collection formatoEjemplo(bool anyFirst = false)
{
    Collection formato = *colNuevoFormato(QStringLiteral(" kvo "));
    auto registro = [&](const QString &nombre) {
        Collection r = *colNuevoRegistro(nombre);
        EXPECT_TRUE(booAgregarRegistro(formato, r));
        return r;
    };
    if (anyFirst) {
        Collection any = registro(QStringLiteral("ANY"));
        colNuevoCampo(QStringLiteral("TODO"), QStringLiteral("TXT"), 0, {}, false, &any);
    }
    Collection def = registro(QStringLiteral("def"));
    colNuevoCampo(QStringLiteral("ID"), QStringLiteral("TXT"), 3, QStringLiteral("def"), true, &def);
    colNuevoCampo(QStringLiteral("TIPO"), QStringLiteral("TXT"), 5, {}, false, &def);
    colNuevoCampo(QStringLiteral("SUBTIPO"), QStringLiteral("TXT"), 0, {}, false, &def);
    Collection cf1 = registro(QStringLiteral("CF1"));
    colNuevoCampo(QStringLiteral("ID"), QStringLiteral("TXT"), 3, QStringLiteral("CF1"), true, &cf1);
    colNuevoCampo(QStringLiteral("NUM"), QStringLiteral("NUM"), 5, {}, false, &cf1);
    if (!anyFirst) {
        Collection any = registro(QStringLiteral("ANY"));
        colNuevoCampo(QStringLiteral("TODO"), QStringLiteral("TXT"), 0, {}, false, &any);
    }
    ObtenerValoresCalculados(formato);
    return formato;
}

Collection valores(std::initializer_list<std::pair<const char *, const char *>> pares)
{
    Collection c;
    for (const auto &[k, v] : pares)
        c.add(QString::fromUtf8(v), QString::fromUtf8(k));
    return c;
}

}  // namespace

TEST(KVG_FOR_FICTest, valuesAreFittedToTheirFields)
{
    struct Case {
        const char *tipo;
        int32_t longitud;
        QString valor;
        QString esperado;
        bool cabe;
    };
    const Case cases[] = {
        {"NUM", 5, QStringLiteral("-12,5"), QStringLiteral("00125"), true},
        {"NUM", 5, QStringLiteral("1234567"), QStringLiteral("34567"), false},
        {"NUM", 5, QString(), QStringLiteral("00000"), true},
        {"TXT", 5, QStringLiteral(" AB "), QStringLiteral("AB   "), true},
        {"TXT", 5, QStringLiteral("ABCDEFG"), QStringLiteral("ABCDE"), false},
        {"TXT", 0, QStringLiteral("  libre  "), QStringLiteral("libre"), true},
        {"NUM", 0, QStringLiteral("a1b2"), QStringLiteral("12"), true},
    };
    for (const auto &c : cases) {
        const Collection f = campo(QStringLiteral("F"), QString::fromLatin1(c.tipo), c.longitud);
        EXPECT_EQ(strValorCampo(f, c.valor), c.esperado) << c.tipo << " " << c.valor.toStdString();
        EXPECT_EQ(booValorCabeEnCampo(f, c.valor), c.cabe) << c.tipo << " " << c.valor.toStdString();
    }
}

TEST(KVG_FOR_FICTest, positionsFollowTheLengthsAndAZeroLengthFieldRunsToTheEnd)
{
    const Collection formato = formatoEjemplo();
    const Collection def = *colRecuperarRegistro(formato, QStringLiteral(" def "));
    const Collection campos = *colCamposRegistro(def);
    auto pos = [&](const char *nombre) {
        const Collection c = *campos.item(QString::fromLatin1(nombre)).toCollection();
        return std::pair(c.item(QStringLiteral("POS_INI")).asLong(), c.item(QStringLiteral("POS_FIN")).asLong());
    };
    EXPECT_EQ(pos("ID"), std::pair(1, 3));
    EXPECT_EQ(pos("TIPO"), std::pair(4, 8));
    EXPECT_EQ(pos("SUBTIPO"), std::pair(9, 8));
    // The type-defining field is the same object in both collections.
    const Collection tipo = *colCamposTipoRegistro(def);
    EXPECT_TRUE(tipo.item(QStringLiteral("ID")).toCollection()->sameAs(*campos.item(QStringLiteral("ID")).toCollection()));

    struct Case {
        QString linea;
        QString tipo, subtipo;
    };
    const Case cases[] = {
        {QStringLiteral("DEFIMP  WMF+RIM y mas"), QStringLiteral("IMP"), QStringLiteral("WMF+RIM y mas")},
        {QStringLiteral("DEFIM"), QStringLiteral("IM"), QString()},  // ends inside TIPO
        {QStringLiteral("DE"), QString(), QString()},                 // shorter than TIPO's start
    };
    for (const auto &c : cases) {
        const Collection v = *colValoresRegistro(c.linea, def);
        EXPECT_EQ(v.item(QStringLiteral("TIPO")).asText(), c.tipo) << c.linea.toStdString();
        EXPECT_EQ(v.item(QStringLiteral("SUBTIPO")).asText(), c.subtipo) << c.linea.toStdString();
    }

    // A second run keeps the first values and reports each refused entry.
    platform::ScopedMessageBox box;
    Collection again = formato;
    ObtenerValoresCalculados(again);
    EXPECT_EQ(pos("TIPO"), std::pair(4, 8));
    EXPECT_EQ(box->shown().size(), 2 * 6);  // two entries of each of the six fields
    EXPECT_EQ(box->shown().first().title, QStringLiteral("ObtenerValoresCalculados"));
}

TEST(KVG_FOR_FICTest, linesAreGeneratedAndIdentifiedByTheirFixedValues)
{
    platform::ScopedMessageBox box;
    const Collection formato = formatoEjemplo();
    const Collection def = *colRecuperarRegistro(formato, QStringLiteral("DEF"));
    const QString linea = strGenerarRegistro(def, valores({{"TIPO", " IMP"}, {"SUBTIPO", "WMF+RIM"}, {"ID", "XXX"}}));
    EXPECT_EQ(linea, QStringLiteral("DEFIMP  WMF+RIM"));
    EXPECT_TRUE(box->shown().isEmpty());

    // A missing value: two boxes, the field written as the fitting of nothing, full length.
    const Collection cf1 = *colRecuperarRegistro(formato, QStringLiteral("CF1"));
    EXPECT_EQ(strGenerarRegistro(cf1, Collection()), QStringLiteral("CF100000"));
    ASSERT_EQ(box->shown().size(), 2);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("strGenerarRegistro"));
    EXPECT_EQ(box->shown()[1].text, QStringLiteral("No se pudo recuperar el valor del campo 'NUM'."));
    EXPECT_TRUE(box->shown()[1].title.isEmpty());
    box->clear();

    struct Case {
        QString linea;
        bool anyFirst;
        QString registro;
    };
    const Case cases[] = {
        {QStringLiteral("DEFIMP"), false, QStringLiteral("DEF")},
        {QStringLiteral("CF100012"), false, QStringLiteral("CF1")},
        {QStringLiteral("defIMP"), false, QStringLiteral("ANY")},  // the fixed value is upper-case
        {QStringLiteral("CF100012"), true, QStringLiteral("ANY")},  // the first record wins
    };
    for (const auto &c : cases) {
        QString nombre;
        EXPECT_TRUE(booIdentificarRegistro(formatoEjemplo(c.anyFirst), c.linea, nombre));
        EXPECT_EQ(nombre, c.registro) << c.linea.toStdString();
    }
    // Without a catch-all record an unknown line matches nothing, silently.
    Collection solo = *colNuevoFormato(QStringLiteral("X"));
    Collection def2 = *colNuevoRegistro(QStringLiteral("DEF"));
    booAgregarRegistro(solo, def2);
    colNuevoCampo(QStringLiteral("ID"), QStringLiteral("TXT"), 3, QStringLiteral("DEF"), true, &def2);
    ObtenerValoresCalculados(solo);
    QString nombre = QStringLiteral("none");
    EXPECT_FALSE(booIdentificarRegistro(solo, QStringLiteral("XYZ"), nombre));
    EXPECT_EQ(nombre, QStringLiteral("none"));
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST(KVG_FOR_FICTest, repeatedNamesAndUnknownRecordsAreRefusedWithTheirBoxes)
{
    platform::ScopedMessageBox box;
    Collection formato = *colNuevoFormato(QStringLiteral("KVO"));
    Collection def = *colNuevoRegistro(QStringLiteral("DEF"));
    ASSERT_TRUE(booAgregarRegistro(formato, def));
    EXPECT_FALSE(booAgregarRegistro(formato, *colNuevoRegistro(QStringLiteral("def"))));
    ASSERT_TRUE(colNuevoCampo(QStringLiteral("ID"), QStringLiteral("TXT"), 3, QStringLiteral("DEF"), true, &def));
    EXPECT_FALSE(colNuevoCampo(QStringLiteral(" id "), QStringLiteral("TXT"), 3, {}, false, &def));
    EXPECT_EQ(colCamposRegistro(def)->count(), 1);
    EXPECT_FALSE(colRecuperarRegistro(formato, QStringLiteral("Cf9")));
    ASSERT_EQ(box->shown().size(), 3);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("booAgregarRegistro"));
    EXPECT_EQ(box->shown()[1].title, QStringLiteral("booAgregarCampo"));
    EXPECT_TRUE(box->shown()[2].text.startsWith(QStringLiteral("Error al recuperar el registro 'Cf9' del formato. Error: ")));
    // A broken shape gets the fixed texts.
    EXPECT_FALSE(colRegistrosFormato(Collection()));
    EXPECT_EQ(box->texts().last(), QStringLiteral("No se encontró la colección de registros del formato."));
}

TEST(KVG_FOR_FICTest, stretchesOfAFileAreCopiedInBlocksToAFileOrAText)
{
    QTemporaryDir dir;
    testsupport::UserFolders folders(dir.path());
    platform::ScopedMessageBox box;
    QByteArray data(13000, '\0');
    QRandomGenerator random(5);
    for (auto &b : data)
        b = char(random.bounded(256));
    const QString source = dir.filePath(QStringLiteral("source.bin"));
    ASSERT_TRUE(testsupport::writeFile(source, data));

    for (int64_t length : {0, 1, 4999, 5000, 5001, 12000}) {
        QString destination = dir.filePath(QStringLiteral("out.bin"));
        ASSERT_TRUE(testsupport::writeFile(destination, QByteArray(20000, 'x')));  // replaced
        ASSERT_TRUE(booExtraerCadenadeFichero(source, 1001, length, destination, true)) << length;
        EXPECT_EQ(testsupport::readFile(destination), data.mid(1000, length)) << length;
    }
    // An empty destination becomes a new temporary file.
    QString temporal;
    ASSERT_TRUE(booExtraerCadenadeFichero(source, 1, 10, temporal, true));
    EXPECT_TRUE(temporal.startsWith(dir.filePath(QStringLiteral("temp/KVO"))));
    EXPECT_EQ(testsupport::readFile(temporal), data.left(10));
    // Text mode: one character per byte.
    const QString textSource = dir.filePath(QStringLiteral("text.txt"));
    ASSERT_TRUE(testsupport::writeFile(textSource, "abc\xf1xyz"));
    QString text = QStringLiteral("old");
    ASSERT_TRUE(booExtraerCadenadeFichero(textSource, 3, 3, text, false));
    EXPECT_EQ(text, QStringLiteral("cñx"));
    ASSERT_TRUE(booExtraerCadenadeFichero(textSource, 3, 0, text, false));
    EXPECT_EQ(text, QString());
    EXPECT_TRUE(box->shown().isEmpty());

    // A stretch past the end of the source is a failure, not silent filler.
    QString shortOut = dir.filePath(QStringLiteral("short.bin"));
    EXPECT_FALSE(booExtraerCadenadeFichero(source, 12001, 5000, shortOut, true));
    // A missing source leaves the destination untouched.
    QString kept = dir.filePath(QStringLiteral("kept.bin"));
    ASSERT_TRUE(testsupport::writeFile(kept, "keep"));
    EXPECT_FALSE(booExtraerCadenadeFichero(dir.filePath(QStringLiteral("nope")), 1, 4, kept, true));
    EXPECT_EQ(testsupport::readFile(kept), "keep");
    ASSERT_EQ(box->shown().size(), 2);
    for (const auto &shown : box->shown())
        EXPECT_EQ(shown.title, QStringLiteral("booExtraerCadenadeFichero"));
}
