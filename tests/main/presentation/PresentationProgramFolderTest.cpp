// Presentations from the program folders users really have: one whose name holds letters that
// the files exchanged with the print module cannot carry (Windows-1252), and a system-wide one
// that the user cannot write. The program folder is a copy of the shipped one.
#include "presentation/PresentacionFixture.h"

#include "F_IMPRESORA.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "SystemPrinter.h"
#include "TestSupport.h"
#include "Unprivileged.h"
#include "clsGesPresentacion.h"
#include "QtTranslations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProgramFolderRun : public PresentacionTest {
protected:
    void SetUp() override
    {
        m_booArrancarEnSetUp = false;
        PresentacionTest::SetUp();
        // The print options offer the PDF entry alone, whatever this machine has installed.
        helpers::SystemPrinter::instance().setPrinterList([] { return QStringList(); });
    }
    void TearDown() override
    {
        if (!m_programa.carpeta().isEmpty())
            testsupport::setModesBelow(m_programa.carpeta(), 0755, 0644);
        platform::setIdiomaEjecucion(QStringLiteral("C"));
        helpers::SystemPrinter::instance().setPrinterList({});
        PresentacionTest::TearDown();
    }

    // A copy of the shipped program folder under `p_strNombre`, with the fake print module
    // unless `p_booModuloReal`; the program is not started yet.
    void instalar(const QString &p_strNombre, bool p_booModuloReal)
    {
        ProgramaArrancado::Opciones opciones;
        opciones.strNombreCarpeta = p_strNombre;
        prepararPrograma(opciones, p_booModuloReal);
        ASSERT_FALSE(HasFatalFailure());
    }
    // Starts the program and enters the presenter and two declarations.
    void arrancar(bool p_booSinCajas = true)
    {
        arrancarPrograma(p_booSinCajas);
        ASSERT_FALSE(HasFatalFailure());
        presentador();
        declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 2, 1);
        declaracionValida(nif(2), QStringLiteral("EMPRESA DOS SL"), 1);
    }

    struct Resultado {
        bool ok = false;
        QStringList cajas;
    };
    Resultado presentar(const QString &p_strTipo, bool p_booSeleccion)
    {
        Resultado r;
        RespuestaVentanas respuesta([](F_IMPRESORA &v) { aceptarOpciones(v); });
        bool refrescar = false;
        if (p_booSeleccion) {
            auto g = gestor();
            Collection elegidas = seleccion({fila(nif(1)), fila(nif(2))});
            r.ok = m_pres.booRealizarPresentacion(elegidas, p_strTipo, refrescar, g.get());
            g->Cerrar();
        } else {
            Collection datos = datosPantalla(nif(1));
            r.ok = m_pres.booRealizarPresentacion(datos, p_strTipo, refrescar, nullptr);
        }
        r.cajas = cajas();
        return r;
    }
    QStringList sellados()
    {
        return filas(QStringLiteral("SELECT NIF || '|' || DESTINO FROM DECLARACIONES WHERE DESTINO IS NOT NULL ORDER BY NIF"));
    }
    void limpiar()
    {
        sql(QStringLiteral("UPDATE DECLARACIONES SET FECHA = NULL, HORA = NULL, DESTINO = NULL"));
        QDir(carpetaGuardada()).removeRecursively();
        cajas();
    }
    static std::string texto(const QStringList &p_Lista) { return p_Lista.join(u'\n').toStdString(); }

};

TEST_F(ProgramFolderRun, AParameterTheFileCannotHoldEndsTheRunBeforeTheModuleAndStampsNothing)
{
    // The online file's path holds the folder's name, which Windows-1252 cannot carry: without
    // FICHEROINTERNET the module would print on paper for a run stamped "I".
    instalar(QString::fromUtf8("Łódź"), false);
    // The start-up cannot keep the backup tool's paths in the settings file either (it says so).
    arrancar(false);
    ASSERT_FALSE(HasFatalFailure());
    struct Caso {
        const char *idioma;
        bool elegidas;
        const char *fin;
    };
    const Caso casos[] = {{"C", true, "La presentación no se ha realizado."},
                          {"C", false, "La presentación no se ha realizado."},
                          {"E", true, "Ez da aurkezpena egin."}};
    for (const Caso &caso : casos) {
        limpiar();
        m_pres.strIdioma = QString::fromLatin1(caso.idioma);
        platform::setIdiomaEjecucion(m_pres.strIdioma);
        const Resultado r = presentar(QStringLiteral("I"), caso.elegidas);
        const std::string donde = std::string(caso.idioma) + (caso.elegidas ? " rows" : " set");
        EXPECT_FALSE(r.ok) << donde;
        EXPECT_TRUE(sellados().isEmpty()) << donde;
        EXPECT_FALSE(QFileInfo::exists(carpetaGuardada())) << donde << ": the print module was started";
        // One box, under the run's title, that names the key, its value and the outcome.
        ASSERT_EQ(r.cajas.size(), 1) << donde << texto(r.cajas);
        const QString caja = r.cajas.first();
        EXPECT_TRUE(caja.startsWith(QString::fromUtf8(*caso.idioma == 'E' ? "Aurkezpena egin|" : "Realizar Presentación|")))
            << texto(r.cajas);
        EXPECT_TRUE(caja.contains(QStringLiteral("'FICHEROINTERNET'"))) << texto(r.cajas);
        EXPECT_TRUE(caja.contains(carpeta() + QStringLiteral("/Telvora/"))) << texto(r.cajas);
        EXPECT_TRUE(caja.endsWith(QString::fromUtf8(caso.fin))) << texto(r.cajas);
        // The copies of the exchanged files are still left for support.
        EXPECT_TRUE(QFileInfo::exists(carpeta() + QStringLiteral("/KVOPAR.TXT"))) << donde;
    }
    // On paper every parameter fits: the same folder presents.
    limpiar();
    m_pres.strIdioma = QStringLiteral("C");
    platform::setIdiomaEjecucion(QStringLiteral("C"));
    const Resultado papel = presentar(QStringLiteral("P"), true);
    EXPECT_TRUE(papel.ok) << texto(papel.cajas);
    EXPECT_EQ(sellados(), (QStringList{nif(1) + QStringLiteral("|P"), nif(2) + QStringLiteral("|P")}));
}

TEST_F(ProgramFolderRun, AReadOnlyProgramFolderPutsTheOnlineFileInThePerUserFolderAndSaysWhere)
{
    // The shipped print module, run by a user who may not write the program folder.
    instalar(QStringLiteral("programa"), true);
    // The user's own folders and databases are the user's; the program folder is root's.
    testsupport::handToUnprivileged(m_programa.raiz());
    testsupport::setModesBelow(carpeta(), 0555, 0444);
    const QString portal = m_programa.carpetaWindows() + QStringLiteral("/Telvora");
    // The user starts the program and presents.
    testsupport::UnprivilegedScope usuario;
    ASSERT_FALSE(QFileInfo(carpeta()).isWritable());
    arrancar();
    ASSERT_FALSE(HasFatalFailure());
    // The working folder is the user's own.
    EXPECT_EQ(QORVA_MAIN::strCarpetaTrabajo, m_programa.carpetaWindows());
    for (const bool elegidas : {true, false}) {
        limpiar();
        const Resultado r = presentar(QStringLiteral("I"), elegidas);
        const std::string donde = elegidas ? "rows" : "set";
        const QStringList errores = lineas(m_programa.carpetaWindows() + QStringLiteral("/KVOERR.TXT"));
        EXPECT_TRUE(r.ok) << donde << texto(r.cajas) << texto(errores);
        const QStringList esperados = elegidas ? QStringList{nif(1) + QStringLiteral("|I"), nif(2) + QStringLiteral("|I")}
                                               : QStringList{nif(1) + QStringLiteral("|I")};
        EXPECT_EQ(sellados(), esperados) << donde;
        const QString nombre = elegidas ? QStringLiteral("2011T01cE000001.349") : QStringLiteral("2011T01i") + nif(1).left(8) + QStringLiteral(".349");
        EXPECT_GT(QFileInfo(portal + u'/' + nombre).size(), 0) << donde << QDir(portal).entryList().join(u' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(carpeta() + QStringLiteral("/Telvora"))) << donde;
        // The user is told the folder and the file's name.
        const QStringList dicho = r.cajas.filter(portal + u'\n');
        ASSERT_EQ(dicho.size(), 1) << donde << texto(r.cajas);
        EXPECT_TRUE(dicho.first().startsWith(QString::fromUtf8("Realizar Presentación|"))) << texto(r.cajas);
        EXPECT_TRUE(dicho.first().contains(nombre)) << texto(r.cajas);
        // The copies went the same way. No printer is installed here: the module was handed the
        // empty printer, and its information sheet became a PDF.
        EXPECT_TRUE(QFileInfo::exists(m_programa.carpetaWindows() + QStringLiteral("/KVODAT.TXT"))) << donde;
        EXPECT_TRUE(lineas(m_programa.carpetaWindows() + QStringLiteral("/KVOPAR.TXT")).contains(QStringLiteral("IMPRESORA=")))
            << donde;
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            EXPECT_FALSE(QDir(m_programa.carpetaCasa() + QStringLiteral("/Documents")).entryList({QStringLiteral("*.pdf")}).isEmpty())
                << donde;
        }
        QFile::remove(portal + u'/' + nombre);
    }
}

}  // namespace
