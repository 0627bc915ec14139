/*
 * Shows the documents of a form file page by page, and lets the user open, save, print and page
 * through them. Opening fills a collection of documents and a 1-based position in it; objDocKVO
 * turns the two into the current document, on which paging, printing and saving all work. Toolbar,
 * buttons and viewer callbacks meet in a few handlers, and CargarPagina is the one place that
 * draws a page. Form_Load must have run before the controls manager is used, so both showing the
 * window and opening a document make sure of it. Library folder, settings file, print processor
 * and messages are read through objGesDoc when needed.
 */
#include "F_DOC_KVO.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "B_Impresion.h"
#include "ClsProcesadorImpresion.h"
#include "F_OPCIMP.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "PagePictures.h"
#include "PictureBox.h"
#include "RunError.h"
#include "Variant.h"
#include "WaitCursor.h"
#include "clsDocKVO.h"
#include "clsGesDocKVO.h"
#include "clsGesMSG.h"
#include "clsManejadorControles.h"
#include "VisorPaginas.h"
#include "ui_F_DOC_KVO.h"
#include "DialogoFicheros.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QToolBar>
#include <cmath>

namespace {

// Toolbar entries in order; an empty key is a separator.
const char *const kBotones[] = {"ABRIR", "GUARDAR", "", "BUSCAR", "", "IMPRIMIR", "", "SALIR"};
// Runs in step with kBotones, index by index, separators included. An entry added to one array
// must be added to the other at the same place.
const char *const kIconosBotones[] = {"abrir", "guardar", "", "buscar", "", "imprimir", "", "salir"};

// The ":/" prefix reads from the Qt resources built into the program: "abrir" gives
// ":/print-engine/iconos/abrir.svg".
QIcon icono(const QString &p_strNombre) { return QIcon(QStringLiteral(":/print-engine/iconos/%1.svg").arg(p_strNombre)); }

}  // namespace

F_DOC_KVO::F_DOC_KVO(QWidget *p_parent) : QWidget(p_parent), ui(std::make_unique<Ui::F_DOC_KVO>())
{
    ui->setupUi(this);
    // Qt::Window makes this a separate window even when it has a parent. The flags replace the
    // default set, so each title-bar button wanted has to be named.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ui->cmd_0->setObjectName(QStringLiteral("cmd(0)"));
    ui->cmd_1->setObjectName(QStringLiteral("cmd(1)"));
    ui->Toolbar1->setIconSize(QSize(16, 16));
    ui->Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (size_t i = 0; i < std::size(kBotones); ++i) {
        const QString clave = QLatin1String(kBotones[i]);
        if (clave.isEmpty()) {
            ui->Toolbar1->addSeparator();
            continue;
        }
        // The key serves as the caption until Form_Load replaces it with the translated text.
        QAction *accion = ui->Toolbar1->addAction(icono(QLatin1String(kIconosBotones[i])), clave);
        // The object name carries the key: boton() finds the action by it, and Form_Load builds
        // its message codes from it.
        accion->setObjectName(clave);
        connect(accion, &QAction::triggered, this, [this, clave] { Toolbar1_ButtonClick(clave); });
    }
    for (int i = 0; i < 2; ++i)
        connect(cmd(i), &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    ui->picPagina->setCursor(Qt::PointingHandCursor);
    VisorPaginas::Controles controles = VisorPaginas::controlesDe(this, *ui);
    controles.cursorArrastre = Qt::OpenHandCursor;
    // Kept in a member, so the way of choosing a file can be replaced without changing Guardar. An
    // empty text means that nothing was chosen.
    elegirFicheroGuardar = [this](const QString &p_strCarpeta) {
        QFileDialog dialogo(this);
        dialogo.setOption(QFileDialog::DontConfirmOverwrite);  // asked by Guardar, in the user's language
        platform::prepararDialogoFicheros(dialogo);
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setDirectory(p_strCarpeta);
        dialogo.setNameFilters({helpers::localized(QStringLiteral("Archivos de impresos (*.kvo)"), QStringLiteral("Inprimakien fitxategiak (*.kvo)")),
                                helpers::localized(QStringLiteral("Todos los archivos (*)"), QStringLiteral("Fitxategi guztiak (*)"))});
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return QString();
        return dialogo.selectedFiles().constFirst();
    };
    // The viewer works back on this window through these functions. They capture this, so they
    // must not be called once the window is gone.
    m_visor = new VisorPaginas(controles, {[this](int i) { cmdPaginacion_Click(i); },
                                           [this](int32_t n) { CargarPagina(n, false); },
                                           [this] { return lngNumPaginas(); },
                                           [this] { ActualizarTextoPagina(); },
                                           [this](int i) { imgMover_Click(i); }});
}

// Defined here, where ui_F_DOC_KVO.h is included, because the unique_ptr needs the complete Ui
// type to delete it.
F_DOC_KVO::~F_DOC_KVO() = default;

std::unique_ptr<iVentanaDocKVO> CrearVentanaDocKVO(clsGesDocKVO &p_Gestor)
{
    auto ventana = std::make_unique<F_DOC_KVO>();
    // Only the address is handed over, so the manager must outlive the window.
    ventana->objGesDoc = &p_Gestor;
    return ventana;
}

void F_DOC_KVO::MostrarMaximizada()
{
    // The state is set before show() so that the window appears maximized at once instead of
    // changing size in view.
    setWindowState(Qt::WindowMaximized);
    show();
}

QToolBar *F_DOC_KVO::Toolbar1() const { return ui->Toolbar1; }
// Gives null for a key that has no button.
QAction *F_DOC_KVO::boton(const QString &p_strClave) const { return ui->Toolbar1->findChild<QAction *>(p_strClave); }
// Index 0 is the save button; any other index gives the close button.
QPushButton *F_DOC_KVO::cmd(int p_intIndice) const { return p_intIndice == 0 ? ui->cmd_0 : ui->cmd_1; }

QToolButton *F_DOC_KVO::cmdPaginacion(int p_intIndice) const { return m_visor->cmdPaginacion(p_intIndice); }

QLineEdit *F_DOC_KVO::txtPagina() const { return ui->txtPagina; }
PictureBox *F_DOC_KVO::picPagina() const { return ui->picPagina; }
QWidget *F_DOC_KVO::picFondo() const { return ui->picFondo; }
QLabel *F_DOC_KVO::lblNumHoja() const { return ui->lblNumHoja; }
QLabel *F_DOC_KVO::lblDescripcionHoja() const { return ui->lblDescripcionHoja; }

QLabel *F_DOC_KVO::imgMover(int p_intIndice) const { return m_visor->imgMover(p_intIndice); }
QLabel *F_DOC_KVO::imgAzul(int p_intIndice) const { return m_visor->imgAzul(p_intIndice); }

// ---- what comes through the manager ----

ClsProcesadorImpresion *F_DOC_KVO::objPI() const { return objGesDoc ? objGesDoc->objPI : nullptr; }
// Like its neighbours, it asks the manager at each call, so a change made there takes effect
// without informing the window. With no manager the answer is null or an empty text.
std::shared_ptr<clsFTP> F_DOC_KVO::objFTP() const { return objGesDoc ? objGesDoc->objFTP : nullptr; }
platform::Database *F_DOC_KVO::objDTB() const { return objGesDoc ? objGesDoc->objDTB : nullptr; }
QString F_DOC_KVO::strArchivoINI() const { return objGesDoc ? objGesDoc->strArchivoINI : QString(); }
QString F_DOC_KVO::strBiblioteca() const { return objGesDoc ? objGesDoc->strBiblioteca : QString(); }

std::shared_ptr<clsDocKVO> F_DOC_KVO::objDocKVO() const
{
    // Positions count from 1, so a position of 0 means no document. Callers must expect null,
    // which also comes back after closeEvent has dropped the collection.
    if (!m_documentos || m_documento < 1 || m_documento > m_documentos->count())
        return nullptr;
    return clsDocKVO::deVariant(m_documentos->item(m_documento));
}

int32_t F_DOC_KVO::lngNumPaginas() const
{
    const auto documento = objDocKVO();
    return documento ? int32_t(documento->colPaginas.count()) : 0;
}

// Collects the PROPIEDADES entry of the pages for the page chooser and the print options. A page
// without that entry adds nothing, and no document gives an empty collection.
Collection F_DOC_KVO::colPropiedadesPaginas() const
{
    Collection paginas;
    if (const auto documento = objDocKVO())
        for (const auto &entrada : documento->colPaginas)
            if (const Variant *propiedades = helpers::coleccionDe(entrada.value).find(QStringLiteral("PROPIEDADES")))
                paginas.add(*propiedades);
    return paginas;
}

QString F_DOC_KVO::mensaje(const QString &p_strCodigo) const
{
    ClsProcesadorImpresion *procesador = objPI();
    // Throws instead of answering an empty text, so callers have to run inside one of the trapping
    // helpers.
    if (!procesador || !procesador->objGesMensajes())
        throw RunError::fromNumber(kErrObjectVariableNotSet);
    return procesador->objGesMensajes()->strMensaje(p_strCodigo);
}

// ---- settings ----

QString F_DOC_KVO::strCarpeta(const QString &p_strClave) const
{
    const QString carpeta = KVG_FINI::strLeerINI(strArchivoINI(), QStringLiteral("Opciones"), p_strClave, QString());
    // A folder that was never stored, or has been deleted since, falls back to the user's home
    // folder, so the dialogs start somewhere that exists.
    return KVG_FIC::booExisteCarpeta(carpeta) ? carpeta : QDir::homePath();
}

void F_DOC_KVO::strCarpeta(const QString &p_strClave, const QString &p_strCarpeta)
{
    // A folder that does not exist is not stored, so the last usable one stays in the settings.
    // Without a settings file nothing is remembered.
    if (KVG_FIC::booExisteCarpeta(p_strCarpeta) && !strArchivoINI().isEmpty())
        KVG_FINI::EscribirINI(strArchivoINI(), QStringLiteral("Opciones"), p_strClave, p_strCarpeta);
}

// Saving and opening have separate keys, so each remembers its own last folder.
QString F_DOC_KVO::strCarpetaGuardar() const { return strCarpeta(QStringLiteral("CarpetaGuardar")); }
void F_DOC_KVO::strCarpetaGuardar(const QString &p_strCarpeta) { strCarpeta(QStringLiteral("CarpetaGuardar"), p_strCarpeta); }
QString F_DOC_KVO::strCarpetaAbrir() const { return strCarpeta(QStringLiteral("CarpetaAbrir")); }
void F_DOC_KVO::strCarpetaAbrir(const QString &p_strCarpeta) { strCarpeta(QStringLiteral("CarpetaAbrir"), p_strCarpeta); }

// ---- loading and activation ----

void F_DOC_KVO::Form_Load()
{
    const QString titulo = QStringLiteral("Form_Load");
    booActivo = true;
    m_paginaActual = 0;
    m_manejador = std::make_unique<clsManejadorControles>();
    // The three blocks are trapped separately: a missing message text must not keep the controls
    // from being registered for resizing.
    helpers::atrapar(titulo, [&] {
        cmd(0)->setText(mensaje(QStringLiteral("GUARDAR")));
        cmd(1)->setText(mensaje(QStringLiteral("CERRAR")));
    });
    helpers::atrapar(titulo, [&] {
        m_manejador->InicializarFormularioNormal(this);
        m_manejador->AsignarControlAdaptable(ui->picFondo, true, true, false, false, 1, 1);
        m_manejador->AsignarControlAdaptable(ui->picArriba, true, false, false, false, 1, 1);
        m_manejador->AsignarControlAdaptable(cmd(0), false, false, true, false, 1, 1);
        m_manejador->AsignarControlAdaptable(cmd(1), false, false, true, false, 1, 1);
        m_manejador->AsignarControlAdaptable(ui->fraBotones, false, false, false, true, 1, 1);
        m_manejador->AsignarControlAdaptable(ui->lblDescripcionHoja, true, false, false, false, 1, 1);
        m_manejador->AsignarControlAdaptable(ui->picMover, false, false, true, true, 1, 1);
    });
    helpers::atrapar(titulo, [&] {
        QPalette paleta = ui->picPagina->palette();
        paleta.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
        ui->picPagina->setPalette(paleta);
        for (QAction *accion : ui->Toolbar1->actions()) {
            if (accion->isSeparator())
                continue;
            // For the key ABRIR the tooltip comes from message TLB_ABRIR and the caption from
            // TLB_CAP_ABRIR. A new button therefore needs both messages.
            accion->setToolTip(mensaje(QStringLiteral("TLB_") + accion->objectName()));
            accion->setText(mensaje(QStringLiteral("TLB_CAP_") + accion->objectName()));
        }
    });
    // Tells showEvent that the first activation is still due. It stays true when a document is
    // opened before the window is shown.
    m_primeraActivacion = true;
    m_cargado = true;
}

void F_DOC_KVO::showEvent(QShowEvent *p_event)
{
    QWidget::showEvent(p_event);
    // booAbrirDocumento may have run Form_Load already; m_cargado keeps it from running twice.
    if (!m_cargado)
        Form_Load();
    // The zero timer puts the activation off until control returns to the event loop, so the
    // window is already shown when the first page starts loading.
    if (m_primeraActivacion)
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void F_DOC_KVO::Form_Activate()
{
    // Two show events before the timer fires would queue two calls. The flag is cleared before the
    // work starts, so the second one ends here.
    if (!m_primeraActivacion)
        return;
    m_primeraActivacion = false;
    const QString titulo = QStringLiteral("Form_Activate");
    helpers::atrapar(titulo, [&] {
        if (!objPI() || !objPI()->objGesMensajes())
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        objPI()->objGesMensajes()->CargarMensajes(this, QStringLiteral("VISOR_IMPRESOS"), true);
    });
    // Trapped apart from the messages, so the first page is still loaded when they are not
    // available.
    helpers::atrapar(titulo, [&] { CargarPagina(1, true); });
}

// ---- opening ----

bool F_DOC_KVO::booAbrirDocumento(const QString &p_strArchivo, bool p_booMostrar)
{
    // A document may be opened before the window has ever been shown, and the controls manager
    // used below is created in Form_Load.
    if (!m_cargado)
        Form_Load();
    bool error = false;
    QString archivo = p_strArchivo;
    helpers::sinAviso([&] {
        if (archivo.isEmpty()) {
            // The dialog appears only when no path was passed. Cancelling it sets error and ends
            // the method without a message, leaving the current document as it is.
            QFileDialog dialogo(this);
            platform::prepararDialogoFicheros(dialogo);
            dialogo.setAcceptMode(QFileDialog::AcceptOpen);
            dialogo.setFileMode(QFileDialog::ExistingFile);
            dialogo.setDirectory(strCarpetaAbrir());
            dialogo.setNameFilters({QStringLiteral("Impresos (*.kvo)"), QStringLiteral("Todos los archivos (*)")});
            if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
                error = true;
            else
                archivo = dialogo.selectedFiles().constFirst();
        }
    });
    if (error)
        return false;
    helpers::sinAviso([&] { strCarpetaAbrir(KVG_FIC::strExtraerRuta(archivo, true)); });
    // Loading goes into a local collection. The members change only after every check has passed,
    // so a failed or cancelled opening keeps the document on view.
    Collection documentos;
    {
        // The wait cursor lasts until the end of this block, so it is gone before the user is
        // asked for a document number.
        const helpers::WaitCursor espera;
        // Saving the state and disabling pair with RecuperarEstadoControles below. Both tests must
        // stay the same, and no return may come between them, or the controls would stay disabled.
        if (p_booMostrar && m_manejador) {
            m_manejador->GuardarEstadoControles(this);
            m_manejador->DeshabilitarControles(this);
        }
        helpers::sinAviso([&] {
            if (!objGesDoc)
                throw RunError::fromNumber(kErrObjectVariableNotSet);
            if (!objGesDoc->booCargar(archivo, documentos))
                error = true;
        });
        if (error)
            helpers::sinAviso([&] {
                QString texto;
                // Trapped on its own: if the text cannot be fetched, the box still appears with
                // the file name.
                helpers::sinAviso([&] { texto = mensaje(QStringLiteral("ERROR_CARGA")); });
                platform::msgBox(texto + QStringLiteral("\n") + archivo, platform::MsgIcon::Information);
            });
        if (p_booMostrar && m_manejador)
            m_manejador->RecuperarEstadoControles(this);
    }
    if (error)
        return false;
    int32_t elegido = 0;
    const int32_t cuantos = documentos.count();
    // A load that reported no error can still bring no documents.
    if (cuantos == 0) {
        platform::msgBox(QStringLiteral("No se pudo cargar ningún documento del archivo."), platform::MsgIcon::Information);
        return false;
    }
    if (cuantos == 1) {
        elegido = 1;
    } else {
        QInputDialog pregunta(this);
        pregunta.setWindowTitle(QStringLiteral("Abrir Documento"));
        pregunta.setLabelText(QStringLiteral("El archivo contiene %1 documentos.\nIndique el número del documento que desea visualizar (1-%1)")
                                  .arg(cuantos));
        pregunta.setInputMode(QInputDialog::TextInput);
        if (pregunta.exec() != QDialog::Accepted)
            return false;
        // Halves go to the even neighbour: "2.5" selects document 2 and "3.5" document 4.
        const double numero = roundHalfEven(Val(pregunta.textValue()));
        // The range is tested on the double, before the conversion, so a huge number is turned
        // away and cannot overflow int32_t.
        if (numero < 1 || numero > cuantos)
            return false;
        elegido = int32_t(numero);
    }
    // Collection and position change together, because objDocKVO reads them as a pair.
    m_documentos = documentos;
    m_documento = elegido;
    // CargarPagina uses this path as the window title.
    if (const auto documento = objDocKVO())
        documento->strArchivo = archivo;
    // With p_booMostrar false no page is drawn here; if the window has not been shown yet,
    // Form_Activate draws page 1 later.
    if (p_booMostrar)
        CargarPagina(1, true);
    return true;
}

// ---- pages ----

void F_DOC_KVO::CargarPagina(int32_t p_lngPagina, bool p_booCentrar)
{
    // A message box or another nested event loop could ask for a page while one is still loading.
    // Such a request is dropped, not queued.
    if (m_cargando)
        return;
    m_cargando = true;
    const QString titulo = QStringLiteral("CargarPagina");
    helpers::atrapar(titulo, [&] {
        const auto documento = objDocKVO();
        if (documento)
            setWindowTitle(documento->strArchivo);
        m_visor->IniciarCarga();
        // Cleared first and set again only when the picture has loaded, so the member does not go
        // on holding the previous page after a failure.
        m_paginaActual_col.reset();
        const int32_t paginas = lngNumPaginas();
        // A count above zero implies a current document, which is why documento is used below
        // without a test. With no document the count is 0 and any number leads to the message. A
        // number out of range leaves m_paginaActual unchanged.
        if (p_lngPagina >= 1 && p_lngPagina <= paginas) {
            // The current page moves before the picture is loaded, so number, sheet and
            // description follow the request even when the picture cannot be shown.
            m_paginaActual = p_lngPagina;
            ActualizarTextoPagina();
            const Collection pagina = helpers::coleccionDe(documento->colPaginas.item(p_lngPagina));
            const Collection propiedades = helpers::coleccionDe(pagina.item(QStringLiteral("PROPIEDADES")));
            ui->lblNumHoja->setText(B_FUN_IMAGEN::strPropiedadObjeto(propiedades, QStringLiteral("NUM_HOJA")));
            ui->lblDescripcionHoja->setText(B_FUN_IMAGEN::strPropiedadObjeto(propiedades, QStringLiteral("DESCRIPCION")));
            bool cargada = false;
            {
                const helpers::WaitCursor espera;
                // The page's picture is looked for in the library only.
                cargada = B_FUN_IMAGEN::booCargarImpresoEnPictureBox(*ui->picPagina, documento->colPropiedades.value_or(Collection()),
                                                                     QString(), pagina, strBiblioteca(), QString(), true);
            }
            if (cargada)
                m_paginaActual_col = pagina;
            // Called whether or not the picture loaded, so the user can still page away from a
            // page without one.
            m_visor->HabilitarPaginacion(m_paginaActual, paginas);
        } else {
            platform::msgBox(QStringLiteral("No se puede cargar la página %1.").arg(p_lngPagina), platform::MsgIcon::Information);
        }
    });
    // A second trap, so that the viewer's TerminarCarga follows IniciarCarga even after an error
    // above.
    helpers::atrapar(titulo, [&] {
        ui->txtPagina->setEnabled(true);
        m_visor->TerminarCarga(p_booCentrar);
    });
    // Has to be reached on every path: while the flag is set, no page loads and closeEvent refuses
    // to close the window.
    m_cargando = false;
}

void F_DOC_KVO::ActualizarTextoPagina()
{
    // Page 2 of 5 shows as "2 / 5".
    ui->txtPagina->setText(QStringLiteral("%1 / %2").arg(m_paginaActual).arg(lngNumPaginas()));
}

void F_DOC_KVO::cmdPaginacion_Click(int p_intIndice)
{
    helpers::atrapar(QString(), [&] {
        switch (p_intIndice) {
        // The toolbar's BUSCAR comes here too. Without a chosen page the view stays as it is.
        case 6: {
            const std::optional<int32_t> pagina = m_visor->lngElegirPagina(objPI() ? objPI()->objGesMensajes() : nullptr, m_paginaActual,
                                                                           colPropiedadesPaginas(), mensaje(QStringLiteral("SELECCIONAR_PAG")));
            if (pagina)
                CargarPagina(*pagina, false);
            return;
        }
        // Shared with the toolbar's IMPRIMIR button.
        case 4: return ImprimirPaginas();
        // The viewer works out the target from the button, the current page and the page count.
        // CargarPagina checks the range again.
        case 0:
        case 1:
        case 2:
        case 3: return CargarPagina(VisorPaginas::lngPaginaDestino(p_intIndice, m_paginaActual, lngNumPaginas()), false);
        default: return;
        }
    });
}

void F_DOC_KVO::ImprimirPaginas()
{
    // This shared pointer keeps the document alive for the whole print run, even if m_documentos
    // is replaced or cleared meanwhile.
    const auto documento = objDocKVO();
    if (!documento)
        return;
    F_OPCIMP opciones(this);
    // The options are settled before the wait cursor appears and the controls are disabled, so
    // returning here has nothing to undo.
    if (!VisorPaginas::booOpcionesImpresion(opciones, objPI() ? objPI()->objGesMensajes() : nullptr, lngNumPaginas(), m_paginaActual,
                                            strImpresora, colPropiedadesPaginas()))
        return;
    const helpers::WaitCursor espera;
    m_manejador->GuardarEstadoControles(this);
    m_manejador->DeshabilitarControles(this);
    const Collection valoresDOC = documento->colPropiedades.value_or(Collection());
    QString biblioteca = strBiblioteca();
    // Each page is trapped on its own and the outcome goes back to RecorrerCopias. An error in one
    // page therefore does not leave this method early, and the controls are enabled again below.
    VisorPaginas::RecorrerCopias(opciones, [&](int32_t p_lngPagina) {
        return helpers::atrapar(QString(), [&] {
            const Collection pagina = helpers::coleccionDe(documento->colPaginas.item(p_lngPagina));
            // The printer is the one held by the options dialog, not the window's strImpresora,
            // which was only passed in for the dialog.
            B_Impresion::ImprimirPaginaIndependiente(objPI(), valoresDOC, pagina, opciones.strImpresora, false, biblioteca);
        });
    });
    m_manejador->RecuperarEstadoControles(this);
}

// ---- moving the picture ----

void F_DOC_KVO::imgMover_Click(int p_intIndice)
{
    // The direction is not in the code but in the label's "Tag" property, compared trimmed and in
    // upper case. An error here is not reported to the user.
    helpers::sinAviso([&] { m_visor->MoverImagen(helpers::upperTrim(imgMover(p_intIndice)->property("Tag").toString())); });
}

// ---- saving, closing, toolbar ----

void F_DOC_KVO::Guardar()
{
    const auto documento = objDocKVO();
    // The start folder is the one last used for saving. An empty name, or no chooser set, ends the
    // method with nothing changed.
    const QString archivo = elegirFicheroGuardar ? elegirFicheroGuardar(strCarpetaGuardar()) : QString();
    if (archivo.isEmpty())
        return;
    // The dialog's own overwrite question is switched off, so this is the only one. It is asked
    // only for an existing file, and any answer but Yes gives up.
    if (KVG_FIC::booExisteFichero(archivo)
        && platform::msgBox(mensaje(QStringLiteral("ARCHIVO_EXISTENTE")), platform::MsgIcon::Question, platform::MsgButtons::YesNo)
               != platform::MsgAnswer::Yes)
        return;
    strCarpetaGuardar(KVG_FIC::strExtraerRuta(archivo, true));
    if (!documento)
        return;
    bool guardado = false;
    {
        // The block ends before the file is opened again: booAbrirDocumento saves the state of the
        // controls itself and would otherwise record them as disabled.
        const helpers::WaitCursor espera;
        m_manejador->GuardarEstadoControles(this);
        m_manejador->DeshabilitarControles(this);
        guardado = documento->booGuardar(archivo, objGesDoc);
        m_manejador->RecuperarEstadoControles(this);
    }
    // Reading the file back shows what was really written and makes it the current document. The
    // view returns to page 1, and a file with several documents asks for the number again.
    if (guardado)
        booAbrirDocumento(archivo, true);
}

void F_DOC_KVO::cmd_Click(int p_intIndice)
{
    helpers::sinAviso([&] {
        if (p_intIndice == 0)
            return Guardar();
        if (m_manejador)
            m_manejador->DeshabilitarControles(this);
        close();
    });
}

void F_DOC_KVO::Toolbar1_ButtonClick(const QString &p_strClave)
{
    // The keys are those of kBotones; a button without a branch here does nothing. Saving,
    // closing, searching and printing go through the handlers of the other buttons, so both ways
    // behave alike.
    helpers::atrapar(QStringLiteral("Toolbar1_ButtonClick"), [&] {
        if (p_strClave == u"ABRIR")
            booAbrirDocumento(QString(), true);
        else if (p_strClave == u"GUARDAR")
            cmd_Click(0);
        else if (p_strClave == u"SALIR")
            cmd_Click(1);
        else if (p_strClave == u"BUSCAR")
            cmdPaginacion_Click(6);
        else if (p_strClave == u"IMPRIMIR")
            cmdPaginacion_Click(4);
    });
}

void F_DOC_KVO::resizeEvent(QResizeEvent *p_event)
{
    QWidget::resizeEvent(p_event);
    helpers::sinAviso([&] {
        // Resize events can arrive before Form_Load has created the controls manager and
        // registered the controls.
        if (m_manejador && m_cargado)
            m_manejador->Resize(this);
        ui->Toolbar1->resize(width(), ui->Toolbar1->height());
        // Centres the button frame: a window 800 wide and a frame 200 wide give 300. In a window
        // narrower than the frame the value is negative, and the frame is held at 0 so that its
        // left end stays visible.
        const int left = int(std::nearbyint((width() - ui->fraBotones->width()) / 2.0));
        ui->fraBotones->move(std::max(0, left), ui->fraBotones->y());
    });
}

void F_DOC_KVO::closeEvent(QCloseEvent *p_event)
{
    // A close request can arrive through a nested event loop while CargarPagina is working on the
    // document, so it is refused until the load has ended.
    if (m_cargando) {
        p_event->ignore();
        return;
    }
    // Drops the window's hold on the documents. From here on objDocKVO gives null and the page
    // count is 0.
    m_documentos.reset();
    m_paginaActual_col.reset();
    booActivo = false;
    p_event->accept();
}

bool F_DOC_KVO::eventFilter(QObject *p_objeto, QEvent *p_event)
{
    // The viewer sees the event first. Answering true tells Qt that it is dealt with and must not
    // reach the watched object.
    if (m_visor && m_visor->filtrar(p_objeto, p_event))
        return true;
    return QWidget::eventFilter(p_objeto, p_event);
}
