// The manager's services for the presentation object: the common-value check, the payment-form
// boxes, the progress window, a text file's display and the print module's run.
#include "ManagerFixture.h"

#include "F_AVANCE.h"
#include "PresentationsFixture.h"
#include "clsGesMSG.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QLabel>
#include <QWidget>
#include <csignal>

class ManagerServices : public ManagerTest {
protected:
    // Builds rows in the shape the manager takes: a collection of collections, where each field is
    // found by its key and the rows themselves have none. {{{"EJERCICIO", "2011"}}} is one row
    // with one field.
    static Collection filas(const QList<QList<QPair<QString, QString>>> &datos)
    {
        Collection resultado;
        for (const auto &datosFila : datos) {
            Collection fila;
            for (const auto &[clave, valor] : datosFila)
                fila.add(Variant(valor), clave);
            resultado.add(Variant(fila));
        }
        return resultado;
    }
};

TEST_F(ManagerServices, CommonFieldComparesUpperCasedTrimmedValues)
{
    // No configuration is loaded, since the check works on the rows it is given.
    clsGesPresentacion gestor;
    struct Caso {
        const char *nombre;
        QList<QList<QPair<QString, QString>>> filas;
        bool comun;
        int cajas;
    };
    // Zero rows and one row count as common, since there is nothing to differ. " 2011" and "2011 "
    // agree once trimmed, and "t1" equals "T1" in upper case. Different values just answer false,
    // while a row that lacks the field answers false and also shows a box.
    const Caso casos[] = {
        {"no rows", {}, true, 0},
        {"one row", {{{"EJERCICIO", "2011"}}}, true, 0},
        {"blanks", {{{"EJERCICIO", " 2011"}}, {{"EJERCICIO", "2011"}}, {{"EJERCICIO", "2011 "}}}, true, 0},
        {"case", {{{"EJERCICIO", "t1"}}, {{"EJERCICIO", "T1"}}}, true, 0},
        {"different", {{{"EJERCICIO", "1T"}}, {{"EJERCICIO", "2T"}}}, false, 0},
        {"a row without the field", {{{"EJERCICIO", "1T"}}, {{"PER_COD", "1T"}}}, false, 1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        m_box->clear();
        EXPECT_EQ(gestor.booComprobarCampoComun("EJERCICIO", filas(caso.filas)), caso.comun);
        EXPECT_EQ(m_box->shown().size(), caso.cajas);
        for (const auto &caja : m_box->shown())
            EXPECT_EQ(caja.title, "");
    }
}

namespace {

// A box service that also notes whether a window was visible while the box was up.
class CajaQueMira : public platform::ScriptedMessageBox {
public:
    // Watched but not owned; while it is null, a box is noted as having no visible window.
    QWidget *ventana = nullptr;
    QList<bool> visible;
    platform::MsgAnswer show(const QString &title, const QString &text, platform::MsgIcon icon,
                             platform::MsgButtons buttons, int defaultButton) override
    {
        // Noted before the base class answers, so it holds the state at the moment the box comes
        // up. There is one entry per box, in order.
        visible << (ventana && ventana->isVisible());
        return ScriptedMessageBox::show(title, text, icon, buttons, defaultButton);
    }
};

}  // namespace

TEST_F(ManagerServices, PaymentBoxesTellTheCountsAndLetTheUserCancel)
{
    auto gestor = gestorCargado();
    CajaQueMira caja;
    // Swapped in after the manager is loaded, because gestorCargado reports a failed load from the
    // boxes of m_box.
    platform::setMessageBoxService(&caja);
    QWidget ventana;
    ventana.show();
    caja.ventana = &ventana;
    struct Caso {
        int domi, cp;
        platform::MsgAnswer respuesta;
        QString texto;
        bool cancelado;
    };
    const QString m1 = "Declaraciones con pago domiciliado: ";
    const QString m2 = "Declaraciones con carta de pago: ";
    // A count of zero leaves its line out, and two zeros show no box and do not cancel. The first
    // line keeps its line break even when the second is missing, so 3 and 0 give a text that ends
    // in "3\r\n".
    const Caso casos[] = {
        {0, 0, platform::MsgAnswer::Ok, "", false},
        {0, 4, platform::MsgAnswer::Ok, m2 + "4", false},
        {3, 0, platform::MsgAnswer::Cancel, m1 + "3\r\n", true},
        {2, 5, platform::MsgAnswer::Ok, m1 + "2\r\n" + m2 + "5", false},
    };
    for (const Caso &c : casos) {
        caja.clear();
        caja.visible.clear();
        caja.queueAnswer(c.respuesta);
        // Starts as the opposite of the expected value, so a pass proves that the method wrote it,
        // in the case without a box too.
        bool cancelado = !c.cancelado;
        gestor->MostrarMensajeDomiciliacionCartaPago(int16_t(c.domi), int16_t(c.cp), cancelado, &ventana);
        EXPECT_EQ(cancelado, c.cancelado);
        // The window must be back after the call, whether the user accepted or cancelled; the
        // check on caja.visible below shows that it was hidden while the box was up.
        EXPECT_TRUE(ventana.isVisible());
        if (c.texto.isEmpty()) {
            EXPECT_TRUE(caja.shown().isEmpty());
            continue;
        }
        ASSERT_EQ(caja.shown().size(), 1);
        EXPECT_EQ(caja.shown().first().text, c.texto);
        EXPECT_EQ(caja.shown().first().title, "Forma de pago");
        EXPECT_EQ(caja.shown().first().buttons, platform::MsgButtons::OkCancel);
        EXPECT_EQ(caja.visible, QList<bool>({false}));
    }
    caja.clear();
    // The argument is a message code, and the text comes from the loaded table, which is why this
    // test needs a loaded manager.
    gestor->MostrarMensajeSinOpcionCambioFP("M_FP_SELUNA");
    ASSERT_EQ(caja.shown().size(), 1);
    EXPECT_EQ(caja.shown().first().title, "Cambio de forma de pago");
    EXPECT_EQ(caja.shown().first().text, "Seleccione una sola declaración para cambiar su forma de pago.");
    // caja is local to this test, so the fixture's own service is put back before it goes out of
    // scope.
    platform::setMessageBoxService(&m_box.box());
}

TEST_F(ManagerServices, ProgressWindowAndTextFileAreShown)
{
    auto gestor = gestorCargado("E");
    // The call must return with the window still open, since the lines below read its title.
    gestor->MostrarFormularioAvance();
    ASSERT_TRUE(gestor->frmAvance);
    EXPECT_TRUE(gestor->frmAvance->isVisible());
    EXPECT_EQ(gestor->frmAvance->findChild<QLabel *>("lblTitulo")->text(), "Aurkezpena prestatzen");
    gestor->frmAvance->Descargar(false);

    const QString fichero = m_dir.filePath("errores.txt");
    ASSERT_TRUE(testsupport::writeFile(fichero, "primera linea\r\nsegunda linea\r\n"));
    // The viewer is modal and holds the call until it is closed, so the check runs from the second
    // function while the first is still waiting. The class name tells which dialog came up without
    // needing its header.
    withModal([&] { gestor->booMostrarFichero(fichero); }, [](QDialog *ventana) {
        EXPECT_EQ(ventana->metaObject()->className(), QStringLiteral("F_MOSTRAR"));
    });
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(ManagerServices, PrintModuleSucceedsOnlyWhenItEndsByItselfWithExitZero)
{
    // Both the folder and the program name contain blanks, so a command line put together without
    // quoting would not find the program.
    const QString carpeta = m_dir.filePath("con blancos");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString programa = carpeta + "/modulo impresion.sh";
    const QString argumentos = m_dir.filePath("argumentos.txt");
    const QString hijo = m_dir.filePath("hijo.pid");
    // The script writes its arguments one per line, then the first one picks how it ends: exit
    // code 3, a SIGKILL to itself, or a wait on a background sleep whose process number it leaves
    // in a file. Any other argument ends with 0.
    ASSERT_TRUE(testsupport::writeFile(programa, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$ARGS_FILE\"\ncase \"$1\" in\n"
                                                 "  salir3) exit 3;;\n  matar) kill -KILL $$;;\n"
                                                 "  colgar) sleep 60 & echo $! > \"$CHILD_FILE\"; wait;;\nesac\nexit 0\n"));
    // A file just written is not executable, and the system needs that permission to start the
    // script.
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("ARGS_FILE", argumentos.toUtf8());
    qputenv("CHILD_FILE", hijo.toUtf8());
    clsGesPresentacion gestor;
    struct Caso {
        const char *nombre;
        QString programa;
        QStringList argumentos;
        int limite;
        bool resultado, arrancado, terminado;
        int codigo;
        int cajas;
    };
    // Success takes a program that ends by itself with 0, or a blank path, where there is nothing
    // to run. A signal counts as finished but gives code -1. Passing the limit leaves finished
    // false, and 500 ms is far below the 60 seconds of the sleep. Only a program that cannot be
    // started shows a box.
    const Caso casos[] = {
        {"exit 0", programa, {"fin", m_dir.filePath("KVO PAR.INI")}, 10000, true, true, true, 0, 0},
        {"exit 3", programa, {"salir3"}, 10000, false, true, true, 3, 0},
        {"killed by a signal", programa, {"matar"}, 10000, false, true, true, -1, 0},
        {"past the limit", programa, {"colgar"}, 500, false, true, false, -1, 0},
        {"missing program", m_dir.filePath("no existe"), {}, 10000, false, false, false, -1, 1},
        {"empty path", "  ", {}, 10000, true, false, true, 0, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        m_box->clear();
        platform::ProcessResult detalle;
        EXPECT_EQ(gestor.booLlamarModuloImpresion(caso.programa, caso.argumentos, caso.limite, &detalle), caso.resultado);
        EXPECT_EQ(detalle.started, caso.arrancado);
        EXPECT_EQ(detalle.finished, caso.terminado);
        EXPECT_EQ(detalle.exitCode, caso.codigo);
        ASSERT_EQ(m_box->shown().size(), caso.cajas);
        if (caso.cajas) {
            EXPECT_EQ(m_box->shown().first().title, "booLanzarProceso");
        }
    }
    // The child of the program stopped at the limit went with it.
    const pid_t pid = pid_t(QString::fromUtf8(testsupport::readFile(hijo)).trimmed().toInt());
    ASSERT_GT(pid, 0);
    // The kill is delivered asynchronously: give the child a generous while to go.
    const auto vivo = [pid] {
        // In /proc/N/stat the state letter follows the name in parentheses. Z is a process that
        // has ended but has not been collected by its parent, so it counts as gone, as does a file
        // that cannot be opened.
        QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
        return estado.open(QIODevice::ReadOnly) && !estado.readAll().contains(") Z ");
    };
    QDeadlineTimer plazo(10000);
    while (vivo() && !plazo.hasExpired())
        QThread::msleep(20);
    EXPECT_FALSE(vivo());
    // The variables belong to the whole test process and would be inherited by programs that later
    // tests start.
    qunsetenv("ARGS_FILE");
    qunsetenv("CHILD_FILE");
}

TEST_F(ManagerServices, ArgumentsWithBlanksReachTheProgramWhole)
{
    const QString programa = m_dir.filePath("con blancos/eco.sh");
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("con blancos")));
    const QString salida = m_dir.filePath("salida.txt");
    ASSERT_TRUE(testsupport::writeFile(programa, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + salida.toUtf8() + "\"\n"));
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    clsGesPresentacion gestor;
    // A shell between the manager and the program would split the blank, end the command at the
    // semicolon and run the touch. Getting the three texts back unchanged shows that they were
    // passed as separate arguments.
    const QStringList argumentos = {m_dir.filePath("KVO PAR.INI"), "a;b", "$(touch x)"};
    EXPECT_TRUE(gestor.booLlamarModuloImpresion(programa, argumentos, 10000));
    // The script prints one argument per line, so this comparison works only for arguments that
    // are not empty and hold no line break.
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(salida)).split(u'\n', Qt::SkipEmptyParts), argumentos);
}
