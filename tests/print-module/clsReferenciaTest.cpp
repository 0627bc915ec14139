// The reference generator: prefix, length, the date characters and the alphabet of the rest.
#include "clsReferencia.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using zhm::clsReferencia;

namespace {

TEST(clsReferencia, ValuesHaveThePrefixTheDateCharactersAndLettersOrDigits)
{
    clsReferencia referencia;
    const QDateTime momento(QDate(2011, 5, 17), QTime(23, 41, 0));
    const QRegularExpression forma(QStringLiteral("^KVO [A-V0-9]{9}$"));
    QSet<QString> distintos;
    // The length of 13 is 4 of prefix, 6 of date and 3 more, and the generator has a choice in
    // each date character, so one moment gives many values.
    for (int i = 0; i < 200; ++i) {
        const QString valor = referencia.strValor(momento);
        ASSERT_TRUE(forma.match(valor).hasMatch()) << valor.toStdString();
        // second 0, hour 23, day 17, month 5, minute 41, year 2011
        const std::pair<QChar, QChar> esperados[] = {{u'A', u'9'}, {u'B', u'6'}, {u'R', u'2'},
                                                     {u'F', u'4'}, {u'T', u'8'}, {u'J', u'8'}};
        // In each pair the letter is the value modulo 22 counted from A, and the digit is 9 less
        // the value's last digit. Minute 41: 41 mod 22 = 19 gives T, and 9 - 1 gives 8.
        for (int posicion = 0; posicion < 6; ++posicion) {
            const QChar c = valor[4 + posicion];
            EXPECT_TRUE(c == esperados[posicion].first || c == esperados[posicion].second) << posicion << ' ' << valor.toStdString();
        }
        distintos.insert(valor);
    }
    // Both choices of each date character and random tails: far more than one value.
    EXPECT_GT(distintos.size(), 50);
}

TEST(clsReferencia, LengthAndPrefixIgnoreValuesTheyCannotTake)
{
    clsReferencia referencia;
    // Each of these is ignored and the length stays at 13.
    for (int ignorada : {10, 5, 0})
        referencia.setIntLongitud(ignorada);
    EXPECT_EQ(referencia.strValor().size(), 13);
    // With 11 one character is left after the prefix and the date.
    referencia.setIntLongitud(11);
    EXPECT_EQ(referencia.strValor().size(), 11);
    referencia.setIntLongitud(20);
    EXPECT_EQ(referencia.strValor().size(), 20);
    // A short prefix is filled with blanks to four characters, so the date characters stay in
    // place.
    referencia.setStrPrefijo(QStringLiteral("AB"));
    EXPECT_TRUE(referencia.strValor().startsWith(QStringLiteral("AB  ")));
    referencia.setStrPrefijo(QStringLiteral("ABCDEF"));
    EXPECT_TRUE(referencia.strValor().startsWith(QStringLiteral("ABCD")));
    // An empty prefix is ignored and the former one stays.
    referencia.setStrPrefijo(QString());
    EXPECT_TRUE(referencia.strValor().startsWith(QStringLiteral("ABCD")));
}

}  // namespace
