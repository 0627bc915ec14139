#pragma once
// What the tests of the entry screens share: the data-model fixture (the program started on a
// copy of the shipped program folder, its shared objects and screen manager the start-up's own,
// a scripted message box) plus helpers to drive a window with the keyboard, and the layout
// check every window of these screens must pass.

#include "ctlTextBox.h"
#include "model/ModelFixture.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;
class ctlTextBox;

class EntryTest : public ModelTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Shows the window, makes it the active one and lets its load run.
    static void mostrar(QWidget *p_ventana);
    // Focuses the box, selects its text and types `p_strTexto` key by key.
    static void escribir(ctlTextBox *p_caja, const QString &p_strTexto);
    // Types the text key by key into the widget (characters beyond ASCII too).
    static void teclear(QWidget *p_widget, const QString &p_strTexto);
    // Tab (or Enter) on the control that holds the focus.
    static void tab();
    static void intro();
    static QWidget *foco();
    // Lets queued events run.
    static void eventos();

    // The boxes shown since the last call, as "title|text"; forgets them.
    QStringList cajasMostradas() { return cajas(); }
    // The questions still to answer, in order.
    void responder(std::initializer_list<platform::MsgAnswer> p_respuestas);

    // Every modal window opened from now on (a pick list) is handed to `p_accion` once it is
    // shown (closed when the action is empty); its object name is recorded in m_modales.
    void alAbrirModal(const std::function<void(QWidget *)> &p_accion = {});
    QStringList m_modales;

    // "OBJETO.PROPIEDAD" that the screen interface binds to control `p_strControl`(`p_intIndice`),
    // empty when none.
    static QString propiedadEnlazada(const QString &p_strPantalla, const QString &p_strControl, int p_intIndice);

private:
    QTimer m_vigilante;
    std::function<void(QWidget *)> m_accionModal;
};

// A test of one entry window: the window under test (released at the end) and the keyboard on
// its boxes.
template <class Ventana>
class VentanaTest : public EntryTest {
protected:
    void TearDown() override
    {
        delete form.data();
        EntryTest::TearDown();
    }
    // A fresh window in the language, the previous one released; not shown yet.
    Ventana *nueva(const QString &p_strIdioma)
    {
        delete form.data();
        form = new Ventana;
        form->strIdioma = p_strIdioma;
        return form;
    }
    // Types the text into box `p_intIndice` and leaves it with Tab.
    void poner(int p_intIndice, const QString &p_strTexto)
    {
        escribir(form->txt(p_intIndice), p_strTexto);
        tab();
    }
    QString caja(int p_intIndice) { return form->txt(p_intIndice)->text(); }

    QPointer<Ventana> form;
};

// The narrowest screen the windows must fit.
inline constexpr int kAnchoPantalla = 1280;

// The layout check: a caption wider than its control (label, button, option, frame title), a
// text box or wrapped label too small for its text, sibling controls that overlap, a window
// wider than kAnchoPantalla, or a control that the screen's definition or interface rows name
// but the window lacks. Empty when the window passes. The window must be shown.
QStringList defectosDisposicion(QWidget *p_ventana, const QString &p_strPantalla);
