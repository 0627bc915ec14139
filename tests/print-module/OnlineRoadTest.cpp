// The online road: the online file that the presentation has the builder write, with the keys
// of its first declaration, and a refusal of the builder as one grave line of the error file.
#include "../print-engine/PdfReading.h"
#include "CaminoPapel.h"
#include "Folders.h"
#include "FuncionesEspecialesObjetos.h"
#include "LectorFicheroInternet.h"
#include "OnlineFixture.h"
#include "SystemPrinter.h"
#include "iCaminoSalida.h"

#include <QFileInfo>
#include <functional>
#include <optional>

namespace {

class OnlineRoadTest : public OnlineFixture {
protected:
    // n declarations; the first one's form, exercise and period as given.
    void declaraciones(int p_n, const QString &p_strPeriodo = QStringLiteral("2T"), int32_t p_lngEjercicio = 2011)
    {
        for (int i = 1; i <= p_n; ++i)
            agregarDeclaracion({{"MODELO", Variant(int32_t(i == 1 ? 349 : 111))},
                                {"EJERCICIO", Variant(i == 1 ? p_lngEjercicio : int32_t(1999))},
                                {"PERIODO", Variant(i == 1 ? p_strPeriodo : QStringLiteral("0A"))}});
    }
    // The documents the builder would have been given: the presenter's when several.
    void documentos(int p_n)
    {
        write(path(QStringLiteral("KVI.TMP")), "%PRINT cover pages");
        Collection valores;
        valores.add(Variant(QStringLiteral("A48000001")), QStringLiteral("K_619"));
        valores.add(Variant(QStringLiteral("Uno")), QStringLiteral("K_620"));
        valores.add(Variant(QStringLiteral("2011")), QStringLiteral("K_611"));
        valores.add(Variant(QStringLiteral("2T")), QStringLiteral("K_108"));
        valores.add(Variant(QStringLiteral("AITORTZAILEA / DECLARANTE")), QStringLiteral("K_616"));
        valores.add(Variant(QStringLiteral("ABCDEFGHIJKLM")), QStringLiteral("K_623"));
        const int total = p_n == 1 ? 1 : p_n + 1;
        for (int d = 0; d < total; ++d)
            m_xml->AgregarDocumento(valores, Collection(), {QStringLiteral("1349")}, p_n > 1 && d == 0,
                                   d == 0 ? path(QStringLiteral("KVI.TMP")) : QString(), 1);
    }

    // The whole road as the run takes it: the registered output roads, the print module's
    // forms and read database, a fresh "INTERNET" instance, the sheet printed to a PDF file.
    void camino(int p_n)
    {
        preparar(p_n);
        zhm::clsPresentacion &p = *m_presentacion;
        p.colInternet = Collection();
        p.dtbLectura = &readDatabase();
        p.strCarpetaModulo = testsupport::distFile(QStringLiteral("MODIMP"));
        cargarParametros("IDIOMA=C\r\nIMPRESORA=\r\nKVO=S\r\nTIPO_ORIGEN=I\r\nFICHEROINTERNET= " + m_strInternet.toUtf8()
                         + " \r\nFICHEROERRORES=" + path(QStringLiteral("errores.txt")).toUtf8() + "\r\n");
        ASSERT_TRUE(p.booAsignarValoresPorDefecto());
        zhm::iCaminoSalida::Registrar(std::make_unique<zhm::CaminoPapel>());
        helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
        impresora.setPrinterList([] { return QStringList(); });
        impresora.setOutputFile(hoja());
    }
    void TearDown() override
    {
        zhm::iCaminoSalida::Registrar(nullptr);
        helpers::SystemPrinter::instance().setOutputFile(QString());
        helpers::SystemPrinter::instance().setPrinterList({});
        OnlineFixture::TearDown();
    }
    QString hoja() const { return path(QStringLiteral("hoja.pdf")); }
    // What a run leaves in the per-user temporary folder once the presentation has ended.
    QStringList temporales()
    {
        terminar();
        return QDir(path(QStringLiteral("temp"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // The pages of a print file: the form's page code of each PAG record, in order.
    static QStringList paginas(const QByteArray &p_impreso)
    {
        QStringList codigos;
        for (const QByteArray &linea : p_impreso.split('\n'))
            if (linea.startsWith("PAG"))
                codigos << QString::fromUtf8(linea);
        return codigos;
    }
};

TEST_F(OnlineRoadTest, TheFileCarriesTheFirstDeclarationsKeysAndTheDocumentCount)
{
    struct Caso {
        int declaraciones;
        const char *periodo;
        const char *k26;
    };
    const Caso casos[] = {{1, "2T", "T"}, {3, "05", "M"}, {2, "0A", "A"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.declaraciones);
        nueva();
        declaraciones(caso.declaraciones, QString::fromLatin1(caso.periodo));
        documentos(caso.declaraciones);
        ASSERT_TRUE(m_presentacion->booGenerarFicheroInternet()) << m_xml->strMotivoErrorXML().toStdString();
        ASSERT_TRUE(m_xml->booColocarFicheroXML()) << m_xml->strMotivoErrorXML().toStdString();
        QDir().mkpath(path(QStringLiteral("leido")));
        const lectorinternet::Fichero fichero = lectorinternet::leer(m_strInternet, path(QStringLiteral("leido")));
        ASSERT_TRUE(fichero.leido) << fichero.error.toStdString();
        EXPECT_EQ(fichero.raiz.value(QStringLiteral("K_24")), QStringLiteral("349"));
        EXPECT_EQ(fichero.raiz.value(QStringLiteral("K_25")), QStringLiteral("2011"));
        EXPECT_EQ(fichero.raiz.value(QStringLiteral("K_26")), QString::fromLatin1(caso.k26));
        EXPECT_EQ(fichero.raiz.value(QStringLiteral("DOCUMENTOS")),
                  QString::number(caso.declaraciones == 1 ? 1 : caso.declaraciones + 1));
        EXPECT_EQ(fichero.raiz.value(QStringLiteral("VERSION_MAYOR")), QString::number(QORVA_TEST_VERSION_MAJOR));
        EXPECT_EQ(fichero.raiz.value(QStringLiteral("VERSION_MENOR")), QString::number(QORVA_TEST_VERSION_MINOR));
        EXPECT_EQ(lectorinternet::strValidarConXmllint(fichero.entrada), QString());
        EXPECT_TRUE(lineasError().isEmpty());
        EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
        QFile::remove(m_strInternet);
        QDir(path(QStringLiteral("leido"))).removeRecursively();
    }
}

TEST_F(OnlineRoadTest, ARefusalIsOneGraveLineUnderTheDeclarationsAndNoFile)
{
    struct Caso {
        const char *nombre;
        const char *codigo;
        std::function<void()> preparar;
    };
    const Caso casos[] = {
        {"E1: too many documents", "105",
         [this] {
             m_xml->lngValorConfiguracion1 = 3;
             documentos(3);
         }},
        {"E2: the cover pages cannot be read", "106",
         [this] {
             documentos(3);
             QFile::remove(path(QStringLiteral("KVI.TMP")));
         }},
        {"another code: the count differs", "107", [this] { documentos(2); }},
        {"a period missing from the list: empty K_26 is refused", "105",
         [this] {
             m_presentacion->colDeclaraciones.clear();
             declaraciones(3, QStringLiteral("7T"));
             documentos(3);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        nueva();
        write(m_strInternet, "older");
        declaraciones(3);
        caso.preparar();
        EXPECT_FALSE(m_presentacion->booGenerarFicheroInternet());
        const QStringList lineas = lineasError();
        ASSERT_EQ(lineas.size(), 1);
        EXPECT_EQ(lineas[0].left(5).trimmed().toInt(), 3);
        EXPECT_EQ(lineas[0].mid(6, 13).trimmed(), QStringLiteral("----------"));
        EXPECT_EQ(lineas[0].mid(20, 3), QString::fromLatin1(caso.codigo));
        EXPECT_EQ(lineas[0].mid(24, 7).trimmed(), QStringLiteral("GRV"));
        EXPECT_TRUE(lineas[0].contains(QStringLiteral("No se ha generado el fichero Internet")));
        EXPECT_EQ(read(m_strInternet), QByteArray("older"));
        EXPECT_EQ(QDir(path(QStringLiteral("salida"))).entryList(QDir::Files), QStringList{QFileInfo(m_strInternet).fileName()});
        EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
    }
}

TEST_F(OnlineRoadTest, AnOnlineFileThatCannotBeWrittenIsNamedInTheRunsLanguage)
{
    struct Caso {
        const char *idioma;
        const char *texto;
        const char *nombre;  // the words before the path
        QString ruta;
    };
    QDir().mkpath(path(QStringLiteral("salida/CE2011-carpeta.349")));
    const Caso casos[] = {
        {"C", "No se ha generado el fichero Internet", "Fichero: ", path(QStringLiteral("sin-carpeta/CE2011.349"))},
        {"E", "Ez da Internet fitxategia sortu", "Fitxategia: ", path(QStringLiteral("sin-carpeta/CE2011.349"))},
        {"C", "No se ha generado el fichero Internet", "Carpeta: ", path(QStringLiteral("salida/CE2011-carpeta.349"))},
        {"E", "Ez da Internet fitxategia sortu", "Karpeta: ", path(QStringLiteral("salida/CE2011-carpeta.349"))},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.idioma << " " << caso.ruta.toStdString());
        cargarParametros("IDIOMA=" + QByteArray(caso.idioma) + "\r\nFICHEROINTERNET=" + caso.ruta.toUtf8()
                         + "\r\nFICHEROERRORES=" + path(QStringLiteral("errores.txt")).toUtf8() + "\r\n");
        nueva();
        declaraciones(3);
        documentos(3);
        EXPECT_FALSE(m_presentacion->booGenerarFicheroInternet());
        // One grave entry: its first line and the continuation lines that carry the rest.
        const QStringList lineas = lineasError();
        ASSERT_FALSE(lineas.isEmpty());
        EXPECT_EQ(lineas[0].mid(20, 3), QStringLiteral("106"));
        EXPECT_EQ(lineas[0].mid(24, 7).trimmed(), QStringLiteral("GRV"));
        QStringList piezas;
        for (const QString &linea : lineas) {
            if (&linea != &lineas.front()) {
                EXPECT_EQ(linea.mid(20, 3), QStringLiteral("000"));
                EXPECT_EQ(linea.mid(24, 7).trimmed(), QStringLiteral("-----"));
            }
            piezas << linea.mid(32).trimmed();
        }
        const QString descripcion = piezas.join(u' ');
        EXPECT_TRUE(descripcion.startsWith(QString::fromUtf8(caso.texto))) << descripcion.toStdString();
        EXPECT_TRUE(descripcion.endsWith(QString::fromUtf8(caso.nombre) + caso.ruta)) << descripcion.toStdString();
    }
}

TEST_F(OnlineRoadTest, TheRoadWritesTheFileWithOneCoverPagePerDocumentThenTheSheet)
{
    struct Caso {
        int declaraciones;
        bool presentador;
    };
    QMap<QString, QString> valoresSinPresentador;
    for (const Caso caso : {Caso{1, false}, Caso{1, true}, Caso{3, true}}) {
        SCOPED_TRACE(testing::Message() << caso.declaraciones << " presenter " << caso.presentador);
        camino(caso.declaraciones);
        QFile::remove(hoja());
        ASSERT_TRUE(m_presentacion->booObtenerInternet(caso.presentador)) << m_box->texts().join(u'|').toStdString();
        EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
        EXPECT_TRUE(lineasError().isEmpty());
        const QString carpeta = path(QStringLiteral("leido-%1-%2").arg(caso.declaraciones).arg(caso.presentador));
        QDir().mkpath(carpeta);
        const lectorinternet::Fichero fichero = lectorinternet::leer(m_strInternet, carpeta);
        ASSERT_TRUE(fichero.leido) << fichero.error.toStdString();
        EXPECT_EQ(lectorinternet::strValidarConXmllint(fichero.entrada), QString());
        const int documentos = caso.declaraciones == 1 ? 1 : caso.declaraciones + 1;
        ASSERT_EQ(int(fichero.documentos.size()), documentos);
        ASSERT_TRUE(fichero.documentos[0].tieneImpreso);
        // A cover page per declaration, and the presenter's whenever a presenter record was read.
        const QStringList paginasImpresas = paginas(fichero.documentos[0].impreso);
        ASSERT_EQ(paginasImpresas.size(), caso.declaraciones + (caso.presentador ? 1 : 0))
            << fichero.documentos[0].impreso.left(2000).toStdString();
        for (const QString &pagina : paginasImpresas)
            EXPECT_TRUE(pagina.contains(QStringLiteral("34921"))) << pagina.toStdString();
        for (int d = 1; d <= caso.declaraciones; ++d)
            EXPECT_TRUE(fichero.documentos[0].impreso.contains(QStringLiteral("A4800000%1").arg(d).toUtf8())) << d;
        EXPECT_EQ(fichero.documentos[0].impreso.contains("B48000001"), caso.presentador);
        // The presenter's page of a single declaration leaves the declaration's document as it is.
        if (caso.declaraciones == 1) {
            if (!caso.presentador)
                valoresSinPresentador = fichero.documentos[0].valores;
            else
                EXPECT_EQ(fichero.documentos[0].valores, valoresSinPresentador);
        }
        // The print file goes to the administration in Windows-1252.
        EXPECT_TRUE(fichero.documentos[0].impreso.contains("DESCRIPCION='Declaraci\xf3n recapitulativa"))
            << fichero.documentos[0].impreso.left(3000).toStdString();
        EXPECT_FALSE(fichero.documentos[0].impreso.contains("\xc3\xb3")) << "no UTF-8";
        const QString texto = pdfreading::text(hoja());
        EXPECT_TRUE(texto.contains(QFileInfo(m_strInternet).fileName())) << texto.toStdString();
        // The cover-page file, the builder's work file and the engine's folders are gone.
        EXPECT_EQ(temporales(), QStringList());
        QFile::remove(m_strInternet);
    }
}

TEST_F(OnlineRoadTest, AFailedStepMakesNoLaterOutputAndLeavesNothingBehind)
{
    struct Caso {
        const char *nombre;
        std::function<void()> preparar;
        const char *codigo;  // the error line, if any
        int cajas;
        int declaraciones = 3;
        QStringList titulos = {};  // titles that the boxes show in this order, among others
    };
    const Caso casos[] = {
        {"the print processor does not start",
         [this] { m_presentacion->strCarpetaModulo = path(QStringLiteral("sin-formularios")); }, "", 1},
        {"the documents fail", [this] { m_presentacion->objPresentador->colValores.remove(QStringLiteral("PRESENTADOR")); },
         "", -1},
        {"the builder refuses", [this] { m_xml->lngValorConfiguracion1 = 2; }, "105", 0},
        // The instance that the cover pages fill is no instance: the presenter's page fails, and
        // the declarants' pages are still tried.
        {"the presenter's cover page fails",
         [this] { m_presentacion->colOtros.add(Variant(QStringLiteral("sin instancia")), QStringLiteral("DEC349")); }, "", -1,
         1,
         {QStringLiteral(" Imprimir Caratula del Presentador"),
          QStringLiteral("Imprimir caratula de Declarante con datos de operadores")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        camino(caso.declaraciones);
        m_box->clear();
        write(m_strInternet, "older");
        QFile::remove(hoja());
        caso.preparar();
        EXPECT_FALSE(m_presentacion->booObtenerInternet(true));
        if (caso.cajas >= 0) {
            EXPECT_EQ(m_box->shown().size(), caso.cajas) << m_box->texts().join(u'|').toStdString();
        }
        qsizetype siguiente = 0;
        for (const auto &caja : m_box->shown())
            if (siguiente < caso.titulos.size() && caja.title == caso.titulos[siguiente])
                ++siguiente;
        EXPECT_EQ(siguiente, caso.titulos.size()) << m_box->texts().join(u'|').toStdString();
        const QStringList lineas = lineasError();
        if (*caso.codigo) {
            ASSERT_EQ(lineas.size(), 1);
            EXPECT_EQ(lineas[0].mid(20, 3), QString::fromLatin1(caso.codigo));
        } else {
            EXPECT_TRUE(lineas.isEmpty()) << lineas.join(u'|').toStdString();
        }
        EXPECT_EQ(read(m_strInternet), QByteArray("older"));
        EXPECT_FALSE(QFileInfo::exists(hoja()));
        EXPECT_EQ(temporales(), QStringList());
    }
}

namespace {

// Records the boxes as the scripted one does and lets the test act when one is shown.
class CajaConAccion : public platform::MessageBoxService {
public:
    std::function<void(const QString &p_strTexto)> alMostrar;
    QStringList cajas;  // "title|text"
    platform::MsgAnswer show(const QString &title, const QString &text, platform::MsgIcon, platform::MsgButtons,
                             int) override
    {
        cajas << title + u'|' + text;
        if (alMostrar)
            alMostrar(text);
        return platform::MsgAnswer::Ok;
    }
};

}  // namespace

// No temporary file for the cover pages: an online file without them is refused by the builder,
// so none is made and the older one stays; the user is told that the temporary file could not be
// made and that the online file was not. The temporary folder fails for that file alone: from
// the box that the road's own instance step shows just before it to the box that tells it could
// not be made.
TEST_F(OnlineRoadTest, WithoutACoverPageFileNoOnlineFileIsMadeAndTheUserIsToldWhy)
{
    camino(1);
    write(m_strInternet, "older");
    QFile::remove(hoja());
    // The paper forms' instance is there already: adding it again shows its box and goes on.
    ASSERT_TRUE(zhm::FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("DEC349"),
                                                                  m_presentacion->colOtros));
    // The run's own temporary folder as the road has it by then, if any: the shared one otherwise.
    std::optional<QString> propia;
    const auto restaurar = [&] {
        if (propia)
            platform::setRunTempFolder(*propia);
    };
    CajaConAccion caja;
    caja.alMostrar = [&](const QString &p_strTexto) {
        if (!propia) {
            const QString temporal = platform::tempFolder();
            propia = temporal == platform::sharedTempFolder() ? QString() : temporal;
        }
        if (p_strTexto.startsWith(QStringLiteral("No se pudo crear un fichero temporal")))
            restaurar();
        else
            platform::setRunTempFolder(path(QStringLiteral("no-existe")));
    };
    platform::setMessageBoxService(&caja);
    const bool hecho = m_presentacion->booObtenerInternet(false);
    platform::setMessageBoxService(&m_box.box());
    restaurar();
    EXPECT_FALSE(hecho);
    ASSERT_EQ(caja.cajas.size(), 2) << caja.cajas.join(u'\n').toStdString();
    EXPECT_TRUE(caja.cajas.first().startsWith(QStringLiteral("Agregar Objeto|"))) << caja.cajas.first().toStdString();
    EXPECT_EQ(caja.cajas.last(),
              QStringLiteral("|No se pudo crear un fichero temporal en la carpeta '%1'.").arg(path(QStringLiteral("no-existe"))));
    const QStringList lineas = lineasError();
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_EQ(lineas[0].mid(20, 3), QStringLiteral("106")) << lineas[0].toStdString();
    EXPECT_EQ(read(m_strInternet), QByteArray("older"));
    EXPECT_FALSE(QFileInfo::exists(hoja()));
    EXPECT_EQ(temporales(), QStringList());
}

}  // namespace
