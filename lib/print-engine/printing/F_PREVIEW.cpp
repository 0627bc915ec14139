/*
 * Drives the preview window from loading to closing. The first show sets captions and layout, then
 * a timer runs Form_Activate, which reads the page index and loads page 1. Page changes, whatever
 * control asks for them, go through CargarPagina, which m_cargando guards against re-entry;
 * VisorPaginas handles the navigation controls and calls back into the window. Drafts read their
 * pages from the file again, so the page on screen is not altered. Closing drops the loaded data
 * and clears booActivo, the flag the caller waits on.
 */
#include "F_PREVIEW.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "B_Impresion.h"
#include "B_PRINTER.h"
#include "ClsProcesadorImpresion.h"
#include "F_OPCIMP.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "PagePictures.h"
#include "PictureBox.h"
#include "RunError.h"
#include "SystemPrinter.h"
#include "Variant.h"
#include "WaitCursor.h"
#include "clsGesMSG.h"
#include "clsManejadorControles.h"
#include "VisorPaginas.h"
#include "ui_F_PREVIEW.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QTimer>
#include <cmath>
#include <optional>

namespace {

// While a draft prints, the printer's own box for a document that did not end whole is held
// back: the preview tells it once, in its own words, when the draft is over. Every other box
// goes to the service it replaced.
class AvisosDelBorrador : public platform::MessageBoxService {
public:
    // The service in use is remembered before this object takes its place, so the destructor can
    // put it back. Copying is deleted because a second destructor would restore it again at the
    // wrong time.
    AvisosDelBorrador() : m_anterior(&platform::messageBox()) { platform::setMessageBoxService(this); }
    ~AvisosDelBorrador() override { platform::setMessageBoxService(m_anterior); }
    AvisosDelBorrador(const AvisosDelBorrador &) = delete;
    AvisosDelBorrador &operator=(const AvisosDelBorrador &) = delete;

    platform::MsgAnswer show(const QString &title, const QString &text, platform::MsgIcon icon, platform::MsgButtons buttons,
                             int defaultButton) override
    {
        // The printer records an ended document before it tells of its failure.
        const QList<helpers::SystemPrinter::EndedDocument> &terminados = helpers::SystemPrinter::instance().documentsEnded();
        // A box is recognised by its text alone: it has to equal the failure of the last ended
        // document. The test for an empty failure keeps a box without text from being taken for
        // one.
        if (!terminados.isEmpty() && !terminados.last().failure.isEmpty() && terminados.last().failure == text) {
            // The held box is answered with Ok, as if the user had closed it. The stored text is
            // what later stops the draft and gives the reason shown.
            m_fallos << text;
            return platform::MsgAnswer::Ok;
        }
        return m_anterior->show(title, text, icon, buttons, defaultButton);
    }
    const QStringList &fallos() const { return m_fallos; }

private:
    platform::MessageBoxService *m_anterior;
    QStringList m_fallos;
};

}  // namespace

F_PREVIEW::F_PREVIEW(QWidget *p_parent) : QWidget(p_parent), ui(std::make_unique<Ui::F_PREVIEW>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    ui->cmd_0->setObjectName(QStringLiteral("cmd(0)"));
    ui->cmd_1->setObjectName(QStringLiteral("cmd(1)"));
    for (int i = 0; i < 2; ++i)
        connect(cmd(i), &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    ui->picPagina->setCursor(Qt::OpenHandCursor);
    // m_visor is null up to here, which eventFilter allows for; cmdPaginacion, imgMover and
    // imgAzul need it set. The callbacks give it the window's button handler, page loading, page
    // count, page number display and arrow handler.
    m_visor = new VisorPaginas(VisorPaginas::controlesDe(this, *ui), {[this](int i) { cmdPaginacion_Click(i); },
                                           [this](int32_t n) { CargarPagina(n, false); },
                                           [this] { return lngNumPaginas(); },
                                           [this] {
                                               // Before the first load m_paginaActual is 0 and
                                               // there is no number to show.
                                               if (m_paginaActual > 0)
                                                   MostrarNumeroPagina();
                                           },
                                           [this](int i) { imgMover_Click(i); }});
    // Only state is set at this point. The captions depend on lngTipoPreview, which the caller
    // sets after construction, so they wait for the first show.
    helpers::sinAviso([&] { Form_Load(); });
}

F_PREVIEW::~F_PREVIEW() = default;

QPushButton *F_PREVIEW::cmd(int p_intIndice) const { return p_intIndice == 0 ? ui->cmd_0 : ui->cmd_1; }

QToolButton *F_PREVIEW::cmdPaginacion(int p_intIndice) const { return m_visor->cmdPaginacion(p_intIndice); }

QLineEdit *F_PREVIEW::txtPagina() const { return ui->txtPagina; }
PictureBox *F_PREVIEW::picPagina() const { return ui->picPagina; }

QLabel *F_PREVIEW::imgMover(int p_intIndice) const { return m_visor->imgMover(p_intIndice); }
QLabel *F_PREVIEW::imgAzul(int p_intIndice) const { return m_visor->imgAzul(p_intIndice); }

QString F_PREVIEW::mensaje(const QString &p_strCodigo) const
{
    // Without a processor or a message table the code itself serves as the text.
    return objPI && objPI->objGesMensajes() ? objPI->objGesMensajes()->strMensaje(p_strCodigo) : p_strCodigo;
}

void F_PREVIEW::Form_Load()
{
    // The flag is true from construction on, so a caller can start waiting on it at once;
    // closeEvent is what clears it.
    booActivo = true;
    booImprimir = false;
    m_paginaActual = 0;
    m_manejador = std::make_unique<clsManejadorControles>();
    m_primeraActivacion = true;
}

void F_PREVIEW::showEvent(QShowEvent *p_event)
{
    QWidget::showEvent(p_event);
    if (!m_cargado) {
        m_cargado = true;
        // Captions, registration of the controls and the first Resize run under separate traps, so
        // a failure in one is reported and the next still runs.
        const QString title = QStringLiteral("Form_Load");
        // Captions and visibility by mode, once the caller has set it.
        helpers::atrapar(title, [&] {
            switch (lngTipoPreview) {
            case 0:
                cmd(0)->setText(mensaje(QStringLiteral("IMPRIMIR")));
                cmd(1)->setText(mensaje(QStringLiteral("CERRAR")));
                break;
            case 1:
                cmd(0)->setVisible(false);
                cmd(1)->setText(mensaje(QStringLiteral("CERRAR")));
                break;
            case 2:
                cmd(0)->setText(mensaje(QStringLiteral("OBTENER_DECLARACION")));
                cmd(1)->setText(mensaje(QStringLiteral("CANCELAR")));
                // Index 4 is the button that cmdPaginacion_Click sends to ImprimirBorradores.
                cmdPaginacion(4)->setVisible(false);
                break;
            default: break;
            }
        });
        helpers::atrapar(title, [&] {
            m_manejador->InicializarFormularioNormal(this);
            // The controls are registered before the first Resize below, which works from these
            // settings.
            m_manejador->AsignarControlAdaptable(ui->picFondo, true, true, false, false, 1, 1);
            m_manejador->AsignarControlAdaptable(ui->picArriba, true, false, false, false, 1, 1);
            m_manejador->AsignarControlAdaptable(ui->lblDescripcionHoja, true, false, false, false, 1, 1);
            m_manejador->AsignarControlAdaptable(cmd(0), false, false, true, false, 1, 1);
            m_manejador->AsignarControlAdaptable(cmd(1), false, false, true, false, 1, 1);
            m_manejador->AsignarControlAdaptable(ui->fraBotones, false, false, false, true, 1, 1);
            m_manejador->AsignarControlAdaptable(ui->picMover, false, false, true, true, 1, 1);
        });
        helpers::atrapar(title, [&] { m_manejador->Resize(this); });
    }
    // A zero timer runs when control is back in the event loop, so the show event ends before the
    // file is read. The window can be shown again before that; Form_Activate then lets only the
    // first call through.
    if (m_primeraActivacion)
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void F_PREVIEW::Form_Activate()
{
    if (!m_primeraActivacion)
        return;
    m_primeraActivacion = false;
    const QString title = QStringLiteral("Form_Activate");
    // Missing texts are reported, but the index and the first page are still loaded.
    helpers::atrapar(title, [&] {
        if (!objPI || !objPI->objGesMensajes())
            throw RunError::fromNumber(kErrObjectRequired);
        objPI->objGesMensajes()->CargarMensajes(this, QStringLiteral("PREVISUALIZACION"), true);
    });
    // The call also receives m_valoresDOC, the document values that drawing and draft printing use
    // later. If it fails, m_indice stays empty and the page count is 0.
    helpers::atrapar(title, [&] { m_indice = B_FUN_IMAGEN::colCargarIndicePaginas(strFichero, m_valoresDOC); });
    // Only this first load centres the picture; the page changes made later from this window pass
    // false.
    helpers::atrapar(title, [&] { CargarPagina(1, true); });
}

void F_PREVIEW::CargarPagina(int32_t p_lngPagina, bool p_booCentrar)
{
    // The message box and the failure boxes below run an event loop of their own, so a click can
    // ask for another page in the middle of a load. That request is dropped.
    if (m_cargando)
        return;
    m_cargando = true;
    const QString title = QStringLiteral("CargarPagina");
    m_visor->IniciarCarga();
    // The page is forgotten first and stored again only after it has been drawn, so after a failed
    // load ImprimirBorradores finds none and returns.
    m_pagina.reset();
    if (m_indice) {
        const int32_t paginas = m_indice->count();
        // Positions start at 1: with 12 pages, 0 and 13 are refused and m_paginaActual keeps its
        // value.
        if (p_lngPagina > paginas || p_lngPagina < 1) {
            platform::msgBox(QStringLiteral("No se puede cargar la página %1.").arg(p_lngPagina), platform::MsgIcon::Information);
        } else {
            helpers::atrapar(title, [&] {
                // The number changes before the page is read. If reading fails, the page box shows
                // the page asked for and the next move counts from it.
                m_paginaActual = p_lngPagina;
                MostrarNumeroPagina();
                const auto pagina =
                    B_FUN_IMAGEN::colCargarPagina_PorIndice(strFichero, helpers::coleccionDe(m_indice->item(p_lngPagina)));
                // This leaves only the lambda; the navigation buttons are still updated below.
                if (!pagina)
                    return;
                const QString preimpreso = B_FUN_IMAGEN::strPropiedadPagina(*pagina, QStringLiteral("PREIMPRESO_WMF"));
                ui->lblNumHoja->setText(B_FUN_IMAGEN::strPropiedadPagina(*pagina, QStringLiteral("NUM_HOJA")));
                ui->lblDescripcionHoja->setText(B_FUN_IMAGEN::strPropiedadPagina(*pagina, QStringLiteral("DESCRIPCION")));
                const helpers::WaitCursor espera;
                if (B_FUN_IMAGEN::booCargarImpresoEnPictureBox(*ui->picPagina, m_valoresDOC.value_or(Collection()), preimpreso,
                                                               pagina, QString(), QString(), false))
                    m_pagina = pagina;
            });
            // Done outside the trap, so the user can also move away from a page that failed to
            // load.
            m_visor->HabilitarPaginacion(m_paginaActual, paginas);
        }
        ui->txtPagina->setEnabled(true);
    }
    // Closes what IniciarCarga opened, also after a refused or failed page. m_cargando is cleared
    // last, since closing and new loads are refused until then.
    m_visor->TerminarCarga(p_booCentrar);
    m_cargando = false;
}

void F_PREVIEW::MostrarNumeroPagina()
{
    ui->txtPagina->setText(QStringLiteral("%1 / %2").arg(m_paginaActual).arg(lngNumPaginas()));
}

void F_PREVIEW::cmdPaginacion_Click(int p_intIndice)
{
    helpers::atrapar(QString(), [&] {
        // Indexes 6 and 4 are the page list and draft printing. Indexes 0 to 3 are moves, and
        // other values do nothing.
        if (p_intIndice == 6)
            return ListaPaginas();
        if (p_intIndice == 4)
            return ImprimirBorradores();
        if (!m_indice || p_intIndice < 0 || p_intIndice > 3)
            return;
        // CargarPagina checks the range of the destination, so it is not tested here.
        CargarPagina(VisorPaginas::lngPaginaDestino(p_intIndice, m_paginaActual, m_indice->count()), false);
    });
}

void F_PREVIEW::ListaPaginas()
{
    if (!m_indice)
        return;
    // An empty result means no page was chosen, and the current one stays.
    if (const std::optional<int32_t> pagina = m_visor->lngElegirPagina(objPI ? objPI->objGesMensajes() : nullptr, m_paginaActual, *m_indice))
        CargarPagina(*pagina, false);
}

void F_PREVIEW::ImprimirBorradores()
{
    // Drafts need a page that was loaded and drawn, even when other pages are then chosen.
    if (!m_indice || !m_pagina || m_indice->count() == 0)
        return;
    F_OPCIMP opciones(this);
    if (!VisorPaginas::booOpcionesImpresion(opciones, objPI ? objPI->objGesMensajes() : nullptr, m_indice->count(), m_paginaActual,
                                            strImpresora, *m_indice))
        return;
    const helpers::WaitCursor espera;
    // The states are saved before the controls are disabled; otherwise RecuperarEstadoControles at
    // the end would bring back the disabled ones.
    m_manejador->GuardarEstadoControles(this);
    m_manejador->DeshabilitarControles(this);
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    // A PDF file takes every page of the request, so the user is told of one file.
    const bool unFichero = opciones.strImpresora.isEmpty()
                           && (!impresora.outputFile().isEmpty() || impresora.installedPrinters().isEmpty());
    const QString borrador = mensaje(QStringLiteral("BORRADOR"));
    // Held in an optional so that it can be ended before this method does, ahead of the final
    // report.
    std::optional<AvisosDelBorrador> avisos(std::in_place);
    VisorPaginas::RecorrerCopias(opciones, [&](int32_t numero) {
        // Pages after a document that did not end whole would only fail again.
        if (!avisos->fallos().isEmpty())
            return false;
        // A page that cannot be found raises no error, so atrapar alone would count it as printed;
        // seguir turns it into false as well.
        bool seguir = true;
        return helpers::atrapar(QString(), [&] {
            // The page is read from the file for each number, so marking it as a draft leaves
            // m_pagina as it was.
            auto pagina = B_FUN_IMAGEN::colCargarPagina_PorIndice(strFichero, helpers::coleccionDe(m_indice->item(numero)));
            if (!pagina) {
                seguir = false;
                return;
            }
            // An empty reference would match the empty fields of the page and print them as
            // drafts, so it is skipped.
            if (!strReferencia.isEmpty())
                for (const auto &campo : helpers::coleccionDe(pagina->item(QStringLiteral("CAMPOS")))) {
                    Collection catalogo = helpers::coleccionDe(campo.value);
                    // Only the field's value is normalised, so strReferencia has to arrive trimmed
                    // and in upper case: a field " ab12 " matches "AB12" but not "ab12".
                    if (helpers::upperTrim(B_FUN_IMAGEN::strPropiedadObjeto(catalogo, QStringLiteral("VALOR"))) == strReferencia)
                        B_FUN_IMAGEN::strPropiedadObjeto(catalogo, QStringLiteral("VALOR"), borrador);
                }
            QString carpeta;
            // One file is used when no printer is named and either an output file is set or no
            // printer is installed. With no name, an installed printer and no output file, the
            // pages go through the other branch as separate jobs.
            if (unFichero) {
                B_Impresion::ImprimirPaginaMemorizada(objPI, m_valoresDOC.value_or(Collection()), *pagina, false,
                                                      booMostrarEjemplarNoValido, opciones.strImpresora, carpeta);
                bool fallo = false;
                B_PRINTER::Impresora_NuevaPagina(fallo);
            } else {
                B_Impresion::ImprimirPaginaIndependiente(objPI, m_valoresDOC.value_or(Collection()), *pagina,
                                                         opciones.strImpresora, booMostrarEjemplarNoValido, carpeta);
            }
        }) && seguir;
    });
    // The shared document is ended once, after the last page and while the boxes are still held
    // back, so a failure at its end is collected too. If the first page failed there may be no
    // document to end.
    if (unFichero && impresora.hasDocument())
        B_PRINTER::Impresora_FinDocumento();
    // The list is copied because reset() destroys its owner. The reset also gives the boxes back
    // to the earlier service before the failure is reported.
    const QStringList fallos = avisos->fallos();
    avisos.reset();
    // A draft that did not reach its file or printer whole is said as the print module says it.
    if (!fallos.isEmpty())
        helpers::reportFailure(QString(), mensaje(QStringLiteral("IMPRESO_INCOMPLETO")) + u' ' + fallos.first());
    m_manejador->RecuperarEstadoControles(this);
}

void F_PREVIEW::imgMover_Click(int p_intIndice)
{
    // The direction comes from the arrow label's "Tag" property, trimmed and in upper case.
    helpers::sinAviso([&] { m_visor->MoverImagen(helpers::upperTrim(imgMover(p_intIndice)->property("Tag").toString())); });
}

void F_PREVIEW::cmd_Click(int p_intIndice)
{
    helpers::sinAviso([&] {
        // Set before close(), because closeEvent ends the caller's wait and the caller then reads
        // it. Closing by the window frame does not come through here and leaves it false.
        booImprimir = p_intIndice == 0;
        m_manejador->DeshabilitarControles(this);
        close();
    });
}

void F_PREVIEW::resizeEvent(QResizeEvent *p_event)
{
    QWidget::resizeEvent(p_event);
    helpers::sinAviso([&] {
        // The layout is left alone until the first show has begun, as the controls are registered
        // there.
        if (m_manejador && m_cargado)
            m_manejador->Resize(this);
        // Centres the button frame: 800 wide with a frame of 200 gives 300. A window of 100 would
        // give -50, which becomes 0 so that the left edge stays visible.
        const int left = int(std::nearbyint((width() - ui->fraBotones->width()) / 2.0));
        ui->fraBotones->move(std::max(0, left), ui->fraBotones->y());
    });
}

void F_PREVIEW::closeEvent(QCloseEvent *p_event)
{
    // A load can be waiting in a message box while the close request arrives, and it still uses
    // the index and the page released below.
    if (m_cargando) {
        p_event->ignore();
        return;
    }
    m_pagina.reset();
    m_indice.reset();
    // The processor is let go before booActivo tells the caller to go on, so this window no longer
    // reaches it. Descargado is emitted last, when the state is already cleared.
    objPI = nullptr;
    booActivo = false;
    p_event->accept();
    emit Descargado();
}

bool F_PREVIEW::eventFilter(QObject *p_objeto, QEvent *p_event)
{
    // An event the viewer has handled stops here; the others go on to the control they were meant
    // for.
    if (m_visor && m_visor->filtrar(p_objeto, p_event))
        return true;
    return QWidget::eventFilter(p_objeto, p_event);
}
