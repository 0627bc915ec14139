// Printing: the whole list as a listing printed to PDF, read back as text; the answer No
// prints nothing.
#include "ListaFixture.h"

#include "HelperSupport.h"
#include "NumberFormat.h"
#include "SystemPrinter.h"
#include "../../print-engine/PdfReading.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

namespace {

QString pdfText(const QString &pdf)
{
    // The layout option keeps the cells of a row on one text line in column order, which the
    // patterns below rely on. The last argument sends the text to standard output. If the tool
    // can't be run the result is empty, and the checks on the text fail.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

TEST_F(ListaTest, theListingPrintsHeadingNumberedRowsMarksAndCurrencyTotalsInColumnsAsWideAsTheirValues)
{
    ejecutar(QStringLiteral("CREATE TABLE OPER (ID LONG NOT NULL PRIMARY KEY, NOMBRE TEXT(40) COLLATE JET, MARCA TEXT(1), BASE_IMP CURRENCY)"));
    definir(QStringLiteral("LOPER"),
            {{QStringLiteral("MARCA"), QStringLiteral("STR"), 300, QStringLiteral("C"), {}, QStringLiteral(" "), QStringLiteral(" "), 1, QStringLiteral("OPER")},
             {QStringLiteral("ID"), QStringLiteral("NE"), 600, QStringLiteral("D"), QStringLiteral("X"), QStringLiteral("Núm"), QStringLiteral("Zk"), 3, QStringLiteral("OPER")},
             {QStringLiteral("NOMBRE"), QStringLiteral("STR"), 2000, QStringLiteral("I"), {}, QStringLiteral("Nombre o razón social"), QStringLiteral("Izena"), 25, QStringLiteral("OPER")},
             {QStringLiteral("BASE_IMP"), QStringLiteral("IMP"), 1200, QStringLiteral("D"), {}, QStringLiteral("Base imponible"), QStringLiteral("Zerga-oinarria"), 4, QStringLiteral("OPER")}});
    Currency suma;
    {
        // One transaction holds all 300 inserts; the block ends after the commit, before the
        // control reads the table.
        platform::Transaction transaction(*m_db);
        for (int id = 1; id <= 300; ++id) {
            // Amounts that do not add up exactly as binary fractions.
            const Currency importe = *Currency::fromText(QStringLiteral("%1.%2").arg(id * 4111).arg(id % 100, 2, 10, QLatin1Char('0')));
            // Summed in Currency, so the expected total is exact and does not pass through a
            // double. For example, 299 gives 1229189.99 and 300 gives 1233300.00.
            suma = *suma.plus(importe);
            m_db->execute(QStringLiteral("INSERT INTO OPER VALUES (?, ?, ?, ?)"),
                          platform::Bindings{int32_t(id), QStringLiteral("Operador Tremora %1").arg(id),
                                             id % 7 == 0 ? QStringLiteral("X") : QString(), Variant(importe)});
        }
        transaction.commit();
    }
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LOPER"), QStringLiteral("DEFPRUEBA"));
    Collection totales;
    // Given in lower case although the column is BASE_IMP; the total is expected all the same, so
    // the name's case must not matter.
    totales.add(QStringLiteral("base_imp"));
    lista.setColTotalesImpresion(totales);
    int antesDeImprimir = 0;
    // The titles are set only in this handler, so they can reach the question and the listing only
    // if the signal comes before both.
    QObject::connect(&lista, &ctrlLista::BeforePrint, &lista, [&] {
        ++antesDeImprimir;
        lista.setStrTituloImpresion(QStringLiteral("Operaciones intracomunitarias"));
        lista.setStrSubTituloImpresion(QStringLiteral("Declarante 12345678Z"));
        lista.setStrTituloModelo(QStringLiteral("349"));
        lista.setIntTamañoFuenteImpresion(9);
        lista.setTipoImpresion(0);
    });
    // Runs for a row before it is shown and may change it in place: a filled MARCA becomes the
    // mark "@" and the field itself is emptied. Row 7, stored with "X", therefore prints as "7.@"
    // with no X in a column. Connected before the load so that the loaded rows pass through it.
    QObject::connect(&lista, &ctrlLista::BeforeShow, &lista, [](Collection &fila, QString &marca) {
        marca = helpers::trimBlanks(fila.item(QStringLiteral("MARCA")).toString()).isEmpty() ? QString() : QStringLiteral("@");
        fila.replace(QStringLiteral("MARCA"), QString());
    });
    lista.CargarDatos(true, true);
    const QString pdf = m_dir.filePath(QStringLiteral("lista.pdf"));
    helpers::SystemPrinter::instance().setOutputFile(pdf);

    // The answer is queued before the click because the question is asked, and answered, while the
    // click is being handled.
    m_box->queueAnswer(platform::MsgAnswer::No);
    lista.findChild<QToolButton *>(QStringLiteral("cmdImprimirLista"))->click();
    EXPECT_EQ(antesDeImprimir, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_EQ(m_box->shown().size(), 1);
    // The box already bears the title set in the handler, which shows that the signal came before
    // the question.
    EXPECT_EQ(m_box->shown().first().title, QStringLiteral("Operaciones intracomunitarias"));
    EXPECT_EQ(m_box->shown().first().text, QStringLiteral("Va a imprimir los datos. ¿Está Vd. seguro?"));

    m_box->queueAnswer(platform::MsgAnswer::Yes);
    lista.findChild<QToolButton *>(QStringLiteral("cmdImprimirLista"))->click();
    // The printer object is shared by the whole process, so the output file is taken off again
    // before any check can end the test.
    helpers::SystemPrinter::instance().setOutputFile(QString());
    ASSERT_TRUE(QFile::exists(pdf));
    // The second click asks again; the earlier answer is not remembered.
    EXPECT_EQ(m_box->shown().size(), 2);

    // The job (the document's title) is named after the list's title.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Title:\\s+Operaciones intracomunitarias"))));

    const QString text = pdfText(pdf);
    // The page shows title and subtitle in capitals, while the document's title above keeps them
    // as they were set.
    EXPECT_TRUE(text.contains(QStringLiteral("OPERACIONES INTRACOMUNITARIAS"))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DECLARANTE 12345678Z")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Modelo\\s*:\\s*349"))));
    // The amounts' column is as wide as its longest stored value (1229189.99, ten characters):
    // neither its heading nor the formatting widens it, so both are cut to ten.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Núm\\s+Nombre o razón social\\s+Base impon\\s*\\n"))))
        << text.left(2000).toStdString();
    // Row 7 carries a mark; its amount 28.777,07 fits and prints whole.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n\\s*7\\.@\\s+7\\s+Operador Tremora 7\\s+28\\.777,07"))))
        << text.left(3000).toStdString();
    // 8 is not a multiple of 7, so the row number is followed by blanks and no mark. The amount is
    // 8 * 4111 with 08 as its decimals.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n\\s*8\\.\\s+8\\s+Operador Tremora 8\\s+32\\.888,08"))));
    // Formatted, the amount is 1.233.300,00, twelve characters; the column's ten leave
    // "1.233.300," with the comma last.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("300\\.\\s+300\\s+Operador Tremora 300\\s+1\\.233\\.300,\\s*\\n"))));
    // The total is the exact sum, formatted, and cut like the amounts to the column's ten.
    const QString total = helpers::formatGrouped(suma, 2);
    // 4111 * 45150 gives 185611650, and the decimals add 3 * 49.50 = 148.50.
    EXPECT_EQ(total, QStringLiteral("185.611.798,50"));
    // The first ten characters are "185.611.79". They are escaped because a bare dot would match
    // any character, and the pattern wants them alone on their line.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n\\s+") + QRegularExpression::escape(total.left(10)) + QStringLiteral("\\s*\\n"))))
        << text.right(1500).toStdString();
    // Integer division gives 42, the number of multiples of 7 up to 300, so no mark is lost or
    // repeated across pages.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\d\\.@"))), 300 / 7);

    QProcess render;
    // Only the first page is drawn, at a low resolution: the check needs nothing but its
    // proportions.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                              pdf, m_dir.filePath(QStringLiteral("pagina"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    EXPECT_EQ(render.exitCode(), 0);
    QImage page(m_dir.filePath(QStringLiteral("pagina-1.png")));
    // The tool pads the page number to the number of digits in the page count, so page one is "-1"
    // in a short listing and "-01" from ten pages on.
    if (page.isNull())
        page.load(m_dir.filePath(QStringLiteral("pagina-01.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());  // landscape
    // Every page of the listing keeps its text at least 10 mm from each edge of the sheet.
    const QList<pdfreading::TextArea> areas = pdfreading::textAreas(pdf);
    // More than one page is required, otherwise the margins of following pages would go untested.
    ASSERT_GT(areas.size(), 1);
    // 9.9 leaves a tenth of a millimetre for rounding in the measured positions.
    for (const pdfreading::TextArea &area : areas)
        EXPECT_GE(pdfreading::narrowestMargin(area), 9.9) << area.ink.left() << ", " << area.ink.top() << " - "
                                                           << area.ink.right() << ", " << area.ink.bottom();
}
