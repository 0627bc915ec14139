#pragma once
// FormularioEntrada: the frame every entry window and dialog of the declaration data stands
// on. It holds what the forms share and leaves to each form its fields, rules and save:
//
// - creation defaults (strIdioma "C", the form's own strNombre, an empty Datos, no
//   DatosGrabados, every flag false) and Load on the first show (Cargar, once);
// - the screen set-up: the screen definition's captions in the language and the screen
//   interface's input rules (InicializarPantalla);
// - the keyboard: Enter moves on as Tab from any control, Escape presses cmd(1) without moving
//   the focus (an event filter on the form's controls, so the form sees the key first);
// - the flags: booCargando while the screen is filled, booCambios (cleared by every filling),
//   booEditado (edited since load: typing, option clicks, pick-list choices), booError;
// - the refresh round trip, the Accept and Cancel skeletons, the hourglass as a scope guard;
// - the caller protocol: unloading (Descargar) hides the window and ends an exec() but keeps
//   the object, so that the caller reads DatosGrabados and booAceptar before it releases the
//   form with deleteLater. Esperar runs a nested event loop until the form has unloaded (or
//   was destroyed); the list screens wait for their entry windows with it.
//
// Entry windows are shown as sub-windows of the main window's MDI area when there is one
// (MostrarComoHija), dialogs with exec(); both also work as top-level windows.
//
// Failures: every handler traps its own failures and reports them in an information box titled
// with its label ("Carga de Pantalla", "Acción", "PAN->MEM", "MEM->PAN" ...) and goes on, as
// each form says; nothing is thrown to the caller.

#include "Collection.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QRadioButton;
class ctlTextBox;

class FormularioEntrada : public QDialog {
    Q_OBJECT

public:
    FormularioEntrada(const QString &p_strNombre, QWidget *parent = nullptr);
    ~FormularioEntrada() override;

    QString strIdioma = QStringLiteral("C");
    QString strNombre;
    Collection Datos;
    // Nothing until an accept was saved; then the data set validated and saved.
    std::optional<Collection> DatosGrabados;
    bool booActivo = false;
    bool booAceptar = false;

    // True once the form has unloaded (or before it was ever loaded).
    bool booDescargado() const { return m_booDescargado; }
    // Shows the form as a child window of the main window (maximised when asked), or as a
    // top-level window when there is no main window.
    void MostrarComoHija(bool p_booMaximizada);
    // Returns once the form has unloaded or was destroyed; events keep running meanwhile.
    static void Esperar(FormularioEntrada *p_Form);
    // Where a window whose frame is `p_Marco` goes to lie wholly inside the work area `p_Area`,
    // a margin off its edges, moved as little as need be; one wider (taller) than the area less
    // its margins is centred in it.
    static QPoint PosicionEnPantalla(const QRect &p_Area, const QRect &p_Marco);
    // Where a window of frame size `p_Tamano` opens: centred on the screen `p_Pantalla`; when
    // that frame does not lie wholly inside the work area `p_Area`, PosicionEnPantalla of it.
    static QPoint PosicionInicial(const QRect &p_Pantalla, const QRect &p_Area, const QSize &p_Tamano);

    // The controls of the form by name and index (nullptr when absent).
    ctlTextBox *txt(int p_intIndice) const;
    QAbstractButton *cmd(int p_intIndice) const;
    QAbstractButton *cmdL(int p_intIndice) const;
    QRadioButton *Opt(int p_intIndice) const;

signals:
    // The form has unloaded: its outcome can be read.
    void Descargado();

protected:
    // Form_Load: runs once, on the first show.
    virtual void Cargar() = 0;

    // Names the elements of control arrays "name(index)" (uic names them "name_index") and
    // connects the text boxes and options to the handlers below. Call after setupUi.
    void PrepararControles();
    // Captions of the screen definition `strNombre` in `strIdioma` (centring when asked) and,
    // when `p_booInterfaz`, the input rules of the screen interface `strNombre`. Failures are
    // reported under `p_strTitulo` and false answered.
    bool booInicializarPantalla(const QString &p_strTitulo, bool p_booCentrar, bool p_booInterfaz = true);
    // Fields as wide as their widest value (lngMaxLength wide capitals), and each captioned
    // control at least as wide as its longest caption of either language, so that switching
    // the language never cuts a caption. Call after booInicializarPantalla.
    void AjustarDisposicion();
    // The screen interface's transfers. A box whose text the conversion refused (it said why) is
    // kept in m_controlRechazado.
    bool booInterfazPAN_MEM(Collection &p_Datos);
    bool booInterfazMEM_PAN(const Collection &p_Datos);

    // The form's own transfers (screen to data set, data set to screen); by default the
    // screen interface's alone.
    virtual void booPAN_MEM(Collection &p_Datos) { booInterfazPAN_MEM(p_Datos); }
    virtual void boomem_pan(const Collection &p_Datos) { booInterfazMEM_PAN(p_Datos); }
    // Screen to a new data set and back, so that the derived values show. A screen that holds
    // a refused box is not rewritten: the user's text stays for correction.
    void Refrescar();

    // Accept: screen to a new data set, validation, save; on success DatosGrabados is that data
    // set and the form unloads, otherwise it stays open with the input.
    void Aceptar();
    virtual bool booValidar(Collection & /*p_Datos*/, QString & /*p_strObjeto*/, QString & /*p_strPropiedad*/)
    {
        return true;
    }
    virtual bool booGuardar(Collection & /*p_Datos*/) { return true; }
    // Cancel: asks ("PAN", 10) when the form was edited since load (Yes accepts, No leaves,
    // Cancel stays), else unloads.
    void Cancelar();
    // Unload: booActivo false, the window closes (the object stays), Descargado.
    void Descargar();

    // Handlers the frame connects; each form adds its rules. cmd(0) accepts, cmd(1) cancels.
    virtual void cmd_Click(int p_intIndice);
    virtual void txt_Change(int p_intIndice);
    virtual void txt_LostFocus(int /*p_intIndice*/) {}
    virtual void Opt_Click(int /*p_intIndice*/) {}
    virtual void cmdL_Click(int /*p_intIndice*/) {}

    // Shows a failure box titled `p_strTitulo`; trapping helper for the forms' handlers.
    bool atrapar(const QString &p_strTitulo, const std::function<void()> &p_paso);
    // The text of a message in the form's language.
    QString mensaje(const QString &p_strGrupo, int p_lngNumero) const;
    // The caption the user sees (window title).
    QString strCaption() const { return windowTitle(); }

    void showEvent(QShowEvent *event) override;
    void ColocarEnPantalla();
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool booCargando = false;
    bool booCambios = false;
    bool booEditado = false;
    bool booError = false;
    // Whether Accept and the transfers show the hourglass.
    bool m_booReloj = true;
    QPointer<QObject> m_controlRechazado;

private:
    bool m_booCargado = false;
    bool m_booDescargado = true;
    bool m_booDescargando = false;
};
