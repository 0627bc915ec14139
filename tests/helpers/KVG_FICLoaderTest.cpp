// Generic keyed file loader: grouping, keys, filters and the error list, on real files.

#include "HelpersFixture.h"
#include "KVG_FIC.h"

using KVG_FIC::colCargarFicheroGenerico;

namespace {

class HelpersLoader : public HelpersFixture {
protected:
    std::optional<Collection> load(const QByteArray &content, const QString &group, bool header,
                                   const QString &key = {}, bool numericKey = false, const QString &filter = {},
                                   const QString &filterValue = {})
    {
        write(path("data.txt"), content);
        return colCargarFicheroGenerico(path("data.txt"), ";", group, header, key, numericKey, filter, filterValue,
                                        m_errors);
    }

    static Collection at(const Collection &collection, const QString &key)
    {
        return *collection.item(key).toCollection();
    }

    Collection m_errors;
};

}  // namespace

TEST_F(HelpersLoader, GroupsFilteredLinesByHeaderField)
{
    const auto result = load("ID_DOCUMENTO;ID_PAGINA;VALOR\r\n1;P1;a\r\n1;P1;b\r\n1;P2;c\r\n2;P3;d\r\n", "ID_PAGINA",
                             true, {}, false, "ID_DOCUMENTO", "1");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->keys(), (QStringList{"K_P1", "K_P2"}));
    EXPECT_EQ(at(*result, "k_p1").count(), 2);
    EXPECT_EQ(at(*result, "K_P2").count(), 1);
    const Collection line = *at(*result, "K_P1").item(2).toCollection();
    EXPECT_EQ(line.keys(), (QStringList{"ID_DOCUMENTO", "ID_PAGINA", "VALOR"}));
    EXPECT_EQ(line.item("valor").toString(), "b");
    EXPECT_EQ(m_errors.count(), 0);
}

TEST_F(HelpersLoader, GroupValueComingBackAfterAnotherGroupGivesNothing)
{
    const auto result = load("ID;PAG\n1;P1\n2;P2\n3;P1\n", "PAG", true);
    EXPECT_FALSE(result.has_value());
    ASSERT_EQ(m_errors.count(), 1);
    EXPECT_TRUE(m_errors.item(1).toString().startsWith(QString::fromUtf8("Error de ejecución: colCargarFicheroGenerico: ")));
}

TEST_F(HelpersLoader, NumericKeysSkipZeroEmptyAndNonNumbersAndDuplicateKeysFail)
{
    const auto result = load("CONTADOR;V\n0;a\n;b\nabc;c\n7;d\n", {}, true, "CONTADOR", true);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->keys(), (QStringList{"", "", "", "K_7"}));
    EXPECT_EQ(at(*result, "K_7").item("V").toString(), "d");

    EXPECT_FALSE(load("CONTADOR;V\n7;a\n7;b\n", {}, true, "CONTADOR", true).has_value());
    EXPECT_EQ(m_errors.count(), 1);
}

TEST_F(HelpersLoader, ShortLinesArePaddedAndLongLinesCut)
{
    const auto result = load("A;B;C\rx\r1;2;3;4\r", {}, true);
    ASSERT_TRUE(result.has_value());
    const Collection shortLine = *result->item(1).toCollection();
    EXPECT_EQ(texts(shortLine), (QStringList{"x", "", ""}));
    EXPECT_EQ(shortLine.item("C").toString(), "");
    EXPECT_EQ(texts(*result->item(2).toCollection()), (QStringList{"1", "2", "3"}));
}

TEST_F(HelpersLoader, FilterIgnoresCaseAndBlanksAndNeedsAHeader)
{
    const auto result = load("TIPO_REG;V\n rp ;1\nRX;2\nRp;3\n", {}, true, {}, false, "tipo_reg", "RP ");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->count(), 2);

    EXPECT_FALSE(load("RP;1\n", {}, false, {}, false, "TIPO_REG", "RP").has_value());
    EXPECT_EQ(m_errors.count(), 1);
}

TEST_F(HelpersLoader, WithoutHeaderGroupsByPosition)
{
    const auto result = load("1;A;x\n2;A;y\n3;b;z\n", "2", false);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->keys(), (QStringList{"K_A", "K_B"}));
    EXPECT_EQ(texts(*at(*result, "K_A").item(2).toCollection()), (QStringList{"2", "A", "y"}));
}

TEST_F(HelpersLoader, EmptyAndMissingFiles)
{
    const auto empty = load("", {}, true);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->count(), 0);
    EXPECT_EQ(m_errors.count(), 0);

    EXPECT_FALSE(colCargarFicheroGenerico(path("missing.txt"), ";", {}, true, {}, false, {}, {}, m_errors).has_value());
    ASSERT_EQ(m_errors.count(), 1);
    EXPECT_EQ(m_errors.item(1).toString(),
              "colCargarFicheroGenerico: No se encuentra el archivo '" + path("missing.txt") + "'.");
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersLoader, RepeatedHeaderNameLosesThatValueAndTheLoadGoesOn)
{
    const auto result = load("A;B;A\n1;2;3\n", {}, true);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(texts(*result->item(1).toCollection()), (QStringList{"1", "2"}));
    ASSERT_EQ(m_errors.count(), 1);
    EXPECT_TRUE(m_errors.item(1).toString().startsWith(QString::fromUtf8("Error de ejecución: IndexarValores: ")));
}
