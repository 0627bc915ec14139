// Presentations as a user makes them with the program as shipped: the program started on a copy
// of the shipped folder, the presenter entered in its window, a declarant's declaration imported
// through the import command and copied with the declaration list's command (two declarations of
// one period), and one of them presented through the user's command (the selection window or the
// declaration window's buttons) with the real print module. The outputs are read back as their
// readers read them.
//
// The one window a test cannot answer is the print module's own folder choice for the support
// file (it runs without windows here): a small launcher gives the module the folder a user would
// choose there, then starts it.
#include "presentation/PresentacionFixture.h"

#include "CodePage.h"
#include "F_DECLARACION.h"
#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE_LISTA.h"
#include "F_IMPORTAR.h"
#include "F_IMPRESORA.h"
#include "F_PRESENTADOR.h"
#include "F_SELECCION.h"
#include "HojasImpresas.h"
#include "Mdi.h"
#include "PdfReading.h"
#include "QORVA_MAIN.h"
#include "SystemPrinter.h"
#include "TestSupport.h"
#include "Unprivileged.h"
#include "ClaveInternet.h"
#include "clsCompresorPkware.h"
#include "entry/EntryFixture.h"
#include "importer/ImportadorFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <csignal>
#include <optional>
#include <sys/stat.h>

namespace {

// The presenter, and the declarant and its declaration as the imported file holds them.
const QString kNifPresentador = QStringLiteral("12345678Z");
const QString kNif = QStringLiteral("B12345674");
const QString kNombre = QStringLiteral("ZUBIALDE LANTEGIAK SL");
struct Operacion {
    const char *pais;
    const char *nif;
    const char *nombre;
    qint64 centimos;
};
const Operacion kOperaciones1T[] = {{"DE", "123456789", "LIEFERANT GMBH", 1234550}, {"FR", "12345678901", "SOCIETE DU NORD", 50000}};

// How each case presents.
enum class Ruta { Seleccion, Declaracion };
struct Caso {
    const char *nombre;
    const char *idioma;
    const char *tipo;  // "P" paper, "I" online
    Ruta ruta;
};
void PrintTo(const Caso &p_Caso, std::ostream *p_os) { *p_os << p_Caso.nombre; }

class PresentationAsShipped : public PresentacionTest {
protected:
    void SetUp() override
    {
        m_booArrancarEnSetUp = false;
        PresentacionTest::SetUp();
    }
    void TearDown() override
    {
        helpers::SystemPrinter::instance().setPrinterList({});
        PresentacionTest::TearDown();
    }

    // The copy of the shipped folder with the real print module behind its launcher, started in
    // the language after `p_antesDeArrancar`; the print options offer the PDF entry alone,
    // whatever this machine has.
    void instalar(const QString &p_strIdioma, const std::function<void()> &p_antesDeArrancar = {})
    {
        ProgramaArrancado::Opciones opciones;
        opciones.strIdioma = p_strIdioma;
        prepararPrograma(opciones, true);
        ASSERT_FALSE(HasFatalFailure());
        m_pres.strIdioma = p_strIdioma;
        ASSERT_TRUE(QDir().mkpath(soporte()));
        const QString modimp = ruta(QStringLiteral("MODIMP"));
        ASSERT_TRUE(QFile::rename(modimp + QStringLiteral("/ZHM61510"), modimp + QStringLiteral("/ZHM61510.bin")));
        lanzador(QByteArray());
        helpers::SystemPrinter::instance().setPrinterList([] { return QStringList(); });
        if (p_antesDeArrancar)
            p_antesDeArrancar();
        ASSERT_FALSE(HasFatalFailure());
        arrancarPrograma();
    }
    // The launcher: the support folder a user would choose, then `p_antes` (shell), then the
    // module in its place.
    void lanzador(const QByteArray &p_antes)
    {
        const QString lanzador = ruta(QStringLiteral("MODIMP/ZHM61510"));
        QFile::remove(lanzador);
        ASSERT_TRUE(testsupport::writeFile(
            lanzador, "#!/bin/sh\nsed -i 's|^\\[Parametros\\]|&\\nUnidad=" + soporte().toUtf8() + "\\r|' \"$1\"\n" + p_antes +
                          "exec \"$(dirname \"$0\")/ZHM61510.bin\" \"$@\"\n"));
        QFile::setPermissions(lanzador, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                            QFile::ExeOther);
    }
    QString soporte() const { return m_programa.raiz() + QStringLiteral("/soporte"); }
    QString idioma() const { return m_pres.strIdioma; }

    // The presenter, typed into its window from the main window's command.
    void entrarPresentador()
    {
        Usuario usuario;
        usuario.responder(QStringLiteral("F_PRESENTADOR"), [](QWidget &w) {
            auto &f = static_cast<F_PRESENTADOR &>(w);
            auto poner = [&](int i, const QString &texto) {
                EntryTest::escribir(f.txt(i), texto);
                EntryTest::tab();
            };
            poner(0, kNifPresentador);
            poner(1, QStringLiteral("garcia lopez ana"));
            poner(2, QStringLiteral("cl"));
            poner(3, QStringLiteral("nagusia"));
            poner(4, QStringLiteral("12b"));
            poner(9, QStringLiteral("TREMOSIA"));
            poner(11, QStringLiteral("48999"));
            poner(12, QStringLiteral("944000000"));
            f.Opt(1)->click();
            poner(26, QStringLiteral("landa jon"));
            poner(27, QStringLiteral("944111222"));
            f.cmd(0)->click();
        });
        m_programa.ventana()->item(QStringLiteral("mnuPresentador"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return usuario.vistas.contains(QStringLiteral("F_PRESENTADOR")) &&
                                                 !QApplication::activeModalWidget(); }, 60000));
        ASSERT_EQ(filas(QStringLiteral("SELECT NIF FROM PRESENTADORES")), QStringList{kNifPresentador})
            << cajas().join(u'\n').toStdString();
    }

    // The declarant's first-quarter declaration, imported from a file through the import command.
    void importar()
    {
        QByteArray bytes;
        auto linea = [&](const QString &l) { bytes += platform::toAnsi(l) + "\r\n"; };
        linea(ImportadorTest::lineaDeclarante(kNif, kNombre, QStringLiteral("1T")));
        for (const Operacion &o : kOperaciones1T)
            linea(ImportadorTest::lineaOperacion(kNif, QString::fromLatin1(o.pais), QString::fromLatin1(o.nif),
                                                 QString::fromLatin1(o.nombre), QStringLiteral("E"), o.centimos));
        linea(ImportadorTest::lineaRectificacion(kNif, QStringLiteral("DE"), QStringLiteral("123456789"),
                                                 QStringLiteral("LIEFERANT GMBH"), QStringLiteral("E"), 2010,
                                                 QStringLiteral("4T"), 30000, 40000));
        const QString fichero = m_programa.raiz() + QStringLiteral("/importar.txt");
        ASSERT_TRUE(testsupport::writeFile(fichero, bytes));
        box().setDefaultAnswer(platform::MsgAnswer::Yes);
        bool hecho = false;
        QTimer buscar;
        QObject::connect(&buscar, &QTimer::timeout, [&] {
            for (QWidget *ventana : QApplication::topLevelWidgets())
                if (auto *w = qobject_cast<F_IMPORTAR *>(ventana);
                    !hecho && w && w->isVisible() && w->booActivo &&
                    w->findChild<QComboBox *>(QStringLiteral("cboFormato"))->count() > 0) {
                    hecho = true;
                    QPointer<F_IMPORTAR> asistente(w);
                    QTimer::singleShot(0, [asistente, fichero] {
                        asistente->findChild<QLineEdit *>(QStringLiteral("txt(0)"))->setText(fichero);
                        asistente->findChild<QComboBox *>(QStringLiteral("cboFormato"))->setCurrentIndex(0);
                        for (int paso = 0; paso < 3 && asistente; ++paso)
                            asistente->cmd_Click(1);
                        if (asistente && asistente->isVisible())
                            asistente->cmd_Click(2);
                    });
                }
        });
        buscar.start(10);
        m_programa.ventana()->item(QStringLiteral("mnuImportar"))->trigger();
        buscar.stop();
        ASSERT_TRUE(hecho);
        ASSERT_EQ(filas(QStringLiteral("SELECT PERIODO || '/' || SECUENCIA FROM DECLARACIONES WHERE NIF = ?"), {kNif}),
                  QStringList{QStringLiteral("1T/1")})
            << cajas().join(u'\n').toStdString();
        cajas();
        box().setDefaultAnswer(platform::MsgAnswer::Ok);
    }

    // The declarant's list and its declarations' list, opened from the main window's menu.
    F_DECLARACION_LISTA *abrirDeclaraciones()
    {
        Mdi &principal = *m_programa.ventana();
        principal.item(QStringLiteral("MnuDec"), 1)->trigger();
        F_DECLARANTE_LISTA *declarantes = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (declarantes = principal.findChild<F_DECLARANTE_LISTA *>()) != nullptr; }, 30000));
        if (!declarantes)
            return nullptr;
        QTest::qWait(0);
        declarantes->cmd(3)->click();
        F_DECLARACION_LISTA *declaraciones = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (declaraciones = principal.findChild<F_DECLARACION_LISTA *>()) != nullptr; }, 30000));
        QTest::qWait(0);
        return declaraciones;
    }
    // The second declaration: the first one copied with the declaration list's command (the next
    // sequence of the same period); the lists are left as the user leaves them.
    void copiar()
    {
        F_DECLARACION_LISTA *declaraciones = abrirDeclaraciones();
        ASSERT_NE(declaraciones, nullptr);
        declaraciones->cmd(3)->click();
        ASSERT_EQ(filas(QStringLiteral("SELECT PERIODO || '/' || SECUENCIA FROM DECLARACIONES ORDER BY SECUENCIA")),
                  (QStringList{QStringLiteral("1T/1"), QStringLiteral("1T/2")}))
            << cajas().join(u'\n').toStdString();
        // Back to the declarants, and the list closed.
        declaraciones->cmd(5)->click();
        Mdi &principal = *m_programa.ventana();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !principal.findChild<F_DECLARACION_LISTA *>(); }, 30000));
        F_DECLARANTE_LISTA *declarantes = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (declarantes = principal.findChild<F_DECLARANTE_LISTA *>()) != nullptr; }, 30000));
        declarantes->parentWidget()->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !principal.findChild<F_DECLARANTE_LISTA *>(); }, 30000));
        ASSERT_TRUE(cajas().isEmpty());
    }

    // The print options as a user fills them; every other window of the run is closed (the
    // portal offer answered No); the error file window's text is kept.
    void opciones(Usuario &p_usuario)
    {
        p_usuario.responder(QStringLiteral("F_IMPRESORA"),
                            [](QWidget &w) { aceptarOpciones(static_cast<F_IMPRESORA &>(w)); });
        p_usuario.responder(QStringLiteral("F_TELVORA"), [](QWidget &w) {
            w.findChild<QPushButton *>(QStringLiteral("cmd(1)"))->click();
        });
        p_usuario.responder(QStringLiteral("F_MOSTRAR"), [this](QWidget &w) {
            for (auto *texto : w.findChildren<QWidget *>())
                if (const QVariant t = texto->property("plainText"); t.isValid())
                    m_strFicheroErrores += t.toString();
            static_cast<QDialog &>(w).reject();
        });
    }

    // Presents through the selection window: a declaration chosen, then the button; the sequence
    // presented goes to m_presentadas.
    void presentarDesdeSeleccion(const QString &p_strTipo)
    {
        Usuario usuario;
        opciones(usuario);
        usuario.responder(QStringLiteral("F_SELECCION"), [this, p_strTipo](QWidget &w) {
            auto &s = static_cast<F_SELECCION &>(w);
            QPointer<F_SELECCION> ventana(&s);
            // One declarant's declarations go out one at a time: the first row, whose fifth
            // column is the declaration's sequence.
            auto *lista = s.findChild<QTreeWidget *>(QStringLiteral("lstPresentacion"));
            EXPECT_TRUE(lista && lista->topLevelItemCount() > 0);
            if (lista && lista->topLevelItemCount() > 0) {
                lista->clearSelection();
                lista->topLevelItem(0)->setSelected(true);
                m_presentadas = {lista->topLevelItem(0)->text(4).toInt()};
                s.cmd(p_strTipo == u"P" ? 1 : 2)->click();
            }
            if (ventana)
                ventana->close();
        });
        m_programa.ventana()->item(QStringLiteral("mnuImpresos"))->trigger();
        m_vistas = usuario.vistas;
    }

    // Opens the declarant's list, its declarations, the current declaration, and presses its
    // button; the sequence presented goes to m_presentadas.
    void presentarDesdeDeclaracion(const QString &p_strTipo)
    {
        Usuario usuario;
        opciones(usuario);
        usuario.responder(QStringLiteral("F_DECLARACION"), [this, p_strTipo](QWidget &w) {
            auto &f = static_cast<F_DECLARACION &>(w);
            QPointer<F_DECLARACION> ventana(&f);
            m_presentadas = {int(helpers::coleccionDe(f.Datos.item(QStringLiteral("DECLARACION")))
                                     .item(QStringLiteral("SECUENCIA")).toDouble().value_or(0))};
            f.cmd(p_strTipo == u"P" ? 3 : 4)->click();
            if (ventana)
                ventana->cmd(5)->click();
        });
        F_DECLARACION_LISTA *declaraciones = abrirDeclaraciones();
        ASSERT_NE(declaraciones, nullptr);
        declaraciones->cmd(1)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return usuario.vistas.contains(QStringLiteral("F_DECLARACION")); }, 60000));
        m_vistas = usuario.vistas;
    }

    QStringList sellados()
    {
        return filas(QStringLiteral("SELECT PERIODO || '/' || SECUENCIA || '|' || IFNULL(DESTINO, '') || '|' || "
                                    "IFNULL(FECHA, '') || '|' || IFNULL(HORA, '') FROM DECLARACIONES ORDER BY SECUENCIA"));
    }

    static std::string texto(const QStringList &p_Lista) { return p_Lista.join(u'\n').toStdString(); }
    static QString campo(const QString &p_strLinea, int p_intDesde, int p_intHasta)
    {
        return p_strLinea.mid(p_intDesde - 1, p_intHasta - p_intDesde + 1);
    }
    static QString ceros(qint64 p_lngValor, int p_intAncho) { return QString::number(p_lngValor).rightJustified(p_intAncho, u'0'); }
    static QString texto(const QString &p_strValor, int p_intAncho) { return p_strValor.leftJustified(p_intAncho, u' '); }

    // The records of the first quarter's declaration, field by field at the places of the form
    // 349 layouts: "1", "8", its two "2" and its "9".
    void comprobarRegistros(const QStringList &p_Datos, const QString &p_strTipo)
    {
        struct Campo {
            int desde;
            int hasta;
            QString valor;
        };
        const bool papel = p_strTipo == u"P";
        const QString mes = idioma() == u"C" ? QStringLiteral("Marzo") : QStringLiteral("Martxoa");
        const std::vector<std::pair<int, std::vector<Campo>>> esperados = {
            {500, {{1, 8, QStringLiteral("13492011")}, {9, 17, kNif}, {18, 57, texto(kNombre, 40)}, {58, 58, QStringLiteral(" ")},
                   {136, 137, QStringLiteral("1T")}, {138, 146, ceros(2, 9)}, {147, 161, ceros(1234550 + 50000, 15)},
                   {162, 170, ceros(1, 9)}, {171, 185, ceros(30000, 15)}, {186, 186, QStringLiteral(" ")},
                   {187, 390, QString(204, u' ')}, {400, 400, idioma()}}},
            {400, {{1, 8, QStringLiteral("83492011")}, {9, 17, kNif}, {18, 57, texto(kNombre, 40)}, {58, 59, QStringLiteral("1T")},
                   {273, 302, texto(papel ? QStringLiteral("ARANTZAGA") : QString(), 30)},
                   {303, 304, papel ? QStringLiteral("05") : QStringLiteral("00")}, {305, 319, texto(papel ? mes : QString(), 15)},
                   {320, 323, papel ? QStringLiteral("2011") : QStringLiteral("0000")}}},
            {500, {{1, 8, QStringLiteral("23492011")}, {9, 17, kNif}, {18, 75, QString(58, u' ')}, {76, 77, QStringLiteral("DE")},
                   {78, 92, texto(QStringLiteral("123456789"), 15)}, {93, 132, texto(QStringLiteral("LIEFERANT GMBH"), 40)},
                   {133, 133, QStringLiteral("E")}, {134, 146, ceros(1234550, 13)}, {147, 500, QString(354, u' ')}}},
            {500, {{1, 8, QStringLiteral("23492011")}, {76, 77, QStringLiteral("FR")}, {78, 92, texto(QStringLiteral("12345678901"), 15)},
                   {93, 132, texto(QStringLiteral("SOCIETE DU NORD"), 40)}, {133, 133, QStringLiteral("E")},
                   {134, 146, ceros(50000, 13)}}},
            {500, {{1, 8, QStringLiteral("93492011")}, {9, 17, kNif}, {76, 77, QStringLiteral("DE")},
                   {78, 92, texto(QStringLiteral("123456789"), 15)}, {133, 133, QStringLiteral("E")},
                   {134, 146, QString(13, u' ')}, {147, 150, QStringLiteral("2010")}, {151, 152, QStringLiteral("4T")},
                   {153, 165, ceros(30000, 13)}, {166, 178, ceros(40000, 13)}, {179, 500, QString(322, u' ')}}},
        };
        for (size_t i = 0; i < esperados.size() && i < size_t(p_Datos.size()); ++i) {
            const QString &linea = p_Datos[qsizetype(i)];
            EXPECT_EQ(linea.size(), esperados[i].first) << "record " << i + 1;
            for (const Campo &c : esperados[i].second)
                EXPECT_EQ(campo(linea, c.desde, c.hasta), c.valor) << "record " << i + 1 << " at " << c.desde;
        }
    }

    // The PDF files the print module wrote in the user's documents folder.
    QStringList documentos() const
    {
        QStringList pdfs;
        const QDir carpeta(m_programa.carpetaCasa() + QStringLiteral("/Documents"));
        for (const QString &f : carpeta.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            pdfs << carpeta.filePath(f);
        return pdfs;
    }

    // The printed forms (the interested party's copy and the administration's): pages that show
    // the declarant's tax number and the totals, and the forms' PDF417 symbols, each read back
    // and the sequence expanded to the declaration's data.
    void comprobarImpresos()
    {
        const QStringList pdfs = documentos();
        ASSERT_EQ(pdfs.size(), 2);
        int conSimbolos = 0;
        for (const QString &pdf : pdfs) {
            const int paginas = hojas::paginasPDF(pdf);
            ASSERT_GT(paginas, 0) << pdf.toStdString();
            const QString todo = pdfreading::text(pdf);
            EXPECT_TRUE(todo.contains(kNif)) << pdf.toStdString();
            EXPECT_TRUE(todo.contains(QStringLiteral("12.845,50"))) << todo.toStdString();
            EXPECT_TRUE(todo.contains(QStringLiteral("300,00"))) << todo.toStdString();
            for (int pagina = 1; pagina <= paginas; ++pagina) {
                const QString imagen = m_programa.raiz() + QStringLiteral("/hoja%1").arg(pagina);
                const hojas::SimbolosLeidos leidos = hojas::simbolosDePagina(pdf, pagina, imagen);
                if (leidos.simbolos == 0)
                    continue;
                ++conSimbolos;
                EXPECT_TRUE(leidos.secuenciaEntera) << "page " << pagina << ": " << leidos.traza;
                const QString simbolos = m_programa.raiz() + QStringLiteral("/simbolos.bin");
                const QString expandido = m_programa.raiz() + QStringLiteral("/expandido.bin");
                ASSERT_TRUE(testsupport::writeFile(simbolos, leidos.bytes));
                ASSERT_TRUE(clsCompresorPkware().bPKWExtract(simbolos, expandido)) << "page " << pagina;
                const QByteArray datos = testsupport::readFile(expandido);
                EXPECT_TRUE(datos.startsWith("KVOTARSEN")) << datos.left(40).toStdString();
                for (const char *dentro : {"B12345674", "123456789", "12345678901", "LIEFERANT GMBH", "SOCIETE DU NORD"})
                    EXPECT_TRUE(datos.contains(dentro)) << "page " << pagina << ": " << dentro;
            }
        }
        // The administration's copy carries the declaration's data.
        EXPECT_GE(conSimbolos, 1);
    }

    // The online file in the portal folder, opened with 7-Zip and the viewer's password: one
    // document, the declaration's, whose records are the data file's as the online road hands
    // them on: the "1" with the online support kind and its additional fields, each "2", each
    // "9" going out with "2" in front, and no "8".
    void comprobarFicheroInternet(const QString &p_strNombre, const QStringList &p_Datos)
    {
        const QDir portal(ruta(QStringLiteral("Telvora")));
        ASSERT_EQ(portal.entryList(QDir::Files), QStringList{p_strNombre});
        const QString extraido = m_programa.raiz() + QStringLiteral("/extraido");
        QProcess siete;
        siete.start(QStringLiteral("7zz"), {QStringLiteral("x"), QStringLiteral("-y"),
                                            QStringLiteral("-p") + gdll::strClaveInternet(gdll::strFicheroVisor(carpeta())),
                                            QStringLiteral("-o") + extraido, portal.filePath(p_strNombre)});
        ASSERT_TRUE(siete.waitForFinished(60000));
        ASSERT_EQ(siete.exitCode(), 0) << siete.readAllStandardOutput().toStdString() << siete.readAllStandardError().toStdString();
        const QStringList entradas = QDir(extraido).entryList(QDir::Files);
        ASSERT_EQ(entradas.size(), 1);
        const QByteArray xml = testsupport::readFile(extraido + u'/' + entradas.first());
        std::vector<QStringList> documentos;
        QXmlStreamReader lector(xml);
        while (!lector.atEnd()) {
            if (lector.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (lector.name() == u"DOCUMENTO")
                documentos.emplace_back();
            else if (lector.name() == u"SUBREG" && !documentos.empty())
                documentos.back() << lector.readElementText();
        }
        ASSERT_FALSE(lector.hasError()) << lector.errorString().toStdString();
        std::vector<QStringList> esperados;
        for (const QString &linea : p_Datos) {
            if (linea.startsWith(u'1'))
                esperados.push_back({linea.left(57) + u'I' + linea.mid(58, 128) + QString(204, u'?') + linea.mid(390)});
            else if (linea.startsWith(u'9'))
                esperados.back() << u'2' + linea.mid(1);
            else if (linea.startsWith(u'2'))
                esperados.back() << linea;
        }
        ASSERT_EQ(esperados.size(), 1u);
        ASSERT_EQ(documentos.size(), esperados.size());
        for (size_t d = 0; d < documentos.size(); ++d) {
            QStringList &registros = documentos[d];
            ASSERT_FALSE(registros.isEmpty()) << "document " << d + 1;
            if (registros[0].startsWith(u'1')) {
                // The additional fields are the print module's own record: imported, the
                // language and the run's date.
                const QString adicionales = campo(registros[0], 187, 390);
                EXPECT_EQ(adicionales.left(11), QStringLiteral("2") + QStringLiteral("3") + idioma() +
                                                    QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))
                    << adicionales.toStdString();
                registros[0] = registros[0].left(186) + QString(204, u'?') + registros[0].mid(390);
            }
            EXPECT_EQ(registros, esperados[d]) << "document " << d + 1;
        }
    }

    QStringList m_vistas;
    QString m_strFicheroErrores;
    std::vector<int> m_presentadas;
};

class PresentationAsShippedRoads : public PresentationAsShipped, public ::testing::WithParamInterface<Caso> {};

TEST_P(PresentationAsShippedRoads, PresentsTheChosenDeclarationAndStampsExactlyIt)
{
    const Caso &caso = GetParam();
    instalar(QString::fromLatin1(caso.idioma));
    ASSERT_FALSE(HasFatalFailure());
    entrarPresentador();
    ASSERT_FALSE(HasFatalFailure());
    importar();
    ASSERT_FALSE(HasFatalFailure());
    copiar();
    ASSERT_FALSE(HasFatalFailure());
    const QString tipo = QString::fromLatin1(caso.tipo);
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    if (caso.ruta == Ruta::Seleccion)
        presentarDesdeSeleccion(tipo);
    else
        presentarDesdeDeclaracion(tipo);
    ASSERT_FALSE(HasFatalFailure());
    const QDateTime despues = QDateTime::currentDateTime().addSecs(1);
    const QStringList errores = lineas(ruta(QStringLiteral("KVOERR.TXT")));
    const QStringList mostradas = cajas();
    ASSERT_FALSE(errores.isEmpty()) << texto(mostradas);
    EXPECT_EQ(errores.last().mid(20, 3), QStringLiteral("098")) << texto(errores) << texto(mostradas);
    // A run that ended well does not show its error file, warnings or not.
    EXPECT_FALSE(m_vistas.contains(QStringLiteral("F_MOSTRAR"))) << texto(m_vistas) << texto(errores);
    ASSERT_EQ(m_presentadas.size(), 1u);

    // Stamped: the presented declaration alone, with the run's date, time and kind.
    const QStringList sellos = sellados();
    ASSERT_EQ(sellos.size(), 2);
    for (int secuencia : {1, 2}) {
        const QStringList sello = sellos[secuencia - 1].split(u'|');
        if (std::find(m_presentadas.begin(), m_presentadas.end(), secuencia) == m_presentadas.end()) {
            EXPECT_EQ(sellos[secuencia - 1], QStringLiteral("1T/%1|||").arg(secuencia));
            continue;
        }
        EXPECT_EQ(sello.mid(0, 2), (QStringList{QStringLiteral("1T/%1").arg(secuencia), tipo}));
        const QDateTime cuando = QDateTime(QDate::fromString(sello.value(2), QStringLiteral("dd/MM/yyyy")),
                                           QTime::fromString(sello.value(3), QStringLiteral("HH:mm:ss")));
        EXPECT_TRUE(cuando >= antes && cuando <= despues) << sellos[secuencia - 1].toStdString();
    }

    // The data file: the declaration's records in the form 349 layouts.
    const QStringList datos = lineas(ruta(QStringLiteral("KVODAT.TXT")));
    ASSERT_EQ(datos.size(), 5) << texto(datos);
    comprobarRegistros(datos, tipo);

    const QString referencia = QStringLiteral("i") + kNif.left(8);
    if (tipo == u"P") {
        // The support file in the folder the user chose, and the printed forms.
        EXPECT_EQ(QDir(soporte()).entryList(QDir::Files), QStringList{QStringLiteral("CE2011_T01") + referencia});
        comprobarImpresos();
    } else {
        const QString nombre = QStringLiteral("2011T01") + referencia + QStringLiteral(".349");
        comprobarFicheroInternet(nombre, datos);
        // The information sheet of the online file.
        const QStringList pdfs = documentos();
        ASSERT_EQ(pdfs.size(), 1);
        const QString hoja = pdfreading::text(pdfs.first());
        EXPECT_TRUE(hoja.contains(kNif)) << hoja.toStdString();
        EXPECT_TRUE(hoja.contains(nombre)) << hoja.toStdString();
        // The user was told where the file went.
        EXPECT_EQ(mostradas.filter(ruta(QStringLiteral("Telvora"))).size(), 1) << texto(mostradas);
    }
}

// A run of the real print module that cannot end well: nothing is stamped and the user is told
// why, in the error file's window or a box.
enum class Fallo { FormaAusente, ModuloMatado, CarpetaSinPermiso };
struct CasoFallo {
    const char *nombre;
    const char *idioma;
    const char *tipo;
    Fallo fallo;
};
void PrintTo(const CasoFallo &p_Caso, std::ostream *p_os) { *p_os << p_Caso.nombre; }

class PresentationAsShippedFailures : public PresentationAsShipped, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(PresentationAsShippedFailures, StampNothingAndTellTheUserWhy)
{
    const CasoFallo &caso = GetParam();
    const QString idiomaCaso = QString::fromLatin1(caso.idioma);
    std::optional<testsupport::UnprivilegedScope> usuario;
    QTimer matar;
    instalar(idiomaCaso, [&] {
        if (caso.fallo != Fallo::CarpetaSinPermiso)
            return;
        // The folder the user chose for the support file is not theirs to write: the whole run
        // is the user's, as root's permissions would let anything through.
        testsupport::handToUnprivileged(m_programa.raiz());
        ::chmod(QFile::encodeName(soporte()).constData(), 0555);
        usuario.emplace();
        ASSERT_FALSE(QFileInfo(soporte()).isWritable());
    });
    ASSERT_FALSE(HasFatalFailure());
    entrarPresentador();
    ASSERT_FALSE(HasFatalFailure());
    importar();
    ASSERT_FALSE(HasFatalFailure());
    if (caso.fallo == Fallo::FormaAusente) {
        // The picture of the declarant's form in the run's language is gone.
        ASSERT_TRUE(QFile::remove(ruta(QStringLiteral("MODIMP/_WMF/F34901_%1.SVG").arg(idiomaCaso))));
    } else if (caso.fallo == Fallo::ModuloMatado) {
        // The module's process is killed: held as it starts, then killed.
        const QString pid = m_programa.raiz() + QStringLiteral("/modulo.pid");
        lanzador("echo $$ > '" + pid.toUtf8() + "'\nkill -STOP $$\n");
        QObject::connect(&matar, &QTimer::timeout, [&matar, pid] {
            const QByteArray numero = testsupport::readFile(pid).trimmed();
            if (numero.isEmpty())
                return;
            const QByteArray estado = testsupport::readFile(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(numero)));
            // The state follows the command's closing parenthesis: "T" for stopped.
            const qsizetype cierre = estado.lastIndexOf(") ");
            if (cierre > 0 && estado.mid(cierre + 2).startsWith('T')) {
                ::kill(numero.toInt(), SIGKILL);
                matar.stop();
            }
        });
        matar.start(10);
    }
    presentarDesdeSeleccion(QString::fromLatin1(caso.tipo));
    matar.stop();
    const QStringList mostradas = cajas();
    const QStringList errores = lineas(ruta(QStringLiteral("KVOERR.TXT")));
    EXPECT_EQ(sellados(), (QStringList{QStringLiteral("1T/1|||")}));
    switch (caso.fallo) {
    case Fallo::FormaAusente:
        // The error file's window, with the module's reason: the form it could not find.
        EXPECT_TRUE(m_vistas.contains(QStringLiteral("F_MOSTRAR"))) << texto(m_vistas) << texto(mostradas);
        EXPECT_TRUE(m_strFicheroErrores.contains(QStringLiteral("F34901_") + idiomaCaso)) << m_strFicheroErrores.toStdString();
        break;
    case Fallo::CarpetaSinPermiso:
        EXPECT_TRUE(m_vistas.contains(QStringLiteral("F_MOSTRAR"))) << texto(m_vistas) << texto(mostradas);
        EXPECT_TRUE(m_strFicheroErrores.contains(soporte())) << m_strFicheroErrores.toStdString();
        EXPECT_TRUE(QDir(soporte()).entryList(QDir::Files).isEmpty());
        break;
    case Fallo::ModuloMatado:
        EXPECT_EQ(mostradas, QStringList{QString::fromUtf8("Realizar Presentación|El módulo de impresión se ha interrumpido "
                                                           "antes de terminar.\nLa presentación no se ha realizado.")});
        EXPECT_TRUE(QDir(ruta(QStringLiteral("Telvora"))).entryList(QDir::Files).isEmpty());
        break;
    }
    // The error file the user saw is the run's.
    if (m_vistas.contains(QStringLiteral("F_MOSTRAR"))) {
        EXPECT_EQ(m_strFicheroErrores.split(u'\n', Qt::SkipEmptyParts).size(), errores.size()) << m_strFicheroErrores.toStdString();
    }
}

const CasoFallo kFallos[] = {
    {"AMissingFormPictureInBasque", "E", "P", Fallo::FormaAusente},
    {"AKilledPrintModuleInCastilian", "C", "I", Fallo::ModuloMatado},
    {"AnUnwritableSupportFolderInCastilian", "C", "P", Fallo::CarpetaSinPermiso},
};
INSTANTIATE_TEST_SUITE_P(Failures, PresentationAsShippedFailures, ::testing::ValuesIn(kFallos),
                         [](const ::testing::TestParamInfo<CasoFallo> &p_Info) { return std::string(p_Info.param.nombre); });

const Caso kCasos[] = {
    {"PaperFromTheSelectionInCastilian", "C", "P", Ruta::Seleccion},
    {"OnlineFromTheSelectionInCastilian", "C", "I", Ruta::Seleccion},
    {"PaperFromTheDeclarationInBasque", "E", "P", Ruta::Declaracion},
    {"OnlineFromTheDeclarationInBasque", "E", "I", Ruta::Declaracion},
    {"PaperFromTheSelectionInBasque", "E", "P", Ruta::Seleccion},
    {"OnlineFromTheSelectionInBasque", "E", "I", Ruta::Seleccion},
    {"PaperFromTheDeclarationInCastilian", "C", "P", Ruta::Declaracion},
    {"OnlineFromTheDeclarationInCastilian", "C", "I", Ruta::Declaracion},
};
INSTANTIATE_TEST_SUITE_P(Roads, PresentationAsShippedRoads, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso> &p_Info) { return std::string(p_Info.param.nombre); });

}  // namespace
