#pragma once
// ComandosMdi: what the main window's commands reach outside the window itself: the presenter
// dialog, the importer of an import, the backup windows, the update wizard's run, and the
// operation and rectification lists that the declaration screen opens through the main window
// (VentanaPrincipal). The main window receives one when it is built and keeps it while it
// lives; the start-up gives the program's own (ComandosMdiReales), tests may give theirs.

#include <QString>
#include <memory>

class QWidget;
class iImportador;
class VentanasCopiaSeguridad;
class VentanaListaOperaciones;
class VentanaListaRectificaciones;

class ComandosMdi {
public:
    virtual ~ComandosMdi() = default;

    // Shows the presenter dialog over `p_Padre` in the language.
    virtual void AbrirPresentador(QWidget *p_Padre, const QString &p_strIdioma) = 0;
    // Whether there is an importer: the import item works only then.
    virtual bool booHayImportador() const = 0;
    // The importer of one import in the language.
    virtual std::shared_ptr<iImportador> NuevoImportador(const QString &p_strIdioma) = 0;
    // The windows of one backup or restore.
    virtual std::shared_ptr<VentanasCopiaSeguridad> VentanasCopia() = 0;
    // The update wizard in the language; answers whether the program must end (an update is
    // staged) and whether the user asked for a backup first.
    virtual void GestionarActualizaciones(const QString &p_strIdioma, bool &p_booTerminar, bool &p_booCopia) = 0;
    // A declaration's operation (rectification) list, or null when there is none.
    virtual std::unique_ptr<VentanaListaOperaciones> NuevaListaOperaciones() = 0;
    virtual std::unique_ptr<VentanaListaRectificaciones> NuevaListaRectificaciones() = 0;
};

// The program's own: the entry screens' presenter dialog, the main program's importer, the
// backup manager's windows, the update manager's wizard over the program's settings file and
// version, and the list screens.
std::shared_ptr<ComandosMdi> ComandosMdiReales();
