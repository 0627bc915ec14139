// Fields shown by their display kinds, column widths, heading and record lines, and the XML
// references of online records.
#include "FormatoRegistro.h"
#include "MessageBox.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Results are compared as whole strings, so the padding blanks count as much as the digits. The
// kinds come as a comma-separated list, and the first one decides how the value is drawn.
TEST(RecordFormat, fieldsAreShownByTheirFirstDisplayKind)
{
    // longitud is the width of the field as stored; for an amount the expected text is wider than
    // that.
    struct Case {
        QString tipoVisor;
        int longitud;
        QString valor, mostrado;
    };
    // Amounts are digits with two implied decimals: 0000000123456 becomes 1.234,56, eight
    // characters right-aligned in 18. A zero amount or NUMERO is all blanks, while NUMERO_CERO
    // keeps one 0. CODIGO_IZQ drops the leading zeros and fills on the right, 00042 to 42000.
    // FILLER and OCULTO give an empty text, yet OCULTO after IMPORTE hides nothing here. With no
    // kind or an unknown one the text is trimmed, left-aligned and cut to the width.
    const Case casos[] = {
        {QStringLiteral("IMPORTE,"), 13, QStringLiteral("0000000123456"), QStringLiteral("          1.234,56")},
        {QStringLiteral("IMPORTE,"), 13, QStringLiteral("0000000000000"), QString(18, u' ')},
        {QStringLiteral("IMPORTE,"), 15, QStringLiteral("000012345678901"), QStringLiteral("       123.456.789,01")},
        {QStringLiteral("IMPORTE, OCULTO"), 13, QStringLiteral("0000000000005"), QStringLiteral("              0,05")},
        {QStringLiteral("IMPORTE,"), 13, QStringLiteral("-000000001000"), QStringLiteral("            -10,00")},
        // A letter ends the number.
        {QStringLiteral("IMPORTE,"), 13, QStringLiteral("00000001X3456"), QStringLiteral("              0,01")},
        {QStringLiteral("NUMERO,"), 3, QStringLiteral("000"), QStringLiteral("   ")},
        {QStringLiteral("NUMERO,"), 9, QStringLiteral("000000012"), QStringLiteral("       12")},
        {QStringLiteral("NUMERO_CERO,"), 3, QStringLiteral("000"), QStringLiteral("  0")},
        {QStringLiteral("NUMERO_CERO,"), 4, QStringLiteral("2011"), QStringLiteral("2011")},
        {QStringLiteral("CODIGO_DER,"), 5, QStringLiteral("00042"), QStringLiteral("00042")},
        {QStringLiteral("CODIGO_IZQ,"), 5, QStringLiteral("00042"), QStringLiteral("42000")},
        {QStringLiteral("CODIGO_DER,"), 5, QStringLiteral("-0005"), QStringLiteral("00005")},
        {QStringLiteral("FILLER,"), 58, QString(58, u' '), QString()},
        {QStringLiteral("OCULTO,"), 204, QStringLiteral("ABC"), QString()},
        {QString(), 10, QStringLiteral("ABC       "), QStringLiteral("ABC       ")},
        {QString(), 10, QStringLiteral("  ABC"), QStringLiteral("ABC       ")},
        {QStringLiteral("desconocido"), 3, QStringLiteral("ABCDEF"), QStringLiteral("ABC")},
    };
    for (const Case &c : casos)
        EXPECT_EQ(visor::strValorMostrado(c.tipoVisor, c.longitud, c.valor), c.mostrado)
            << c.tipoVisor.toStdString() << " " << c.valor.toStdString();
}

TEST(RecordFormat, amountsWidenTheirColumn)
{
    // The three widened results agree with the length plus a third of it, rounded down, plus one:
    // 13 + 4 + 1 = 18, 15 + 5 + 1 = 21 and 2 + 0 + 1 = 3.
    EXPECT_EQ(visor::lngLongitudCampo(QStringLiteral("IMPORTE,"), 13), 18);
    // IMPORTE widens the column even when it is second in the list.
    EXPECT_EQ(visor::lngLongitudCampo(QStringLiteral("NUMERO,IMPORTE"), 15), 21);
    EXPECT_EQ(visor::lngLongitudCampo(QStringLiteral("IMPORTE"), 2), 3);
    EXPECT_EQ(visor::lngLongitudCampo(QStringLiteral("importe"), 13), 13);  // exact case
    EXPECT_EQ(visor::lngLongitudCampo(QString(), 40), 40);
}

Collection fila(const QString &descripcion, int longitud, const QString &tipoVisor)
{
    Collection datos;
    // Cells are found by position, counted from 1: 5 is the length, 9 the heading text and 13 the
    // display kinds. The others must still be added, or these three would move.
    for (int i = 1; i <= 13; ++i)
        datos.add(Variant(i == 5 ? QString::number(longitud) : i == 9 ? descripcion : i == 13 ? tipoVisor : QString()));
    return datos;
}

// The CAMPO entry is the same for each value, so values and format rows can be paired only by
// their order.
Collection valor(const QString &texto)
{
    Collection datos;
    datos.add(Variant(QStringLiteral("CAMPO")), QStringLiteral("CAMPO"));
    datos.add(Variant(texto), QStringLiteral("VALOR"));
    return datos;
}

TEST(RecordFormat, headingAndRecordLinesShareTheirColumns)
{
    platform::ScopedMessageBox caja;
    Collection filas;
    filas.add(Variant(fila(QStringLiteral("Nombre"), 10, QString())));
    filas.add(Variant(fila(QStringLiteral("Base"), 13, QStringLiteral("IMPORTE,"))));
    filas.add(Variant(fila(QStringLiteral("Blancos"), 5, QStringLiteral("FILLER,"))));
    filas.add(Variant(fila(QStringLiteral("Oculto importe"), 13, QStringLiteral("IMPORTE,OCULTO"))));
    Collection valores;
    // One value per format row, in the same order; the filler needs its blanks too.
    for (const QString &texto : {QStringLiteral("ABC       "), QStringLiteral("0000000123456"), QStringLiteral("     "),
                                 QStringLiteral("0000000000100")})
        valores.add(Variant(valor(texto)));
    // An empty set of values asks for the heading line. Each column ends in one separating blank,
    // so Nombre takes 10 + 1 and Base 18 + 1. The filler and the field with OCULTO leave just that
    // blank in the heading, whereas the record line below still shows the amount 1,00.
    EXPECT_EQ(visor::strComponerRegistro(Collection(), filas),
              QStringLiteral("Nombre     ") + QStringLiteral("              Base ") + QStringLiteral("  "));
    EXPECT_EQ(visor::strComponerRegistro(valores, filas), QStringLiteral("ABC        ") +
                                                              QStringLiteral("          1.234,56 ") + QStringLiteral(" ") +
                                                              QStringLiteral("              1,00 "));
    // This check has to come before the next call, which asks for row 9 of four in order to raise
    // a box.
    EXPECT_TRUE(caja->shown().isEmpty());
    EXPECT_EQ(visor::strCabeceraCampo(filas, 9), QString());
    EXPECT_EQ(caja->shown().size(), 1);
    EXPECT_EQ(caja->shown().first().title, QStringLiteral("Formateo Valor"));
}

TEST(RecordFormat, xmlReferencesAreDecoded)
{
    // Decoding goes over the text once, so a doubly encoded ampersand loses one level only.
    // Unknown names, bad digits, the zero character and a bare ampersand stay as written.
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("LUMIERE &amp; FILS"), QStringLiteral("LUMIERE & FILS")},
        {QStringLiteral("&lt;SRL&gt; &quot;x&quot; &apos;y&apos;"), QStringLiteral("<SRL> \"x\" 'y'")},
        {QStringLiteral("&#209;&#xf1;"), QStringLiteral("Ññ")},
        {QStringLiteral("A & B"), QStringLiteral("A & B")},
        {QStringLiteral("&nada; &#xZZ; &#0;"), QStringLiteral("&nada; &#xZZ; &#0;")},
        {QStringLiteral("&amp;amp;"), QStringLiteral("&amp;")},
    };
    for (const auto &[codificado, texto] : casos)
        EXPECT_EQ(visor::strDecodificarXML(codificado), texto);
}

}  // namespace
