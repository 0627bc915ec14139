// First-run installation: the settings it reads, the questions and the shared folder, driven
// through the real dialogs.

#include "ClsConfInstalacion.h"
#include "ClsConversionBD.h"
#include "F_RED.h"
#include "F_RUTA_BD.h"
#include "F_SELECDIRECT.h"
#include "ProfileFile.h"
#include "QORVA_MAIN.h"
#include "ShellFixture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <deque>

namespace {

// Drives the first-run installation by queueing one answer for each dialog a test expects. luego()
// fills the queue, and the hook set in SetUp() hands the front action to the next modal window.
// The answers must be queued before booCompletarInstalacion() is called, because its dialogs run
// inside that call. instalacion() builds the object under test over the fixture's folder, and the
// tests then compare the settings file, the folders, the order of dialogs and the message boxes.
// The tests of the folder dialogs create those windows themselves and click their buttons
// directly.
class InstalacionTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        alMostrarModal([this](QWidget *p_Ventana) {
            // With nothing queued the window gets no answer from here, so a test needs one action
            // for each dialog.
            if (m_acciones.empty())
                return;
            // The action is copied and taken off the queue before it runs: a modal window opened
            // while it runs must find the next action at the front, not this one again.
            auto accion = m_acciones.front();
            m_acciones.pop_front();
            accion(p_Ventana);
        });
    }

    // Registers two shared files, the first under the key BD_ESCRITURA and the second with an
    // empty key. The settings path is a parameter so that one test can build two workstations with
    // separate settings over the same source files.
    std::unique_ptr<ClsConfInstalacion> instalacion(const QString &p_strIni)
    {
        auto conversor = std::make_shared<ClsConversionBD>();
        QORVA_MAIN::RegistrarTablasEscritura(*conversor);
        auto resultado = std::make_unique<ClsConfInstalacion>(carpeta());
        resultado->strBDVacia = QStringLiteral("QORVAW10VB.MDB");
        resultado->clsConverBD = conversor;
        resultado->AgregarArchivosRed(ruta(QStringLiteral("QORVAW10.MDB")), QStringLiteral("BD_ESCRITURA"));
        resultado->AgregarArchivosRed(ruta(QStringLiteral("QORVAN10.MDB")), QString());
        resultado->StrFicheroINI = p_strIni;
        return resultado;
    }

    // Answers the installation type question: optRed(1) is the network, optRed(0) the local
    // choice. A failed ASSERT leaves only this helper, not the test that queued it.
    static void elegir(bool p_booRed, QWidget *p_Ventana)
    {
        ASSERT_EQ(p_Ventana->objectName(), "F_RED");
        p_Ventana->findChild<QRadioButton *>(QString::fromLatin1(p_booRed ? "optRed(1)" : "optRed(0)"))->setChecked(true);
        p_Ventana->findChild<QPushButton *>(QStringLiteral("Cmd"))->click();
    }
    // Types the path exactly as given, so blanks and a trailing slash reach the dialog's own
    // clean-up.
    static void aceptarRuta(const QString &p_strRuta, QWidget *p_Ventana)
    {
        ASSERT_EQ(p_Ventana->objectName(), "F_RUTA_BD");
        p_Ventana->findChild<QLineEdit *>(QStringLiteral("Txt(0)"))->setText(p_strRuta);
        p_Ventana->findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->click();
    }
    // Actions are used in the order they are added, which must be the order in which the dialogs
    // appear.
    void luego(const std::function<void(QWidget *)> &p_accion) { m_acciones.push_back(p_accion); }

    std::deque<std::function<void(QWidget *)>> m_acciones;
};

TEST_F(InstalacionTest, theSettingsAreReadAnewWithTheirDefaults)
{
    QFile::remove(ini());
    // One object serves all the cases below. The file is rewritten under it each time, so the
    // getters have to read it on each call instead of keeping what they found first.
    auto conf = instalacion(ini());
    EXPECT_TRUE(conf->booPrimeraVez());
    EXPECT_EQ(conf->strTipoInstalacion(), "LOCAL");
    EXPECT_EQ(conf->strCarpetaTrabajo(), carpeta());
    EXPECT_EQ(conf->strIdioma(), "C");
    struct Caso {
        const char *contenido;
        bool primeraVez;
        QString carpetaTrabajo;
    };
    // Values are trimmed and compared whole, without regard to case: " s " means a first run but
    // "si" does not. The last two cases have no PrimeraVez and still count as a first run. " red "
    // selects the network folder, whose inner blank and capitals survive, while the unknown type
    // OTRA falls back to the local folder.
    const QList<Caso> casos = {
        {"[Instalacion]\r\nPrimeraVez= s \r\n", true, carpeta()},
        {"[Instalacion]\r\nPrimeraVez=N\r\n", false, carpeta()},
        {"[Instalacion]\r\nPrimeraVez=si\r\n", false, carpeta()},
        {"[Instalacion]\r\nTipoInstalacion= red \r\nCarpetaRed= /srv/Datos Compartidos \r\n", true,
         QStringLiteral("/srv/Datos Compartidos")},
        {"[Instalacion]\r\nTipoInstalacion=OTRA\r\n", true, carpeta()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.contenido);
        ASSERT_TRUE(testsupport::writeFile(ini(), caso.contenido));
        EXPECT_EQ(conf->booPrimeraVez(), caso.primeraVez);
        EXPECT_EQ(conf->strCarpetaTrabajo(), caso.carpetaTrabajo);
    }
}

TEST_F(InstalacionTest, aLocalFirstRunWritesItsChoiceAndCopiesNothing)
{
    QFile::remove(ini());
    luego([](QWidget *p_Ventana) { elegir(false, p_Ventana); });
    auto conf = instalacion(ini());
    ASSERT_TRUE(conf->booCompletarInstalacion()) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(modales(), QStringList({QStringLiteral("F_RED")}));
    EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion")), "LOCAL");
    EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed")), "");
    // Answering the questions does not write PrimeraVez, whereas CarpetaRed is expected to read as
    // empty.
    EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez")), "<sin valor>");
    EXPECT_TRUE(conf->booPrimerPuesto());
    EXPECT_EQ(conf->strCarpetaTrabajo(), carpeta());
}

TEST_F(InstalacionTest, aNetworkFolderIsCreatedAndFilledOnceAndASecondWorkstationJoinsIt)
{
    QFile::remove(ini());
    const QString red = raiz() + QStringLiteral("/Servidor/Datos349");
    luego([](QWidget *p_Ventana) { elegir(true, p_Ventana); });
    // Two leading blanks, a slash and two trailing blanks surround the path; the settings and the
    // working folder must hold it without them.
    luego([red](QWidget *p_Ventana) { aceptarRuta(QStringLiteral("  ") + red + QStringLiteral("/  "), p_Ventana); });
    auto conf = instalacion(ini());
    ASSERT_TRUE(conf->booCompletarInstalacion()) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion")), "RED");
    EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed")), red);
    EXPECT_TRUE(conf->booPrimerPuesto());
    EXPECT_EQ(conf->strCarpetaTrabajo(), red);
    for (const char *nombre : {"QORVAW10.MDB", "QORVAN10.MDB"}) {
        const QString copia = red + u'/' + QString::fromLatin1(nombre);
        // The copies must match their sources byte for byte.
        EXPECT_EQ(testsupport::readFile(copia), testsupport::readFile(ruta(QString::fromLatin1(nombre)))) << nombre;
        // The mask keeps only the group and other bits, so the owner's do not matter. The group
        // must be able to read and write, and others must have neither right.
        EXPECT_EQ(QFile::permissions(copia) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::ReadGroup | QFile::WriteGroup)
            << nombre;
    }
    EXPECT_FALSE(QFileInfo(red).permission(QFile::ReadOther));

    // A second workstation with its own settings file names the same folder.
    reiniciarModales();
    const QString otroIni = usuario() + QStringLiteral("/QORVA_2010.INI");
    // Taken before the second installation runs, so that an unchanged time shows the shared file
    // was not written again.
    const QDateTime antes = QFileInfo(red + QStringLiteral("/QORVAN10.MDB")).lastModified();
    luego([](QWidget *p_Ventana) { elegir(true, p_Ventana); });
    luego([red](QWidget *p_Ventana) { aceptarRuta(red, p_Ventana); });
    auto segundo = instalacion(otroIni);
    ASSERT_TRUE(segundo->booCompletarInstalacion()) << cajas().join(u'\n').toStdString();
    EXPECT_FALSE(segundo->booPrimerPuesto());
    EXPECT_EQ(QFileInfo(red + QStringLiteral("/QORVAN10.MDB")).lastModified(), antes);
    // Read by its path, since this workstation's settings are not in ini().
    EXPECT_EQ(platform::profileString(otroIni, QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed"), {}), red);
}

TEST_F(InstalacionTest, aPartlyInstalledFolderIsRefusedAndClosingTheFirstQuestionCancels)
{
    QFile::remove(ini());
    const QString medio = raiz() + QStringLiteral("/medio");
    ASSERT_TRUE(QDir().mkpath(medio));
    // Only one of the two registered files is put there, so the folder is neither new nor
    // complete.
    ASSERT_TRUE(QFile::copy(ruta(QStringLiteral("QORVAN10.MDB")), medio + QStringLiteral("/QORVAN10.MDB")));
    luego([](QWidget *p_Ventana) { elegir(true, p_Ventana); });
    luego([medio](QWidget *p_Ventana) { aceptarRuta(medio, p_Ventana); });
    // Asked again for a folder: cancelled, so the type question comes back, and is closed.
    luego([](QWidget *p_Ventana) {
        ASSERT_EQ(p_Ventana->objectName(), "F_RUTA_BD");
        p_Ventana->findChild<QPushButton *>(QStringLiteral("Cmd(2)"))->click();
    });
    luego([](QWidget *p_Ventana) {
        ASSERT_EQ(p_Ventana->objectName(), "F_RED");
        QTest::keyClick(p_Ventana, Qt::Key_Escape);
    });
    auto conf = instalacion(ini());
    EXPECT_FALSE(conf->booCompletarInstalacion());
    EXPECT_EQ(modales(), QStringList({QStringLiteral("F_RED"), QStringLiteral("F_RUTA_BD"), QStringLiteral("F_RUTA_BD"),
                                      QStringLiteral("F_RED")}));
    EXPECT_EQ(cajas(), QStringList({QStringLiteral("KVO|La ruta indicada: ") + medio + QStringLiteral(" no es válida.")}));
    // A cancelled installation leaves no settings file, so no half-made choice is kept.
    EXPECT_FALSE(QFile::exists(ini()));
    // The refused folder is left as it was: the file it lacks is not added.
    EXPECT_FALSE(QFile::exists(medio + QStringLiteral("/QORVAW10.MDB")));
}

TEST_F(InstalacionTest, aRepeatedKeyOfASharedFileIsRefused)
{
    auto conf = instalacion(ini());
    // The file name is new and the key differs from BD_ESCRITURA only in case, so the box can come
    // only from a comparison of keys that ignores case.
    conf->AgregarArchivosRed(ruta(QStringLiteral("OTRO.MDB")), QStringLiteral("bd_escritura"));
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().title, "Agregar Archivo Red");
}

TEST_F(InstalacionTest, theFolderDialogChecksCreatesAndKeepsItsCase)
{
    struct Caso {
        QString texto;
        bool aceptado;
        QString ruta;
        QString caja;
    };
    const QString nueva = raiz() + QStringLiteral("/Nueva/Carpeta");
    // Expected boxes are written as title|text, so the blank path gives a box with an empty title.
    // A relative path is refused rather than resolved against the current directory, and /proc is
    // a place where Linux lets no folder be made.
    const QList<Caso> casos = {
        {QStringLiteral("   "), false, {}, QStringLiteral("|Debe especificar la ruta.")},
        {QStringLiteral(" ") + nueva + QStringLiteral("/ "), true, nueva, {}},
        {QStringLiteral("relativa/datos"), false, {},
         QStringLiteral("Buscar Base de Datos|No se ha podido crear la carpeta relativa/datos")},
        {QStringLiteral("/proc/no/se/puede"), false, {},
         QStringLiteral("Buscar Base de Datos|No se ha podido crear la carpeta /proc/no/se/puede")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        // Each case compares the whole list of boxes, so those of the previous case must go first.
        box().clear();
        F_RUTA_BD dialogo;
        dialogo.show();
        dialogo.findChild<QLineEdit *>(QStringLiteral("Txt(0)"))->setText(caso.texto);
        dialogo.findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->click();
        EXPECT_EQ(dialogo.booAceptado, caso.aceptado);
        EXPECT_EQ(dialogo.strRuta, caso.ruta);
        // A refused path leaves the dialog open for another try; only an accepted one closes it.
        EXPECT_EQ(dialogo.isVisible(), !caso.aceptado);
        EXPECT_EQ(cajas(), caso.caja.isEmpty() ? QStringList() : QStringList({caso.caja}));
    }
    EXPECT_TRUE(QFileInfo(nueva).isDir());
    EXPECT_FALSE(QFile::exists(QStringLiteral("relativa")));
}

TEST_F(InstalacionTest, theFolderPickerSpeaksTheLanguageCreatesFoldersAndShortensItsPath)
{
    const QString base = raiz() + QStringLiteral("/Un/Camino/Bastante/Largo/De/Carpetas/Anidadas/Para/Acortar");
    ASSERT_TRUE(QDir().mkpath(base));
    for (const auto &[idioma, titulo, boton] :
         {std::tuple{"c", "Seleccionar directorio", "Crear Carpeta"}, std::tuple{"E", "Aukeratu Direktorioa", "Sortu Karpeta"}}) {
        F_SELECDIRECT selector;
        selector.strIdioma = QString::fromLatin1(idioma);
        // The language and the starting folder are set before show(), and the folder must open
        // unchanged in either language.
        selector.strArchivoDefecto = base;
        selector.show();
        EXPECT_EQ(selector.windowTitle(), QString::fromUtf8(titulo));
        EXPECT_EQ(selector.findChild<QPushButton *>(QStringLiteral("Cmd(2)"))->text(), QString::fromUtf8(boton));
        EXPECT_EQ(selector.strCarpetaAbierta(), base);
    }

    F_SELECDIRECT selector;
    selector.strArchivoDefecto = base;
    // The narrow width forces the label to drop the middle of the path, keeping its root and its
    // last folder. Only the label is shortened: strCarpetaAbierta() still gives the full path
    // below.
    selector.resize(300, 300);
    selector.show();
    const QString etiqueta = selector.findChild<QLabel *>(QStringLiteral("Lbl(1)"))->text();
    EXPECT_TRUE(etiqueta.startsWith(QStringLiteral("/../"))) << etiqueta.toStdString();
    EXPECT_TRUE(etiqueta.endsWith(QStringLiteral("/Acortar"))) << etiqueta.toStdString();

    // "Crear Carpeta": a blank reply creates nothing; a name creates and opens the folder.
    auto responder = [this](const QString &p_strTexto) {
        // The text is captured by value because the hook runs after responder() has returned. The
        // cast limits the reply to input dialogs, leaving other modal windows alone.
        alMostrarModal([p_strTexto](QWidget *p_Ventana) {
            if (auto *entrada = qobject_cast<QInputDialog *>(p_Ventana)) {
                entrada->setTextValue(p_strTexto);
                entrada->accept();
            }
        });
    };
    responder(QStringLiteral("   "));
    selector.findChild<QPushButton *>(QStringLiteral("Cmd(2)"))->click();
    EXPECT_EQ(selector.strCarpetaAbierta(), base);
    EXPECT_EQ(QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    responder(QStringLiteral("Datos 2011"));
    selector.findChild<QPushButton *>(QStringLiteral("Cmd(2)"))->click();
    EXPECT_EQ(selector.strCarpetaAbierta(), base + QStringLiteral("/Datos 2011"));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/Datos 2011")).isDir());
    // A name that climbs out of the open folder must be answered with a box instead of being
    // followed.
    responder(QStringLiteral("../../fuera"));
    selector.findChild<QPushButton *>(QStringLiteral("Cmd(2)"))->click();
    EXPECT_EQ(box().shown().last().title, "Click Boton");
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("/fuera")));

    selector.findChild<QPushButton *>(QStringLiteral("Cmd(0)"))->click();
    EXPECT_TRUE(selector.booAceptado);
    // The result is the folder created and opened earlier, so the refused name did not move the
    // selection.
    EXPECT_EQ(selector.strPath, base + QStringLiteral("/Datos 2011"));
}

}  // namespace
