// The main window's backup and restore commands: their messages, the write database open again
// after every outcome, the refusals before anything is closed, and the restored database made
// whole (the import marks table).
#include "model/ModelFixture.h"

#include "ClsConversionBD.h"
#include "ClsLLamarInforme.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "TestSupport.h"
#include "Unprivileged.h"
#include "clsGestorCopiaSeguridad.h"
#include "clsGestorRed.h"
#include "clsInterfazAlmacDAO36.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class VentanasCmd : public VentanasCopiaSeguridad {
public:
    bool booAceptar = true;
    QString strRuta;
    QString strCarpetaVista;
    int intInformes = 0;
    bool booPedirNombre(const QString &, const QString &p_strCarpeta, const QString &p_strNombre, QString &p_strRuta) override
    {
        strCarpetaVista = p_strCarpeta + u'|' + p_strNombre;
        p_strRuta = strRuta;
        return booAceptar;
    }
    bool booElegirCopia(const QString &, const QString &p_strCarpeta, QString &p_strRuta) override
    {
        strCarpetaVista = p_strCarpeta;
        p_strRuta = strRuta;
        return booAceptar;
    }
    QString strConfiguracionInforme;
    bool booMostrarInforme(ClsLLamarInforme &p_Informe) override
    {
        ++intInformes;
        strConfiguracionInforme = p_Informe.strConfiguracion;
        return true;
    }
};

class mnuCopiaSeguridad : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        if (HasFatalFailure())
            return;
        // The file and report windows answer as the script says.
        m_ventanas = std::make_shared<VentanasCmd>();
        m_programa.comandos().ventanasCopia = [this] { return std::shared_ptr<VentanasCopiaSeguridad>(m_ventanas); };
        m_ventana = m_programa.ventana();
        ASSERT_NE(m_ventana, nullptr);
        cajas();
    }
    void TearDown() override
    {
        m_programa.comandos().ventanasCopia = nullptr;
        ModelTest::TearDown();
    }
    QString escritura() const { return ruta(QStringLiteral("QORVAW10.MDB")); }
    bool abierta() const
    {
        return QORVA_MAIN::objBDEscritura->Dtb() && QORVA_MAIN::objBDEscritura->Dtb()->path() == escritura();
    }
    QString titulo() const { return m_ventana->windowTitle() + u'|'; }

    std::shared_ptr<VentanasCmd> m_ventanas;
    Mdi *m_ventana = nullptr;
};

TEST_F(mnuCopiaSeguridad, BackupTellsItsOutcomeAndReopensTheDatabase)
{
    persona(QStringLiteral("B12345674"), QStringLiteral("LANTEGIA S.A."));
    QDir().mkpath(ruta(QStringLiteral("copias")));
    const QString copia = ruta(QStringLiteral("copias/Copia Seguridad 349 2011.KVO"));
    struct Caso {
        const char *nombre;
        bool aceptar;
        QString ruta;
        QStringList esperadas;
    };
    const QList<Caso> casos = {
        {"saved", true, copia, {titulo() + mensaje(QStringLiteral("PAN"), 13, QStringLiteral("C")) + u' ' + copia}},
        {"cancelled", false, copia, {}},
        {"failed", true, ruta(QStringLiteral("no/hay/carpeta.KVO")), {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        m_ventanas->booAceptar = caso.aceptar;
        m_ventanas->strRuta = caso.ruta;
        box().setDefaultAnswer(platform::MsgAnswer::Yes);
        m_ventana->mnuHacerCop_Click();
        const QStringList vistas = cajas();
        if (QByteArray(caso.nombre) == "failed") {
            ASSERT_FALSE(vistas.isEmpty());
            EXPECT_EQ(vistas.last(), titulo() + mensaje(QStringLiteral("PAN"), 12, QStringLiteral("C")));
        } else {
            EXPECT_EQ(vistas, caso.esperadas);
        }
        EXPECT_EQ(m_ventanas->strCarpetaVista, carpeta() + QStringLiteral("|Copia Seguridad 349 2011"));
        EXPECT_TRUE(abierta());
    }
    EXPECT_TRUE(QFileInfo(copia).isFile());
}

TEST_F(mnuCopiaSeguridad, RestoreReplacesTheDataAndTheDatabaseGetsItsImportMarksTable)
{
    // A backup of a database without the import marks table, with one person.
    persona(QStringLiteral("B12345674"), QStringLiteral("LANTEGIA S.A."));
    QORVA_MAIN::objBDEscritura->CerrarBD();
    {
        platform::EngineError error;
        auto base = platform::Database::open(escritura(), true, false, error);
        ASSERT_TRUE(base);
        base->executeScript(QStringLiteral("DROP TABLE MARCAS_IMPORTACION"));
    }
    ASSERT_TRUE(QORVA_MAIN::objBDEscritura->booConectar(escritura(), false, false));
    const QString copia = ruta(QStringLiteral("copia.KVO"));
    m_ventanas->strRuta = copia;
    m_ventana->mnuHacerCop_Click();
    ASSERT_TRUE(QFileInfo(copia).isFile()) << cajas().join(u'\n').toStdString();
    // Data of today, that the restore replaces.
    ASSERT_TRUE(abierta());
    persona(QStringLiteral("A00000000"), QStringLiteral("OTRA"));
    cajas();

    m_ventana->mnuRecuperarCop_Click();
    // The closing message says where the replaced database was kept.
    EXPECT_EQ(cajas(), QStringList{titulo() + mensaje(QStringLiteral("PAN"), 15, QStringLiteral("C")) + u'\n' +
                                   mensaje(QStringLiteral("CS"), 3, QStringLiteral("C")) + u' ' +
                                   ruta(QStringLiteral("_bak/QORVAW101.BAK"))});
    EXPECT_EQ(m_ventanas->intInformes, 1);
    // The report keeps its layout in the program's own settings file.
    EXPECT_EQ(m_ventanas->strConfiguracionInforme, QORVA_MAIN::strFicheroINI());
    ASSERT_TRUE(abierta());
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM PERSONAS ORDER BY NIF")), QStringList{QStringLiteral("B12345674")});
    EXPECT_TRUE(bd().hasTable(QStringLiteral("MARCAS_IMPORTACION")));
    EXPECT_TRUE(m_ventana->isEnabled());
    EXPECT_TRUE(QFileInfo(ruta(QStringLiteral("_bak/QORVAW101.BAK"))).isFile());

    // A backup that is no backup: the restore failed, the database open again and unchanged.
    ASSERT_TRUE(testsupport::writeFile(copia, "no soy una copia"));
    const QStringList antes = volcado();
    m_ventana->mnuRecuperarCop_Click();
    const QStringList vistas = cajas();
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_EQ(vistas.last(), titulo() + mensaje(QStringLiteral("PAN"), 14, QStringLiteral("C")));
    ASSERT_TRUE(abierta());
    EXPECT_EQ(volcado(), antes);
}

// On an install whose program folder the user may not write, the report's layout lives in the
// user's own settings file, the one the program reads and saves, not in the shipped one.
TEST_F(mnuCopiaSeguridad, RestoreOnAReadOnlyInstallKeepsTheReportLayoutInTheUsersSettings)
{
    // The program started again as installed for everyone: the program folder root's and
    // read-only, the user's folders the user's.
    m_programa.terminar();
    const QString programa = carpeta();
    testsupport::handToUnprivileged(m_programa.raiz());
    for (const QFileInfo &fichero : QDir(programa).entryInfoList(QDir::Files))
        ::chmod(QFile::encodeName(fichero.filePath()).constData(), fichero.isExecutable() ? 0555 : 0444);
    ::chown(QFile::encodeName(programa).constData(), ::geteuid(), ::getegid());
    ::chmod(QFile::encodeName(programa).constData(), 0555);
    m_ventanas->strRuta = m_programa.raiz() + QStringLiteral("/copia.KVO");
    QString trabajo;
    QString bdAbierta;
    {
        testsupport::UnprivilegedScope usuario;
        ASSERT_FALSE(QFileInfo(programa).isWritable());
        ASSERT_TRUE(m_programa.arrancar()) << cajas().join(u'\n').toStdString();
        m_ventana = m_programa.ventana();
        persona(QStringLiteral("B12345674"), QStringLiteral("LANTEGIA S.A."));
        cajas();
        m_ventana->mnuHacerCop_Click();
        ASSERT_TRUE(QFileInfo(m_ventanas->strRuta).isFile()) << cajas().join(u'\n').toStdString();
        cajas();
        m_ventana->mnuRecuperarCop_Click();
        trabajo = QORVA_MAIN::strCarpetaTrabajo;
        bdAbierta = QORVA_MAIN::objBDEscritura && QORVA_MAIN::objBDEscritura->Dtb()
                        ? QORVA_MAIN::objBDEscritura->Dtb()->path()
                        : QString();
        m_programa.terminar();
    }
    ::chmod(QFile::encodeName(programa).constData(), 0755);
    EXPECT_EQ(m_ventanas->intInformes, 1) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(m_ventanas->strConfiguracionInforme, m_programa.carpetaWindows() + QStringLiteral("/QORVA_2010.INI"));
    // The user's own copy of the write database is open again after the restore.
    EXPECT_NE(trabajo, programa);
    EXPECT_EQ(bdAbierta, trabajo + QStringLiteral("/QORVAW10.MDB"));
}

TEST_F(mnuCopiaSeguridad, RestoreIsRefusedWhileAWindowOfTheProgramIsOpen)
{
    auto *lista = new QLabel(QStringLiteral("lista"));
    m_ventana->AgregarHija(lista);
    m_ventanas->strRuta = ruta(QStringLiteral("copia.KVO"));
    m_ventana->mnuRecuperarCop_Click();
    const QStringList vistas = cajas();
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas.first(), titulo() + mensaje(QStringLiteral("CS"), 1, QStringLiteral("C")));
    EXPECT_TRUE(abierta());
    EXPECT_TRUE(m_ventanas->strCarpetaVista.isEmpty());  // the choice window never opened
}

TEST_F(mnuCopiaSeguridad, BothAreRefusedWhileAnotherUserWorksAndLeaveTheDatabaseOpen)
{
    // Network mode on the working folder (the start-up took this program's slot), and another
    // program holding a user slot there.
    const QString bdRed = ruta(QStringLiteral("QORVAN10.MDB"));
    const QString usuarios = ruta(QStringLiteral("_Usuarios"));
    ASSERT_EQ(QORVA_MAIN::objGestorRed->strBD_RED, bdRed);
    ASSERT_TRUE(QORVA_MAIN::objGestorRed->booConectado());
    QProcess otro;
    otro.start(QStringLiteral(RED_HOLDER), {usuarios, bdRed});
    ASSERT_TRUE(otro.waitForStarted(5000));
    while (!otro.canReadLine())
        ASSERT_TRUE(otro.waitForReadyRead(10000));
    ASSERT_EQ(otro.readLine().trimmed(), "slot Usuario_0002.TXT");
    cajas();
    m_ventanas->strRuta = ruta(QStringLiteral("copia.KVO"));
    m_ventana->mnuHacerCop_Click();
    m_ventana->mnuRecuperarCop_Click();
    const QString rechazo = titulo() + mensaje(QStringLiteral("PAN"), 16, QStringLiteral("C"));
    EXPECT_EQ(cajas(), (QStringList{rechazo, rechazo}));
    EXPECT_TRUE(abierta());
    EXPECT_TRUE(m_ventanas->strCarpetaVista.isEmpty());  // no window opened
    EXPECT_FALSE(QFileInfo::exists(m_ventanas->strRuta));
    EXPECT_TRUE(QORVA_MAIN::objGestorRed->booConectado());  // shared again
    otro.closeWriteChannel();
    EXPECT_TRUE(otro.waitForFinished(5000));
}

}  // namespace

TEST_F(mnuCopiaSeguridad, TheUpdateSearchMakesTheAskedBackupFirstAndThenEndsTheProgram)
{
    persona(QStringLiteral("B12345674"), QStringLiteral("LANTEGIA S.A."));
    QDir().mkpath(ruta(QStringLiteral("copias")));
    const QString copia = ruta(QStringLiteral("copias/Antes de actualizar.KVO"));
    m_ventanas->strRuta = copia;
    box().setDefaultAnswer(platform::MsgAnswer::Yes);
    struct Restaurar {
        ComandosDePrueba &comandos;
        ~Restaurar() { comandos.gestionarActualizaciones = nullptr; }
    } restaurar{m_programa.comandos()};
    QString idioma;
    // The wizard answered "neither": nothing happens.
    m_programa.comandos().gestionarActualizaciones = [&](const QString &p_strIdioma, bool &, bool &) { idioma = p_strIdioma; };
    m_ventana->MnuAyActu_Click();
    EXPECT_EQ(idioma, m_ventana->strIdioma());
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_TRUE(abierta());
    // Both: the backup needs the open database, so it ran before the end released everything.
    m_programa.comandos().gestionarActualizaciones = [](const QString &, bool &p_booTerminar, bool &p_booCopia) {
        p_booTerminar = true;
        p_booCopia = true;
    };
    // With a window open the backup is not made under it, and the program does not end
    // without the backup it was asked for.
    auto *lista = new QLabel(QStringLiteral("lista"));
    m_ventana->AgregarHija(lista);
    cajas();
    m_ventana->MnuAyActu_Click();
    EXPECT_EQ(cajas(), QStringList{titulo() + mensaje(QStringLiteral("CS"), 2, QStringLiteral("C"))});
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_TRUE(abierta());
    delete lista->parentWidget();
    m_ventana->MnuAyActu_Click();
    EXPECT_TRUE(QFileInfo(copia).isFile());
    EXPECT_FALSE(QORVA_MAIN::objBDEscritura);
}
