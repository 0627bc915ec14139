/*
 * Drives the page viewing controls that a window passes in: it ties buttons, arrows, page picture
 * and page box to the window's callbacks and to its own drag handling. The constructor wires the
 * signals and makes the window filter events for itself and its controls; filtrar then turns keys,
 * focus changes and arrow clicks into calls on m_llamadas. Dragging runs through pulsado,
 * arrastrado and soltado, sharing m_arrastrando and the grab point m_agarre. A page load is
 * bracketed by IniciarCarga, HabilitarPaginacion and TerminarCarga, in that order, because the
 * later calls build on the state the first one sets.
 */
#include "VisorPaginas.h"

#include "Atrapar.h"
#include "Exige.h"
#include "F_LISTA_PAGINAS.h"
#include "F_OPCIMP.h"
#include "HelperSupport.h"
#include "PictureBox.h"
#include "Variant.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace {

// Indexed by pagination button number; the empty entry keeps "buscar" at index 6, as there is no
// button 5.
const char *const kIconosPaginacion[] = {"primera", "anterior", "siguiente", "ultima", "imprimir", "", "buscar"};
const char *const kIconosMover[] = {"mover_iz", "mover_ar", "mover_de", "mover_ab", "mover_ce"};

QPixmap icono(const QString &p_strNombre)
{
    return QIcon(QStringLiteral(":/print-engine/iconos/%1.svg").arg(p_strNombre)).pixmap(18, 18);
}

}  // namespace

// The window becomes the QObject parent, so the viewer is destroyed with it. The pointers in
// p_controles are used unchecked from here on, except paginacion[5].
VisorPaginas::VisorPaginas(const Controles &p_controles, Llamadas p_llamadas)
    : QObject(p_controles.ventana), m_c(p_controles), m_llamadas(std::move(p_llamadas))
{
    for (int i : {0, 1, 2, 3, 4, 6}) {
        QToolButton *boton = m_c.paginacion[i];
        boton->setObjectName(QStringLiteral("cmdPaginacion(%1)").arg(i));
        boton->setIcon(QIcon(QStringLiteral(":/print-engine/iconos/%1.svg").arg(QLatin1String(kIconosPaginacion[i]))));
        connect(boton, &QToolButton::clicked, this, [this, i] { m_llamadas.paginacion(i); });
    }
    for (int i = 0; i < 5; ++i) {
        m_c.mover[i]->setObjectName(QStringLiteral("imgMover(%1)").arg(i));
        m_c.azul[i]->setObjectName(QStringLiteral("imgAzul(%1)").arg(i));
        m_c.mover[i]->setPixmap(icono(QLatin1String(kIconosMover[i]) + QStringLiteral("_gris")));
        m_c.azul[i]->setPixmap(icono(QLatin1String(kIconosMover[i]) + QStringLiteral("_azul")));
        // Without this attribute Qt sends the label no HoverEnter events, which filtrar uses to
        // light the arrow.
        m_c.mover[i]->setAttribute(Qt::WA_Hover);
    }
    connect(m_c.pagina, &PictureBox::pulsado, this, [this](QPoint p_global) {
        helpers::sinAviso([&] {
            if (!(QApplication::mouseButtons() & Qt::LeftButton)) {
                m_arrastrando = false;
                return;
            }
            // A second press signal during a drag stops here: override cursors stack, so another
            // push would need another restore.
            if (m_arrastrando)
                return;
            m_arrastrando = true;
            // The grab point is kept in the picture's own coordinates, so it stays valid while the
            // picture moves.
            m_agarre = m_c.pagina->mapFromGlobal(p_global);
            QApplication::setOverrideCursor(m_c.cursorArrastre);
        });
    });
    connect(m_c.pagina, &PictureBox::arrastrado, this, [this](QPoint p_global) {
        helpers::sinAviso([&] {
            if (!(QApplication::mouseButtons() & Qt::LeftButton) || !m_arrastrando) {
                m_arrastrando = false;
                return;
            }
            // A drag signal that arrives while the picture is still being moved is dropped, so
            // moves never nest.
            if (m_moviendo)
                return;
            m_moviendo = true;
            // Puts the grabbed point back under the pointer. Grabbed at (30, 40) with the picture
            // at (100, 20), a pointer now at local (35, 40) gives (105, 20).
            const QPoint nueva = m_c.pagina->mapFromGlobal(p_global) - m_agarre + m_c.pagina->pos();
            if (nueva != m_c.pagina->pos())
                m_c.pagina->move(nueva);
            m_moviendo = false;
        });
    });
    connect(m_c.pagina, &PictureBox::soltado, this, [this](QPoint) { FinalizarArrastre(); });
    // The window sees Page Up and Page Down before its controls.
    m_c.ventana->installEventFilter(m_c.ventana);
    // findChildren is recursive, but it sees the controls that exist now; one added to the window
    // later is not filtered.
    for (QWidget *control : m_c.ventana->findChildren<QWidget *>())
        control->installEventFilter(m_c.ventana);
}

VisorPaginas::~VisorPaginas()
{
    // The override cursor belongs to the whole application and would outlast the window if a drag
    // were still open.
    if (m_arrastrando)
        QApplication::restoreOverrideCursor();
}

void VisorPaginas::FinalizarArrastre()
{
    // Restores just when a drag is open, so calling this twice does not pop a cursor that someone
    // else set.
    if (m_arrastrando)
        QApplication::restoreOverrideCursor();
    m_arrastrando = false;
}

int32_t VisorPaginas::lngIzquierdaCentrada() const
{
    // nearbyint rounds halves to even in the default rounding mode: a difference of 5 pixels gives
    // 2, one of 7 gives 4. A picture wider than the background gives a negative value, which
    // becomes 0 so that its left edge stays visible.
    const double left = std::nearbyint((m_c.fondo->width() - m_c.pagina->width()) / 2.0);
    return left < 0 ? 0 : int32_t(left);
}

// The tag names the side to be revealed, so the picture goes the opposite way: "IZ" moves it 100
// pixels to the right. An unknown tag leaves the position as it is.
void VisorPaginas::MoverImagen(const QString &p_strTag)
{
    const helpers::WaitCursor espera;
    QApplication::processEvents();
    constexpr int kPaso = 1500 / 15;  // twips to pixels
    QPoint posicion = m_c.pagina->pos();
    if (p_strTag == u"IZ")
        posicion.rx() += kPaso;
    else if (p_strTag == u"DE")
        posicion.rx() -= kPaso;
    else if (p_strTag == u"AR")
        posicion.ry() += kPaso;
    else if (p_strTag == u"AB")
        posicion.ry() -= kPaso;
    else if (p_strTag == u"CE")
        posicion = QPoint(lngIzquierdaCentrada(), 10 / 15);
    // Moves sideways first and then vertically, handling pending events after each step so that
    // both are drawn.
    m_c.pagina->move(posicion.x(), m_c.pagina->y());
    QApplication::processEvents();
    m_c.pagina->move(posicion);
    QApplication::processEvents();
}

void VisorPaginas::IniciarCarga()
{
    for (int i : {0, 1, 2, 3, 4})
        m_c.paginacion[i]->setEnabled(false);
    m_c.paginacion[6]->setEnabled(true);
    m_c.cmd[0]->setEnabled(false);
    m_c.cmd[1]->setEnabled(false);
    m_c.txtPagina->setEnabled(false);
}

void VisorPaginas::HabilitarPaginacion(int32_t p_lngPagina, int32_t p_lngPaginas)
{
    // With a single page the four movement buttons are not touched and stay disabled from
    // IniciarCarga. On page 1 of 3, first and previous are off, next and last on.
    if (p_lngPaginas > 1) {
        const bool primera = p_lngPagina == 1;
        const bool ultima = p_lngPagina == p_lngPaginas;
        m_c.paginacion[0]->setEnabled(!primera);
        m_c.paginacion[1]->setEnabled(!primera);
        m_c.paginacion[2]->setEnabled(!ultima);
        m_c.paginacion[3]->setEnabled(!ultima);
    }
    m_c.paginacion[4]->setEnabled(true);
}

void VisorPaginas::TerminarCarga(bool p_booCentrar)
{
    // 300 twips are 20 pixels from the top. Without centring the picture keeps the place the user
    // left it in.
    if (p_booCentrar)
        m_c.pagina->move(lngIzquierdaCentrada(), 300 / 15);
    m_c.pagina->setVisible(true);
    m_c.cmd[0]->setEnabled(true);
    m_c.cmd[1]->setEnabled(true);
}

int32_t VisorPaginas::lngPaginaDestino(int p_intBoton, int32_t p_lngActual, int32_t p_lngPaginas)
{
    QORVA_EXIGE(p_intBoton >= 0 && p_intBoton <= 3, "a pagination button: 0 to 3");
    // The clamp below absorbs a step past either end: next on page 5 of 5 computes 6 and returns
    // 5, previous on page 1 computes 0 and returns 1. With no pages the result is still 1.
    const int32_t pagina = p_intBoton == 0 ? 1 : p_intBoton == 1 ? p_lngActual - 1 : p_intBoton == 2 ? p_lngActual + 1 : p_lngPaginas;
    return std::max(1, std::min(pagina, p_lngPaginas));
}

std::optional<int32_t> VisorPaginas::lngElegirPagina(const clsGesMSG *p_objGesMensajes, int32_t p_lngActual,
                                                     const Collection &p_colPaginas, const QString &p_strTitulo) const
{
    F_LISTA_PAGINAS lista(m_c.ventana);
    lista.objGesMensajes = p_objGesMensajes;
    lista.lngPaginaSeleccionada = p_lngActual;
    lista.colPaginas = p_colPaginas;
    lista.strTituloAlternativo = p_strTitulo;
    lista.exec();
    if (!lista.booAceptar)
        return std::nullopt;
    return lista.lngPaginaSeleccionada;
}

// The caller owns the dialog, so after a true result it can still read the copies and pages
// chosen, as RecorrerCopias does.
bool VisorPaginas::booOpcionesImpresion(F_OPCIMP &p_opciones, const clsGesMSG *p_objGesMensajes, int32_t p_lngPaginas,
                                        int32_t p_lngActual, const QString &p_strImpresora, const Collection &p_colPaginas)
{
    p_opciones.objGestorMensajes = p_objGesMensajes;
    p_opciones.lngPaginaMin = 1;
    p_opciones.lngPaginaMax = p_lngPaginas;
    p_opciones.lngPaginaActual = p_lngActual;
    p_opciones.strImpresora = p_strImpresora;
    p_opciones.colPaginasDocumento = p_colPaginas;
    p_opciones.exec();
    return p_opciones.booAceptar;
}

void VisorPaginas::RecorrerCopias(const F_OPCIMP &p_opciones, const std::function<bool(int32_t)> &p_imprimir)
{
    // Copies come out collated: pages 1 and 3 in two copies run as 1, 3, 1, 3. A false from
    // p_imprimir ends all the copies, not just the current one.
    for (int32_t copia = 1; copia <= p_opciones.lngCopias; ++copia)
        for (const auto &entrada : p_opciones.colPaginas)
            if (!p_imprimir(entrada.value.toString().toInt()))
                return;
}

bool VisorPaginas::filtrar(QObject *p_objeto, QEvent *p_event)
{
    switch (p_event->type()) {
    case QEvent::KeyPress: {
        auto *tecla = static_cast<QKeyEvent *>(p_event);
        const bool sinModificadores =
            (tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier;
        // Shift, Ctrl and Alt leave the key to the control; the keypad modifier is not tested, so
        // the keypad's page keys work too.
        if ((tecla->key() == Qt::Key_PageUp || tecla->key() == Qt::Key_PageDown) && sinModificadores) {
            const int boton = tecla->key() == Qt::Key_PageUp ? 1 : 2;
            if (m_c.paginacion[boton]->isEnabled())
                m_llamadas.paginacion(boton);
            // The key is taken even when its button is disabled, so that no control scrolls with
            // it instead.
            return true;
        }
        if (p_objeto == m_c.txtPagina && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            helpers::sinAviso([&] {
                // The range is tested on the double, before the conversion, so a huge number
                // cannot overflow int32_t. "12abc" asks for page 12; text without a number gives 0
                // and goes nowhere.
                const double numero = roundHalfEven(Val(m_c.txtPagina->text()));
                if (numero >= 1 && numero <= m_llamadas.numPaginas())
                    m_llamadas.irA(int32_t(numero));
            });
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // Deferred to the event loop, because the click that gives the focus would otherwise place
        // the cursor afterwards and undo the selection.
        if (p_objeto == m_c.txtPagina)
            QTimer::singleShot(0, m_c.txtPagina, [this] { m_c.txtPagina->selectAll(); });
        break;
    case QEvent::FocusOut:
        if (p_objeto == m_c.txtPagina)
            helpers::sinAviso([&] { m_llamadas.textoPagina(); });
        break;
    case QEvent::HoverEnter:
    case QEvent::Enter:
        // Entering one grey arrow shows its blue picture and hides the other four, so at most one
        // is lit.
        for (int i = 0; i < 5; ++i)
            if (p_objeto == m_c.mover[i])
                for (int k = 0; k < 5; ++k)
                    m_c.azul[k]->setVisible(k == i);
        break;
    case QEvent::MouseButtonPress:
        for (int i = 0; i < 5; ++i)
            if (p_objeto == m_c.mover[i]) {
                // The blue picture is laid exactly over its grey arrow and hidden while the button
                // is down.
                m_c.azul[i]->setGeometry(m_c.mover[i]->geometry());
                m_c.azul[i]->setVisible(false);
            }
        break;
    case QEvent::MouseButtonRelease:
        // Releasing the button anywhere on the window ends a drag.
        if (m_arrastrando && p_objeto != m_c.pagina)
            FinalizarArrastre();
        // The release counts on either picture of the pair, since the blue one can cover the grey
        // one.
        for (int i = 0; i < 5; ++i)
            if (p_objeto == m_c.mover[i] || p_objeto == m_c.azul[i]) {
                m_llamadas.mover(i);
                return true;
            }
        break;
    default: break;
    }
    return false;
}
