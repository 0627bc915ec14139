// A declaration's work files (support-file lines and PDF417 data lines) and its check of the
// declared totals against its operation group.
#include "CodePage.h"
#include "FCC.h"
#include "RegistrosFixture.h"
#include "ValoresObjeto.h"
#include "clsGestorMarImpMI.h"

#include <QFileInfo>

using namespace zhm;
using namespace registros349;

namespace {

// Feeds records to a declaration and checks what comes out: two work files, values left in the
// presentation's objects, and error lines. Records go in through booGuardarRegistro, and the files
// are read only after booVolcarFicheros has run. The tests of the totals read no records; they set
// the operator's counters by hand and then call booValidarDeclaracion. The last test compares
// single PDF lines taken straight from strCalcularRegistroPDF.
class clsDeclaracionTest : public RegistrosFixture {
protected:
    static QStringList lineasOem(const QString &fichero)
    {
        QStringList result = platform::fromOem(read(fichero)).split(QStringLiteral("\r\n"));
        // The CRLF after the last line makes split() return one empty element more: "a\r\nb\r\n"
        // gives "a", "b" and "". Only one is dropped, so a stray blank line at the end would still
        // show up in size().
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }
};

TEST_F(clsDeclaracionTest, WorkFilesHoldTheSupportLinesAndThePdfLinesOfEachRecord)
{
    // The first three members after the name are inputs, the four characters are what the files
    // must show for them.
    struct Caso {
        const char *nombre;
        QByteArray kvo;
        bool marcado;
        bool soporteH;
        QChar origen;     // ORIGEN_GRABACION_PDF in the PDF417 "1" line
        QChar importado;  // M_IMPORTADO
        QChar marca;      // TIPO_PRESENTACION in the support line's additional fields
        QChar soporte;
    };
    // In these rows KVO with a mark gives origin 3, KVO alone 1 and the mark alone 2. The
    // lower-case "s" counts as KVO too. The mark alone decides importado and marca, and soporteH
    // alone decides H or C.
    const Caso casos[] = {
        {"kvo, imported, mark H", "KVO=S\r\n", true, true, u'3', u'X', u'2', u'H'},
        {"kvo, not imported", "KVO=s\r\n", false, false, u'1', u' ', u'1', u'C'},
        {"no kvo, imported", "KVO=N\r\n", true, false, u'2', u'X', u'2', u'C'},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        parametros(caso.kvo);
        // The presentation gets only the address of this object, so it has to live as long as the
        // pass uses p.
        clsGestorMarImpMI marcas;
        // The identifier is the NIF followed by year and period, the same "20111T" that is
        // expected at offset 50 of the first PDF line.
        if (caso.marcado)
            marcas.AgregarIdentificador(kNifDeclarante1 + QStringLiteral("20111T"));
        clsPresentacion &p = presentacion();
        p.objGestorMarcas = &marcas;
        p.booSoporteH = caso.soporteH;
        // Declares one operation of 12345 cents and one rectification of 2050 cents; the four
        // numbers come back in the totals block of the PDF line.
        const QString cabecera = declarante(kNifDeclarante1, QStringLiteral("REF1"), 1, 12345, 1, 2050);
        clsDeclaracion &d = declarada(cabecera);
        // Keeps only the text before the first CRLF, because booGuardarRegistro is given one
        // record at a time.
        const QString uno = cabecera.section(QStringLiteral("\r\n"), 0, 0);
        const QString dos = operacion(kNifDeclarante1, 12345);
        QString nueve = rectificacion(kNifDeclarante1, QStringLiteral("2010"), QStringLiteral("4T"), 2050, 1999);
        // The leading character must agree with the type "9" passed below. Both files are later
        // expected to show this record with "2" in its place.
        nueve[0] = u'9';
        ASSERT_TRUE(d.booGuardarRegistro(uno, QStringLiteral("1")));
        ASSERT_TRUE(d.booGuardarRegistro(dos, QStringLiteral("2")));
        ASSERT_TRUE(d.booGuardarRegistro(nueve, QStringLiteral("9")));
        ASSERT_TRUE(d.booVolcarFicheros());

        // Per-user work files readable by their owner alone, in the per-user temporary folder.
        for (const QString &fichero : {d.strFicheroDisco, d.strFicheroPDF}) {
            const QFileInfo info(fichero);
            EXPECT_TRUE(info.isFile());
            EXPECT_TRUE(fichero.startsWith(m_root.path())) << fichero.toStdString();
            // Only the read and write bits of group and others are masked: mode 0600 gives 0,
            // while 0640 would leave ReadGroup and fail.
            EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
        }
        EXPECT_TRUE(QFileInfo(d.strFicheroDisco).fileName().startsWith(QStringLiteral("KVD")));
        EXPECT_TRUE(QFileInfo(d.strFicheroPDF).fileName().startsWith(QStringLiteral("KVP")));

        // Support lines: the "1" completed, the "2" as read, the "9" written as a "2".
        const QByteArray disco = read(d.strFicheroDisco);
        // Tested on the raw bytes, so that a missing end on the last line cannot be hidden by
        // splitting into lines.
        EXPECT_TRUE(disco.endsWith("\r\n"));
        const QStringList soporte = lines(d.strFicheroDisco);
        ASSERT_EQ(soporte.size(), 3);
        EXPECT_EQ(soporte[0].size(), 500);
        // Offsets count from 0. The 57 characters before this one must stay as read; this one is
        // filled in from booSoporteH.
        EXPECT_EQ(soporte[0].at(57), caso.soporte);
        EXPECT_EQ(soporte[0].left(57), uno.left(57));
        EXPECT_EQ(soporte[0].mid(186, 1), QString(caso.marca));
        EXPECT_EQ(soporte[0].at(187), caso.origen);  // the origin in the additional fields too
        EXPECT_EQ(soporte[1], dos);
        EXPECT_EQ(soporte[2], u'2' + nueve.mid(1));

        // PDF417 data lines: the values in place, every cent kept, the "9" written as a "2".
        const QStringList pdf = lineasOem(d.strFicheroPDF);
        ASSERT_EQ(pdf.size(), 3);
        // The line runs type (1), NIF (9), name (40), year and period (6), totals (48), which
        // reaches offset 104; the last nine characters start at 132 and end at 141.
        EXPECT_EQ(pdf[0].size(), 141);
        EXPECT_EQ(pdf[0].left(10), u'1' + kNifDeclarante1);
        EXPECT_EQ(pdf[0].mid(10, 40).trimmed(), QStringLiteral("EMPRESA PRUEBA SA"));
        EXPECT_EQ(pdf[0].mid(50, 6), QStringLiteral("20111T"));
        // The counts take 9 digits and the amounts 15, so 9 + 15 + 9 + 15 = 48. Amounts are
        // written in cents without a decimal point: 12345 stands for 123.45.
        EXPECT_EQ(pdf[0].mid(56, 48), QStringLiteral("000000001") + QStringLiteral("000000000012345")
                                          + QStringLiteral("000000001") + QStringLiteral("000000000002050"));
        EXPECT_EQ(pdf[0].at(115), caso.importado);
        EXPECT_EQ(pdf[0].at(116), caso.origen);
        EXPECT_EQ(pdf[0].at(130), u'1');
        EXPECT_EQ(pdf[0].mid(132, 9), QStringLiteral("G9999999P"));
        // Country (2), number (15), name (40) and key (1) make 58 characters. The blanks of the
        // padding belong to the line and are compared as well.
        const QString contraparte = QStringLiteral("FR") + QStringLiteral("12345678901").leftJustified(15)
                                    + QStringLiteral("SOCIETE ESSAI").leftJustified(40) + u'E';
        EXPECT_EQ(pdf[1], u'2' + contraparte + QStringLiteral("0000000012345"));
        // A rectification leaves the 13 places of the ordinary amount blank, then adds year and
        // period, the rectified amount and the one declared before: 1 + 58 + 13 + 6 + 13 + 13 =
        // 104 characters.
        EXPECT_EQ(pdf[2], u'2' + contraparte + QString(13, u' ') + QStringLiteral("20104T") + QStringLiteral("0000000002050")
                              + QStringLiteral("0000000001999"));

        // The paths are copied first, so the checks below do not depend on what Terminar leaves in
        // the members.
        const QString disco1 = d.strFicheroDisco, pdf1 = d.strFicheroPDF;
        d.Terminar();
        EXPECT_FALSE(QFileInfo::exists(disco1));
        EXPECT_FALSE(QFileInfo::exists(pdf1));
        // Ending twice must be harmless: the files are already gone, and a complaint about that
        // would appear as a box in the next check.
        d.Terminar();
        EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
    }
}

TEST_F(clsDeclaracionTest, PdfLinesAreHostTextInCodePage850)
{
    clsPresentacion &p = presentacion();
    clsDeclaracion &d = declaracion();
    // booGuardarRegistro is used here on a declaration from declaracion(), so the link to the
    // presentation is set by hand; the tests that use declarada() do not set it.
    d.objPresentacion = &p;
    const QString dos = operacion(kNifDeclarante1, 100, {{93, QStringLiteral("COMPA\u00d1IA <NORTE>")}});
    ASSERT_TRUE(d.booGuardarRegistro(dos, QStringLiteral("2")));
    ASSERT_TRUE(d.booVolcarFicheros());
    // The bytes are compared undecoded, so the test does not lean on fromOem being right. In the
    // literal below, \xa5 ends before "I" because that letter is no hexadecimal digit.
    const QByteArray bytes = read(d.strFicheroPDF);
    // "Ñ" is byte 0xA5 in code page 850; the angle brackets stay in these lines.
    EXPECT_TRUE(bytes.contains(QByteArray("COMPA\xa5IA <NORTE>"))) << bytes.toStdString();
    // The support file carries the same name in the ANSI code page, so the two files need
    // different decoders.
    EXPECT_TRUE(platform::fromAnsi(read(d.strFicheroDisco)).contains(QStringLiteral("COMPA\u00d1IA <NORTE>")));
}

TEST_F(clsDeclaracionTest, WorkFilesOfManyRecordsAreWholeAndInOrder)
{
    // Far more lines than one block of the work files: every one arrives, in order, each ended once.
    clsPresentacion &p = presentacion();
    clsDeclaracion &d = declaracion();
    d.objPresentacion = &p;
    // An ordinary PDF line has 72 characters, so 400 of them with their CRLF come to 29,600 bytes.
    constexpr int kLineas = 400;
    QStringList esperadas;
    for (int i = 1; i <= kLineas; ++i) {
        // The amount is the record's own number, which makes each line different and lets a lost,
        // doubled or swapped line be seen.
        esperadas << operacion(kNifDeclarante1, i);
        ASSERT_TRUE(d.booGuardarRegistro(esperadas.last(), QStringLiteral("2")));
    }
    ASSERT_TRUE(d.booVolcarFicheros());
    EXPECT_EQ(lines(d.strFicheroDisco), esperadas);
    const QStringList pdf = lineasOem(d.strFicheroPDF);
    ASSERT_EQ(pdf.size(), kLineas);
    // The amount closes the line in 13 digits, so record 7 must end in 0000000000007.
    for (int i = 1; i <= kLineas; ++i)
        ASSERT_TRUE(pdf[i - 1].endsWith(QString::number(i).rightJustified(13, u'0'))) << i << pdf[i - 1].toStdString();
    // Counts the line ends themselves: a blank line between two records would make 401.
    EXPECT_EQ(read(d.strFicheroPDF).count("\r\n"), kLineas);
}

TEST_F(clsDeclaracionTest, PdfValuesAreWrittenAgainWhenTheirInstanceChangesOrIsReplaced)
{
    // Every record leaves ORIGEN_GRABACION "1" and GRABACION_SALIDA_PDF "P" in the presentation's
    // PDF349 instance, also after it was changed or replaced between two records.
    clsPresentacion &p = presentacion();
    clsDeclaracion &d = declaracion();
    d.objPresentacion = &p;
    // Looks the instance up anew at each call, so it also sees one that has been replaced. A
    // missing property gives an empty text, which fails the comparison instead of dereferencing
    // null.
    auto valor = [&](const char *propiedad) {
        const Variant *leido = valores::instancia(p.colPDF, QStringLiteral("PDF349")).find(QString::fromLatin1(propiedad));
        return leido ? leido->toString() : QString();
    };
    auto guardada = [&](qint64 centimos) {
        EXPECT_TRUE(d.booGuardarRegistro(operacion(kNifDeclarante1, centimos), QStringLiteral("2")));
        EXPECT_EQ(valor("ORIGEN_GRABACION"), QStringLiteral("1"));
        EXPECT_EQ(valor("GRABACION_SALIDA_PDF"), QStringLiteral("P"));
    };
    guardada(1);
    // The second record meets an untouched instance; the third meets a changed value and the
    // fourth a replaced instance.
    guardada(2);
    Collection instancia = valores::instancia(p.colPDF, QStringLiteral("PDF349"));
    ASSERT_TRUE(FuncionesEspecialesObjetos::booAsignar(*p.objGestorObjetos, QStringLiteral("PDF349"),
                                                       QStringLiteral("ORIGEN_GRABACION"), QStringLiteral("2"), instancia));
    // Proves that the change reached the instance held in p.colPDF. Otherwise record 3 would find
    // the "1" of record 2 and the test would show nothing.
    ASSERT_EQ(valor("ORIGEN_GRABACION"), QStringLiteral("2"));
    guardada(3);
    ASSERT_TRUE(p.booAsignarValoresPorDefecto());
    // The same precondition for the replacement: "P" has to be gone before record 4 can be seen to
    // bring it back.
    ASSERT_NE(valor("GRABACION_SALIDA_PDF"), QStringLiteral("P"));
    guardada(4);
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

TEST_F(clsDeclaracionTest, DeclaredTotalsAgainstTheGroupAreComparedExactly)
{
    // Declared counts and cents stand beside what the group added up, given as decimal text;
    // codigos lists the expected errors in order.
    struct Caso {
        const char *nombre;
        int declaradas;
        qint64 centimos;
        int rectDeclaradas;
        qint64 rectCentimos;
        int operaciones;
        const char *suma;
        int rectificaciones;
        const char *sumaRect;
        QStringList codigos;
    };
    // 841 stands for the number of operations, 842 for their amount, 843 for the number of
    // rectifications and 844 for their amount. In the third row 12345 cents are 123.45 against
    // 123.44, and that one cent is enough for 842.
    const Caso casos[] = {
        {"ties to the cent", 3, 12345, 0, 0, 3, "123.45", 0, "0", {}},
        {"one operation short", 3, 12345, 0, 0, 2, "123.45", 0, "0", {"841"}},
        {"one cent off", 3, 12345, 0, 0, 3, "123.44", 0, "0", {"842"}},
        {"rectification declared, none read", 3, 12345, 1, 0, 3, "123.45", 0, "0", {"843"}},
        {"and its amount", 3, 12345, 1, 500, 3, "123.45", 0, "0", {"843", "844"}},
        {"rectified amount one cent off", 0, 0, 2, 500, 0, "0", 2, "5.01", {"844"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        presentacion();
        clsDeclaracion &d = declarada(declarante(kNifDeclarante1, QStringLiteral("REF1"), caso.declaradas, caso.centimos,
                                                 caso.rectDeclaradas, caso.rectCentimos));
        d.objOperador->intTotal_Intra = caso.operaciones;
        d.objOperador->curImp_Intra = *Currency::fromText(QString::fromLatin1(caso.suma));
        d.objOperador->intTotal_Rect = caso.rectificaciones;
        d.objOperador->curImp_Rect = *Currency::fromText(QString::fromLatin1(caso.sumaRect));
        EXPECT_EQ(d.booValidarDeclaracion(), caso.codigos.isEmpty());
        // A second call does not divide the declared amounts again.
        Currency importe;
        m_objetos.RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("IMPORTE_OPER_INTRA"), importe,
                                 *d.objDeclarante->colValoresDeclarante().item(QStringLiteral("DECLARANTE")).toCollection());
        // Currency counts in ten-thousandths, so cents are multiplied by 100: 12345 becomes
        // 1234500, which is 123.4500. A second division would leave 1.2345.
        EXPECT_EQ(importe, Currency::fromRaw(caso.centimos * 100));
        // Must report just what the first call did. If it divided again, even the row that ties
        // would compare 1.2345 with 123.45 and give 842.
        d.booValidarDeclaracion();
        const QList<LineaError> lineas = lineasError();
        QStringList codigos;
        for (const LineaError &linea : lineas) {
            codigos << linea.codigo;
            EXPECT_EQ(linea.tipo, QStringLiteral("GRV"));
            EXPECT_EQ(linea.numero, 1);
            EXPECT_EQ(linea.referencia, QStringLiteral("REF1"));
        }
        // The lines of both calls are expected one after the other, for example 843, 844, 843,
        // 844, with nothing left over from an earlier row.
        EXPECT_EQ(codigos, caso.codigos + caso.codigos);
    }
}

TEST_F(clsDeclaracionTest, ASumBeyondTheCurrencyRangeIsAMismatchNotAWrappedTotal)
{
    presentacion();
    clsDeclaracion &d = declarada(declarante(kNifDeclarante1, QStringLiteral("REF1"), 1, 100));
    d.objOperador->intTotal_Intra = 1;
    // The sum is made to tie on purpose: 100 declared cents equal 1. Only the overflow flag can
    // therefore cause the 842.
    d.objOperador->curImp_Intra = *Currency::fromText(QStringLiteral("1"));
    d.objOperador->booImp_Intra_Desbordado = true;
    EXPECT_FALSE(d.booValidarDeclaracion());
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("842")});
}

}  // namespace

TEST_F(clsDeclaracionTest, PdfLinesOfALaterRecordEqualThoseOfAFreshDeclaration)
{
    // A declaration that made lines before reuses the presentation's PDF417 texts: each record
    // below must give the line a fresh declaration gives.
    presentacion();
    // Builds a rectification and gives it the leading "9", so that it agrees with the type passed
    // along with it.
    auto nueve = [](const QString &ejercicio, const QString &periodo, qint64 centimos, qint64 declarados,
                    std::initializer_list<Campo> extra = {}) {
        QString linea = rectificacion(kNifDeclarante1, ejercicio, periodo, centimos, declarados, extra);
        linea[0] = u'9';
        return linea;
    };
    struct Caso {
        const char *nombre;
        const char *tipo;
        QString registro;
    };
    // The numbers in braces are field positions: 76 country (2), 78 number (15), 93 name (40), 133
    // key (1), 134 amount (13), 147 year and period (6). Replacement texts shorter than their
    // field, such as the names, leave the padding to the fixture.
    const Caso casos[] = {
        {"operation", "2", operacion(kNifDeclarante1, 12345)},
        {"zero amount", "2", operacion(kNifDeclarante1, 0)},
        {"thirteen nines", "2", operacion(kNifDeclarante1, 9999999999999)},
        {"one cent, other counterparty", "2",
         operacion(kNifDeclarante1, 1, {{76, QStringLiteral("DE")}, {78, QStringLiteral("123456789      ")},
                                        {93, QStringLiteral("COMPA\u00d1IA <NORTE> & CO")}, {133, QStringLiteral("A")}})},
        {"amount with leading blanks", "2", operacion(kNifDeclarante1, 0, {{134, QStringLiteral("      1234567")}})},
        {"name with a tab and blanks around", "2",
         operacion(kNifDeclarante1, 5, {{78, QStringLiteral(" 12345678901   ")}, {93, QStringLiteral("  SOCIETE\tESSAI")}})},
        {"name filling its field", "2", operacion(kNifDeclarante1, 5, {{93, QString(40, u'N')}})},
        {"name between no-break spaces, a tab after it", "2",
         operacion(kNifDeclarante1, 5, {{93, QStringLiteral("\u00a0SOCIETE ESSAI\u00a0\t")}})},
        {"name with a line end", "2", operacion(kNifDeclarante1, 5, {{93, QStringLiteral("SOCIETE\rESSAI")}})},
        {"rectification", "9", nueve(QStringLiteral("2010"), QStringLiteral("4T"), 2050, 1999)},
        {"rectification to zero", "9", nueve(QStringLiteral("2010"), QStringLiteral("01"), 0, 0)},
        {"opening line of two", "9", nueve(QStringLiteral("2009"), QStringLiteral("0A"), 0, 9999999999999)},
        {"blank period and exercise", "9",
         nueve(QStringLiteral("2010"), QStringLiteral("4T"), 1, 2, {{147, QStringLiteral("      ")}})},
    };
    // A declaration whose first line of each kind was another record.
    clsDeclaracion &caliente = declaracion();
    // Country, amounts, year and period differ from those of the rows below, so a value left
    // behind in the reused texts would show up in the comparison.
    QString primera = operacion(kNifDeclarante1, 777, {{76, QStringLiteral("IT")}});
    QString primeraNueve = nueve(QStringLiteral("2011"), QStringLiteral("2T"), 3, 4);
    ASSERT_FALSE(caliente.strCalcularRegistroPDF(QStringLiteral("2"), primera).isEmpty());
    ASSERT_FALSE(caliente.strCalcularRegistroPDF(QStringLiteral("9"), primeraNueve).isEmpty());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString tipo = QString::fromLatin1(caso.tipo);
        QString registro = caso.registro;
        // Each row asks for a new declaration while caliente stays in use, so the fixture has to
        // keep the earlier ones alive.
        const QString porElGestor = declaracion().strCalcularRegistroPDF(tipo, registro);
        // Without this, two failed calculations would both give an empty text and pass as equal.
        ASSERT_FALSE(porElGestor.isEmpty());
        // Set again so that both calls start from the same text, even if the first one altered its
        // argument.
        registro = caso.registro;
        // caliente goes through the rows in order, so each one also meets what the row before it
        // left, such as the filled year and period before the blank ones.
        EXPECT_EQ(caliente.strCalcularRegistroPDF(tipo, registro), porElGestor);
    }
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}
