// The paper road of the presentation: the period literal, the support file's name, the support
// file byte for byte (presenter record rewritten, declarations' lines, CR LF, Windows-1252),
// its copy through booSeleccionarUnidad_Papel, and the progress text of the outputs.
#include "Atrapar.h"
#include "BarcodeReading.h"
#include "ClsGestorErrores.h"
#include "Pdf417Encoder.h"
#include "clsCompresorPkware.h"
#include "clsPDF.h"
#include "FuncionesEspecialesObjetos.h"
#include "PrintModuleFixture.h"
#include "Registros349.h"
#include "clsGestorMensajes.h"
#include "clsGestorParametros.h"
#include "clsGestorProgreso.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <type_traits>

using namespace zhm;

namespace {

class PaperRoadTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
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
        write(path("param.ini"), "[Parametros]\r\n" + texto);
        bool aceptado = false;
        ASSERT_TRUE(m_parametros.booCargar_FicParametros(path("param.ini"), aceptado, false));
    }
    std::unique_ptr<clsPresentacion> presentacion()
    {
        auto p = std::make_unique<clsPresentacion>();
        p->objGestorObjetos = &m_objetos;
        p->objGestorParametros = &m_parametros;
        p->objGestorMensajes = &m_mensajes;
        p->objGestorErrores = &m_errores;
        p->objGestorProgreso = &m_progreso;
        p->objProcesadorFicheros = &m_formatos;
        EXPECT_TRUE(FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("PRESENTADOR"),
                                                                  p->objPresentador->colValores));
        return p;
    }
    void presentador(clsPresentacion &p, int32_t ejercicio, const QString &registro = QString())
    {
        Collection instancia = helpers::coleccionDe(p.objPresentador->colValores.item(QStringLiteral("PRESENTADOR")));
        FuncionesEspecialesObjetos::booAsignar(m_objetos, QStringLiteral("PRESENTADOR"), QStringLiteral("EJERCICIO"),
                                               Variant(ejercicio), instancia);
        p.objPresentador->colRegistros << (registro.isEmpty() ? registros349::presentador(1, 1).section(u'\r', 0, 0)
                                                              : registro);
    }
    // A declaration with its declarant's period, tax number and exercise, and its support lines.
    void declaracion(clsPresentacion &p, const QString &periodo, const QString &nif, int32_t ejercicio = 2011,
                     const QByteArray &lineas = QByteArray())
    {
        auto d = std::make_unique<clsDeclaracion>();
        d->objPresentacion = &p;
        if (!d->objDeclarante) {
            if constexpr (std::is_constructible_v<clsDeclarante, clsDeclaracion *>)
                d->objDeclarante = std::make_unique<clsDeclarante>(d.get());
            else
                d->objDeclarante = std::make_unique<clsDeclarante>(&p);
        }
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
        write(d->strFicheroDisco, lineas);
        p.colDeclaraciones.push_back(std::move(d));
    }
    // Temporary files a run leaves behind in the per-user temporary folder.
    QStringList temporales() const { return QDir(m_root.filePath("temp")).entryList(QDir::Files); }
    QStringList erroresEscritos()
    {
        m_errores.booCerrarFicErrores();
        return lines(path("errores.txt"));
    }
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
    const Caso casos[] = {{"01", 276}, {"09", 284}, {"12", 287}, {"1T", 288}, {"4T", 291}, {"0A", 292},
                          {"1t", 293}, {" 1T", 293}, {"13", 293}, {"", 293}};
    for (const Caso &caso : casos)
        EXPECT_EQ(p->strLiteralPeriodo(QString::fromLatin1(caso.codigo)), mensaje(caso.mensaje)) << caso.codigo;
    EXPECT_NE(mensaje(276), mensaje(293));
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
        platform::ScopedMessageBox box;
        auto p = presentacion();
        presentador(*p, 2011);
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
    const QByteArray lineas1 = "1349 uno \xD1\r\n2349 op\r\n";
    const QByteArray lineas2 = "1349 dos\r\n9349 rect\r\n";
    struct Caso {
        const char *kvo;  // the parameter file's KVO line, or none
        char origen;
        bool conPresentador;
    };
    for (const Caso &caso : {Caso{nullptr, '2', true}, Caso{"KVO=s\r\n", '1', true}, Caso{"KVO=N\r\n", '2', true},
                             Caso{nullptr, '2', false}}) {
        SCOPED_TRACE(caso.kvo ? caso.kvo : "(none)");
        parametros(QByteArray("IDIOMA=C\r\n") + (caso.kvo ? caso.kvo : ""));
        auto p = presentacion();
        if (caso.conPresentador) {
            presentador(*p, 2011, cero);
            p->objPresentador->colRegistros << registros349::registro(u'6', {{2, QStringLiteral("349")}});
        }
        declaracion(*p, QStringLiteral("1T"), QStringLiteral("X1234567L"), 2011, lineas1);
        declaracion(*p, QStringLiteral("1T"), QStringLiteral("B48000002"), 2011, lineas2);
        ASSERT_TRUE(p->booObtenerFicheroDisquette());
        QByteArray esperado;
        if (caso.conPresentador) {
            QString registro = cero;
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
        QString soporte = QStringLiteral("antes");
        ASSERT_TRUE(p->booSeleccionarUnidad_Papel(cancelado, soporte));
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(soporte, path("soportes/CE2011_T02iX1234567"));
        EXPECT_TRUE(QFileInfo::exists(soporte));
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
        EXPECT_EQ(soporte, path("soportes/CE2011_T02cE000001"));
    }
    // A failed assembly: False, cancelled, nothing copied.
    {
        auto p = presentacion();
        declaracion(*p, QStringLiteral("2T"), QStringLiteral("X1234567L"));
        p->colDeclaraciones.front()->strFicheroDisco = path("no-existe.TMP");
        bool cancelado = false;
        QString soporte = QStringLiteral("antes");
        EXPECT_FALSE(p->booSeleccionarUnidad_Papel(cancelado, soporte));
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(soporte, QStringLiteral("antes"));
    }
    EXPECT_EQ(QDir(path("soportes")).entryList(QDir::Files).size(), 2);
}

TEST_F(PaperRoadTest, TheProgressStepShowsItsMessageAndTheDeclarationInHand)
{
    auto p = presentacion();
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
    int32_t PDFMakeImage(FileObject &, int32_t &) override { return 1; }
};

// Lines of operations whose amounts vary, so that they do not compress to nothing.
QByteArray lineasPDF(int lineas)
{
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
    bool grave = true;
    ASSERT_TRUE(p->booCalcularBMP(d, simbolos, grave));
    EXPECT_FALSE(grave);
    QByteArray unidos;
    int nombrados = 0;
    for (int i = 1; i <= 8; ++i) {
        const QString bloque = simbolos.item(QStringLiteral("PDF_BMP_%1").arg(i, 2, 10, QLatin1Char('0'))).toString();
        if (bloque.isEmpty())
            continue;
        EXPECT_EQ(nombrados, i - 1) << "symbols are named from the first on";
        ++nombrados;
        const auto leido = testsupport::decodeSymbol(QImage(bloque), ZXing::BarcodeFormat::PDF417, 3, 8);
        ASSERT_TRUE(leido.valid) << i;
        unidos += leido.bytes;
    }
    ASSERT_GE(nombrados, 2);
    write(path("simbolos.bin"), unidos);
    ASSERT_TRUE(clsCompresorPkware().bPKWExtract(path("simbolos.bin"), path("expandido.bin")));
    const QByteArray expandido = read(path("expandido.bin"));
    EXPECT_TRUE(expandido.startsWith("KVOTARSEN"));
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
    QRandomGenerator generador(7);
    QByteArray nueve(9000, '\0');
    for (auto &byte : nueve)
        byte = char(generador.bounded(256));
    struct Caso {
        QByteArray datos;
        bool encoderRefusa;
        bool grave;
        const char *linea;
    };
    const Caso casos[] = {{nueve, false, false, " 407 AVI "}, {lineasPDF(10), true, true, " 408 GRV "}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.linea);
        QFile::remove(path("errores.txt"));
        ASSERT_TRUE(m_errores.booAbrirFicErrores());
        if (caso.encoderRefusa)
            clsPresentacion::setFabricaPDF([] { return std::make_unique<clsPDF>(std::make_unique<EncoderSinImagen>()); });
        auto p = presentacion();
        declaracion(*p, QStringLiteral("1T"), QStringLiteral("X1234567L"));
        clsDeclaracion &d = *p->colDeclaraciones.front();
        d.strReferencia = QStringLiteral("3490000000017");
        d.strFicheroPDF = path("KVP1.TMP");
        write(d.strFicheroPDF, caso.datos);
        const QStringList antes = temporales();
        Collection simbolos;
        ASSERT_TRUE(m_objetos.booCrearObjeto(QStringLiteral("PDF349"), simbolos));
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

}  // namespace
