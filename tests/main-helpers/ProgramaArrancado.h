#pragma once
// ProgramaArrancado: the main program started as a user starts it, inside the test process, for
// every suite of tests_main that needs the program's shared objects.
//
// preparar() copies the shipped program folder (build/dist; its executable aside, the test
// process stands in for it) into a temporary folder of the test's own, writes its settings file
// past the first run (local installation, no information screen), and points the program folder,
// the per-user folders (windows, temp, system) and HOME there. arrancar() then runs
// programa::Arrancar, the routine main.cpp runs, and lets the main window's first activation
// show and close its introduction screen. The destructor (or terminar()) closes the main window,
// releases the shared objects, runs programa::Terminar and puts the folders back.
//
// The shared objects are the start-up's own: a test reads them in QORVA_MAIN and never makes or
// replaces one. The seams, and the only ones: the print module may be the fake one
// (usarModuloFalso, an outside program), message boxes are scripted (box()), modal windows
// are answered by a closer the test may script (alMostrarModal), and the main window's commands
// (comandos()) are the program's own unless the test puts one of its own.
//
// Usage, in a fixture:
//     ProgramaArrancado m_programa;
//     void SetUp() override
//     {
//         m_programa.preparar();                       // ASSERTs inside
//         ASSERT_FALSE(HasFatalFailure());
//         m_programa.escribirIni(...);                 // changes to the copy before the start
//         ASSERT_TRUE(m_programa.arrancar()) << m_programa.cajas().join(u'\n').toStdString();
//     }
// One instance at a time (the shared objects and the environment are the process's); once it
// goes, the environment and what the start-up registered are as they were. Needs the
// QApplication of qorva_test_main.

#include "ComandosMdi.h"
#include "MessageBox.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Mdi;
class QWidget;
namespace platform {
class Database;
}

// The main window's commands in a test: each one the program's own (ComandosMdiReales, also
// reachable through reales()) while its member here is empty.
class ComandosDePrueba : public ComandosMdi {
public:
    std::function<void(QWidget *, const QString &)> abrirPresentador;
    std::function<std::shared_ptr<iImportador>(const QString &)> nuevoImportador;
    std::function<std::shared_ptr<VentanasCopiaSeguridad>()> ventanasCopia;
    std::function<void(const QString &, bool &, bool &)> gestionarActualizaciones;
    std::function<std::unique_ptr<VentanaListaOperaciones>()> listaOperaciones;
    std::function<std::unique_ptr<VentanaListaRectificaciones>()> listaRectificaciones;

    ComandosMdi &reales() { return *m_reales; }

    void AbrirPresentador(QWidget *p_Padre, const QString &p_strIdioma) override;
    bool booHayImportador() const override;
    std::shared_ptr<iImportador> NuevoImportador(const QString &p_strIdioma) override;
    std::shared_ptr<VentanasCopiaSeguridad> VentanasCopia() override;
    void GestionarActualizaciones(const QString &p_strIdioma, bool &p_booTerminar, bool &p_booCopia) override;
    std::unique_ptr<VentanaListaOperaciones> NuevaListaOperaciones() override;
    std::unique_ptr<VentanaListaRectificaciones> NuevaListaRectificaciones() override;

private:
    std::shared_ptr<ComandosMdi> m_reales = ComandosMdiReales();
};

class ProgramaArrancado {
public:
    struct Opciones {
        // The language the settings file starts the program in: "C" or "E".
        QString strIdioma = QStringLiteral("C");
        // The program folder's name below the temporary folder.
        QString strNombreCarpeta = QStringLiteral("programa");
        // False leaves the settings file in the first-run state (the installation asks).
        bool booInstalado = true;
        // The fake print module in place of the real one from the start (as usarModuloFalso;
        // spares copying the real one).
        bool booModuloFalso = false;
    };

    ProgramaArrancado();
    ~ProgramaArrancado();
    ProgramaArrancado(const ProgramaArrancado &) = delete;
    ProgramaArrancado &operator=(const ProgramaArrancado &) = delete;

    // Copies the program folder and moves the folders into the temporary folder. Uses gtest
    // ASSERTs: the caller checks HasFatalFailure().
    void preparar(const Opciones &p_Opciones);
    void preparar() { preparar(Opciones()); }
    // Puts the fake print module (tests/main-helpers/FakePrintModule.cpp) in place of the real
    // one as MODIMP/ZHM61510. Before or after arrancar().
    void usarModuloFalso();
    // Runs the start-up; true when the main window is open and its first activation is over.
    // False when the start-up failed: it has shown its boxes (cajas()) and released everything.
    // After terminar() it starts the program again on the same folders, as a user's next start.
    bool arrancar();
    // Closes the main window and ends the run as main.cpp does; the destructor calls it.
    void terminar();

    // The temporary folder, holding the program folder, "windows", "temp" and "casa" (HOME).
    QString raiz() const { return m_dir.path(); }
    QString carpeta() const { return m_dir.path() + u'/' + m_strNombreCarpeta; }
    // A file of the program folder (which is the working folder of a local installation).
    QString ruta(const QString &p_strNombre) const { return carpeta() + u'/' + p_strNombre; }
    QString carpetaWindows() const { return m_dir.path() + QStringLiteral("/windows"); }
    QString carpetaTemporal() const { return m_dir.path() + QStringLiteral("/temp"); }
    QString carpetaCasa() const { return m_dir.path() + QStringLiteral("/casa"); }

    // The settings file of the program folder.
    QString ini() const { return ruta(QStringLiteral("QORVA_2010.INI")); }
    QString leerIni(const QString &p_strSeccion, const QString &p_strClave) const;
    void escribirIni(const QString &p_strSeccion, const QString &p_strClave, const QString &p_strValor);

    // The main window the start-up opened (null before arrancar() or after a failed start).
    Mdi *ventana() const;
    // The commands the main window is built with; a test's own put before or after arrancar().
    ComandosDePrueba &comandos() { return *m_comandos; }
    // The write database the start-up opened (QORVA_MAIN::objBDEscritura).
    platform::Database &bdEscritura() const;

    // The scripted message box, installed from preparar() on. A Retry/Cancel question is
    // answered Cancel unless the test says otherwise.
    platform::ScriptedMessageBox &box() { return m_box->box(); }
    // The boxes shown so far as "title|text"; `p_booOlvidar` forgets them, and with them the
    // queued answers and the default answer (ScriptedMessageBox::clear).
    QStringList cajas(bool p_booOlvidar = false);

    // Every modal window shown from now on is handed to `p_accion` (closed when it is null or
    // leaves it open) and its object name kept in modales(). arrancar() closes the
    // introduction screen this way and stops again unless the test had started it.
    void alMostrarModal(const std::function<void(QWidget *)> &p_accion = {});
    void dejarModales() { m_cerrador.stop(); }
    const QStringList &modales() const { return m_modales; }

private:
    struct Variable {
        const char *nombre;
        QByteArray valor;
        bool puesta;
    };
    void mover(const char *p_strNombre, const QString &p_strValor);
    // What Arrancar registers (the presentation object the shell opens by name), put back as
    // the process had it when this object goes.
    struct Registros;
    std::unique_ptr<Registros> m_registros;

    std::shared_ptr<ComandosDePrueba> m_comandos = std::make_shared<ComandosDePrueba>();
    QTemporaryDir m_dir;
    QString m_strNombreCarpeta = QStringLiteral("programa");
    std::optional<platform::ScopedMessageBox> m_box;
    QTimer m_cerrador;
    std::function<void(QWidget *)> m_accion;
    QStringList m_modales;
    std::vector<Variable> m_entorno;
    QString m_strNombreAplicacion;
    bool m_booPreparado = false;
    bool m_booArrancado = false;
    bool m_booIniciado = false;
};
