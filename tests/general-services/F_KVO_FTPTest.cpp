// The update wizard against the tests' own https server and key: a newer version found, its
// package downloaded, checked and kept, staged by "Actualizar" and put in place at the program's
// end; the version answers; the kept index and the kept package; every refusal leaving the
// program folder as it was, with nothing staged; the window's layout in both languages.

#include "F_KVO_FTP.h"
#include "KVG_FINI.h"
#include "LayoutCheck.h"
#include "TextosIdioma.h"
#include "MensajesActualizacion.h"
#include "PaqueteActualizacion.h"
#include "PaquetePrueba.h"
#include "ServicesFixture.h"
#include "ServidorHttps.h"
#include "Transferencia.h"
#include "Unprivileged.h"
#include "clsGesActualiz.h"
#include "clsGesMsgDll.h"
#include "clsMD5.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

using namespace paqueteprueba;

// Runs the update wizard F_KVO_FTP from search to staging against a local https server that serves
// the folder "web". A case publishes a package and its index with publicar(), opens the wizard
// with asistente() and moves on with siguiente(); it then looks at the step reached, the last
// message box, the kept download and the program folder. The key pair m_editor ties both ends
// together: its public half is in the program's update settings and it signs what is published.
// Since the index address is read when the wizard is built, settings must be changed before
// asistente() is called.
class F_KVO_FTPTest : public ServicesFixture {
protected:
    // The order matters. The certificates must exist before the authority is copied, the copy
    // needs the program folder that programaViejo() lays down, and the settings need the server
    // running because they hold its address. Message boxes without a queued answer are answered
    // Ok.
    void SetUp() override
    {
        ServicesFixture::SetUp();
        ASSERT_TRUE(pruebahttps::Certificados::unicos().booHechos);
        QDir().mkpath(path(QStringLiteral("web")));
        programaViejo(programa());
        ASSERT_TRUE(QFile::copy(pruebahttps::Certificados::unicos().autoridad(), programa() + QStringLiteral("/ca.pem")));
        clave(m_editor.strPublica);
        m_servidor.emplace(path(QStringLiteral("web")));
        ASSERT_GT(m_servidor->puerto(), 0);
        write(ini(), "[GesAct]\r\nArchivo=" + m_servidor->url(QStringLiteral("QORVA_2010.IAV")).toLatin1() + "\r\n");
        m_box->setDefaultAnswer(platform::MsgAnswer::Ok);
    }
    // The server goes first, as it serves a folder that belongs to the base fixture.
    void TearDown() override
    {
        m_servidor.reset();
        ServicesFixture::TearDown();
    }
    QString programa() const { return path(QStringLiteral("program")); }
    QString ini() const { return path(QStringLiteral("QORVA_2010.INI")); }
    QString trabajo() const { return path(QStringLiteral("trabajo")); }
    // The download keeps the last part of its address as its name. The addresses published here
    // all end in p.zip, including those under endless/ and huge/, so one path serves for all of
    // them.
    QString guardado() const { return trabajo() + QStringLiteral("/Descargas/p.zip"); }
    // Writes the update settings kept inside the program folder, so each call may change that
    // folder's hash. An empty key leaves the wizard with nothing to check signatures against.
    // p_intSinDatos is how long, in seconds, a silent server is put up with.
    void clave(const QString &p_strClave, int p_intSinDatos = 5)
    {
        write(programa() + QStringLiteral("/ACTUALIZACIONES.INI"),
              "[GesAct]\r\nClavePublica=" + p_strClave.toLatin1() +
                  "\r\nFicheroAutoridad=ca.pem\r\nSegundosConexion=10\r\nSegundosSinDatos=" +
                  QByteArray::number(p_intSinDatos) + "\r\n");
    }
    // Publishes a package and its index; `p_Cambiar` alters what is served after it was signed.
    struct Publicacion {
        // The version announced in the index. It is apart from the one inside the package so that
        // the two can be made to disagree.
        QString version = QStringLiteral("1.2.4");
        QByteArray versionPaquete = "1.2.4";
        QList<Fichero> ficheros = ficherosNuevos();
        // When set, takes the place of the package's own list of files, and is signed along with
        // the rest.
        std::optional<QByteArray> lista;
        std::function<void(QByteArray &)> cambiarPaquete;
        std::optional<qint64> tamano;
        QString ruta = QStringLiteral("p.zip");  // where the index says the package is
        // Unset means the true digest is worked out; set to an empty text it is announced as
        // blank. The signature and the size have the same two states, unset or replaced.
        std::optional<QString> control;
        std::optional<QString> firma;
        // Borrowed, not owned: the key pair has to outlive the call to publicar(). Null signs with
        // m_editor.
        const ParClaves *firmante = nullptr;
    };
    // Signature, digest and size are all taken from the package as built, and cambiarPaquete
    // alters it only afterwards. The index thus describes the signed bytes while the server hands
    // out the altered ones, as if the package had been changed after its release.
    void publicar(const Publicacion &p_Publicacion)
    {
        QByteArray datos = paquete(p_Publicacion.ficheros, p_Publicacion.versionPaquete, p_Publicacion.lista);
        const QString firma = p_Publicacion.firma.value_or((p_Publicacion.firmante ? *p_Publicacion.firmante : m_editor).strFirmar(datos));
        write(path(QStringLiteral("web/p.zip")), datos);
        // A copy outside the served folder, there for the digest to be computed from a file.
        write(path(QStringLiteral("firmado.zip")), datos);
        // Uses the signed copy, so a later change to web/p.zip does not alter the announced
        // digest.
        const QString control = p_Publicacion.control.value_or(clsMD5().DigestFileToHexStr(path(QStringLiteral("firmado.zip")), 0));
        const qint64 tamano = p_Publicacion.tamano.value_or(datos.size());
        if (p_Publicacion.cambiarPaquete) {
            p_Publicacion.cambiarPaquete(datos);
            write(path(QStringLiteral("web/p.zip")), datos);
        }
        write(path(QStringLiteral("web/QORVA_2010.IAV")),
              indice(p_Publicacion.version, m_servidor->url(p_Publicacion.ruta), tamano, control, firma));
    }
    // Gives back a wizard already shown at step 1. The installed version is 1.2.3 unless told
    // otherwise, one revision below the 1.2.4 that is published by default. Each call loads a new
    // message table into m_mensajes.
    std::unique_ptr<F_KVO_FTP> asistente(const QString &p_strIdioma = QStringLiteral("C"), int32_t p_Major = 1,
                                         int32_t p_Minor = 2, int32_t p_Revision = 3)
    {
        auto ventana = std::make_unique<F_KVO_FTP>();
        m_mensajes = std::make_shared<clsGesMsgDll>();
        m_mensajes->strIdioma = p_strIdioma;
        CargarMensajesActualizacion(*m_mensajes);
        ventana->strArchivoINI = ini();
        // Read from the settings each time, so a case can point the wizard elsewhere by rewriting
        // the file first.
        ventana->strArchivoActualizaciones = KVG_FINI::strLeerINI(ini(), QStringLiteral("GesAct"), QStringLiteral("Archivo"), {});
        ventana->strCarpetaTrabajo = trabajo();
        ventana->booLogActivado = true;
        ventana->lngAppMajor = p_Major;
        ventana->lngAppMinor = p_Minor;
        ventana->lngAppRevision = p_Revision;
        ventana->objGesMsg = m_mensajes;
        // Lent by address; the fixture keeps the object, and the wizards built in the cases are
        // gone before it.
        ventana->objGesActualiz = &m_gestor;
        ventana->show();
        return ventana;
    }
    static QPushButton *boton(QWidget *p_Ventana, const char *p_Nombre)
    {
        return p_Ventana->findChild<QPushButton *>(QString::fromLatin1(p_Nombre));
    }
    // Acts on the wizard once it is shown modally, looking for it every 20 ms for up to 10 s.
    static void cuandoModal(const std::function<void(QWidget *)> &p_Accion, int p_intIntentos = 500)
    {
        // Each try is a single shot that arms the next with one try fewer, so the action runs at
        // most once. The timer fires inside the modal run's event loop, so this is called before
        // the blocking call.
        QTimer::singleShot(20, [p_Accion, p_intIntentos] {
            if (auto *asistente = qobject_cast<F_KVO_FTP *>(QApplication::activeModalWidget()); asistente && asistente->isVisible())
                p_Accion(asistente);
            else if (p_intIntentos > 0)
                cuandoModal(p_Accion, p_intIntentos - 1);
        });
    }
    // The same button advances every step, and on step 3 it is the one that stages the update.
    static void siguiente(F_KVO_FTP &p_Ventana) { boton(&p_Ventana, "cmd(1)")->click(); }
    // Empty when no box was shown, so a check on the beginning of the text fails instead of
    // reading a missing box.
    QString ultima() { return m_box->shown().isEmpty() ? QString() : m_box->shown().last().text; }
    // Answers in the language of the wizard opened last, so it needs asistente() to have been
    // called before.
    QString texto(long p_lngCodigo) const { return m_mensajes->strMensaje(p_lngCodigo, QString()); }

    ParClaves m_editor;
    std::optional<pruebahttps::Servidor> m_servidor;
    std::shared_ptr<clsGesMsgDll> m_mensajes;
    clsGesActualiz m_gestor;
};

TEST_F(F_KVO_FTPTest, ANewerVersionIsDownloadedCheckedStagedAndPutInPlaceAtTheEnd)
{
    const struct {
        const char *idioma;
        const char *notas;
        const char *boton;
    } casos[] = {{"C", "Correcciones del modelo\n\nNuevas listas", "Actuali&zar"},
                 {"E", "Ereduaren zuzenketak", "&Oraingotu"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        // The previous language has left the updated program in place, so the old one is laid down
        // again.
        programaViejo(programa());
        // Without this the second language would find the index and package kept by the first and
        // could skip the download.
        QDir(trabajo()).removeRecursively();
        publicar({});
        // The user's own database, remembered to prove that placing the new version leaves it
        // alone.
        const QByteArray usuario = read(programa() + QStringLiteral("/QORVAW10.MDB"));
        auto ventana = asistente(QString::fromLatin1(caso.idioma));
        siguiente(*ventana);
        ASSERT_EQ(ventana->intPaso(), 2) << m_box->texts().join(u'\n').toStdString();
        EXPECT_EQ(ventana->findChild<QPlainTextEdit *>(QStringLiteral("txtVersion"))->toPlainText(),
                  QString::fromLatin1(caso.notas));
        // The search kept the index and saved its date.
        EXPECT_TRUE(QFileInfo::exists(trabajo() + QStringLiteral("/Descargas/QORVA_2010.IAV")));
        EXPECT_NE(KVG_FINI::strLeerINI(ini(), QStringLiteral("Actualizacion"), QStringLiteral("FechaUltimaComprobacion"), {}),
                  QString());

        siguiente(*ventana);
        // Step 3 is reached only with the package downloaded and checked.
        ASSERT_EQ(ventana->intPaso(), 3) << m_box->texts().join(u'\n').toStdString();
        // What was kept is byte for byte what the server has.
        EXPECT_EQ(read(guardado()), read(path(QStringLiteral("web/p.zip"))));
        const QTreeWidget *detalles = ventana->findChild<QTreeWidget *>(QStringLiteral("lvDetalles"));
        ASSERT_EQ(detalles->topLevelItemCount(), 6);
        EXPECT_EQ(detalles->topLevelItem(0)->text(1), texto(34));
        // Only major and minor are shown here, without the revision.
        EXPECT_EQ(detalles->topLevelItem(0)->text(2), QStringLiteral("1.2"));
        EXPECT_EQ(detalles->topLevelItem(2)->text(2), QStringLiteral("p.zip"));
        EXPECT_TRUE(detalles->topLevelItem(2)->font(1).bold());
        EXPECT_EQ(detalles->topLevelItem(3)->text(2), trabajo() + QStringLiteral("/Descargas/"));
        EXPECT_TRUE(detalles->topLevelItem(4)->text(2).endsWith(QStringLiteral(" Bytes")));
        EXPECT_EQ(boton(ventana.get(), "cmd(1)")->text(), QString::fromLatin1(caso.boton));

        // Leaves only the message of the staging step to be compared below.
        m_box->clear();
        siguiente(*ventana);
        // The wizard closes itself and asks its caller to end the program, because the files are
        // replaced only at that point.
        EXPECT_TRUE(ventana->booTerminarAplicacion());
        EXPECT_FALSE(ventana->isVisible());
        EXPECT_EQ(m_box->texts(), QStringList{texto(81)});
        // Still the old program until it ends.
        EXPECT_EQ(read(programa() + QStringLiteral("/QORVA_2010")), "programa 1.2.3");
        // Called by hand here, in place of the program's end. Up to this line the staged files
        // wait apart and the program file still reads 1.2.3.
        actualizacion::ColocarAlTerminar(programa(), QString::fromLatin1(caso.idioma));
        EXPECT_EQ(read(programa() + QStringLiteral("/QORVA_2010")), "programa 1.2.4");
        EXPECT_EQ(read(programa() + QStringLiteral("/AYUDA/NUEVA/pagina.htm")), "<p>ayuda</p>");
        EXPECT_EQ(read(programa() + QStringLiteral("/QORVAW10.MDB")), usuario);
        // Placing consumes what was staged, so nothing is left to be put in place a second time.
        EXPECT_TRUE(preparados(programa()).isEmpty());
        // The wizard is destroyed before its log is read.
        ventana.reset();
        const QString registro = QString::fromUtf8(read(BusquedaActualizacion::strFicheroLog()));
        EXPECT_TRUE(registro.contains(QStringLiteral("     Inicio Proceso \r\n"))) << registro.toStdString();
        EXPECT_TRUE(registro.contains(QStringLiteral("     Carpeta Trabajo : ") + trabajo() + QStringLiteral("\r\n")));
    }
}

// The parts are compared from left to right, each as a number. The pair 2.0.0 and 1.100.0 is there
// for that: a sum counting a major as 100 minors would give 200 for both and call them equal.
// Message 29 answers an equal version and 30 an index older than what is installed.
TEST_F(F_KVO_FTPTest, TheVersionsCompareByTheirParts)
{
    const struct {
        const char *indice;
        int32_t major, minor, revision;
        long mensaje;  // 0: a newer version, step 2
    } casos[] = {
        {"1.2.4", 1, 2, 3, 0},
        {"2.0.0", 1, 100, 0, 0},
        {"1.2.3", 1, 2, 3, 29},
        {"1.2.3", 1, 2, 4, 30},
        {"1.100.0", 2, 0, 0, 30},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.indice);
        // Only the index's version is changed; the package inside stays at 1.2.4, which does not
        // matter because no row goes on to download it.
        Publicacion publicacion;
        publicacion.version = QString::fromLatin1(caso.indice);
        publicar(publicacion);
        m_box->clear();
        auto ventana = asistente(QStringLiteral("C"), caso.major, caso.minor, caso.revision);
        siguiente(*ventana);
        if (caso.mensaje == 0) {
            EXPECT_EQ(ventana->intPaso(), 2);
            EXPECT_TRUE(m_box->texts().isEmpty());
        } else {
            EXPECT_EQ(ventana->intPaso(), 1);
            ASSERT_EQ(m_box->shown().size(), 1);
            EXPECT_TRUE(ultima().startsWith(texto(caso.mensaje))) << ultima().toStdString();
            EXPECT_EQ(m_box->shown().last().title, QStringLiteral("Tremorako Lurralde Batzarra"));
        }
    }
    // The loop compares beginnings only. This checks the whole text of the last row, which ends in
    // a full stop with nothing after it.
    EXPECT_EQ(ultima(), texto(30) + u'.');
}

TEST_F(F_KVO_FTPTest, AKeptIndexIsOfferedWhenTheServerFailsAndAKeptPackageIsCheckedAgain)
{
    publicar({});
    {
        // A first complete run, there to leave an index and a package in the downloads folder. Its
        // wizard is gone at the end of the block, and the ones below start anew.
        auto ventana = asistente();
        siguiente(*ventana);
        siguiente(*ventana);
        ASSERT_EQ(ventana->intPaso(), 3);
    }
    // The server loses both files: the kept index is offered (No stays, Yes goes on) and the kept
    // package is used without a download.
    QFile::remove(path(QStringLiteral("web/QORVA_2010.IAV")));
    QFile::remove(path(QStringLiteral("web/p.zip")));
    // No has to be tried first, as it only stays on step 1, while the Yes round ends with the kept
    // package removed.
    for (const platform::MsgAnswer respuesta : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        m_box->clear();
        m_box->queueAnswer(respuesta);
        auto ventana = asistente();
        siguiente(*ventana);
        ASSERT_EQ(m_box->shown().size(), 1);
        // Two texts in one box: the failure of the search and, after a blank line, the question
        // about the kept index.
        EXPECT_TRUE(ultima().startsWith(texto(25) + QStringLiteral(".\r\n\r\n") + texto(26) + u' ')) << ultima().toStdString();
        EXPECT_EQ(m_box->shown().last().buttons, platform::MsgButtons::YesNo);
        if (respuesta == platform::MsgAnswer::No) {
            EXPECT_EQ(ventana->intPaso(), 1);
            continue;
        }
        ASSERT_EQ(ventana->intPaso(), 2);
        siguiente(*ventana);
        // The server no longer has the package, so reaching step 3 proves that the kept one was
        // used.
        EXPECT_EQ(ventana->intPaso(), 3) << m_box->texts().join(u'\n').toStdString();
        // Back to step 2; the kept package, changed in one byte meanwhile, is refused and removed.
        boton(ventana.get(), "cmd(0)")->click();
        ASSERT_EQ(ventana->intPaso(), 2);
        QByteArray cambiado = read(guardado());
        // Flips the lowest bit of the middle byte, so the length stays the same and a check of
        // size alone would not notice.
        cambiado[cambiado.size() / 2] = char(cambiado[cambiado.size() / 2] ^ 1);
        write(guardado(), cambiado);
        m_box->clear();
        siguiente(*ventana);
        EXPECT_EQ(ventana->intPaso(), 2);
        // The same message 75 that the table of refusals expects for a bad signature, so being on
        // disk already spares the package no check.
        EXPECT_EQ(m_box->texts(), QStringList{texto(75) + u'.'});
        EXPECT_FALSE(QFileInfo::exists(guardado()));
    }
}

TEST_F(F_KVO_FTPTest, EveryRefusalLeavesTheProgramFolderAsItWasWithNothingStaged)
{
    // A second key pair, for a package properly signed by someone other than the publisher. It
    // outlives the table, which keeps its address.
    const ParClaves otro;
    // Changes one byte a third of the way in and leaves the length alone.
    auto cambiarByte = [](QByteArray &p_Datos) { p_Datos[p_Datos.size() / 3] = char(p_Datos[p_Datos.size() / 3] ^ 0x20); };
    // The list goes in before signing, so these packages pass every check of the download and have
    // to be refused for what they ask to write, at staging.
    auto paquetePeligroso = [](const QByteArray &p_Lista) {
        Publicacion publicacion;
        publicacion.lista = p_Lista;
        return publicacion;
    };
    // Step 2 means refused on download, with no file kept; step 3 means the download was accepted
    // and the refusal came on staging.
    struct Caso {
        const char *nombre;
        Publicacion publicacion;
        int paso;          // the step where the wizard stops
        long mensaje;      // the message the user is shown (0: the size text, -1: over the cap)
        bool sinClave = false;
    };
    // The text of a download stopped for being too big, in the default language of Idioma().
    const QString demasiado = platform::strTextoFallo(platform::FalloDescarga::Demasiado, Idioma());
    QList<Caso> casos;
    {
        Publicacion p;
        p.firma = QString(128, u'0');
        casos.append({"unsigned", p, 2, 75});
    }
    {
        Publicacion p;
        p.firmante = &otro;
        casos.append({"another key", p, 2, 75});
    }
    {
        // The size and the digest as announced, so only the signature tells.
        Publicacion p;
        p.cambiarPaquete = cambiarByte;
        // Set but empty, unlike unset: publicar() would otherwise announce the digest of the
        // signed bytes, and the altered package would be refused for its digest with message 22
        // before its signature counted.
        p.control = QString();
        casos.append({"one byte changed", p, 2, 75});
    }
    {
        Publicacion p;
        // The size was taken before the cut, so the server delivers 100 bytes fewer than
        // announced.
        p.cambiarPaquete = [](QByteArray &p_Datos) { p_Datos.chop(100); };
        casos.append({"truncated", p, 2, 0});
    }
    {
        Publicacion p;
        // Announces 100 bytes for a longer package, so the transfer must be cut off when it goes
        // past them.
        p.tamano = 100;
        casos.append({"package larger than its SIZE", p, 2, -1});
    }
    {
        Publicacion p;
        // More than the package holds, so the transfer ends early and the size does not match.
        p.tamano = 12345678;
        casos.append({"package smaller than its SIZE", p, 2, 0});
    }
    {
        Publicacion p;
        // An announced size of 629145600 bytes is refused as too big, although the package served
        // is small.
        p.tamano = qint64(600) * 1024 * 1024;
        casos.append({"SIZE beyond any sane package", p, 2, -1});
    }
    {
        Publicacion p;
        p.ruta = QStringLiteral("endless/p.zip");
        casos.append({"endless body", p, 2, -1});
    }
    {
        Publicacion p;
        p.ruta = QStringLiteral("huge/p.zip");
        casos.append({"50 GB announced", p, 2, -1});
    }
    {
        Publicacion p;
        // Well signed but with another digest announced, so a good signature does not make up for
        // a wrong digest.
        p.control = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
        casos.append({"wrong CONTROL", p, 2, 22});
    }
    {
        // A genuine older package presented as 1.2.4.
        Publicacion p;
        // Signature, digest and size are all genuine. Only the version inside, compared at
        // staging, gives it away.
        p.versionPaquete = "1.2.2";
        casos.append({"older replayed", p, 3, 76});
    }
    casos.append({"traversal", paquetePeligroso("A00001.DAT | QORVA_2010 | ..\\..\\fuera\r\n"), 3, 77});
    casos.append({"absolute", paquetePeligroso("A00001.DAT | QORVA_2010 | \\etc\r\n"), 3, 77});
    // The name is in lower case on purpose: the protected database is QORVAW10.MDB, and a
    // comparison minding case would let this one through.
    casos.append({"write database", paquetePeligroso("A00001.DAT | qorvaw10.mdb | \r\n"), 3, 77});
    casos.append({"downloads folder", paquetePeligroso("A00001.DAT | x.zip | Descargas\r\n"), 3, 77});
    // The key and authority every later package is checked against.
    casos.append({"update settings", paquetePeligroso("A00001.DAT | actualizaciones.ini | \r\n"), 3, 77});
    // A sound package and an empty key in the settings: without a key nothing can be verified, so
    // it is refused.
    casos.append({"no key", Publicacion{}, 2, 74, true});

    // Taken with the publisher's key in place, for the comparison after the loop.
    const QByteArray antes = hashArbol(programa());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        clave(caso.sinClave ? QString() : m_editor.strPublica);
        // Taken after the settings are rewritten, since they are inside the program folder and the
        // row with no key changes them.
        const QByteArray conClave = hashArbol(programa());
        // A package kept from an earlier row would be used in place of the one just published.
        QDir(trabajo()).removeRecursively();
        publicar(caso.publicacion);
        m_box->clear();
        auto ventana = asistente();
        siguiente(*ventana);
        // The search succeeds in every row, as the index itself is sound; the refusals begin with
        // the package.
        ASSERT_EQ(ventana->intPaso(), 2);
        siguiente(*ventana);
        // These rows must get through the download first, and the extra step sets off the staging
        // that refuses them.
        if (caso.paso == 3) {
            ASSERT_EQ(ventana->intPaso(), 3) << m_box->texts().join(u'\n').toStdString();
            siguiente(*ventana);
        }
        EXPECT_EQ(ventana->intPaso(), caso.paso);
        const QString esperado = caso.mensaje == 0    ? QStringLiteral("Tamaño del archivo Incorrecto.")
                                 : caso.mensaje == -1 ? demasiado
                                                      : texto(caso.mensaje);
        EXPECT_TRUE(ultima().startsWith(esperado)) << ultima().toStdString();
        EXPECT_FALSE(ventana->booTerminarAplicacion());
        EXPECT_EQ(hashArbol(programa()), conClave);
        EXPECT_TRUE(preparados(programa()).isEmpty());
        if (caso.paso == 2) {
            EXPECT_FALSE(QFileInfo::exists(guardado()));
        }
    }
    // The last row left the settings without a key. The same key gives the same bytes again, so
    // the folder must match its first hash.
    clave(m_editor.strPublica);
    EXPECT_EQ(hashArbol(programa()), antes);
}

// Permissions do not stop root from writing, so the staging is run as an unprivileged user to get
// a real refusal from the read-only folder.
TEST_F(F_KVO_FTPTest, AnUnwritableProgramFolderIsToldAndNothingChangesEvenForRoot)
{
    publicar({});
    // The wizard is used only to leave a checked package and its index in the downloads folder.
    auto ventana = asistente();
    siguiente(*ventana);
    siguiente(*ventana);
    ASSERT_EQ(ventana->intPaso(), 3);
    ventana.reset();
    // The index is read back from its kept copy to be passed to the staging directly, without a
    // window.
    clsActualizacion leido;
    ASSERT_TRUE(leido.booCargarArchivoIAV(trabajo() + QStringLiteral("/Descargas/QORVA_2010.IAV")));
    const QByteArray antes = hashArbol(programa());
    // The unprivileged user reaches the package and a temporary folder of its own, and the
    // program folder only to read it.
    for (const QString &carpeta : {path(QString()), trabajo(), trabajo() + QStringLiteral("/Descargas")})
        testsupport::openToEveryone(carpeta);
    ::chmod(QFile::encodeName(guardado()).constData(), 0644);
    ::chmod(QFile::encodeName(programa()).constData(), 0555);
    // The paths and the key are worked out beforehand, so the unprivileged part needs nothing from
    // the fixture.
    const QString programaDir = programa();
    const QString paquete = guardado();
    const QString temporal = path(QStringLiteral("temporal-ajeno"));
    const QString clavePublica = m_editor.strPublica;
    const bool rechazado = testsupport::runUnprivileged([&] {
        // Gives that user a temporary folder of its own, so the refusal comes from the program
        // folder and not from a lack of room to work in.
        qputenv("QORVA_TEMP_DIR", temporal.toUtf8());
        const actualizacion::Resultado resultado =
            actualizacion::prepararActualizacion(paquete, leido, clavePublica, {1, 2, 3}, programaDir);
        // Both the reason and the folder named must be right, since the message to the user is
        // built from the two.
        return resultado.rechazo == actualizacion::Rechazo::NoEscribible && resultado.strDetalle == programaDir;
    });
    ::chmod(QFile::encodeName(programa()).constData(), 0755);
    // Write permission is given back before the checks, so a failure here does not leave a
    // read-only folder behind.
    EXPECT_TRUE(rechazado);
    EXPECT_EQ(hashArbol(programa()), antes);
    EXPECT_TRUE(preparados(programa()).isEmpty());
    EXPECT_EQ(actualizacion::strTextoRechazo({actualizacion::Rechazo::NoEscribible, programaDir}, m_mensajes.get()),
              texto(78) + QStringLiteral(":\r\n\r\n'") + programaDir + QStringLiteral("'."));
}

TEST_F(F_KVO_FTPTest, ATransferCanBeCancelledWhileNothingArrivesButTheWindowCannotBeClosedMeanwhile)
{
    publicar({});
    // The server sends half the index, then nothing for longer than the wait allowed.
    clave(m_editor.strPublica, 60);
    // Rewritten before the wizard is built, which is when the address is read.
    write(ini(), "[GesAct]\r\nArchivo=" + m_servidor->url(QStringLiteral("stall/QORVA_2010.IAV")).toLatin1() + "\r\n");
    auto ventana = asistente();
    // Both flags start at the opposite of what is expected, so they fail the checks if the timer's
    // action does not run.
    bool cerrada = true;
    bool siguienteActivo = true;
    QString salir;
    // Goes off inside siguiente(), which handles events while the transfer waits. The close is
    // tried before the cancel, as after it the window could be closed again.
    QTimer::singleShot(300, ventana.get(), [&] {
        cerrada = ventana->close();
        salir = boton(ventana.get(), "cmdSalir")->text();
        siguienteActivo = boton(ventana.get(), "cmd(1)")->isEnabled();
        boton(ventana.get(), "cmdSalir")->click();
    });
    // The answer to the question whether to cancel, queued beforehand because the box opens from
    // within the timer's action.
    m_box->queueAnswer(platform::MsgAnswer::Yes);
    QElapsedTimer reloj;
    reloj.start();
    siguiente(*ventana);
    // Cancelled while the server was silent, not when the wait ran out.
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_FALSE(cerrada);
    EXPECT_EQ(salir, texto(40));
    EXPECT_FALSE(siguienteActivo);
    // The question and then the notice of the cancellation; the refused close adds no box of its
    // own.
    EXPECT_EQ(m_box->texts(), (QStringList{texto(50), texto(51)}));
    EXPECT_EQ(ventana->intPaso(), 1);
    // The same button cancels during a transfer and leaves the wizard otherwise, and its caption
    // has gone back to the latter.
    EXPECT_EQ(boton(ventana.get(), "cmdSalir")->text(), texto(53));
    EXPECT_TRUE(ventana->close());
}

TEST_F(F_KVO_FTPTest, TheBackupButtonAndClosingAtOnceGiveTheirFlags)
{
    // The wizard closed at once.
    bool terminar = true;
    bool copia = true;
    cuandoModal([](QWidget *p_Ventana) { p_Ventana->close(); });
    m_gestor.GestionarActualizaciones(false, QStringLiteral("C"), ini(), 1, 2, 3, trabajo(), terminar, copia);
    EXPECT_FALSE(terminar);
    EXPECT_FALSE(copia);
    // The backup button.
    cuandoModal([](QWidget *p_Ventana) { boton(p_Ventana, "cmd(2)")->click(); });
    m_gestor.GestionarActualizaciones(false, QStringLiteral("E"), ini(), 1, 2, 3, trabajo(), terminar, copia);
    EXPECT_FALSE(terminar);
    EXPECT_TRUE(copia);
    ASSERT_FALSE(m_box->shown().isEmpty());
    EXPECT_EQ(ultima(), QStringLiteral("Gogora ezazu segurtasun kopia egindakoan, Laguntza/ Egunerapenak bilatu aukerara atzi beharko zarela"));
}

TEST_F(F_KVO_FTPTest, TheWindowPassesTheLayoutCheckOnEveryStepInBothLanguages)
{
    publicar({});
    // Captions by step, filled in the "C" round and compared in the "E" round, so the order of the
    // languages matters.
    QMap<int, QMap<QString, QString>> castellano;
    for (const char *idioma : {"C", "E"}) {
        auto ventana = asistente(QString::fromLatin1(idioma));
        for (int paso = 1; paso <= 3; ++paso) {
            SCOPED_TRACE(std::string(idioma) + std::to_string(paso));
            ASSERT_EQ(ventana->intPaso(), paso) << m_box->texts().join(u'\n').toStdString();
            // Lets pending layout and paint events finish, so the positions checked are the final
            // ones.
            QApplication::processEvents();
            // No caption of the step left in Castilian.
            if (*idioma == 'C')
                castellano[paso] = testsupport::textosVisibles(ventana.get());
            else
                EXPECT_EQ(testsupport::textosSinTraducir(castellano[paso], testsupport::textosVisibles(ventana.get())),
                          QStringList());
            EXPECT_EQ(testsupport::defectosDisposicion(ventana.get(), {{QStringLiteral("cmd"), 0},
                                                                       {QStringLiteral("cmd"), 1},
                                                                       {QStringLiteral("cmdSalir"), -1},
                                                                       {QStringLiteral("lblStatus"), -1}}),
                      QStringList());
            // Stops short of pressing the button on step 3, which would stage the update and close
            // the window.
            if (paso < 3)
                siguiente(*ventana);
        }
        EXPECT_EQ(ventana->windowTitle(), texto(56));
        // Each paint of the window gives its list views their fixed single border again.
        auto *detalles = ventana->findChild<QTreeWidget *>(QStringLiteral("lvDetalles"));
        ASSERT_TRUE(detalles);
        // The frame is removed so that only a paint can bring it back. repaint() paints at once,
        // unlike update(), and the style can be read straight after.
        detalles->setFrameStyle(QFrame::NoFrame);
        ventana->repaint();
        EXPECT_EQ(detalles->frameStyle(), QFrame::StyledPanel | QFrame::Sunken);
    }
}

}  // namespace
