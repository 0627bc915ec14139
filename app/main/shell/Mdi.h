#pragma once
// Mdi: the main window, the first loaded form of the program. The program's child windows are
// sub-windows of its MDI area. Its captions (window and every menu item) come from the screen
// definition "MDI" in the language, followed by the program's version.
//
// Lifecycle: created by the start-up after every shared object is loaded; Show loads it (the
// captions, the version, the language ticks) and shows it maximised. The first activation
// after the load shows the introduction screen, the information screen unless the user asked
// not to see it, and the new-version offer when the start-up found one. Closing is refused
// silently while a child window is open, and while a command waits for a library window
// (booOcupado); otherwise the shared objects are released (QORVA_MAIN::LiberarGestores).
//
// Menu commands: one table maps each item to its command; an item without a command stays in
// its place, disabled, until the part that provides it enables it. Message boxes of the
// commands are titled with the window's caption. What the commands reach outside the window
// (the presenter dialog, the importer, the backup windows, the update wizard, the declaration's
// lists) comes from the ComandosMdi the window is built with.

#include "Collection.h"
#include "VentanaPrincipal.h"

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>

class QAction;
class QMdiArea;
class ComandosMdi;
class QMdiSubWindow;

class Mdi : public QMainWindow, public VentanaPrincipal {
    Q_OBJECT

public:
    // Reads the language from the main settings file (section "OPCIONES", key "Idioma",
    // default "C"), stored as read. `p_Comandos` (not null) is kept while the window lives.
    explicit Mdi(std::shared_ptr<ComandosMdi> p_Comandos, QWidget *parent = nullptr);
    ~Mdi() override;

    // The language: setting it trims and upper-cases, keeps "E" and makes anything else "C".
    QString strIdioma() const { return m_strIdioma; }
    void setStrIdioma(const QString &p_strIdioma);
    void setBooNuevaActualizacion(bool p_booNueva) { m_booNuevaActualizacion = p_booNueva; }
    void setStrMensajeActualizacion(const QString &p_strMensaje) { m_strMensajeActualizacion = p_strMensaje; }
    // A command that hands the screen to a library window sets this while it waits.
    bool booOcupado() const { return m_booOcupado; }
    void setBooOcupado(bool p_booOcupado) { m_booOcupado = p_booOcupado; }

    // Loads the window (once) and shows it maximised.
    void Show();

    // Opens the declarant list (not waiting for it): releases this user's locks on declarants,
    // then sets the list up from the arguments and shows it as a child window. Failures are
    // shown titled "Lista declarantes" and the next step runs.
    void ListaDeclarantes(const Collection &p_colDeclarante, const std::optional<Collection> &p_colAcotacion = std::nullopt,
                          bool p_booNuevo = false, bool p_booSeleccionar = false) override;
    // Opens the declaration list of the declarant of `p_colDatos` ("DECLARANTE" and
    // "DECLARACION"), not waiting for it. Failures are shown titled "Lista Declaraciones".
    void ListaDeclaraciones(const Collection &p_colDatos, const std::optional<Collection> &p_colAcotacion,
                            bool p_booSeleccionar = false) override;
    // The declaration's lists, from the window's commands.
    std::unique_ptr<VentanaListaOperaciones> NuevaListaOperaciones() override;
    std::unique_ptr<VentanaListaRectificaciones> NuevaListaRectificaciones() override;

    // Backup and restore of the write database (the update search runs the backup too).
    void mnuHacerCop_Click();
    void mnuRecuperarCop_Click();
    // The update search: the wizard, then the backup when the user asked for one, then the end
    // of the program when an update is staged (it goes in place as the program ends).
    void MnuAyActu_Click();

    // Puts a window in the MDI area as a child window and shows it. A child window that is not
    // maximised is kept wholly inside the area with its title bar visible: placed, moved back and
    // if need be made smaller whenever it is shown or resized, or the area shrinks.
    QMdiSubWindow *AgregarHija(QWidget *p_ventana) override;
    QMdiArea *mdiArea() const override { return m_mdiArea; }
    QMenuBar *barraMenus() const override { return menuBar(); }

    // The menu item `p_strNombre` (element `p_intIndice` of its control array).
    QAction *item(const QString &p_strNombre, int p_intIndice = 0) const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *p_objeto, QEvent *p_evento) override;
    void closeEvent(QCloseEvent *event) override;

private:
    using Comando = void (Mdi::*)();
    struct Elemento {
        const char *nombre;
        int indice;
        const char *caption;
        bool visible;
        Comando comando;
    };
    static const Elemento kMenu[];

    void ConstruirMenu();
    void Form_Load();
    void Form_Activate();
    void AplicarIdioma(const QString &p_strIdioma);
    void CambiarIdioma(const QString &p_strIdioma);
    void AbrirPresentador(const QString &p_strIdioma);
    void AbrirAyuda(int32_t p_lngMensaje, bool p_booAvisar, const QString &p_strTitulo);
    void MantenerDentro(QMdiSubWindow *p_hija);

    // Commands.
    void MnuDec_Salir();
    // Closes the child windows, after asking when `p_booPreguntar`; true when none stays open.
    bool booCerrarHijas(bool p_booPreguntar);
    void mnuIdCas_Click();
    void mnuIdEus_Click();
    void mnuNTV_Click();
    void mnuNTV_IVA_Click();
    void mnuNF_Click();
    void mnuInstModelo_Click();
    void mnuPregFrec_Click();
    void mnuAyCons_Click();
    void mnuPeriodos_Click();
    void mnuImportar_Click();
    // The presentation of declarations: exclusive access (kept afterwards), a recorded
    // presenter, then the selection window of a presentation manager over the disabled window.
    void mnuImpresos_Click();
    // Around the backup commands: exclusive access and the write database closed (false when
    // another user works), then the database open and the access shared again.
    bool booCerrarParaCopia(const QString &p_strTitulo);
    void ReabrirTrasCopia(const QString &p_strTitulo);
    // Whether the write database holds a presenter; a failing query counts as none.
    bool booExistePresentador();
    void mnuVisor_Click();
    // The application parameters window over the program's settings file.
    void mnuParams_Click();
    void mnuContestacion_Click();
    void mnuEscrito_Click();
    // Runs attached-documents component `p_intComponente` (ComponentesAdjuntos.h); failures are
    // shown under `p_strTitulo`.
    void EjecutarComponenteDocumentos(int p_intComponente, const QString &p_strTitulo);

    std::shared_ptr<ComandosMdi> m_comandos;
    QMdiArea *m_mdiArea = nullptr;
    QString m_strIdioma;
    bool m_booNuevaActualizacion = false;
    QString m_strMensajeActualizacion;
    bool m_booActivado = false;
    bool m_booOcupado = false;
    bool m_booSalirPedido = false;
    bool m_booCargada = false;
};
