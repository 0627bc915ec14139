/*
 * Drives the progress window of a run and gathers cancels from two sources, the window and the
 * process's signals. The setters store their value and go through Cargar, which makes or reloads
 * the window where there may be one and otherwise returns null, so the same calls work without a
 * screen. The signal flag and the pipe belong to the process and not to one manager: the handler
 * raises the flag and writes a byte, and CierreDeModales wakes in the event loop to close modal
 * windows. A working loop is expected to call ProcesarEventos and look at booCancelado, since
 * nothing here interrupts it.
 */
#include "clsGestorProgreso.h"

#include "frmProgreso.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QWindow>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace gpro {

namespace {

volatile std::sig_atomic_t cancelRequested = 0;
// The write end of the pipe that wakes the window thread on a signal; -1 without one.
volatile std::sig_atomic_t signalPipeWrite = -1;

// Runs in signal context, where only async-signal-safe work is allowed: it sets a flag and calls
// write, and must not touch Qt or allocate. The flag is raised before the byte is written, so
// whoever the byte wakes already finds it set.
extern "C" void onCancelSignal(int)
{
    cancelRequested = 1;
    // The signal may land between a failed call and the reading of its errno, and write could
    // overwrite that value.
    const int savedErrno = errno;
    if (signalPipeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(signalPipeWrite, &byte, 1);
    }
    errno = savedErrno;
}

// After a cancel by signal, every modal window (a box waiting for Retry, the folder window)
// is closed as its Escape would, now and whenever another opens: a modal loop would otherwise
// keep the run from ever seeing the cancel.
class CierreDeModales : public QObject {
public:
    // The application is the parent, so the object ends with it. It needs a running event loop,
    // and the nested loop of a modal window serves as one.
    explicit CierreDeModales(int p_intLectura) : QObject(QCoreApplication::instance())
    {
        auto *notificador = new QSocketNotifier(p_intLectura, QSocketNotifier::Read, this);
        connect(notificador, &QSocketNotifier::activated, this, [p_intLectura, this] {
            char bytes[64];
            // Empties the pipe so that the notifier does not fire again for old bytes. The read
            // end is non-blocking, which is what ends this loop once nothing is left.
            while (::read(p_intLectura, bytes, sizeof bytes) > 0) {
            }
            Cerrar();
        });
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *p_objeto, QEvent *p_evento) override
    {
        // Installed on the application, the filter sees the events of its objects. The closing is
        // queued because a dialog being shown may not have entered its modal loop yet. False is
        // returned so that the event still reaches its target.
        if (cancelRequested && p_evento->type() == QEvent::Show && p_objeto->isWidgetType()
            && static_cast<QWidget *>(p_objeto)->isModal())
            QMetaObject::invokeMethod(this, &CierreDeModales::Cerrar, Qt::QueuedConnection);
        return false;
    }

private:
    void Cerrar()
    {
        // Modal windows can be stacked, so the top one is closed until none is left. If one
        // refuses and stays on top the loop breaks, as it would otherwise spin forever.
        while (QWidget *modal = QApplication::activeModalWidget()) {
            if (auto *dialogo = qobject_cast<QDialog *>(modal))
                dialogo->reject();
            else
                modal->close();
            if (QApplication::activeModalWidget() == modal)
                break;
        }
    }
};

constexpr qint64 kEventInterval = 50;
// How long the window system may take to show the window before the run goes on unpainted.
constexpr int kPlazoPrimeraPinturaMs = 2000;
const QString kPreguntaCancelacion = QStringLiteral("¿Está Vd. seguro que desea cancelar el proceso?");

// The percentage as the label prints it: a whole number without decimals.
QString textoPorcentaje(const Currency &p_curValor)
{
    const int64_t raw = p_curValor.raw();
    if (raw % Currency::kScale == 0)
        return QString::number(raw / Currency::kScale) + u'%';
    // Whole numbers have left above, so a decimal other than zero stops the trimming: 12.5 is
    // printed as 12.5000 and cut to 12.5%.
    QString texto = QString::number(double(raw) / Currency::kScale, 'f', 4);
    while (texto.endsWith(u'0'))
        texto.chop(1);
    return texto + u'%';
}

}  // namespace

clsGestorProgreso::clsGestorProgreso(bool p_booConVentana)
    : m_booConVentana(p_booConVentana), m_strMensajeCancelacion(kPreguntaCancelacion)
{
    // Started here because ProcesarEventos reads the elapsed time at its first call, and a timer
    // that was never started has no valid reading.
    m_eventos.start();
}

clsGestorProgreso::~clsGestorProgreso()
{
    if (m_ventana) {
        if (m_booMostrado)
            m_ventana->unsetCursor();
        m_ventana->Descargar();
        delete m_ventana.data();
    }
}

frmProgreso *clsGestorProgreso::ventana() const { return m_ventana.data(); }

// Makes the window on first need and loads it again if it has been unloaded. The QApplication test
// matters because creating a widget without one aborts the program. Callers must expect null.
frmProgreso *clsGestorProgreso::Cargar()
{
    if (!m_ventana && m_booConVentana && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        m_ventana = new frmProgreso();
        m_ventana->strIdioma = m_strIdioma;
        m_ventana->strMensajeCancelacion = m_strMensajeCancelacion;
    }
    if (m_ventana && !m_ventana->booCargada()) {
        m_ventana->strIdioma = m_strIdioma;
        m_ventana->Cargar();
    }
    return m_ventana.data();
}

// Only passes the language to a window that exists and does not create one, so it can be set
// before the window is made; setStrMensajeCancelacion works alike.
void clsGestorProgreso::setStrIdioma(const QString &p_strIdioma)
{
    m_strIdioma = p_strIdioma;
    if (m_ventana)
        m_ventana->strIdioma = p_strIdioma;
}

void clsGestorProgreso::Mostrar()
{
    m_booMostrado = true;
    if (frmProgreso *ventana = Cargar()) {
        ventana->setCursor(Qt::WaitCursor);
        ventana->show();
        // The run's first step starts at once and lets no window event run for a while: the
        // window is painted before that, once the window system has put it on the screen.
        QDeadlineTimer plazo(kPlazoPrimeraPinturaMs);
        // Waits in 5 ms steps until the window is exposed or the time is up. User input is held
        // back meanwhile, so no click is handled before the run has begun.
        while (ventana->windowHandle() && !ventana->windowHandle()->isExposed() && !plazo.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(5);
        }
        ventana->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void clsGestorProgreso::setStrProcesoEnCurso(const QString &p_strProceso)
{
    m_strProceso = p_strProceso;
    if (frmProgreso *ventana = Cargar())
        ventana->lblProceso()->setText(p_strProceso);
}

void clsGestorProgreso::setStrIconoAplicacion(const QString &p_strIcono)
{
    if (frmProgreso *ventana = Cargar())
        ventana->setWindowIcon(QIcon(p_strIcono));
}

void clsGestorProgreso::setStrTituloProceso(const QString &p_strTituloProceso)
{
    m_strTitulo = p_strTituloProceso;
    if (frmProgreso *ventana = Cargar())
        ventana->setWindowTitle(p_strTituloProceso);
}

void clsGestorProgreso::setStrProcesoGeneral(const QString &p_strProcesoGeneral)
{
    m_strProcesoGeneral = p_strProcesoGeneral;
    if (frmProgreso *ventana = Cargar())
        ventana->lblProcesoGeneral()->setText(p_strProcesoGeneral);
}

void clsGestorProgreso::setStrMensajeCancelacion(const QString &p_strMensaje)
{
    m_strMensajeCancelacion = p_strMensaje;
    if (m_ventana)
        m_ventana->strMensajeCancelacion = p_strMensaje;
}

void clsGestorProgreso::setCurProgreso(const Currency &p_curProgreso)
{
    constexpr int64_t ancho = frmProgreso::kAnchoBarra;
    const int64_t cien = 100 * Currency::kScale;
    const int64_t valor = p_curProgreso.raw();
    // A loop may write the same percentage on every record: the window is touched on a change.
    if (m_booProgresoEscrito && valor == m_lngUltimoProgreso)
        return;
    // The flag sets a first write of 0 apart from the initial 0 of the stored value; without it
    // that write would be skipped and the bar not hidden.
    m_booProgresoEscrito = true;
    m_lngUltimoProgreso = valor;
    const bool lleno = valor >= cien;
    // Width of the filled part in pixels, as the bar draws it.
    const int64_t twips = valor <= 0 ? 0 : (lleno ? ancho : valor * ancho / cien);
    // Kept before the window is asked for, so curProgreso can answer without one. The product is
    // taken before the division, as valor / cien alone would be 0 below 100%; 50% gives half the
    // bar's width.
    m_intAnchoPixeles = int(twips / frmProgreso::kTwipsPorPixel);
    frmProgreso *ventana = Cargar();
    if (!ventana)
        return;
    QLabel *barra = ventana->lblProgreso();
    QLabel *porcentaje = ventana->lblPorcentajeProgreso();
    const QColor azul(0, 0, 0xFF);
    const QColor menu = ventana->palette().color(QPalette::Window);
    if (valor == 0) {
        barra->hide();
        porcentaje->hide();
        porcentaje->move(barra->x(), porcentaje->y());
        barra->resize(0, barra->height());
    } else {
        barra->resize(m_intAnchoPixeles, barra->height());
        barra->setVisible(valor > 0);
        porcentaje->setText(lleno ? QStringLiteral("100%") : textoPorcentaje(p_curProgreso));
        porcentaje->adjustSize();
        QPalette paleta = porcentaje->palette();
        // Below 6% the label stands at the bar's left edge in black on the window colour; from 6%
        // on it is centred over the filled part in white on blue. With 200 pixels filled and a
        // label of 40 it starts 80 pixels from the bar's left edge.
        const bool estrecho = !lleno && valor < 6 * Currency::kScale;
        paleta.setColor(QPalette::Window, estrecho ? menu : azul);
        paleta.setColor(QPalette::WindowText, estrecho ? QColor(Qt::black) : QColor(Qt::white));
        porcentaje->setPalette(paleta);
        porcentaje->setAutoFillBackground(true);
        const int x = estrecho ? barra->x() : barra->x() + m_intAnchoPixeles / 2 - porcentaje->width() / 2;
        porcentaje->move(x, porcentaje->y());
        porcentaje->show();
        porcentaje->raise();
    }
    barra->update();
    porcentaje->update();
}

// Works back from the drawn width, so decimals lost in pixels do not return: the answer can differ
// from the value written.
Currency clsGestorProgreso::curProgreso()
{
    Cargar();
    const int ancho = m_ventana ? m_ventana->lblProgreso()->width() : m_intAnchoPixeles;
    const double porcentaje = double(ancho) * frmProgreso::kTwipsPorPixel * 100.0 / frmProgreso::kAnchoBarra;
    return Currency::fromRaw(int64_t(std::nearbyint(porcentaje)) * Currency::kScale);
}

bool clsGestorProgreso::booCancelado() const
{
    return cancelRequested != 0 || (m_ventana && m_ventana->booCancelado);
}

void clsGestorProgreso::ProcesarEventos()
{
    if (m_eventos.elapsed() < kEventInterval)
        return;
    // Restarted before the events run, so a call made from one of their handlers within the
    // interval returns at once instead of nesting.
    m_eventos.restart();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Call it after the QApplication exists; without one the signals only raise the flag. The QPointer
// keeps a second call from adding another pipe and closer, and turns null when the application
// destroys the closer.
void clsGestorProgreso::InstalarSenales()
{
    static QPointer<QObject> cierre;
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) && !cierre) {
        int extremos[2];
        // Non-blocking on both ends: a full pipe makes the handler's write fail instead of
        // hanging, and the bytes already waiting wake the reader anyway. O_CLOEXEC keeps the pipe
        // out of programs the process starts.
        if (::pipe2(extremos, O_CLOEXEC | O_NONBLOCK) == 0) {
            cierre = new CierreDeModales(extremos[0]);
            signalPipeWrite = extremos[1];
        }
    }
    struct sigaction action {};
    action.sa_handler = onCancelSignal;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted go on after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace gpro
