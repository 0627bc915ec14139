// The update index reader: sections, keys, checks and release notes; versions compared part by part.

#include "MessageBox.h"
#include "ServicesFixture.h"
#include "clsActualizacion.h"

namespace {

// A well-formed signature for the reader: 128 hex digits, the length of 64 bytes. These tests
// check its form only; no key takes part.
const QByteArray kFirma = QByteArray(128, 'a');

// Puts the section line before the keys, so p_Version holds only key lines and must end with a
// line break, or the first report heading would join the last key. The default reports are two,
// which passes the check on their number.
QByteArray indice(const QByteArray &p_Version, const QByteArray &p_Informes = "[INF/C]\r\nNotas\r\n[INF/E]\r\nOharrak\r\n")
{
    return "[CURRENT VERSION]\r\n" + p_Version + p_Informes;
}

// The spaces round FILE and after CONTROL are deliberate: the first test expects the address
// trimmed but the control text kept as written. p_Extra still falls inside the version section.
QByteArray valido(const QByteArray &p_Extra = {})
{
    return "CHECK=4834\r\nAPPMAJOR=2\r\nAPPMINOR=10\r\nAPPREVISION=5\r\nFILE= https://tremora.example/p.zip \r\n"
           "SIZE=1234\r\nCONTROL=ABC \r\nDATE=01/02/2011\r\nFIRMA=" +
           kFirma + "\r\n" + p_Extra;
}

class clsActualizacionTest : public ServicesFixture {
protected:
    // Built after the m_box of the base class; the tests of this class look for messages here.
    platform::ScopedMessageBox m_cajas;

    // Each call overwrites the same file, so a test may load several contents one after the other,
    // even into one object.
    bool cargar(clsActualizacion &p_Indice, const QByteArray &p_Contenido)
    {
        write(path(QStringLiteral("indice.iav")), p_Contenido);
        return p_Indice.booCargarArchivoIAV(path(QStringLiteral("indice.iav")));
    }
    // A missing report and an empty one both give an empty list, so comparing with a non-empty
    // list also fails when there is no report.
    static QStringList lineas(const std::optional<Collection> &p_Informe)
    {
        QStringList resultado;
        if (p_Informe)
            for (const Collection::Entry &linea : *p_Informe)
                resultado << linea.value.toString();
        return resultado;
    }
};

TEST_F(clsActualizacionTest, ReadsTheKeysAsWrittenAndTheReportsInOrder)
{
    // Mixes in what the reader must pass over: text before the section, an unknown key, a line
    // with no key and one with no equals sign. The DATE= under [OTRA] must not clear the date
    // already read, and that heading also ends report C. Section names come in mixed case to show
    // that case does not matter.
    clsActualizacion indice;
    ASSERT_TRUE(cargar(indice, "antes\r\n[current version]\r\n" + valido("OTRA=1\r\n=nada\r\nsin igual\r\n") +
                                   "[INF/C]\r\nL\xednea uno\r\n\r\n  sangrada\r\n[OTRA]\r\nDATE=\r\n[INF/e]\r\nBat\r\n"))
        << indice.strMensajeError.toStdString();
    EXPECT_EQ(indice.lngAppMajor, 2);
    EXPECT_EQ(indice.lngAppMinor, 10);
    EXPECT_EQ(indice.lngAppRevision, 5);
    EXPECT_EQ(indice.strFile, QStringLiteral("https://tremora.example/p.zip"));
    EXPECT_EQ(indice.lngSize, 1234);
    EXPECT_EQ(indice.strControl, QStringLiteral("ABC "));
    EXPECT_EQ(indice.strDate, QStringLiteral("01/02/2011"));
    EXPECT_EQ(indice.strFirma, QString::fromLatin1(kFirma));
    // Windows-1252 text, the empty line kept in the report.
    EXPECT_EQ(lineas(indice.colInforme(QStringLiteral("C"))),
              (QStringList{QStringLiteral("Línea uno"), QString(), QStringLiteral("  sangrada")}));
    // The requested code is matched without its surrounding spaces and without regard to case.
    EXPECT_EQ(lineas(indice.colInforme(QStringLiteral(" e "))), QStringList{QStringLiteral("Bat")});
    EXPECT_EQ(indice.strDescripcionVersion_Numero(), QStringLiteral("2.10.5"));
    EXPECT_EQ(indice.strDescripcionVersion(), QStringLiteral("v2.10.5 01/02/2011"));
    // Weights of 10000, 100 and 1 give 2 * 10000 + 10 * 100 + 5 = 21005.
    EXPECT_EQ(indice.lngVersionUnica(), 21005);
}

TEST_F(clsActualizacionTest, LinesEndedByCarriageReturnAloneOrLineFeed)
{
    for (const QByteArray &fin : {QByteArray("\r"), QByteArray("\n")}) {
        QByteArray contenido = indice(valido());
        contenido.replace("\r\n", fin);
        clsActualizacion leido;
        EXPECT_TRUE(cargar(leido, contenido)) << leido.strMensajeError.toStdString();
        EXPECT_EQ(leido.lngAppMinor, 10);
        EXPECT_EQ(lineas(leido.colInforme(QStringLiteral("E"))), QStringList{QStringLiteral("Oharrak")});
    }
}

TEST_F(clsActualizacionTest, EachCheckNamesTheFirstProblem)
{
    // The rows fix the order of the checks: CHECK, number of reports, version, date, signature.
    // The 0.0.5 row has no signature either, yet the version is named. In the first row the space
    // before 4834 counts as part of the value; in the second, a space before the section heading
    // keeps the section from being recognised, so CHECK stays empty. The last two rows fail during
    // reading: a repeated report code, where c equals C, and a number too large for the field.
    const struct {
        QByteArray contenido;
        const char *error;
    } casos[] = {
        {indice("CHECK= 4834\r\nAPPMAJOR=1\r\nDATE=x\r\nFIRMA=" + kFirma + "\r\n"), "Check incorrecto : ' 4834 '."},
        {" [CURRENT VERSION]\r\n" + valido() + "[INF/C]\r\n[INF/E]\r\n", "Check incorrecto : ' '."},
        {indice(valido(), "[INF/C]\r\nsolo\r\n"), "Número de informes incorrecto: '1'."},
        {indice("CHECK=4834\r\nAPPMAJOR=0\r\nAPPMINOR=0\r\nAPPREVISION=5\r\nDATE=x\r\n"), "Versión incorrecta: 0.0.5"},
        {indice("CHECK=4834\r\nAPPMINOR=3\r\nFIRMA=" + kFirma + "\r\n"), "No se pudo recuperar el campo fecha."},
        {indice("CHECK=4834\r\nAPPMINOR=3\r\nDATE=x\r\n"), "Firma incorrecta: ''."},
        {indice("CHECK=4834\r\nAPPMINOR=3\r\nDATE=x\r\nFIRMA=" + QByteArray(127, 'a') + "g\r\n"),
         "Firma incorrecta: '" "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaaaaaaaaaaaaaaaaaaaaaaaag'."},
        {indice(valido(), "[INF/C]\r\n[INF/c]\r\n"), "Error de Ejecución: "},
        {indice("CHECK=4834\r\nAPPMAJOR=99999999999\r\n"), "Error de Ejecución: Desbordamiento"},
    };
    for (const auto &caso : casos) {
        clsActualizacion leido;
        EXPECT_FALSE(cargar(leido, caso.contenido)) << caso.error;
        // Only the start is compared, since the run-time errors carry further text after the
        // prefix.
        EXPECT_TRUE(leido.strMensajeError.startsWith(QString::fromUtf8(caso.error))) << leido.strMensajeError.toStdString();
    }
    // Faults in the content are reported through strMensajeError alone; a missing file, in the
    // next test, does bring up a message box.
    EXPECT_TRUE(m_cajas.box().shown().isEmpty());
}

TEST_F(clsActualizacionTest, AMissingFileIsShownAndLeavesTheErrorText)
{
    clsActualizacion leido;
    // Set beforehand to show that the failed load leaves the field alone instead of clearing it.
    leido.strMensajeError = QStringLiteral("antes");
    EXPECT_FALSE(leido.booCargarArchivoIAV(path(QStringLiteral("no.iav"))));
    EXPECT_EQ(leido.strMensajeError, QStringLiteral("antes"));
    ASSERT_EQ(m_cajas.box().shown().size(), 1);
    EXPECT_EQ(m_cajas.box().shown().first().text, QStringLiteral("No se encuentra el archivo '") + path(QStringLiteral("no.iav")) + "'.");
}

TEST_F(clsActualizacionTest, ReportsFallBackToCastilianThenToTheFirst)
{
    clsActualizacion leido;
    // X stands first in the file, so getting "ce" for E proves that C is preferred over the first
    // report.
    ASSERT_TRUE(cargar(leido, indice(valido(), "[INF/X]\r\nequis\r\n[INF/C]\r\nce\r\n")));
    EXPECT_EQ(lineas(leido.colInforme(QStringLiteral("E"))), QStringList{QStringLiteral("ce")});
    // Loading again into the same object must drop the old reports; a leftover C would be chosen
    // here instead of X.
    ASSERT_TRUE(cargar(leido, indice(valido(), "[INF/X]\r\nequis\r\n[INF/Y]\r\ni\r\n")));
    EXPECT_EQ(lineas(leido.colInforme(QStringLiteral("E"))), QStringList{QStringLiteral("equis")});
    EXPECT_EQ(lineas(leido.colInforme(QStringLiteral("Y"))), QStringList{QStringLiteral("i")});
}

TEST_F(clsActualizacionTest, VersionsCompareByTheirParts)
{
    // Two pairs would tie if the parts were joined into one number with weights 10000, 100 and 1:
    // 1.100.0 and 2.0.0 both give 20000, and 2.9.105 and 2.10.5 both give 21005.
    const struct {
        VersionPrograma a, b;
        int esperado;
    } casos[] = {
        {{1, 2, 3}, {1, 2, 4}, -1}, {{1, 100, 0}, {2, 0, 0}, -1}, {{2, 9, 105}, {2, 10, 5}, -1},
        {{2, 0, 0}, {2, 0, 0}, 0},  {{3, 0, 0}, {2, 99, 99}, 1},  {{1, 2, 10}, {1, 2, 9}, 1},
    };
    for (const auto &caso : casos) {
        EXPECT_EQ(compararVersiones(caso.a, caso.b), caso.esperado);
        // Swapping the sides must flip the sign, and equal versions stay at 0.
        EXPECT_EQ(compararVersiones(caso.b, caso.a), -caso.esperado);
    }
    clsActualizacion grande;
    // 300000 * 10000 is 3000000000, above the 32-bit limit of 2147483647; the expected answer is 0
    // and not a wrapped number.
    grande.lngAppMajor = 300000;
    EXPECT_EQ(grande.lngVersionUnica(), 0);
    grande.lngAppMajor = 0;
    grande.lngAppMinor = 3;
    // A revision of 0 is left out of the text, while a major number of 0 is still written.
    EXPECT_EQ(grande.strDescripcionVersion_Numero(), QStringLiteral("0.3"));
}

}  // namespace
