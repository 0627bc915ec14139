// The paper road of the presentation: the period literal, the support file's name, the support
// file byte for byte (presenter record rewritten, declarations' lines, CR LF, Windows-1252),
// its copy through booSeleccionarUnidad_Papel, and the progress text of the outputs.
#include "Atrapar.h"
#include "BarcodeReading.h"
#include "ClsGestorErrores.h"
#include "Pdf417Encoder.h"
#include "clsCompresorPkware.h"
#include "../platform-codecs/ReferenceDcl.h"
#include "clsPDF.h"
#include "FuncionesEspecialesObjetos.h"
#include "HojasImpresas.h"
#include "PrintModuleFixture.h"
#include "Registros349.h"
#include "clsGestorMensajes.h"
#include "clsGestorParametros.h"
#include "clsGestorProgreso.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"
#include "SystemPrinter.h"

#include <QFileInfo>
#include <functional>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>
#include <map>

#include <type_traits>

using namespace zhm;
using namespace hojas;

namespace {

// The tests drive a clsPresentacion without the rest of the program: SetUp loads the managers from
// the read database, presentacion() wires them into a new object, and presentador() and
// declaracion() fill it with one presenter record and any number of declarations. A test then
// calls one output step and compares its return value, the files it wrote, the boxes shown and the
// lines of the error file. The managers are fixture members shared by all the presentations of a
// test, so parameters and progress carry over from one loop turn to the next. PrintedFormsTest
// builds on this to print whole presentations and read the PDF back.
class PaperRoadTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the test's own folder, used by path() below, comes from it.
        // An ASSERT that fails in SetUp keeps the test body from running, so the tests can count
        // on loaded managers.
        PrintModuleFixture::SetUp();
        ASSERT_TRUE(m_objetos.booCargarGestorObjetos(readDatabase(), QStringLiteral("MI_OBJETOS")));
        ASSERT_TRUE(m_parametros.booCargarConfiguracion(readDatabase(), QStringLiteral("MI_PARAMETROS")));
        ASSERT_TRUE(m_mensajes.booCargarMensajes(readDatabase(), QStringLiteral("MI_MENSAJES")));
        ASSERT_TRUE(m_formatos.booFormatos_Cargar(readDatabase(), QStringLiteral("MI_FORMATO_ENTRADA")));
        m_errores.strFicheroErrores = path("errores.txt");
        ASSERT_TRUE(m_errores.booInicializar(readDatabase(), QStringLiteral("MI_FORMATO_LOG")));
        m_progreso.setStrIdioma(QStringLiteral("C"));
        QDir().mkpath(path("soportes"));
        parametros("IDIOMA=C\r\n");
    }
    void parametros(const QByteArray &texto)
    {
        // The section header is added here, so callers pass just the key lines, each ended by CR
        // LF. The same m_parametros is loaded again, which lets a test change a setting for a
        // presentation that already exists. A failed ASSERT leaves this helper but not the calling
        // test, which goes on after the failure is recorded.
        write(path("param.ini"), "[Parametros]\r\n" + texto);
        bool aceptado = false;
        ASSERT_TRUE(m_parametros.booCargar_FicParametros(path("param.ini"), aceptado, false));
    }
    std::unique_ptr<clsPresentacion> presentacion()
    {
        // The presentation receives plain pointers to the fixture's members and must be destroyed
        // before the fixture, as the local unique_ptr of each test ensures. Its address has to
        // stay put as well, since declaracion() stores a pointer to it in each declaration.
        auto p = std::make_unique<clsPresentacion>();
        p->objGestorObjetos = &m_objetos;
        p->objGestorParametros = &m_parametros;
        p->objGestorMensajes = &m_mensajes;
        p->objGestorErrores = &m_errores;
        p->objGestorProgreso = &m_progreso;
        p->objProcesadorFicheros = &m_formatos;
        // EXPECT and not ASSERT: the ASSERT macros return without a value and do not compile in a
        // function that returns one. The instance is added for every presentation, with or without
        // a presenter record; what tells the two apart is whether colRegistros has an entry.
        EXPECT_TRUE(FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("PRESENTADOR"),
                                                                  p->objPresentador->colValores));
        return p;
    }
    void presentador(clsPresentacion &p, int32_t ejercicio, const QString &registro = QString())
    {
        // The value is assigned through a local Collection that is not put back into colValores.
        // The tests that read such values on the printed pages rely on this local one referring to
        // the stored instance.
        Collection instancia = helpers::coleccionDe(p.objPresentador->colValores.item(QStringLiteral("PRESENTADOR")));
        FuncionesEspecialesObjetos::booAsignar(m_objetos, QStringLiteral("PRESENTADOR"), QStringLiteral("EJERCICIO"),
                                               Variant(ejercicio), instancia);
        // The record is kept without its line end: section() takes the text before the first CR.
        // The step that assembles the support file is expected to add CR LF itself, so a record
        // passed in registro must come without it too.
        p.objPresentador->colRegistros << (registro.isEmpty() ? registros349::presentador(1, 1).section(u'\r', 0, 0)
                                                              : registro);
    }
    // A declaration with its declarant's period, tax number and exercise, and its support lines.
    void declaracion(clsPresentacion &p, const QString &periodo, const QString &nif, int32_t ejercicio = 2011,
                     const QByteArray &lineas = QByteArray())
    {
        auto d = std::make_unique<clsDeclaracion>();
        d->objPresentacion = &p;
        // A declarant that the declaration already made for itself is kept. Otherwise one is built
        // with whichever argument clsDeclarante accepts, the declaration or the presentation,
        // decided at compile time.
        if (!d->objDeclarante) {
            if constexpr (std::is_constructible_v<clsDeclarante, clsDeclaracion *>)
                d->objDeclarante = std::make_unique<clsDeclarante>(d.get());
            else
                d->objDeclarante = std::make_unique<clsDeclarante>(&p);
        }
        // Taken before the declaration joins the list, so the first gets 1, the second 2. The
        // number also goes into the file name below, which keeps the declarations of one
        // presentation from overwriting each other's lines.
        d->intNumeroDeclaracion = int32_t(p.colDeclaraciones.size()) + 1;
        Collection &datos = d->objDeclarante->colValores;
        ASSERT_TRUE(FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("DECLARANTE"), datos));
        Collection instancia = helpers::coleccionDe(datos.item(QStringLiteral("DECLARANTE")));
        FuncionesEspecialesObjetos::booAsignar(m_objetos, QStringLiteral("DECLARANTE"), QStringLiteral("PERIODO"), periodo,
                                               instancia);
        FuncionesEspecialesObjetos::booAsignar(m_objetos, QStringLiteral("DECLARANTE"), QStringLiteral("NIF_DECLARANTE"), nif,
                                               instancia);
        FuncionesEspecialesObjetos::booAsignar(m_objetos, QStringLiteral("DECLARANTE"), QStringLiteral("EJERCICIO"),
                                               Variant(ejercicio), instancia);
        d->strFicheroDisco = path(QStringLiteral("KVD-decl%1.TMP").arg(d->intNumeroDeclaracion));
        // The file is written even when lineas is empty, so a declaration without lines has an
        // empty file and not an absent one. A test that wants the assembly to fail has to point
        // strFicheroDisco elsewhere.
        write(d->strFicheroDisco, lineas);
        // Ownership passes to the presentation and d is null from here on; callers reach the new
        // declaration through colDeclaraciones.back() or front().
        p.colDeclaraciones.push_back(std::move(d));
    }
    // Temporary files a run leaves behind in the per-user temporary folder.
    QStringList temporales() const { return QDir(m_root.filePath("temp")).entryList(QDir::Files); }
    QStringList erroresEscritos()
    {
        // The error file is closed before it is read, so that nothing is left in a buffer. A loop
        // that wants entries from its next turn has to open it again with booAbrirFicErrores().
        m_errores.booCerrarFicErrores();
        return lines(path("errores.txt"));
    }
    // Expected texts come from the same message table that the code under test uses, in Castilian,
    // so a rewording in the database does not break the tests.
    QString mensaje(int codigo) { return m_mensajes.strMensaje(QString::number(codigo), QStringLiteral("MEN"), QStringLiteral("C")); }

    clsgestorObjetos m_objetos;
    gmi::clsGestorParametros m_parametros;
    gmi::clsGestorMensajes m_mensajes;
    gmi::ClsGestorErrores m_errores;
    gpro::clsGestorProgreso m_progreso{false};
    clsProcesadorFicheros m_formatos;
};

TEST_F(PaperRoadTest, ThePeriodLiteralComparesTheCodeExactly)
{
    auto p = presentacion();
    struct Caso {
        const char *codigo;
        int mensaje;
    };
    // Months run from message 276, so "09" gives 275 + 9 = 284, and quarters from 288, so "4T"
    // gives 287 + 4 = 291. "0A" has 292, and whatever else comes gets 293. The lower-case "1t" and
    // the " 1T" with a blank show that the code is neither trimmed nor folded before the
    // comparison.
    const Caso casos[] = {{"01", 276}, {"09", 284}, {"12", 287}, {"1T", 288}, {"4T", 291}, {"0A", 292},
                          {"1t", 293}, {" 1T", 293}, {"13", 293}, {"", 293}};
    for (const Caso &caso : casos)
        EXPECT_EQ(p->strLiteralPeriodo(QString::fromLatin1(caso.codigo)), mensaje(caso.mensaje)) << caso.codigo;
    // Without this check the cases above would also pass if the table gave one and the same text
    // for every number.
    EXPECT_NE(mensaje(276), mensaje(293));
    // The presentation made at the start is still in use: it holds a pointer to m_parametros, so
    // the new language reaches it without building another.
    parametros("IDIOMA=E\r\n");
    EXPECT_EQ(p->strLiteralPeriodo(QStringLiteral("1T")),
              m_mensajes.strMensaje(QStringLiteral("288"), QStringLiteral("MEN"), QStringLiteral("E")));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(PaperRoadTest, TheSupportFileNameEncodesExercisePeriodAndKind)
{
    struct Caso {
        const char *periodo;
        int declaraciones;
        const char *nif;
        const char *nombre;
        const char *caja;  // empty: no box
    };
    // The first case reads as CE, the exercise 2011, an underscore, the letter T, the period as
    // two digits 02, then "i" for a single declaration with the first eight characters of its tax
    // number. Several declarations give "c" and no tax number. Two digits count as a month, and a
    // number out of range for M, T or S becomes 00 with a box. "9A" becomes 00 and "1X" keeps its
    // unknown letter, both without a box; "A1" and "123T" give no name at all.
    const Caso casos[] = {
        {"2T", 1, "X1234567L", "CE2011_T02iX1234567", ""},
        {"0A", 2, "X1234567L", "CE2011_A00c", ""},
        {"07", 3, "X1234567L", "CE2011_M07c", ""},
        {"13", 2, "", "CE2011_M00c", "Número de periodo erróneo '13' se asume 0"},
        {"00", 2, "", "CE2011_M00c", "Número de periodo erróneo '0' para una periodicidad 'M'.(Se asume 0)."},
        {"5T", 2, "", "CE2011_T00c", "Número de periodo erróneo '5' para una periodicidad 'T'.(Se asume 0)."},
        {"2S", 2, "", "CE2011_S02c", ""},
        {"3S", 2, "", "CE2011_S00c", "Número de periodo erróneo '3' para una periodicidad 'S'.(Se asume 0)."},
        {"9A", 2, "", "CE2011_A00c", ""},
        {"1X", 2, "", "CE2011_X01c", ""},
        {"A1", 2, "", "", ""},
        {"123T", 2, "", "", ""},
        {"", 2, "", "CE2011_M00c", "Número de periodo erróneo '0' para una periodicidad 'M'.(Se asume 0)."},
        {"1T", 1, " b12345 ", "CE2011_T01iB12345", ""},
        {"1T", 1, "12/4.6789", "", ""},  // a separator in the tax number: no name
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.periodo) + "/" + caso.nif);
        // A box service for each case, so that the count of one below refers to this case alone
        // and does not add up over the loop.
        platform::ScopedMessageBox box;
        auto p = presentacion();
        presentador(*p, 2011);
        // All the declarations of a case share one period and tax number; what the case varies is
        // their count, which decides between the "i" and the "c" form of the name.
        for (int i = 0; i < caso.declaraciones; ++i)
            declaracion(*p, QString::fromLatin1(caso.periodo), QString::fromLatin1(caso.nif));
        EXPECT_EQ(p->strNombreFicheroSoporte(QStringLiteral("A")), QString::fromUtf8(caso.nombre));
        if (*caso.caja) {
            ASSERT_EQ(box->shown().size(), 1);
            EXPECT_EQ(box->shown().first().text, QString::fromUtf8(caso.caja));
            EXPECT_EQ(box->shown().first().buttons, platform::MsgButtons::Ok);
        } else {
            EXPECT_TRUE(box->shown().isEmpty());
        }
    }
    // Without a presenter record the exercise is the first declarant's.
    auto p = presentacion();
    declaracion(*p, QStringLiteral("1T"), QStringLiteral("Y7654321G"), 2010);
    EXPECT_EQ(p->strNombreFicheroSoporte(QString()), QStringLiteral("CE2010_T01iY7654321"));
}

TEST_F(PaperRoadTest, TheSupportFileIsThePresenterRecordAndTheDeclarationsLines)
{
    const QString cero = registros349::presentador(2, 3).section(u'\r', 0, 0);
    // \xD1 is a lone Windows-1252 byte, not valid UTF-8. It shows that the declarations' files are
    // joined as bytes: a trip through UTF-8 text would change it and the comparison would fail.
    const QByteArray lineas1 = "1349 uno \xD1\r\n2349 op\r\n";
    const QByteArray lineas2 = "1349 dos\r\n9349 rect\r\n";
    struct Caso {
        const char *kvo;  // the parameter file's KVO line, or none
        char origen;
        bool conPresentador;
    };
    // KVO decides one character of the presenter record: '1' when it is S in either case, '2' when
    // it is N or not given. The last case has no presenter record, and the file must then begin
    // directly with the first declaration's lines.
    for (const Caso &caso : {Caso{nullptr, '2', true}, Caso{"KVO=s\r\n", '1', true}, Caso{"KVO=N\r\n", '2', true},
                             Caso{nullptr, '2', false}}) {
        SCOPED_TRACE(caso.kvo ? caso.kvo : "(none)");
        parametros(QByteArray("IDIOMA=C\r\n") + (caso.kvo ? caso.kvo : ""));
        auto p = presentacion();
        if (caso.conPresentador) {
            presentador(*p, 2011, cero);
            // A second record on the presenter's side, which must stay out of the support file:
            // the expected bytes hold the first record alone, and the search for a line that
            // starts with 6 makes such a leak easy to recognise.
            p->objPresentador->colRegistros << registros349::registro(u'6', {{2, QStringLiteral("349")}});
        }
        declaracion(*p, QStringLiteral("1T"), QStringLiteral("X1234567L"), 2011, lineas1);
        declaracion(*p, QStringLiteral("1T"), QStringLiteral("B48000002"), 2011, lineas2);
        ASSERT_TRUE(p->booObtenerFicheroDisquette());
        QByteArray esperado;
        if (caso.conPresentador) {
            QString registro = cero;
            // Indexes count from zero, so these are the 58th and the 128th characters of the
            // record. They are replaced in place, which keeps the record's length and the position
            // of everything after them.
            registro[57] = u'C';
            registro[127] = QChar::fromLatin1(caso.origen);
            esperado = platform::toAnsi(registro) + "\r\n";
        }
        esperado += lineas1 + lineas2;
        EXPECT_EQ(read(p->strFicheroDisco), esperado);
        EXPECT_FALSE(read(p->strFicheroDisco).contains("\r\n6"));
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(PaperRoadTest, TheSupportIsCopiedUnderItsNameOrTheUserCancels)
{
    // One declaration: the name as it is, in the folder of UNIDAD.
    parametros(QByteArray("IDIOMA=C\r\nUnidad=") + path("soportes").toUtf8() + "\r\n");
    {
        auto p = presentacion();
        presentador(*p, 2011);
        declaracion(*p, QStringLiteral("2T"), QStringLiteral("X1234567L"), 2011, "1349 uno\r\n");
        bool cancelado = false;
        // The text put in beforehand shows who writes the output argument: on success it must be
        // replaced by the path of the copy, while the failing block further down expects to find
        // it untouched.
        QString soporte = QStringLiteral("antes");
        ASSERT_TRUE(p->booSeleccionarUnidad_Papel(cancelado, soporte));
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(soporte, path("soportes/CE2011_T02iX1234567"));
        EXPECT_TRUE(QFileInfo::exists(soporte));
        // The assembled work file must be gone once it is copied, so that the support in the
        // chosen folder is the one copy left.
        EXPECT_FALSE(QFileInfo::exists(p->strFicheroDisco));
    }
    // Two declarations: the name search.
    {
        auto p = presentacion();
        presentador(*p, 2011);
        declaracion(*p, QStringLiteral("2T"), QStringLiteral("X1234567L"), 2011, "1349 uno\r\n");
        declaracion(*p, QStringLiteral("2T"), QStringLiteral("B48000002"), 2011, "1349 dos\r\n");
        bool cancelado = false;
        QString soporte;
        ASSERT_TRUE(p->booSeleccionarUnidad_Papel(cancelado, soporte));
        // With several declarations the name has no tax number to tell supports apart, so E000001
        // is added to the CE2011_T02c that strNombreFicheroSoporte gives.
        EXPECT_EQ(soporte, path("soportes/CE2011_T02cE000001"));
    }
    // A failed assembly: False, cancelled, nothing copied.
    {
        auto p = presentacion();
        declaracion(*p, QStringLiteral("2T"), QStringLiteral("X1234567L"));
        // The path is changed after declaracion() has written its file, so the declaration itself
        // is complete and the assembly fails on reading its lines.
        p->colDeclaraciones.front()->strFicheroDisco = path("no-existe.TMP");
        bool cancelado = false;
        QString soporte = QStringLiteral("antes");
        EXPECT_FALSE(p->booSeleccionarUnidad_Papel(cancelado, soporte));
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(soporte, QStringLiteral("antes"));
    }
    // The three blocks share the folder. The first two leave one support each, so a count of two
    // proves that the failed one copied nothing, not even a partial file.
    EXPECT_EQ(QDir(path("soportes")).entryList(QDir::Files).size(), 2);
}

TEST_F(PaperRoadTest, TheProgressStepShowsItsMessageAndTheDeclarationInHand)
{
    auto p = presentacion();
    // Currency keeps a scaled integer, so 60 is set as 60 * kScale. The first step adds 30 and
    // gives 90; the second would reach 120 and must stop at 100. The second call also passes no
    // general message, and the text of the first must be cleared, not left standing.
    m_progreso.setCurProgreso(Currency::fromRaw(60 * Currency::kScale));
    p->ActualizarVentanaProgreso(QStringLiteral("406"), 30, QStringLiteral("403"), QStringLiteral("REF0001"));
    EXPECT_EQ(m_progreso.curProgreso().raw(), 90 * Currency::kScale);
    EXPECT_EQ(m_progreso.strProcesoEnCurso(), mensaje(406));
    EXPECT_EQ(m_progreso.strProcesoGeneral(), mensaje(403) + QStringLiteral(" REF0001"));
    p->ActualizarVentanaProgreso(QStringLiteral("401"), 30, QString(), QString());
    EXPECT_EQ(m_progreso.curProgreso().raw(), 100 * Currency::kScale);
    EXPECT_EQ(m_progreso.strProcesoGeneral(), QString());
    EXPECT_TRUE(m_box->shown().isEmpty());
}

// An encoder that refuses to draw the pictures of its symbols.
class EncoderSinImagen : public platform::Pdf417Encoder {
public:
    // A result other than 0 is taken as a failure to draw. The arguments are left as they came, so
    // there is no half-made picture to clean up after.
    int32_t PDFMakeImage(FileObject &, int32_t &) override { return 1; }
};

// An encoder that could not read zint's bar patterns: a sequence of one cannot be drawn.
class EncoderSinPatrones : public platform::Pdf417Encoder {
protected:
    bool barPatternsReadable() const override { return false; }
};

// Lines of operations whose amounts vary, so that they do not compress to nothing.
QByteArray lineasPDF(int lineas)
{
    // The seed is fixed, so the same count gives the same bytes on every call and a test can
    // rebuild the expected data instead of keeping it. A line has 57 bytes with its CR LF: 4 + 6 +
    // 31 + 12 + 2 + 2. Thus 120 lines are 6,840 bytes before compression.
    QRandomGenerator generador(3);
    QByteArray texto;
    for (int i = 0; i < lineas; ++i)
        texto += "2349" + QByteArray::number(i).rightJustified(6, '0') + " SOCIETE ESSAI FR12345678901 E "
                 + QByteArray::number(generador.bounded(1000000000)).rightJustified(12, '0') + "49\r\n";
    return texto;
}

TEST_F(PaperRoadTest, SymbolsOfADeclarationAreNamedInTheHolderAndReadBackWhole)
{
    ASSERT_TRUE(m_errores.booAbrirFicErrores());
    auto p = presentacion();
    declaracion(*p, QStringLiteral("1T"), QStringLiteral("X1234567L"));
    clsDeclaracion &d = *p->colDeclaraciones.front();
    const QByteArray datos = lineasPDF(120);
    d.strFicheroPDF = path("KVP1.TMP");
    write(d.strFicheroPDF, datos);
    Collection simbolos;
    ASSERT_TRUE(m_objetos.booCrearObjeto(QStringLiteral("PDF349"), simbolos));
    // Set to true on purpose: a successful calculation has to write false, and not just leave the
    // argument alone.
    bool grave = true;
    ASSERT_TRUE(p->booCalcularBMP(d, simbolos, grave));
    EXPECT_FALSE(grave);
    QByteArray unidos;
    int nombrados = 0;
    // The holder has eight places, PDF_BMP_01 to PDF_BMP_08, and a symbol that is not needed
    // leaves its place empty. The check inside finds gaps: with 01 and 02 named, 03 empty and 04
    // named, two have been counted when i - 1 is 3.
    for (int i = 1; i <= 8; ++i) {
        const QString bloque = simbolos.item(QStringLiteral("PDF_BMP_%1").arg(i, 2, 10, QLatin1Char('0'))).toString();
        if (bloque.isEmpty())
            continue;
        EXPECT_EQ(nombrados, i - 1) << "symbols are named from the first on";
        ++nombrados;
        const auto leido = testsupport::decodeSymbol(QImage(bloque), ZXing::BarcodeFormat::PDF417, 3, 8);
        ASSERT_TRUE(leido.valid) << i;
        // One compressed stream is cut across the symbols, so their bytes have to be joined in
        // order before anything can be expanded; a single symbol of several is of no use alone.
        unidos += leido.bytes;
    }
    // Data that fitted in one symbol would leave the joining of symbols untested.
    ASSERT_GE(nombrados, 2);
    write(path("simbolos.bin"), unidos);
    ASSERT_TRUE(clsCompresorPkware().bPKWExtract(path("simbolos.bin"), path("expandido.bin")));
    const QByteArray expandido = read(path("expandido.bin"));
    // An independent decoder reads the same stream to the same bytes.
    EXPECT_EQ(reference::expand(read(path("simbolos.bin"))), std::optional<QByteArray>(expandido));
    EXPECT_TRUE(expandido.startsWith("KVOTARSEN"));
    // A header of 100 bytes that starts with KVOTARSEN comes before the declaration's data, which
    // must follow unchanged to the last byte.
    EXPECT_EQ(expandido.mid(100), datos);
    // The copy of the data file, its user's alone.
    EXPECT_EQ(read(clsPresentacion::strFicheroKVOPDF()), datos);
    EXPECT_EQ(QFileInfo(clsPresentacion::strFicheroKVOPDF()).permissions()
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              0);
    EXPECT_TRUE(erroresEscritos().isEmpty());
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(PaperRoadTest, SymbolsThatCannotBeMadeWarnOrFailAndLeaveNoBitmap)
{
    // 9,000 random bytes hardly shrink, so they need more than the eight symbols there is room
    // for; that is a warning and leaves grave false. The ten lines of the other two cases are 570
    // bytes and would fit, so what fails there is the encoder, and this is grave. The fixed seed
    // gives the same bytes on each run.
    QRandomGenerator generador(7);
    QByteArray nueve(9000, '\0');
    for (auto &byte : nueve)
        byte = char(generador.bounded(256));
    struct Caso {
        QByteArray datos;
        std::function<std::unique_ptr<platform::Pdf417Encoder>()> encoder;
        bool grave;
        const char *linea;
    };
    const Caso casos[] = {{nueve, {}, false, " 407 AVI "},
                          {lineasPDF(10), [] { return std::make_unique<EncoderSinImagen>(); }, true, " 408 GRV "},
                          {lineasPDF(10), [] { return std::make_unique<EncoderSinPatrones>(); }, true, " 408 GRV "}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.linea);
        QFile::remove(path("errores.txt"));
        ASSERT_TRUE(m_errores.booAbrirFicErrores());
        // The factory is a static setting of clsPresentacion and not part of p, so it is put back
        // right after the call; left in place, it would hand the failing encoder to later cases
        // and tests. It makes a new encoder on each call, which clsPDF takes over.
        if (caso.encoder)
            clsPresentacion::setFabricaPDF([&caso] { return std::make_unique<clsPDF>(caso.encoder()); });
        auto p = presentacion();
        declaracion(*p, QStringLiteral("1T"), QStringLiteral("X1234567L"));
        clsDeclaracion &d = *p->colDeclaraciones.front();
        d.strReferencia = QStringLiteral("3490000000017");
        d.strFicheroPDF = path("KVP1.TMP");
        write(d.strFicheroPDF, caso.datos);
        // Taken just before the calculation and compared afterwards, so that bitmaps drawn before
        // the failure are noticed if they stay behind, whatever the folder already held.
        const QStringList antes = temporales();
        Collection simbolos;
        ASSERT_TRUE(m_objetos.booCrearObjeto(QStringLiteral("PDF349"), simbolos));
        // Starts as the opposite of what is expected, so the check fails if the calculation does
        // not set it.
        bool grave = !caso.grave;
        EXPECT_FALSE(p->booCalcularBMP(d, simbolos, grave));
        clsPresentacion::setFabricaPDF({});
        EXPECT_EQ(grave, caso.grave);
        EXPECT_TRUE(simbolos.item(QStringLiteral("PDF_BMP_01")).toString().isEmpty());
        EXPECT_EQ(temporales(), antes);
        // One entry (a long text goes on in continuation lines of code "000").
        const QStringList errores = erroresEscritos();
        ASSERT_FALSE(errores.isEmpty());
        EXPECT_TRUE(errores.first().contains(QString::fromLatin1(caso.linea))) << errores.first().toStdString();
        EXPECT_TRUE(errores.first().contains(QStringLiteral("3490000000017")));
        for (const QString &linea : errores.mid(1))
            EXPECT_EQ(linea.mid(20, 3), QStringLiteral("000")) << linea.toStdString();
        // Whatever became of the symbols, the copy holds the declaration's data.
        EXPECT_EQ(read(clsPresentacion::strFicheroKVOPDF()), caso.datos);
    }
}

// What a printed-forms test asks for: the copies, the language and whether there is a presenter.
struct Impresion {
    QByteArray copiasInteresado = "1";
    QByteArray copiasAdministracion = "1";
    // Just the capital "X" joins all the copies in one print job. The copies test passes a
    // lower-case "x" and gets a job for each copy, the same as with an empty value.
    QByteArray soloUnDocumento = "X";
    QByteArray idioma = "C";
    bool conPresentador = true;
};

// In the order of the declarations: index i belongs to declaration i + 1, and the page checks use
// the same index.
const char *const kNifs[] = {"X1234567L", "B48000002", "Y7654321G"};

// The PDF417 data of the i-th declaration: the last one needs several symbols.
QByteArray lineasDeclaracion(int i) { return lineasPDF(i == 2 ? 250 : 20 + 10 * i); }

// Prints a complete presentation and returns the print jobs as PDF files. presentacionImpresa()
// prepares three declarations that differ on purpose, so that each special case shows on a page of
// its own; imprimir() sends them through the shared SystemPrinter into a folder. The tests depend
// on the exact values set here, so a change to one of them has to be followed in the expected
// boxes, page counts and label totals.
class PrintedFormsTest : public PaperRoadTest {
protected:
    // Three declarations: an Ñ in a name, a representative, a substitutive mark written " s",
    // rectifications; the presenter's record, when asked for, with a collective label's totals.
    std::unique_ptr<clsPresentacion> presentacionImpresa(const Impresion &impresion)
    {
        // The parameters are loaded before the presentation is made and before
        // booAsignarValoresPorDefecto() is called on it, so that the copies and the language are
        // in place when the defaults are assigned.
        parametros("IDIOMA=" + impresion.idioma + "\r\nCopiasInteresado=" + impresion.copiasInteresado
                   + "\r\nCOPIASADMINISTRACION=" + impresion.copiasAdministracion + "\r\nSoloUnDocumento="
                   + impresion.soloUnDocumento + "\r\nIMPRESORA=\r\n");
        auto p = presentacion();
        p->dtbLectura = &readDatabase();
        p->strCarpetaModulo = testsupport::distFile(QStringLiteral("MODIMP"));
        p->strSelloElectronico = QStringLiteral("KVO4800000001");
        EXPECT_TRUE(p->booAsignarValoresPorDefecto());
        // Without this block colRegistros stays empty, and each copy loses the presenter's page: 3
        // pages instead of 4 for the interested party, 7 instead of 8 for the administration. The
        // label then changes from collective to individual.
        if (impresion.conPresentador) {
            presentador(*p, 2011);
            Collection pres = helpers::coleccionDe(p->objPresentador->colValores.item(QStringLiteral("PRESENTADOR")));
            asignar(pres, "PRESENTADOR", "NIF_PRESENTADOR", QStringLiteral("A48000001"));
            asignar(pres, "PRESENTADOR", "FIRMA_LOCALIDAD_ADIC", QStringLiteral("Villa"));
            asignar(pres, "PRESENTADOR", "FIRMA_FECHA_DIA_ADIC", Variant(int32_t(5)));
            asignar(pres, "PRESENTADOR", "FIRMA_FECHA_MES_ADIC", QStringLiteral("marzo"));
            asignar(pres, "PRESENTADOR", "FIRMA_FECHA_ANO_ADIC", Variant(int32_t(2011)));
            // Given as a number, which cannot hold a leading zero; the form is expected to print
            // it with five digits, as 01234.
            asignar(pres, "PRESENTADOR", "COD_POSTAL_ADIC", Variant(int32_t(1234)));
            asignar(pres, "PRESENTADOR", "TOT_DECLARANTES", Variant(int32_t(3)));
            asignar(pres, "PRESENTADOR", "TOT_RELACIONES", Variant(int32_t(40)));
        }
        for (int i = 0; i < 3; ++i) {
            declaracion(*p, QStringLiteral("1T"), QString::fromLatin1(kNifs[i]));
            clsDeclaracion &d = *p->colDeclaraciones.back();
            d.strReferencia = QStringLiteral("349000000000%1").arg(i + 1);
            d.strFicheroPDF = path(QStringLiteral("KVP%1.TMP").arg(i + 1));
            // The lines are 20, 30 and 250 for the three declarations, or 1,140, 1,710 and 14,250
            // bytes. The last must take at least two symbols and still fit in the eight of its
            // page.
            write(d.strFicheroPDF, lineasDeclaracion(i));
            Collection dec = helpers::coleccionDe(d.objDeclarante->colValores.item(QStringLiteral("DECLARANTE")));
            asignar(dec, "DECLARANTE", "NOMBRE_DECLARANTE",
                    i == 0 ? QStringLiteral("IBARRA \u00d1U\u00d1EZ") : QStringLiteral("EMPRESA PRUEBA SA"));
            asignar(dec, "DECLARANTE", "NUM_OPER_INTRA", Variant(int32_t(7)));
            if (i == 0)
                asignar(dec, "DECLARANTE", "NUM_OPER_INTRA_REC", Variant(int32_t(2)));
            if (i == 1)
                asignar(dec, "DECLARANTE", "DECL_SUSTITUTIVA", QStringLiteral(" s"));
            if (i == 2) {
                asignar(dec, "DECLARANTE", "NOMBRE_REPRESENTANTE_ADIC", QStringLiteral("GARATE LEKUE MIREN"));
                asignar(dec, "DECLARANTE", "FIRMA_LOCALIDAD_ADIC", QStringLiteral("Zortzibide"));
                asignar(dec, "DECLARANTE", "FIRMA_FECHA_DIA_ADIC", Variant(int32_t(28)));
                asignar(dec, "DECLARANTE", "FIRMA_FECHA_MES_ADIC", QStringLiteral("febrero"));
                asignar(dec, "DECLARANTE", "FIRMA_FECHA_ANO_ADIC", Variant(int32_t(2011)));
            }
        }
        return p;
    }
    void asignar(Collection &instancia, const char *objeto, const char *propiedad, const Variant &valor)
    {
        FuncionesEspecialesObjetos::booAsignar(m_objetos, QString::fromLatin1(objeto), QString::fromLatin1(propiedad), valor,
                                               instancia);
    }
    // Prints the forms; every print job kept in a file of its own, in the order printed.
    QStringList imprimir(clsPresentacion &p, bool &impreso)
    {
        helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
        // An empty list stands for a system without printers, so nothing depends on the machine
        // that runs the tests. The job folder of an earlier call is removed first, or its files
        // would be counted as jobs of this one.
        impresora.setPrinterList([] { return QStringList(); });
        QDir(path("trabajos")).removeRecursively();
        impresora.setJobFolder(path("trabajos"));
        impreso = p.booObtenerSalidas_Papel();
        // SystemPrinter is one instance for the whole process, so both settings are undone here
        // and later tests do not inherit them. When nothing was printed the folder may not exist,
        // and the listing is then simply empty.
        impresora.setJobFolder(QString());
        impresora.setPrinterList({});
        QStringList trabajos;
        for (const QString &nombre : QDir(path("trabajos")).entryList(QDir::Files, QDir::Name))
            trabajos << path(QStringLiteral("trabajos/") + nombre);
        return trabajos;
    }
};

TEST_F(PrintedFormsTest, EveryValueLandsInItsBoxAndTheSymbolsReadBackInBothLanguages)
{
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        QFile::remove(path("errores.txt"));
        ASSERT_TRUE(m_errores.booAbrirFicErrores());
        Impresion impresion;
        impresion.idioma = idioma;
        // A count of 3 still gives a single administration copy, which is why the page total below
        // has 1 + 3 * 2 + 1 for it and not three times that.
        impresion.copiasAdministracion = "3";
        auto p = presentacionImpresa(impresion);
        bool impreso = false;
        const QStringList trabajos = imprimir(*p, impreso);
        ASSERT_TRUE(impreso) << m_box->texts().join(u'|').toStdString();
        // One job: the interested party's copy (presenter and three declarants), then one
        // administration copy (presenter, three forms each with its symbol page) and the label.
        ASSERT_EQ(trabajos.size(), 1);
        const QString pdf = trabajos.first();
        ASSERT_EQ(paginasPDF(pdf), 4 + 1 + 3 * 2 + 1);
        auto &base = readDatabase();
        const QList<Palabra> presentador = palabrasPagina(pdf, 1);
        // The forms' own texts are text a reader finds, in a font the file carries.
        const bool castellano = std::string(idioma) == "C";
        // Page 7 is the symbol page of the first declaration. The caption of the eighth place
        // belongs to the form, so it is there although this declaration fills fewer places.
        for (const auto &[hoja, frases] : {std::pair{1, QStringList{QStringLiteral("Tremorako Lurralde Batzarra"),
                                                                    castellano ? QStringLiteral("Hoja resumen del presentador")
                                                                               : QStringLiteral("Aurkezlearen laburpen-orria"),
                                                                    castellano ? QStringLiteral("NIF del presentador")
                                                                               : QStringLiteral("Aurkezlearen IFZ")}},
                                           std::pair{7, QStringList{castellano ? QStringLiteral("Símbolo 8")
                                                                               : QStringLiteral("8. ikurra")}}}) {
            const QString texto = textoPagina(palabrasPagina(pdf, hoja));
            for (const QString &frase : frases)
                EXPECT_TRUE(texto.contains(frase)) << "page " << hoja << ": " << frase.toStdString() << " in " << texto.toStdString();
        }
        const QStringList fuentes = fuentesIncrustadas(pdf);
        EXPECT_TRUE(fuentes.contains(QStringLiteral("LiberationSans"))) << fuentes.join(u' ').toStdString();
        EXPECT_LT(QFileInfo(pdf).size(), 400 * 1024) << "12 pages";
        // The page identifiers are those of the read database: 34911 for the presenter, 34901 for
        // a declarant, 34902 for the symbols and 34904 for the label. The number after it is the
        // field on that page, and the text is looked for in that field's own place, not just
        // anywhere on the page.
        EXPECT_TRUE(enSuCaja(presentador, base, QStringLiteral("34911"), 3, QStringLiteral("A48000001")));
        // The place and date read as a sentence of the run's language around the month as written.
        EXPECT_TRUE(enSuCaja(presentador, base, QStringLiteral("34911"), 411,
                             std::string(idioma) == "E" ? QStringLiteral("Villa, 2011ko marzoren 5a")
                                                        : QStringLiteral("Villa, 5 de marzo de 2011")));
        EXPECT_TRUE(enSuCaja(presentador, base, QStringLiteral("34911"), 33, QStringLiteral("01234")));
        EXPECT_TRUE(enSuCaja(presentador, base, QStringLiteral("34911"), 413, QStringLiteral("KVO4800000001")));
        EXPECT_TRUE(enSuCaja(presentador, base, QStringLiteral("34911"), 8, QStringLiteral("3")));
        EXPECT_TRUE(enSuCaja(presentador, base, QStringLiteral("34911"), 9, QStringLiteral("40")));
        EXPECT_TRUE(enSuCaja(presentador, base, QStringLiteral("34911"), 403, QStringLiteral("X")));
        const QList<Palabra> primero = palabrasPagina(pdf, 2);
        EXPECT_TRUE(enSuCaja(primero, base, QStringLiteral("34901"), 103, QStringLiteral("X1234567L")));
        EXPECT_TRUE(enSuCaja(primero, base, QStringLiteral("34901"), 104, QStringLiteral("IBARRA \u00d1U\u00d1EZ")));
        EXPECT_TRUE(enSuCaja(primero, base, QStringLiteral("34901"), 111, QStringLiteral("2")));
        EXPECT_TRUE(enSuCaja(primero, base, QStringLiteral("34901"), 406, QStringLiteral("X")));
        // The substitutive mark written " s" is read as "S"; the representative signs.
        const QList<Palabra> segundo = palabrasPagina(pdf, 3);
        EXPECT_TRUE(enSuCaja(segundo, base, QStringLiteral("34901"), 401, QStringLiteral("X")));
        const QList<Palabra> tercero = palabrasPagina(pdf, 4);
        EXPECT_TRUE(enSuCaja(tercero, base, QStringLiteral("34901"), 410, QStringLiteral("GARATE LEKUE MIREN")));
        // Each declarant signs with its own place and date, not the presenter's.
        EXPECT_TRUE(enSuCaja(tercero, base, QStringLiteral("34901"), 411,
                             std::string(idioma) == "E" ? QStringLiteral("Zortzibide, 2011ko febreroren 28a")
                                                        : QStringLiteral("Zortzibide, 28 de febrero de 2011")));
        // The counterpart of the second declaration's check: the substitutive mark must come from
        // the data and not be printed on every form.
        EXPECT_FALSE(enSuCaja(tercero, base, QStringLiteral("34901"), 401, QStringLiteral("X")));
        // The administration's copy: its mark, each form followed by its symbols.
        EXPECT_TRUE(enSuCaja(palabrasPagina(pdf, 5), base, QStringLiteral("34911"), 402, QStringLiteral("X")));
        for (int i = 0; i < 3; ++i) {
            // The administration's presenter page is page 5, so the forms fall on pages 6, 8 and
            // 10 with their symbols on 7, 9 and 11, and the label ends the job on page 12.
            const int forma = 6 + 2 * i;
            EXPECT_TRUE(enSuCaja(palabrasPagina(pdf, forma), base, QStringLiteral("34901"), 402, QStringLiteral("X")));
            const QList<Palabra> hoja = palabrasPagina(pdf, forma + 1);
            EXPECT_TRUE(enSuCaja(hoja, base, QStringLiteral("34902"), 103, QString::fromLatin1(kNifs[i])));
            const SimbolosLeidos leidos = simbolosDePagina(pdf, forma + 1, path(QStringLiteral("hoja%1").arg(forma + 1)));
            ASSERT_GE(leidos.simbolos, i == 2 ? 2 : 1) << "page " << forma + 1;
            // A decoder can read single symbols well while one of the series is lacking. The
            // series has to be whole before its joined bytes are expanded, or the failure would
            // look like one of the compression.
            EXPECT_TRUE(leidos.secuenciaEntera) << leidos.traza;
            write(path("simbolos.bin"), leidos.bytes);
            ASSERT_TRUE(clsCompresorPkware().bPKWExtract(path("simbolos.bin"), path("expandido.bin")));
            const QByteArray expandido = read(path("expandido.bin"));
            EXPECT_EQ(reference::expand(leidos.bytes), std::optional<QByteArray>(expandido)) << "declaration " << i + 1;
            EXPECT_TRUE(expandido.startsWith("KVOTARSEN"));
            EXPECT_EQ(expandido.mid(100), lineasDeclaracion(i)) << "declaration " << i + 1;
        }
        const QList<Palabra> etiqueta = palabrasPagina(pdf, 12);
        EXPECT_TRUE(enSuCaja(etiqueta, base, QStringLiteral("34904"), 508, QStringLiteral("Taldekakoa / Colectiva")));
        // The total is 3 declarants + 40 relations + 1 more for the presenter = 44. Both addends
        // are printed in the next two fields.
        EXPECT_TRUE(enSuCaja(etiqueta, base, QStringLiteral("34904"), 512, QStringLiteral("44")));
        EXPECT_TRUE(enSuCaja(etiqueta, base, QStringLiteral("34904"), 510, QStringLiteral("3")));
        EXPECT_TRUE(enSuCaja(etiqueta, base, QStringLiteral("34904"), 511, QStringLiteral("40")));
        // The forms' pictures of the run's language: each page is nearer its own form than the
        // other language's.
        const QString otro = QString::fromLatin1(idioma) == u"C" ? QStringLiteral("E") : QStringLiteral("C");
        for (const auto &[hoja, forma] : {std::pair{1, "F34911"}, std::pair{2, "F34901"}, std::pair{7, "F34902"}, std::pair{12, "F34904"}}) {
            auto dibujo = [&](const QString &lengua) {
                return testsupport::distFile(QStringLiteral("MODIMP/_WMF/%1_%2.SVG").arg(QString::fromLatin1(forma), lengua));
            };
            // Values printed over the form keep the distance from being zero even for the right
            // picture, so there is no fixed limit: the page is compared with both languages'
            // pictures and has to be nearer its own.
            const double propio = distanciaAFormulario(pdf, hoja, dibujo(QString::fromLatin1(idioma)), path("forma"));
            const double ajeno = distanciaAFormulario(pdf, hoja, dibujo(otro), path("forma"));
            EXPECT_LT(propio, ajeno) << "page " << hoja << " " << forma;
        }
        // The period in the run's language, on the form and on the label.
        const QString periodo = m_mensajes.strMensaje(QStringLiteral("288"), QStringLiteral("MEN"), QString::fromLatin1(idioma));
        EXPECT_TRUE(enSuCaja(primero, base, QStringLiteral("34901"), 412, periodo));
        // The symbols' bitmaps went with their pages.
        EXPECT_TRUE(temporales().filter(QStringLiteral("KVO")).isEmpty()) << temporales().join(u' ').toStdString();
        EXPECT_TRUE(erroresEscritos().isEmpty());
    }
}

TEST_F(PrintedFormsTest, TheFormsOwnTextsStandClearOfTheirBoxes)
{
    // Each kind of page of a paper presentation: presenter, declarant, symbols, label.
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        Impresion impresion;
        impresion.idioma = idioma;
        auto p = presentacionImpresa(impresion);
        bool impreso = false;
        const QStringList trabajos = imprimir(*p, impreso);
        ASSERT_TRUE(impreso) << m_box->texts().join(u'|').toStdString();
        ASSERT_EQ(trabajos.size(), 1);
        // With one copy for each party in a single job the layout is the same 12 pages as in the
        // test above, so these are the administration's presenter page, its first form, that
        // form's symbols and the label.
        for (const auto &[hoja, forma] : {std::pair{5, "F34911"}, std::pair{6, "F34901"}, std::pair{7, "F34902"},
                                          std::pair{12, "F34904"}}) {
            const Formulario formulario = formularioSvg(
                testsupport::distFile(QStringLiteral("MODIMP/_WMF/%1_%2.SVG").arg(QString::fromLatin1(forma), QString::fromLatin1(idioma))));
            // If no boxes were read from the picture, the inner loop would have nothing to compare
            // and the test would pass without testing anything.
            ASSERT_FALSE(formulario.cajas.isEmpty()) << forma;
            const QList<Palabra> palabras = palabrasPagina(trabajos.first(), hoja);
            for (const TextoFormulario &texto : formulario.textos) {
                const QRectF caja = dondeEsta(palabras, texto);
                ASSERT_FALSE(caja.isNull()) << forma << ": " << texto.texto.toStdString() << " is not where drawn";
                // Each text is compared with every box of the form. QRectF counts a shared edge as
                // no intersection, so a text may touch a box but not enter it.
                for (const QRectF &recuadro : formulario.cajas)
                    EXPECT_FALSE(caja.intersects(recuadro))
                        << forma << ": " << texto.texto.toStdString() << " (" << caja.top() << "-" << caja.bottom()
                        << ") runs into the box at " << recuadro.left() << ", " << recuadro.top();
            }
        }
    }
}

TEST_F(PrintedFormsTest, CopyCountsGiveTheirPrintJobsAndPages)
{
    struct Caso {
        const char *interesado;
        const char *administracion;
        const char *soloUnDocumento;
        bool conPresentador;
        // The vector checks the number of jobs and their order as well as the pages: {4, 4, 8} is
        // two copies for the interested party and then the administration's. An empty vector means
        // that no job was sent, and the run must still report success.
        std::vector<int> paginas;  // of each print job, in order
    };
    // A copy of the interested party has 4 pages with the presenter; the administration's adds
    // a symbol page to each form and the label (8); without a presenter 3 and 7.
    const Caso casos[] = {
        {"0", "1", "", true, {8}},
        {"1", "3", "x", true, {4, 8}},
        {"2", "0", "X", true, {8}},
        {"2", "1", "", true, {4, 4, 8}},
        {"0", "0", "X", true, {}},
        {"1", "1", "X", false, {3 + 7}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.interesado) + "/" + caso.administracion + "/" + caso.soloUnDocumento
                     + (caso.conPresentador ? "" : " without presenter"));
        Impresion impresion;
        impresion.copiasInteresado = caso.interesado;
        impresion.copiasAdministracion = caso.administracion;
        impresion.soloUnDocumento = caso.soloUnDocumento;
        impresion.conPresentador = caso.conPresentador;
        auto p = presentacionImpresa(impresion);
        bool impreso = false;
        const QStringList trabajos = imprimir(*p, impreso);
        ASSERT_TRUE(impreso) << m_box->texts().join(u'|').toStdString();
        std::vector<int> paginas;
        for (const QString &trabajo : trabajos)
            paginas.push_back(paginasPDF(trabajo));
        EXPECT_EQ(paginas, caso.paginas);
        // Without an administration copy there is no label, and the last page of the last job
        // would be a declarant's form.
        if (trabajos.isEmpty() || QByteArray(caso.administracion) == "0")
            continue;
        // The label ends the administration's copy: collective from the presenter, else
        // individual from the first declaration (7 operations and 2 rectifications).
        const QList<Palabra> etiqueta = palabrasPagina(trabajos.last(), paginas.back());
        auto &base = readDatabase();
        const QString pagina = QStringLiteral("34904");
        if (caso.conPresentador) {
            EXPECT_TRUE(enSuCaja(etiqueta, base, pagina, 508, QStringLiteral("Taldekakoa / Colectiva")));
            EXPECT_TRUE(enSuCaja(etiqueta, base, pagina, 504, QStringLiteral("A48000001")));
        } else {
            EXPECT_TRUE(enSuCaja(etiqueta, base, pagina, 508, QStringLiteral("Banakoa / Individual")));
            EXPECT_TRUE(enSuCaja(etiqueta, base, pagina, 509, QStringLiteral("Normala / Normal")));
            EXPECT_TRUE(enSuCaja(etiqueta, base, pagina, 504, QStringLiteral("X1234567L")));
            EXPECT_TRUE(enSuCaja(etiqueta, base, pagina, 505, QStringLiteral("IBARRA \u00d1U\u00d1EZ")));
            // One declaration with 7 + 2 = 9 operations. The total in field 512 is 1 + 9 = 10;
            // there is no presenter here to add one more, as there is in the collective label.
            EXPECT_TRUE(enSuCaja(etiqueta, base, pagina, 510, QStringLiteral("1")));
            EXPECT_TRUE(enSuCaja(etiqueta, base, pagina, 511, QStringLiteral("9")));
            EXPECT_TRUE(enSuCaja(etiqueta, base, pagina, 512, QStringLiteral("10")));
        }
    }
    EXPECT_TRUE(temporales().filter(QStringLiteral("KVO")).isEmpty()) << temporales().join(u' ').toStdString();
}

TEST_F(PrintedFormsTest, ADocumentTheEngineLeftIncompleteIsNotPrintedAndFailsTheRun)
{
    // A copy of the read database whose presenter page has one more field, of a counter that no
    // instance gives.
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), path("lectura.mdb")));
    // QFile::copy carries the permissions over, so the copy of a read-only file would be read-only
    // too and would refuse the inserts below.
    QFile::setPermissions(path("lectura.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    platform::EngineError error;
    auto lectura = platform::Database::open(path("lectura.mdb"), false, false, error);
    ASSERT_TRUE(lectura) << error.description.toStdString();
    // Both inserts are needed and are tied by the counter 999: the field placed on page 34911 and
    // the entry that defines that counter. execute() returns the number of rows, so 1 confirms
    // that the row went in.
    ASSERT_EQ(lectura->execute(QStringLiteral("INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, ORDEN, CONTADORPARTIDA, PX, PY, NUM, "
                                    "TIPO, ALINEACION, VITAL, TABLA) VALUES (349, 34911, 999, 999, 900, 16000, 5, 'TXT', 'I', "
                                    "'N', 'N')")),
              1);
    ASSERT_EQ(lectura->execute(QStringLiteral("INSERT INTO \"PARTIDAS MAESTRO\" (CONTADOR, ORDEN, PARTIDA, TIPO) VALUES (999, 999, 999, 'N')")),
              1);
    ASSERT_TRUE(m_errores.booAbrirFicErrores());
    Impresion impresion;
    impresion.copiasAdministracion = "0";
    auto p = presentacionImpresa(impresion);
    // Replaces the shared read database that presentacionImpresa() set. lectura is declared before
    // p and is therefore destroyed after it, so the pointer stays valid for as long as the
    // presentation exists.
    p->dtbLectura = lectura.get();
    bool impreso = true;
    const QStringList trabajos = imprimir(*p, impreso);
    EXPECT_FALSE(impreso) << m_box->texts().join(u'|').toStdString();
    EXPECT_TRUE(trabajos.isEmpty()) << trabajos.join(u' ').toStdString();
    const QStringList errores = erroresEscritos();
    ASSERT_FALSE(errores.isEmpty());
    EXPECT_TRUE(errores.first().contains(QStringLiteral(" 409 GRV "))) << errores.join(u'\n').toStdString();
    // The field's number may fall in a continuation line of the entry, so all the lines are joined
    // before it is looked for.
    EXPECT_TRUE(errores.join(u' ').contains(QStringLiteral("999"))) << errores.join(u'\n').toStdString();
}

TEST_F(PrintedFormsTest, DataBeyondEightSymbolsPrintsTheFormWithoutItsSymbolPageAndSaysSo)
{
    ASSERT_TRUE(m_errores.booAbrirFicErrores());
    Impresion impresion;
    impresion.copiasInteresado = "0";
    auto p = presentacionImpresa(impresion);
    // The second declaration's data: random bytes that no compression brings under eight symbols.
    QRandomGenerator generador(11);
    QByteArray ruido(9000, '\0');
    for (auto &byte : ruido)
        byte = char(generador.bounded(256));
    // Overwrites the file that presentacionImpresa() wrote for this declaration; the other two
    // keep their data and must still get their symbol pages.
    write(p->colDeclaraciones[1]->strFicheroPDF, ruido);
    bool impreso = false;
    const QStringList trabajos = imprimir(*p, impreso);
    ASSERT_TRUE(impreso) << m_box->texts().join(u'|').toStdString();
    ASSERT_EQ(trabajos.size(), 1);
    // Presenter, form and symbols, form alone, form and symbols, label.
    ASSERT_EQ(paginasPDF(trabajos.first()), 1 + 2 + 1 + 2 + 1);
    auto &base = readDatabase();
    // Page 4 is the second declaration's form and page 5 already the third's, which shows where
    // the symbol page was left out. The run still counts as printed, because an excess of data is
    // a warning, unlike the incomplete document of the test above, which fails it.
    EXPECT_TRUE(enSuCaja(palabrasPagina(trabajos.first(), 4), base, QStringLiteral("34901"), 103, QString::fromLatin1(kNifs[1])));
    EXPECT_TRUE(enSuCaja(palabrasPagina(trabajos.first(), 5), base, QStringLiteral("34901"), 103, QString::fromLatin1(kNifs[2])));
    const QStringList errores = erroresEscritos();
    ASSERT_FALSE(errores.isEmpty());
    EXPECT_TRUE(errores.first().contains(QStringLiteral(" 407 AVI "))) << errores.join(u'\n').toStdString();
    EXPECT_TRUE(errores.first().contains(QStringLiteral("3490000000002"))) << errores.join(u'\n').toStdString();
    EXPECT_TRUE(temporales().filter(QStringLiteral("KVO")).isEmpty()) << temporales().join(u' ').toStdString();
}

}  // namespace
