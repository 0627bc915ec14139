// Printing of the declaration list, read back from the PDF it makes: the title block, the
// header of the visible columns, one line per row, the count, the question for long record
// sets and the record set's position.
#include "ManagerFixture.h"

#include "Atrapar.h"
#include "LayoutCheck.h"
#include "SystemPrinter.h"
#include "clsCampoConsulta.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

// The PDF goes to a path inside m_dir, set on the one SystemPrinter object that the whole process
// shares, so each test sets the output file just before it prints. Where pdftotext is missing, the
// tests that depend on reading the PDF skip.
class ListPrinting : public ManagerTest {
protected:
    void TearDown() override
    {
        // The printer object outlives the test, so a path left set here would carry over into the
        // next test and point into a folder that is deleted with this fixture.
        helpers::SystemPrinter::instance().setOutputFile(QString());
        ManagerTest::TearDown();
    }
    // The lines of the PDF as pdftotext lays them out, without trailing blanks; empty lines dropped.
    static QStringList lineas(const QString &pdf)
    {
        // The "-" sends the text to standard output, and -layout keeps the columns side by side,
        // so one printed row comes back as one line.
        QProcess lector;
        lector.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(lector.waitForFinished(30000));
        QStringList resultado;
        for (const QString &linea : QString::fromUtf8(lector.readAllStandardOutput()).split(u'\n')) {
            // trimmed() also takes leading blanks and the form feed that pdftotext puts at a page
            // break, so the first line of a later page compares by its text alone.
            const QString limpia = linea.trimmed();
            if (!limpia.isEmpty() && limpia != u'\f')
                resultado << limpia;
        }
        return resultado;
    }
    // A record set of `total` rows with every field the list shows.
    platform::Recordset registros(int total)
    {
        // The recursive query counts X from 1 up to the total, so 5 gives R00000001 to R00000005.
        // The total must be at least 1, as the starting row is there in any case. ORDER BY X ties
        // the number in the NIF to the row's place, which the position checks rely on.
        return m_dbw->openRecordset(QStringLiteral(
            "WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < %1) "
            "SELECT printf('R%08d', X) AS NIF, 'NOMBRE ' || X AS NOMBRE, 2011 AS EJERCICIO, '1T' AS PER_COD, "
            "'Primer trimestre' AS DES_CAS, 'Lehen hiruhilekoa' AS DES_EUS, 1 AS SECUENCIA, 'N' AS TIPO, NULL AS CAMBIO_PERIODO, 2 AS NUM_OPER, "
            "0 AS NUM_RECT, 2 AS NUM_TOTAL_REG, NULL AS FECHA, NULL AS HORA, NULL AS DESTINO FROM N ORDER BY X").arg(total));
    }
    QString salida() const { return m_dir.filePath("lista.pdf"); }
};

TEST_F(ListPrinting, SelectionRowsPrintWithTheVisibleColumnsAndTheirCount)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // The declarants are written with B before A, while the printed rows are expected with A
    // first, so the order of insertion cannot pass for the order of the list.
    declarante("B12345678", "ZUBIALDE KOOP");
    declarante("A11111111", "ARRETXE SL");
    declaracion("B12345678", 2011, "1T", 1, 3);
    declaracion("A11111111", 2011, "2T", 2, 2);
    auto gestor = gestorCargado();
    ASSERT_TRUE(gestor->booCargarDeclaraciones());
    // The expected length of the dashed rules: each visible column adds its length plus one, and a
    // hidden column adds nothing. Visible columns of 9 and 30 would give 10 + 10 + 31 = 51.
    int ancho = 10;
    for (const Collection::Entry &entrada : gestor->colCampos) {
        auto c = entrada.value.objectAs<clsCampoConsulta>();
        if (c->booVisible)
            ancho += 1 + c->lngLongitud;
    }
    helpers::SystemPrinter::instance().setOutputFile(salida());
    gestor->ImprimirFilas(gestor->colDeclaraciones);
    const QStringList texto = lineas(salida());
    // Indexes 0 to 8 are read below, so fewer than nine lines must end the test here: three of
    // title block, the headings, a rule, two rows, a rule and the count.
    ASSERT_GE(texto.size(), 9) << texto.join(u'\n').toStdString();
    EXPECT_EQ(texto[0], QString(ancho, u'-'));
    EXPECT_EQ(texto[1], "Lista de declaraciones");
    EXPECT_EQ(texto[2], QString(ancho, u'-'));
    EXPECT_TRUE(texto[3].startsWith("NIF       Nombre")) << texto[3].toStdString();
    EXPECT_TRUE(texto[3].contains("Periodo")) << texto[3].toStdString();
    EXPECT_FALSE(texto[3].contains("Cód.")) << "hidden column printed";
    EXPECT_FALSE(texto[3].contains("Cambio")) << "hidden column printed";
    EXPECT_EQ(texto[4], QString(ancho, u'-'));
    EXPECT_TRUE(texto[5].startsWith("A11111111 ARRETXE SL")) << texto[5].toStdString();
    EXPECT_TRUE(texto[5].contains("Segundo trimestre"));
    EXPECT_TRUE(texto[6].startsWith("B12345678 ZUBIALDE KOOP"));
    EXPECT_EQ(texto[7], QString(ancho, u'-'));
    EXPECT_EQ(texto[8], "Número de declaraciones: 2");
    // With an output file set, printing is silent; the box that names the PDF belongs to the case
    // without one.
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'\n').toStdString();
}

// Each heading and value of the printed list stands whole in both languages, the longest period
// names too.
TEST_F(ListPrinting, EveryHeadingAndValueIsPrintedWholeInBothLanguages)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    declarante("B12345678", "ZUBIALDE KOOP");
    declaracion("B12345678", 2011, "2T", 1, 3);
    declaracion("B12345678", 2011, "3T", 1, 12);
    // A new manager is loaded for each language, because the language is set before the
    // configuration is read.
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        auto gestor = gestorCargado(idioma);
        ASSERT_TRUE(gestor->booCargarDeclaraciones());
        QStringList textos;
        for (const Collection::Entry &entrada : gestor->colCampos) {
            auto c = entrada.value.objectAs<clsCampoConsulta>();
            if (!c->booVisible)
                continue;
            textos << c->strTitulo;
            // The expected texts are taken from the manager's own columns and rows, so they follow
            // the language. strCampoTabla() gives the key under which a row holds that column's
            // value.
            for (const Collection::Entry &fila : gestor->colDeclaraciones)
                textos << helpers::coleccionDe(fila.value).item(c->strCampoTabla()).toString();
        }
        helpers::SystemPrinter::instance().setOutputFile(salida());
        gestor->ImprimirFilas(gestor->colDeclaraciones);
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the defects found.
        EXPECT_EQ(testsupport::defectosListado(salida(), textos), QStringList());
    }
}

TEST_F(ListPrinting, RecordSetPrintsFromItsPositionAskingAbove500)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    auto gestor = gestorCargado("E");
    gestor->ImprimirLista();  // no record set: nothing at all
    EXPECT_TRUE(m_box->shown().isEmpty());
    struct Caso {
        int total;
        int posicion;
        platform::MsgAnswer respuesta;
        int preguntas;
        int impresas;  // -1: nothing printed
    };
    // The question depends on the size of the whole set and not on the rows left: 501 rows from
    // position 2 still ask, though only 499 are printed. At exactly 500 nothing is asked.
    // Answering No prints nothing.
    const Caso casos[] = {
        {500, 0, platform::MsgAnswer::Yes, 0, 500},
        {501, 0, platform::MsgAnswer::No, 1, -1},
        {501, 2, platform::MsgAnswer::Yes, 1, 499},
        {5, 2, platform::MsgAnswer::Yes, 0, 3},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(caso.total).arg(caso.posicion).toStdString());
        m_box->clear();
        // All cases share one path, so the PDF of the case before would make the check that No
        // leaves no file fail.
        QFile::remove(salida());
        helpers::SystemPrinter::instance().setOutputFile(salida());
        platform::Recordset lista = registros(caso.total);
        lista.setAbsolutePosition(caso.posicion);
        gestor->setRstLista(&lista);
        m_box->queueAnswer(caso.respuesta);
        gestor->ImprimirLista();
        // The manager outlives this pass of the loop but lista does not, so the pointer is taken
        // back before any ASSERT can leave the test.
        gestor->setRstLista(nullptr);
        ASSERT_EQ(m_box->shown().size(), caso.preguntas);
        if (caso.preguntas) {
            EXPECT_EQ(m_box->shown().first().text, "Erregistro guztiak inprimatuko dituzu. Ziur al zaude?");
            EXPECT_EQ(m_box->shown().first().title, "Aitorpenen zerrenda");
            EXPECT_EQ(m_box->shown().first().buttons, platform::MsgButtons::YesNo);
        }
        // Printing walks the record set to its end, yet the caller must find it where it was,
        // after a refusal too.
        EXPECT_EQ(lista.absolutePosition(), caso.posicion);
        if (caso.impresas < 0) {
            EXPECT_FALSE(QFile::exists(salida()));
            continue;
        }
        const QStringList texto = lineas(salida());
        ASSERT_FALSE(texto.isEmpty());
        // The count stands on the last line but one, so it is sought from the end, whatever number
        // of lines the rows took.
        EXPECT_EQ(texto.at(texto.size() - 2), QStringLiteral("Aitorpen kopurua: %1").arg(caso.impresas));
        // Positions count from 0 and the row numbers from 1, so position 2 must start with
        // R00000003, and R00000002 must be absent. For position 0 the absent one is R00000000,
        // which the query does not produce.
        EXPECT_TRUE(texto.contains(QStringLiteral("R%1 NOMBRE %2").arg(caso.posicion + 1, 8, 10, QLatin1Char('0')).arg(caso.posicion + 1))
                    || texto.join(u'\n').contains(QStringLiteral("R%1").arg(caso.posicion + 1, 8, 10, QLatin1Char('0'))));
        EXPECT_FALSE(texto.join(u'\n').contains(QStringLiteral("R%1").arg(caso.posicion, 8, 10, QLatin1Char('0'))));
    }
}

TEST_F(ListPrinting, WithoutAPrinterTheListGoesToAPdfFileNamedInABox)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed";
    const QByteArray casa = qgetenv("HOME");
    const QByteArray configuracion = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", m_dir.filePath("casa").toUtf8());
    // Qt looks up the Documents folder in the user-dirs.dirs file of the configuration folder, so
    // a value left here could lead away from the HOME set above.
    qunsetenv("XDG_CONFIG_HOME");
    auto gestor = gestorCargado();
    helpers::SystemPrinter::instance().setOutputFile(QString());
    // booCargarDeclaraciones was not called, so the collection is empty; a list without rows still
    // makes a PDF, with a count of 0.
    gestor->ImprimirFilas(gestor->colDeclaraciones);
    // The environment belongs to the process and is put back before the first ASSERT, since a
    // failed one returns at once.
    qputenv("HOME", casa);
    if (!configuracion.isEmpty())
        qputenv("XDG_CONFIG_HOME", configuracion);
    const QStringList pdfs = QDir(m_dir.filePath("casa/Documents")).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_TRUE(m_box->shown().first().text.contains(m_dir.filePath("casa/Documents/" + pdfs.first())));
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        EXPECT_TRUE(lineas(m_dir.filePath("casa/Documents/" + pdfs.first())).contains("Número de declaraciones: 0"));
    }
}
