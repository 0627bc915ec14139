#include "EntryFixture.h"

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
    if (HasFatalFailure())
        return;
    QORVA_MAIN::objGestorPantallas = std::make_shared<clsGestorPantallas>();
    ASSERT_TRUE(QORVA_MAIN::objGestorPantallas->booCargarGestorPantallas(*QORVA_MAIN::objBDLectura));
    ASSERT_TRUE(m_box->shown().isEmpty()) << cajas().join(u'\n').toStdString();
}

void EntryTest::TearDown()
{
    m_vigilante.stop();
    // Windows released with deleteLater go before the shared objects they use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ModelTest::TearDown();
}

void EntryTest::alAbrirModal(const std::function<void(QWidget *)> &p_accion)
{
    m_accionModal = p_accion;
    m_vigilante.setInterval(10);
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
    QApplication::setActiveWindow(p_ventana);
    eventos();
}

void EntryTest::escribir(ctlTextBox *p_caja, const QString &p_strTexto)
{
    ASSERT_NE(p_caja, nullptr);
    if (QApplication::activeWindow() != p_caja->window())
        mostrar(p_caja->window());
    if (QApplication::focusWidget() != p_caja)
        p_caja->setFocus(Qt::MouseFocusReason);
    eventos();
    p_caja->selectAll();
    if (p_strTexto.isEmpty())
        QTest::keyClick(p_caja, Qt::Key_Delete);
    teclear(p_caja, p_strTexto);
}

void EntryTest::teclear(QWidget *p_widget, const QString &p_strTexto)
{
    for (QChar caracter : p_strTexto) {
        if (caracter.unicode() < 128)
            QTest::keyClick(p_widget, char(caracter.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, p_widget, Qt::Key_unknown, QString(caracter), Qt::NoModifier);
    }
}

void EntryTest::tab()
{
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

void EntryTest::eventos()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void EntryTest::responder(std::initializer_list<platform::MsgAnswer> p_respuestas)
{
    for (platform::MsgAnswer respuesta : p_respuestas)
        m_box->queueAnswer(respuesta);
}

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

namespace {

QString nombreDe(const QWidget *p_control) { return p_control->objectName(); }

// The width the control's caption needs, or -1 for a control without one.
int anchoTitulo(const QWidget *p_control)
{
    if (const auto *etiqueta = qobject_cast<const QLabel *>(p_control)) {
        if (etiqueta->wordWrap() || etiqueta->text().isEmpty() || !etiqueta->pixmap().isNull())
            return -1;
        return etiqueta->sizeHint().width();
    }
    if (const auto *boton = qobject_cast<const QAbstractButton *>(p_control)) {
        if (boton->text().isEmpty())
            return -1;
        // A push button's size hint holds the style's minimum width (a "..." button is narrower
        // by design): its caption needs its text, its icon and the frame.
        if (qobject_cast<const QPushButton *>(boton)) {
            QString texto = boton->text();
            texto.remove(u'&');
            const int icono = boton->icon().isNull() ? 0 : boton->iconSize().width() + 4;
            return boton->fontMetrics().horizontalAdvance(texto) + icono + 8;
        }
        return boton->sizeHint().width();
    }
    if (const auto *marco = qobject_cast<const QGroupBox *>(p_control)) {
        if (marco->title().isEmpty())
            return -1;
        QString titulo = marco->title();
        titulo.remove(u'&');
        return marco->fontMetrics().horizontalAdvance(titulo) + 16;
    }
    return -1;
}

// The width a line edit needs to show its whole text, or -1 for an empty one.
int anchoTexto(const QLineEdit *p_caja)
{
    if (p_caja->text().isEmpty())
        return -1;
    QStyleOptionFrame opcion;
    opcion.initFrom(p_caja);
    opcion.rect = p_caja->rect();
    opcion.lineWidth = p_caja->hasFrame() ? p_caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, p_caja) : 0;
    const QRect contenido = p_caja->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, p_caja);
    // What the frame, the text margins, the line edit's own 2-pixel margins and the cursor take.
    const int marco = p_caja->width() - contenido.width() + p_caja->textMargins().left() + p_caja->textMargins().right() + 4 + 1;
    return p_caja->fontMetrics().horizontalAdvance(p_caja->text()) + marco;
}

bool esControl(const QWidget *p_control)
{
    return !p_control->isWindow() && p_control->isVisible() && !p_control->objectName().isEmpty()
           && !p_control->objectName().startsWith(QLatin1String("qt_"));
}

}  // namespace

QStringList defectosDisposicion(QWidget *p_ventana, const QString &p_strPantalla)
{
    QStringList defectos;
    // A wrapped label takes its height only in the layout pass after the one that gave its width.
    EntryTest::eventos();
    const auto controles = p_ventana->findChildren<QWidget *>();
    for (QWidget *control : controles) {
        if (!esControl(control))
            continue;
        const int necesario = anchoTitulo(control);
        if (necesario > control->width())
            defectos << QStringLiteral("%1: caption needs %2 px, has %3").arg(nombreDe(control)).arg(necesario).arg(control->width());
        if (const auto *caja = qobject_cast<const QLineEdit *>(control)) {
            const int texto = anchoTexto(caja);
            if (texto > caja->width())
                defectos << QStringLiteral("%1: text needs %2 px, has %3").arg(nombreDe(control)).arg(texto).arg(caja->width());
        }
        if (const auto *etiqueta = qobject_cast<const QLabel *>(control); etiqueta && etiqueta->wordWrap()
                                                                          && !etiqueta->text().isEmpty()) {
            const int alto = etiqueta->heightForWidth(etiqueta->width());
            if (alto > etiqueta->height())
                defectos << QStringLiteral("%1: text needs %2 px of height, has %3").arg(nombreDe(control)).arg(alto).arg(etiqueta->height());
        }
    }
    // The window must fit a 1280-pixel screen.
    if (p_ventana->minimumSizeHint().width() > kAnchoPantalla)
        defectos << QStringLiteral("the window needs %1 px of width").arg(p_ventana->minimumSizeHint().width());
    // Siblings: children of one parent widget that are laid out beside each other.
    QList<QWidget *> padres{p_ventana};
    for (QWidget *control : controles)
        padres << control;
    for (QWidget *padre : padres) {
        QList<QWidget *> hijos;
        for (QObject *hijo : padre->children()) {
            auto *widget = qobject_cast<QWidget *>(hijo);
            if (widget && esControl(widget))
                hijos << widget;
        }
        for (int i = 0; i < hijos.size(); ++i) {
            for (int j = i + 1; j < hijos.size(); ++j) {
                if (hijos[i]->geometry().intersects(hijos[j]->geometry()))
                    defectos << QStringLiteral("%1 overlaps %2").arg(nombreDe(hijos[i]), nombreDe(hijos[j]));
            }
        }
    }
    auto exigir = [&](const QString &p_strControl, int p_intIndice) {
        if (p_strControl.compare(p_strPantalla, Qt::CaseInsensitive) == 0)
            return;
        if (!helpers::tryFindControl(p_ventana, p_strControl, p_intIndice))
            defectos << QStringLiteral("missing %1").arg(helpers::controlObjectName(p_strControl, p_intIndice));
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
        defectos << QStringLiteral("no screen definition %1").arg(p_strPantalla);
    }
    if (auto interfaz = gestor->Interfaces().contains(p_strPantalla)
                            ? gestor->Interfaces().item(p_strPantalla).objectAs<clsInterfazPantalla>()
                            : nullptr) {
        for (const Collection::Entry &entrada : interfaz->Controles) {
            const Collection fila = helpers::coleccionDe(entrada.value);
            exigir(fila.item(4).toString(), int(fila.item(5).toDouble().value_or(-1)));
        }
    }
    return defectos;
}
