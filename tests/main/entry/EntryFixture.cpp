/*
 * Drives data-entry windows as a user would, with real key events sent to the focused widget, and
 * checks their controls against the screen definitions. Typing, tabbing and showing a window each
 * end by processing events or are preceded by it, so focus handlers have run before the next step.
 * A timer deals with modal windows, which would otherwise hold the test inside their own event
 * loop. The layout check gathers the controls a screen must have and leaves the examination of the
 * window to testsupport.
 */
#include "EntryFixture.h"

#include "LayoutCheck.h"

#include "Atrapar.h"
#include "Collection.h"
#include "FormControls.h"
#include "QORVA_MAIN.h"
#include "clsDefinicionPantalla.h"
#include "clsGestorPantallas.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsInterfazPantalla.h"
#include "ctlTextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

void EntryTest::SetUp()
{
    ModelTest::SetUp();
}

void EntryTest::TearDown()
{
    // The watcher stops first, so no tick reaches a test's action while windows and shared objects
    // are going away.
    m_vigilante.stop();
    // Windows released with deleteLater go before the shared objects they use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ModelTest::TearDown();
}

// With an action, closing the window is left to it: while the window stays open, later ticks call
// the action again and add the name to m_modales again. Without one, the window is closed.
void EntryTest::alAbrirModal(const std::function<void(QWidget *)> &p_accion)
{
    m_accionModal = p_accion;
    m_vigilante.setInterval(10);
    // Drops the connection made by an earlier call; otherwise each tick would run the handler once
    // per call made.
    QObject::disconnect(&m_vigilante, nullptr, nullptr, nullptr);
    QObject::connect(&m_vigilante, &QTimer::timeout, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        m_modales << modal->objectName();
        if (m_accionModal)
            m_accionModal(modal);
        else
            modal->close();
    });
    m_vigilante.start();
}

void EntryTest::mostrar(QWidget *p_ventana)
{
    p_ventana->show();
    p_ventana->activateWindow();
    // activateWindow() is a request the window system may not grant; this makes the window active
    // within Qt, which keyboard focus depends on.
    QApplication::setActiveWindow(p_ventana);
    eventos();
}

void EntryTest::escribir(ctlTextBox *p_caja, const QString &p_strTexto)
{
    ASSERT_NE(p_caja, nullptr);
    if (QApplication::activeWindow() != p_caja->window())
        mostrar(p_caja->window());
    // Focus is set only when it is elsewhere, so writing twice in the same box does not start a
    // new entry into it.
    if (QApplication::focusWidget() != p_caja)
        p_caja->setFocus(Qt::MouseFocusReason);
    eventos();
    // Selecting comes after the focus events, whose handlers could change the selection. The first
    // key typed then replaces the old text.
    p_caja->selectAll();
    // With nothing to type, no key would replace the selection, so Delete clears it.
    if (p_strTexto.isEmpty())
        QTest::keyClick(p_caja, Qt::Key_Delete);
    teclear(p_caja, p_strTexto);
}

void EntryTest::teclear(QWidget *p_widget, const QString &p_strTexto)
{
    for (QChar caracter : p_strTexto) {
        // keyClick takes a plain char, which suits ASCII: "a" is 97 and goes this way. "ñ" is 241
        // and is sent as the text of a key event with no known key code.
        if (caracter.unicode() < 128)
            QTest::keyClick(p_widget, char(caracter.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, p_widget, Qt::Key_unknown, QString(caracter), Qt::NoModifier);
    }
}

void EntryTest::tab()
{
    // Kept from before the key press, since Tab normally moves the focus and the window may have
    // to be reactivated through this widget.
    QWidget *actual = foco();
    ASSERT_NE(actual, nullptr);
    QTest::keyClick(actual, Qt::Key_Tab);
    // A pick list that opened and closed took the activation with it.
    if (!QApplication::activeWindow() && actual->isVisible())
        mostrar(actual->window());
    eventos();
}

void EntryTest::intro()
{
    QWidget *actual = foco();
    ASSERT_NE(actual, nullptr);
    QTest::keyClick(actual, Qt::Key_Return);
    eventos();
}

QWidget *EntryTest::foco() { return QApplication::focusWidget(); }

// A handler may post further events, so there are several passes; the fixed number keeps a
// repeating timer from holding the test here.
void EntryTest::eventos()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void EntryTest::responder(std::initializer_list<platform::MsgAnswer> p_respuestas)
{
    for (platform::MsgAnswer respuesta : p_respuestas)
        box().queueAnswer(respuesta);
}

// Looks for the interface row of a control and index and joins its items 2 and 3: a row with
// "Persona", "Nif", "txtNif" and 0 in items 2 to 5 gives "Persona.Nif" for txtNif and 0. An index
// that is not a number counts as -1, so a control without one is asked for with -1.
QString EntryTest::propiedadEnlazada(const QString &p_strPantalla, const QString &p_strControl, int p_intIndice)
{
    auto interfaz = QORVA_MAIN::objGestorPantallas->Interfaces().item(p_strPantalla).objectAs<clsInterfazPantalla>();
    if (!interfaz)
        return {};
    for (const Collection::Entry &entrada : interfaz->Controles) {
        const Collection fila = helpers::coleccionDe(entrada.value);
        if (fila.item(4).toString().compare(p_strControl, Qt::CaseInsensitive) == 0
            && int(fila.item(5).toDouble().value_or(-1)) == p_intIndice)
            return fila.item(2).toString() + u'.' + fila.item(3).toString();
    }
    return {};
}

QStringList defectosDisposicion(QWidget *p_ventana, const QString &p_strPantalla)
{
    QStringList defectos;
    QList<QPair<QString, int>> requeridos;
    // Rows naming the screen itself stand for the window, not a control in it, and are left out.
    auto exigir = [&](const QString &p_strControl, int p_intIndice) {
        if (p_strControl.compare(p_strPantalla, Qt::CaseInsensitive) != 0)
            requeridos.append({p_strControl, p_intIndice});
    };
    auto gestor = QORVA_MAIN::objGestorPantallas;
    if (auto definicion = gestor->Definiciones().contains(p_strPantalla)
                              ? gestor->Definiciones().item(p_strPantalla).objectAs<clsDefinicionPantalla>()
                              : nullptr) {
        for (const Collection::Entry &entrada : definicion->Controles) {
            const Collection fila = helpers::coleccionDe(entrada.value);
            exigir(fila.item(2).toString(), int(fila.item(3).toDouble().value_or(-1)));
        }
    } else {
        // A missing definition is itself a defect, while a missing interface below adds nothing.
        defectos << QStringLiteral("no screen definition %1").arg(p_strPantalla);
    }
    if (auto interfaz = gestor->Interfaces().contains(p_strPantalla)
                            ? gestor->Interfaces().item(p_strPantalla).objectAs<clsInterfazPantalla>()
                            : nullptr) {
        // Interface rows hold the control and index in items 4 and 5, definition rows in 2 and 3.
        // A control named by both is listed twice.
        for (const Collection::Entry &entrada : interfaz->Controles) {
            const Collection fila = helpers::coleccionDe(entrada.value);
            exigir(fila.item(4).toString(), int(fila.item(5).toDouble().value_or(-1)));
        }
    }
    return defectos + testsupport::defectosDisposicion(p_ventana, requeridos);
}
