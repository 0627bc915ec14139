// The record detail window of a declarant, an operation and a rectification in both
// languages, and the printed listing of a data file read back from its PDF.
#include "Atrapar.h"
#include "F_DatoFormat.h"
#include "FormatoRegistro.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "StorageEngine.h"
#include "ListadoVisor.h"
#include "SystemPrinter.h"
#include "ViewerFixture.h"
#include "../print-engine/PdfReading.h"

#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>

#include <limits>

using namespace visortest;

namespace {

class DetailAndListing : public ViewerTest {};

// The texts of one detail window, copied out so that they can be compared after the window is
// gone.
struct Grid {
    QStringList cabeceras;
    QList<QStringList> filas;
    QString etiqueta;
};

// Fills a detail window for one record and reads it back through the widgets' object names, so a
// renamed widget breaks every caller. The window is never shown: Cargar alone fills the grid. It
// is destroyed on return, hence the copy.
Grid detalle(clsVisor &visor, const QString &nodo, const QString &registro, QString *titulo = nullptr)
{
    F_DatoFormat ventana(&visor);
    ventana.strNombre = nodo;
    ventana.strRegistro = registro;
    ventana.Cargar();
    auto *grid = ventana.findChild<QTableWidget *>(QStringLiteral("GridValorCampo"));
    Grid leido;
    for (int c = 0; c < grid->columnCount(); ++c)
        leido.cabeceras << grid->horizontalHeaderItem(c)->text();
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList fila;
        // Each cell needs an item, even one that shows nothing: item() gives null for a cell that
        // was never set.
        for (int c = 0; c < grid->columnCount(); ++c)
            fila << grid->item(r, c)->text();
        leido.filas << fila;
    }
    leido.etiqueta = ventana.findChild<QLabel *>(QStringLiteral("lblLongitud"))->text();
    if (titulo)
        *titulo = ventana.windowTitle();
    return leido;
}

TEST_F(DetailAndListing, theDetailGridShowsEveryFieldAsWritten)
{
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        auto visor = nuevoVisor(idioma);
        // The records are taken by position: 2 is a declarant, 4 an operation and 6 a
        // rectification. A change in their order in ficheroDatos breaks the tests of this file.
        const QStringList datos = ficheroDatos(*visor);
        const bool vasco = idioma == u"E";
        // Each field's heading in the run's language.
        auto campo = [vasco](const char *castellano, const char *euskera) {
            return QString::fromUtf8(vasco ? euskera : castellano);
        };
        QString titulo;

        const Grid declarante = detalle(*visor, QStringLiteral("Declarante: ARGIZAR ETXEA SL"), datos.at(2), &titulo);
        EXPECT_EQ(titulo, (vasco ? QStringLiteral("Erregistroa") : QStringLiteral("Registro")) +
                              QStringLiteral(" Declarante: ARGIZAR ETXEA SL"));
        EXPECT_EQ(declarante.cabeceras, vasco ? QStringList({"Eremua", "Luzera", "Balioa"})
                                              : QStringList({"Campo", "Longitud", "Valor"}));
        ASSERT_EQ(declarante.filas.size(), 23);
        // The value keeps its padding: the name has 16 characters, and 24 blanks fill the 40 of
        // the field.
        EXPECT_EQ(declarante.filas.at(4), (QStringList{campo("Nombre del declarante", "Aitortzailearen izena"), "40", "ARGIZAR ETXEA SL" + QString(24, u' ')}));
        // CAMPOS_ADICIONALES is hidden: only its length.
        EXPECT_EQ(declarante.filas.at(18), (QStringList{QString(), "204", QString()}));
        EXPECT_EQ(declarante.etiqueta, vasco ? QStringLiteral("Formatuaren luzera: 500 Karaktere.")
                                             : QStringLiteral("Longitud del formato: 500 Caracteres."));

        const Grid operacion = detalle(*visor, QStringLiteral("Operación"), datos.at(4));
        ASSERT_EQ(operacion.filas.size(), 11);
        // The amount is shown as the 13 raw digits of the record. The listing prints the same
        // field as 1.234,56.
        EXPECT_EQ(operacion.filas.at(9), (QStringList{campo("Base imponible", "Zerga-oinarria"), "13", "0000000123456"}));

        // A support-file rectification is split as a "9" though its line begins with "2".
        QString rectificacion = datos.at(6);
        rectificacion[0] = u'2';
        const Grid rect = detalle(*visor, QStringLiteral("Rectificación"), rectificacion);
        // An operation also begins with "2" but has 11 fields; the 15 here show that the other
        // format was applied, while field 0 still shows the "2" that was written.
        ASSERT_EQ(rect.filas.size(), 15);
        EXPECT_EQ(rect.filas.at(0), (QStringList{campo("Tipo de registro", "Erregistro mota"), "1", "2"}));
        EXPECT_EQ(rect.filas.at(12), (QStringList{campo("Base imponible rectificada", "Zuzendutako zerga-oinarria"), "13", "0000000075000"}));

        // A short record: the last field shows what there is; the total is still the format's.
        const Grid corto = detalle(*visor, QStringLiteral("Operación"), datos.at(4).left(140));
        // Cut at 140 characters, the record still gives a row for each of the 11 fields. The
        // amount starts at offset 133, so 7 of its 13 digits are left and the length column says
        // 7; the field after it gets length 0 and an empty value.
        ASSERT_EQ(corto.filas.size(), 11);
        EXPECT_EQ(corto.filas.at(8), operacion.filas.at(8));
        EXPECT_EQ(corto.filas.at(9), (QStringList{campo("Base imponible", "Zerga-oinarria"), "7", "0000000"}));
        EXPECT_EQ(corto.filas.at(10), (QStringList{campo("Blancos", "Zuriuneak"), "0", QString()}));
        EXPECT_EQ(corto.etiqueta, declarante.etiqueta);
    }
    EXPECT_TRUE(m_caja->shown().isEmpty()) << m_caja->texts().join(u'|').toStdString();
}

// Every field of every record kind has its Basque heading, and a Basque run shows that one; a
// Castilian run keeps the Castilian heading.
TEST_F(DetailAndListing, everyFieldShowsItsHeadingInTheRunsLanguage)
{
    // The expected headings are read from the distributed database itself, so the test follows the
    // table's contents and checks only how the viewer picks from them.
    platform::EngineError error;
    const std::unique_ptr<platform::Database> lectura =
        platform::Database::open(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true, error);
    ASSERT_TRUE(lectura);
    // The order matters: fields are compared with the viewer's rows by position, so both must run
    // by ORDEN within each record type.
    const std::optional<Collection> campos = KVG_BAS::colConsultaDAO(
        *lectura, QStringLiteral("SELECT TIPO_REG, NOMBRE, DESCRIPCION, DES_EUS FROM MI_FORMATO_ENTRADA ORDER BY TIPO_REG, ORDEN"));
    ASSERT_TRUE(campos);
    QMap<QString, QList<QStringList>> porFormato;
    for (const auto &fila : *campos) {
        const Collection columnas = helpers::coleccionDe(fila.value);
        auto texto = [&](const char *columna) { return columnas.item(QString::fromLatin1(columna)).toString(); };
        // A blank Basque heading fails here, with the name of its field, before the comparison
        // below could accept blank against blank.
        EXPECT_FALSE(helpers::trimBlanks(texto("DES_EUS")).isEmpty()) << texto("TIPO_REG").toStdString() << " " << texto("NOMBRE").toStdString();
        // Position 0 is the field's name, 1 the Castilian heading and 2 the Basque one; the
        // comparison below picks by these numbers.
        porFormato[texto("TIPO_REG")] << QStringList{texto("NOMBRE"), texto("DESCRIPCION"), texto("DES_EUS")};
    }
    ASSERT_EQ(porFormato.size(), 7);
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        auto visor = nuevoVisor(idioma);
        for (auto formato = porFormato.cbegin(); formato != porFormato.cend(); ++formato) {
            Collection filas;
            visor->ObtenerDatosFormato(formato.key(), filas);
            // The counts must agree before the loop, which uses the viewer's row number to index
            // the expected list.
            ASSERT_EQ(filas.count(), formato.value().size()) << formato.key().toStdString();
            for (int i = 1; i <= filas.count(); ++i) {
                // A Collection counts from 1 and a QList from 0, so row 1 is compared with entry
                // 0.
                const QStringList &esperado = formato.value().at(i - 1);
                // Column 8 of a row holds the field's name and column 9 the heading for the run's
                // language.
                EXPECT_EQ(visor::datoFila(filas, i, 8), esperado.at(0));
                EXPECT_EQ(visor::datoFila(filas, i, 9), esperado.at(idioma == u"E" ? 2 : 1))
                    << idioma.toStdString() << " " << formato.key().toStdString() << " " << esperado.at(0).toStdString();
            }
        }
    }
    EXPECT_TRUE(m_caja->shown().isEmpty()) << m_caja->texts().join(u'|').toStdString();
}

// Runs a program, waits up to 30 seconds and returns what it printed. A program that cannot start
// gives an empty text, which the callers then reject by looking for a match, a line or a word in
// it.
QString ejecutar(const QString &programa, const QStringList &argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    proceso.waitForFinished(30000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// Prints to a PDF, turns it back into text with one character per print column, and compares the
// start and indent of each heading, rule and record with a table.
TEST_F(DetailAndListing, theListingHeadsEachRunAndIndentsByType)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    auto visor = nuevoVisor();
    ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("KVODAT.TXT")), ficheroDatos(*visor)));
    // The printer is one object shared by the whole process, so the output file is set just before
    // printing and cleared right after; otherwise a later listing would still go to this PDF.
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    const QString pdf = ruta(QStringLiteral("listado.pdf"));
    impresora.setOutputFile(pdf);
    visor::ImprimirListado(*visor, ruta(QStringLiteral("KVODAT.TXT")), false);
    impresora.setOutputFile({});
    // The page measured below is landscape, yet the printer no longer is: the listing leaves the
    // shared printer's orientation as portrait for whoever prints next.
    EXPECT_FALSE(impresora.landscape());
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(m_caja->shown().isEmpty()) << m_caja->texts().join(u'|').toStdString();

    const QString info = ejecutar(QStringLiteral("pdfinfo"), {pdf});
    // Wider than high: landscape.
    const QRegularExpressionMatch medida = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
    ASSERT_TRUE(medida.hasMatch()) << info.toStdString();
    EXPECT_GT(medida.captured(1).toDouble(), medida.captured(2).toDouble());

    // The lines that begin a heading, its rule or a record (a long one goes on over the next
    // lines, which begin at the margin), read at the listing's pitch (7-point fixed-pitch
    // characters are 4.2 points wide) and counted from the margin.
    static const QRegularExpression inicio(QStringLiteral("^(T Mod |-----|[0-9A-Z] 349 )"));
    QStringList lineas;
    // The fixed pitch makes each leading blank stand for one print column, which the indent checks
    // rely on. Continuation lines are filtered out, since they would shift the positions that the
    // table below counts by.
    for (const QString &linea : ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-fixed"),
                                                                       QStringLiteral("4.2"), pdf, QStringLiteral("-")})
                                    .split(u'\n', Qt::SkipEmptyParts))
        if (inicio.match(linea.trimmed()).hasMatch())
            lineas << linea;
    auto blancosDelante = [](const QString &linea) {
        qsizetype n = 0;
        while (n < linea.size() && linea.at(n) == u' ')
            ++n;
        return n;
    };
    // The smallest indent found is taken as the page margin. This holds because the type 0 record
    // and its heading have no indent of their own.
    qsizetype margen = std::numeric_limits<qsizetype>::max();
    for (const QString &linea : lineas)
        margen = std::min(margen, blancosDelante(linea));
    // Only the margin is cut off, so the blanks still in front of a line are its indent.
    for (QString &linea : lineas)
        linea.remove(0, margen);
    // Headings (each cut to its column: "T" of "Tipo de registro") and records with their indent
    // (twice the type's number, the unknown format 4).
    struct Esperada {
        QString inicio;
        int sangria;
    };
    // One row per expected line, in print order. The records run 0, 6, 1, 8, 2, 2, 9, 1: the
    // second "2" follows one of its own type and gets no heading. Type 6 stands at 12 and type 8
    // at 16, but the "9" at 4 and not at 18.
    const Esperada esperadas[] = {
        {QStringLiteral("T Mod "), 0}, {QStringLiteral("-----"), 0}, {QStringLiteral("0"), 0},
        {QStringLiteral("T Mod "), 12}, {QStringLiteral("-----"), 12}, {QStringLiteral("6"), 12},
        {QStringLiteral("T Mod "), 2}, {QStringLiteral("-----"), 2}, {QStringLiteral("1"), 2},
        {QStringLiteral("T Mod "), 16}, {QStringLiteral("-----"), 16}, {QStringLiteral("8"), 16},
        {QStringLiteral("T Mod "), 4}, {QStringLiteral("-----"), 4}, {QStringLiteral("2"), 4},
        {QStringLiteral("2"), 4},
        {QStringLiteral("T Mod "), 4}, {QStringLiteral("-----"), 4}, {QStringLiteral("9"), 4},
        // The second declaration: a heading again for each run.
        {QStringLiteral("T Mod "), 2}, {QStringLiteral("-----"), 2}, {QStringLiteral("1"), 2},
    };
    // More lines than the 22 of the table are accepted, as the second declaration goes on after
    // its first record; fewer would put the loop's index out of range.
    ASSERT_GE(lineas.size(), int(std::size(esperadas))) << lineas.join(u'\n').toStdString();
    for (int i = 0; i < int(std::size(esperadas)); ++i) {
        const QString &linea = lineas.at(i);
        int sangria = 0;
        while (sangria < linea.size() && linea.at(sangria) == u' ')
            ++sangria;
        EXPECT_TRUE(linea.trimmed().startsWith(esperadas[i].inicio)) << i << ": " << linea.toStdString();
        EXPECT_EQ(sangria, esperadas[i].sangria) << i << ": " << linea.toStdString();
    }
    // Amounts in the program's notation.
    EXPECT_TRUE(lineas.at(8).contains(QLatin1String("ARGIZAR ETXEA SL"))) << lineas.at(8).toStdString();
    EXPECT_TRUE(lineas.at(14).contains(QLatin1String("1.234,56"))) << lineas.at(14).toStdString();
}


TEST_F(DetailAndListing, theListingHeadsItsColumnsInTheRunsLanguage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    // Each heading cut to its column: type (1), form (3), exercise (4) of the presenter's record.
    for (const auto &[idioma, cabecera] : {std::pair{"C", "T Mod Ejer "}, std::pair{"E", "E Ere Ekit "}}) {
        auto visor = nuevoVisor(QString::fromLatin1(idioma));
        // Only the presenter's record is written, so the first line of the PDF that is not empty
        // must be its heading.
        ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("KVODAT.TXT")), ficheroDatos(*visor).mid(0, 1)));
        helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
        // Each language prints to a PDF of its own, so the second pass cannot read the listing of
        // the first.
        const QString pdf = ruta(QStringLiteral("listado-%1.pdf").arg(QString::fromLatin1(idioma)));
        impresora.setOutputFile(pdf);
        visor::ImprimirListado(*visor, ruta(QStringLiteral("KVODAT.TXT")), false);
        impresora.setOutputFile({});
        const QStringList lineas = ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-fixed"),
                                                                         QStringLiteral("4.2"), pdf, QStringLiteral("-")})
                                       .split(u'\n', Qt::SkipEmptyParts);
        // first() needs a list that is not empty; a listing that failed to print stops the test
        // here.
        ASSERT_FALSE(lineas.isEmpty()) << idioma;
        EXPECT_TRUE(lineas.first().trimmed().startsWith(QString::fromLatin1(cabecera))) << idioma << ": " << lineas.first().toStdString();
    }
    EXPECT_TRUE(m_caja->shown().isEmpty()) << m_caja->texts().join(u'|').toStdString();
}

TEST_F(DetailAndListing, theListingWrapsALongRecordWithinTheMarginsAndCutsNothing)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    auto visor = nuevoVisor();
    QStringList datos = ficheroDatos(*visor);
    // The first declarant's record, wider than the page, ends with its rectifications: two of
    // them for 9.876,54.
    QString &declarante = datos[2];
    ASSERT_TRUE(declarante.startsWith(u'1'));
    // Both replacements keep the field lengths, 9 characters at 161 and 15 at 170, so the fields
    // behind them do not move and the record keeps its format. The amount counts cents: 987654 is
    // 9.876,54.
    declarante.replace(161, 9, QStringLiteral("000000002"));
    declarante.replace(170, 15, QStringLiteral("000000000987654"));
    ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("KVODAT.TXT")), datos));
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    const QString pdf = ruta(QStringLiteral("listado.pdf"));
    impresora.setOutputFile(pdf);
    visor::ImprimirListado(*visor, ruta(QStringLiteral("KVODAT.TXT")), false);
    impresora.setOutputFile({});
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(m_caja->shown().isEmpty()) << m_caja->texts().join(u'|').toStdString();

    // Here the text is only searched and not measured, so the fixed pitch is left out.
    const QString texto = ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The amount lies far along the record, so it would be missing if the line were cut at the
    // page's edge instead of going on below.
    EXPECT_TRUE(texto.contains(QLatin1String("9.876,54"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("Importe de las rectif"))) << texto.toStdString();
    // Every page keeps its text at least 10 mm from each edge of the sheet.
    const QList<pdfreading::TextArea> paginas = pdfreading::textAreas(pdf);
    // Without a page the loop below would check nothing and pass.
    ASSERT_FALSE(paginas.isEmpty());
    // The limit of 9.9 leaves a tenth of a millimetre for rounding in the positions read from the
    // PDF.
    for (const pdfreading::TextArea &pagina : paginas)
        EXPECT_GE(pdfreading::narrowestMargin(pagina), 9.9) << pagina.ink.left() << ", " << pagina.ink.top() << " - "
                                                             << pagina.ink.right() << ", " << pagina.ink.bottom();
}

}  // namespace
