/*
 * Fills a window from the manager's collections: colCampos becomes the columns, colCombos the
 * filter drop-downs and colDeclaraciones the rows. The first show runs Form_Load, which builds the
 * controls and then calls CargarLista; a filter change, a new sort order or a presentation that
 * asks for a refresh leads back to CargarLista. The commands turn selected list positions back
 * into manager rows, so list and collection must keep the same order. m_booCargando mutes the
 * drop-down signals while code fills them, and m_booProcesando keeps the window open while a
 * presentation runs.
 */
#include "F_SELECCION.h"
#include "Idioma.h"

#include "Atrapar.h"
#include "F_ORDEN.h"
#include "FormControls.h"
#include "HelperSupport.h"
#include "KVG_BAS_Ventanas.h"
#include "MessageBox.h"
#include "RunError.h"
#include "WaitCursor.h"
#include "clsCampoConsulta.h"
#include "clsComboConsulta.h"
#include "clsGesMSG.h"
#include "clsGesPresentacion.h"
#include "iPresentacion.h"
#include "ui_F_SELECCION.h"
#include "TextosCompletos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTreeWidget>

namespace {

// Our own pictures for the two presentation buttons: a sheet coming out of a printer, and a
// globe of meridians and parallels.
const char *const kSvgImprimir = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">
<rect x="4" y="1" width="8" height="5" fill="#ffffff" stroke="#404040"/>
<rect x="1" y="6" width="14" height="6" rx="1" fill="#7a8898" stroke="#303840"/>
<rect x="4" y="10" width="8" height="5" fill="#ffffff" stroke="#404040"/>
<line x1="5.5" y1="12" x2="10.5" y2="12" stroke="#404040"/>
<circle cx="13" cy="8" r="0.8" fill="#40c040"/></svg>)";
const char *const kSvgInternet = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">
<circle cx="8" cy="8" r="6.5" fill="#4a90d0" stroke="#1c4a80"/>
<ellipse cx="8" cy="8" rx="3" ry="6.5" fill="none" stroke="#e8f0ff"/>
<line x1="1.5" y1="8" x2="14.5" y2="8" stroke="#e8f0ff"/>
<line x1="2.8" y1="4.5" x2="13.2" y2="4.5" stroke="#e8f0ff"/>
<line x1="2.8" y1="11.5" x2="13.2" y2="11.5" stroke="#e8f0ff"/></svg>)";

// Draws the SVG text into a 16 by 16 pixmap, the same size as the viewBox of both pictures, so one
// SVG unit is one pixel.
QIcon iconoDe(const char *svg)
{
    QSvgRenderer dibujo{QByteArray(svg)};
    QPixmap pixmap(16, 16);
    // A new QPixmap holds undefined pixels; without this fill the area around the drawing would
    // show them.
    pixmap.fill(Qt::transparent);
    QPainter pintor(&pixmap);
    dibujo.render(&pintor);
    return QIcon(pixmap);
}

// One step of a window routine on the presentation manager: without a manager it fails as
// error 91; a failure is shown under the routine's title. False when it failed.
bool booPaso(const QString &p_strTitulo, const clsGesPresentacion *p_gestor, const std::function<void()> &p_accion)
{
    // The manager is tested inside the guarded lambda, so a null one takes the same route as any
    // other failure, and p_accion may use the manager without testing it again.
    return helpers::atrapar(p_strTitulo, [&] {
        if (!p_gestor)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        p_accion();
    });
}

}  // namespace

// The window is created without a parent, so no Qt parent will delete it: whoever receives the
// pointer has to.
iVentanaSeleccion *CrearVentanaSeleccion(clsGesPresentacion &p_Gestor) { return new F_SELECCION(&p_Gestor); }

bool F_SELECCION::booMostrar(QObject *p_contexto, std::function<void()> alDescargar)
{
    // On the first call show() runs the whole of Form_Load before it returns, so the list is
    // already loaded when the next line connects the callback.
    show();
    // p_contexto is the connection's context object: once it is destroyed the callback is no
    // longer called.
    connect(this, &F_SELECCION::descargada, p_contexto, std::move(alDescargar));
    // A window that closed during show() emitted descargada before anyone was connected; the false
    // returned here is then the only sign of it.
    return booActivo;
}

F_SELECCION::F_SELECCION(clsGesPresentacion *p_objGesPresentacion, QWidget *parent)
    : QWidget(parent, Qt::Window), objGesPresentacion(p_objGesPresentacion), ui(std::make_unique<Ui::F_SELECCION>())
{
    // A list cell or a box too narrow for its text shows it whole as a tooltip, in whatever program.
    helpers::MostrarTextosCompletos();
    ui->setupUi(this);
    // Form_Initialize
    booActivo = true;
    m_booProcesando = false;
    // The form's own names (cmd_0 and so on) are replaced by indexed control names, because cmd(i)
    // and lbl(i) find their widgets by name and index. Renaming a control elsewhere would make
    // those lookups return null.
    const std::pair<QWidget *, int> botones[] = {{ui->cmd_0, 0}, {ui->cmd_1, 1}, {ui->cmd_2, 2}, {ui->cmd_3, 3}, {ui->cmd_4, 4}};
    for (const auto &[boton, indice] : botones) {
        boton->setObjectName(helpers::controlObjectName(QStringLiteral("cmd"), indice));
        // The index is copied into the lambda: the loop variable is gone by the time of a click,
        // and C++17 does not allow a structured binding to be captured by its plain name.
        connect(static_cast<QPushButton *>(boton), &QPushButton::clicked, this, [this, i = indice] { cmd_Click(i); });
    }
    const std::pair<QWidget *, int> etiquetas[] = {{ui->lbl_0, 0}, {ui->lbl_1, 1}, {ui->lbl_2, 2}, {ui->lbl_3, 3}, {ui->lbl_4, 4}};
    for (const auto &[etiqueta, indice] : etiquetas)
        etiqueta->setObjectName(helpers::controlObjectName(QStringLiteral("lbl"), indice));
    ui->cboSeleccion_0->setObjectName(QStringLiteral("cboSeleccion(0)"));
    ui->lblCombo_0->setObjectName(QStringLiteral("lblCombo(0)"));
    // Only drop-down 0 comes from the form; InicializarPantalla creates and connects the others,
    // one for each further entry of colCombos.
    conectarFiltro(ui->cboSeleccion_0, 0);
    ui->cmd_1->setIcon(iconoDe(kSvgImprimir));
    ui->cmd_2->setIcon(iconoDe(kSvgInternet));
    connect(ui->cmdSelAll, &QPushButton::clicked, this, &F_SELECCION::cmdSelAll_Click);
    connect(ui->cmdImprimirLista, &QPushButton::clicked, this, [this] { helpers::sinAviso([this] { ImprimirLista(); }); });
    // Rows keep the order of colDeclaraciones: a header click must not re-sort them.
    ui->lstPresentacion->header()->setSectionsClickable(false);
}

// Defined here and not in the header because unique_ptr needs the complete Ui::F_SELECCION to
// delete it, and the header only declares that class.
F_SELECCION::~F_SELECCION() = default;

QPushButton *F_SELECCION::cmd(int p_intIndice) const
{
    return qobject_cast<QPushButton *>(helpers::tryFindControl(const_cast<F_SELECCION *>(this), QStringLiteral("cmd"), p_intIndice));
}

QLabel *F_SELECCION::lbl(int p_intIndice) const
{
    return qobject_cast<QLabel *>(helpers::tryFindControl(const_cast<F_SELECCION *>(this), QStringLiteral("lbl"), p_intIndice));
}

// Finds drop-downs created at run time as well as the designed one, since both carry names of the
// same form. Null when there is none with that index.
QComboBox *F_SELECCION::cboSeleccion(int p_intIndice) const
{
    return qobject_cast<QComboBox *>(
        helpers::tryFindControl(const_cast<F_SELECCION *>(this), QStringLiteral("cboSeleccion"), p_intIndice));
}

QLabel *F_SELECCION::lblCombo(int p_intIndice) const
{
    return qobject_cast<QLabel *>(helpers::tryFindControl(const_cast<F_SELECCION *>(this), QStringLiteral("lblCombo"), p_intIndice));
}

QTreeWidget *F_SELECCION::lstPresentacion() const { return ui->lstPresentacion; }

void F_SELECCION::conectarFiltro(QComboBox *p_cbo, int p_intIndice)
{
    // currentIndexChanged also fires when code fills or changes the drop-down, not just on a
    // user's choice. Any code that does so must hold m_booCargando true, or each change would
    // reload the list.
    connect(p_cbo, &QComboBox::currentIndexChanged, this, [this, p_intIndice] { cboSeleccion_Click(p_intIndice); });
}

void F_SELECCION::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_cargado) {
        // Set before Form_Load, so that a second show event arriving during the load, or a later
        // hide and show, does not build the columns and filters twice.
        m_cargado = true;
        Form_Load();
    }
}

void F_SELECCION::Form_Load()
{
    const QString titulo = QStringLiteral("Form Load");
    // One guard covers the whole registration: a failure midway skips the controls that remain,
    // but the window still goes on to fill its filters and list.
    helpers::atrapar(titulo, [&] {
        m_objManejadorControles.InicializarFormularioNormal(this);
        m_objManejadorControles.AsignarControlAdaptable(ui->fra, true, true, false, false, 1, 1);
        m_objManejadorControles.AsignarControlAdaptable(ui->lstPresentacion, true, true, false, false, 1, 1);
        for (int i = 0; i <= 4; ++i) {
            m_objManejadorControles.AsignarControlAdaptable(cmd(i), false, false, false, true, 1, 1);
            m_objManejadorControles.AsignarControlAdaptable(lbl(i), false, false, false, true, 1, 1);
        }
        m_objManejadorControles.AsignarControlAdaptable(ui->cmdImprimirLista, false, false, true, false, 1, 1);
        m_objManejadorControles.AsignarControlAdaptable(ui->cmdSelAll, false, false, true, false, 1, 1);
        m_objManejadorControles.AsignarControlAdaptable(cmd(4), false, false, true, false, 1, 1);
    });
    // Raised before InicializarPantalla because filling the drop-downs there changes their current
    // index, and each change would otherwise call CargarLista before the screen is ready.
    m_booCargando = true;
    InicializarPantalla();
    CargarLista();
    m_booCargando = false;
}

// Each block is a separate step: one that fails shows its message and the next still runs, so a
// bad filter, for example, does not cost the window its columns.
void F_SELECCION::InicializarPantalla()
{
    const QString titulo = QStringLiteral("Inicializar Pantalla");
    clsGesPresentacion *gestor = objGesPresentacion;
    auto paso = [&](const std::function<void()> &accion) { booPaso(titulo, gestor, accion); };
    paso([&] { setWindowTitle(gestor->strCaption); });
    paso([&] { gestor->objGestorMensajes->CargarMensajes(this, QString()); });
    paso([&] {
        for (QWidget *control : {static_cast<QWidget *>(cmd(3)), static_cast<QWidget *>(lbl(3))}) {
            control->setEnabled(gestor->booHabilitarFormaPago);
            control->setVisible(gestor->booHabilitarFormaPago);
        }
    });
    paso([&] {
        for (QWidget *control : {static_cast<QWidget *>(cmd(2)), static_cast<QWidget *>(lbl(2))}) {
            control->setEnabled(gestor->booHabilitarInternet);
            control->setVisible(gestor->booHabilitarInternet);
        }
    });
    paso([&] {
        ui->cmdImprimirLista->setToolTip(gestor->objGestorMensajes->strMensaje(QStringLiteral("M_IMPRIMIR_LISTA")));
        ui->cmdSelAll->setToolTip(gestor->objGestorMensajes->strMensaje(QStringLiteral("M_SELECCIONAR_TODAS")));
    });
    paso([&] {
        m_objListView.strFicheroConfiguracion = gestor->strFicConfiguracion;
        m_objListView.Conectar(ui->lstPresentacion, true, false, true);
    });
    paso([&] {
        // Hidden columns are added too, with their visible flag off. An entry that is not a
        // clsCampoConsulta ends the loop, leaving the columns added before it.
        for (const Collection::Entry &entrada : gestor->colCampos) {
            auto columna = entrada.value.objectAs<clsCampoConsulta>();
            if (!columna)
                throw RunError::fromNumber(kErrObjectRequired);
            m_objListView.booAgregarColumna(columna->strTitulo, -1, columna->lngColAlignment(), columna->booVisible, 0,
                                            QString());
        }
    });
    paso([&] {
        QString fichero;
        m_objListView.CargarConfiguracion(fichero);
        // The stored layout may say "sorted": the rows must keep the query's order.
        m_objListView.booPermitirOrdenar(false);
    });
    paso([&] {
        // Positions are worked out in twips, as designed, and only then turned into pixels.
        int izquierdaTwips = 180;
        // Width in twips of the drop-down last placed, used to find the left edge of the next.
        // With no width set, drop-down 1 starts at 180 + 1515 + 100 = 1795 twips, which is 120
        // pixels at 15 twips each; had drop-down 0 been 3000 wide, it would start at 3280, or 219
        // pixels.
        int anchoTwips = 1515;
        int i = 0;
        for (const Collection::Entry &entrada : gestor->colCombos) {
            auto filtro = entrada.value.objectAs<clsComboConsulta>();
            if (!filtro)
                throw RunError::fromNumber(kErrObjectRequired);
            if (i > 0) {
                QComboBox *anterior = cboSeleccion(i - 1);
                izquierdaTwips += anchoTwips + 100;
                auto *nuevo = new QComboBox(ui->fra);
                nuevo->setObjectName(helpers::controlObjectName(QStringLiteral("cboSeleccion"), i));
                nuevo->setGeometry(qRound(izquierdaTwips / 15.0), ui->cboSeleccion_0->y(), anterior->width(),
                                   anterior->height());
                setTabOrder(anterior, nuevo);
                // The window is already being shown at this point, and Qt does not show a child
                // added to a visible parent unless told to.
                nuevo->setVisible(true);
                conectarFiltro(nuevo, i);
                auto *etiqueta = new QLabel(ui->fra);
                etiqueta->setObjectName(helpers::controlObjectName(QStringLiteral("lblCombo"), i));
                etiqueta->setGeometry(nuevo->x(), ui->lblCombo_0->y(), ui->lblCombo_0->width(), ui->lblCombo_0->height());
                etiqueta->setVisible(true);
            }
            QComboBox *desplegable = cboSeleccion(i);
            QLabel *etiqueta = lblCombo(i);
            // A width of zero or less means the filter sets none: drop-down 0 then keeps its
            // designed size and a later one the size of its neighbour.
            if (filtro->lngAnchura > 0) {
                anchoTwips = int(filtro->lngAnchura);
                desplegable->resize(qRound(anchoTwips / 15.0), desplegable->height());
                etiqueta->resize(qRound(anchoTwips / 15.0), etiqueta->height());
            } else if (i > 0) {
                // Converts the inherited width back from pixels, so rounding shows: a neighbour of
                // 2000 twips is 133 pixels wide, and this one counts as 1995 twips.
                anchoTwips = desplegable->width() * 15;
            }
            // A caption ends where its drop-down ends, so that it never runs under the next one.
            etiqueta->resize(desplegable->x() + desplegable->width() - etiqueta->x(), etiqueta->height());
            etiqueta->setText(filtro->strDescripcion);
            filtro->CargarComboBox(desplegable);
            ++i;
        }
    });
}

// Empties the list, has the manager query again and copies its rows in. A failed query is shown,
// and the list then gets whatever colDeclaraciones holds at that moment.
void F_SELECCION::CargarLista()
{
    const QString titulo = QStringLiteral("Cargar Lista");
    // This function ends by setting the flag to false, not to its earlier value. Form_Load
    // therefore fills the drop-downs before calling it; code that fills them after the call would
    // need to raise the flag again.
    m_booCargando = true;
    {
        helpers::WaitCursor espera;
        clsGesPresentacion *gestor = objGesPresentacion;
        auto paso = [&](const std::function<void()> &accion) { booPaso(titulo, gestor, accion); };
        paso([&] { m_objListView.Clear(); });
        paso([&] { gestor->booCargarDeclaraciones(); });
        paso([&] {
            // Repainting is held back until the last row is in, so a long list is not redrawn row
            // by row.
            ui->lstPresentacion->setUpdatesEnabled(false);
            for (const Collection::Entry &entrada : gestor->colDeclaraciones)
                m_objListView.booAgregarFila(helpers::coleccionDe(entrada.value), QString(), QString(), false, QString(),
                                             false, -1);
            ui->lstPresentacion->setUpdatesEnabled(true);
        });
        paso([&] { lbl(0)->setText(gestor->strListaOrdenacion()); });
        paso([&] {
            const bool hayFilas = gestor->colDeclaraciones.count() > 0;
            cmd(1)->setEnabled(hayFilas);
            lbl(1)->setEnabled(hayFilas);
            cmd(2)->setEnabled(hayFilas);
            lbl(2)->setEnabled(hayFilas);
            // InicializarPantalla disabled this pair when the manager does not allow the payment
            // form; without the test a list with rows would enable it again.
            if (gestor->booHabilitarFormaPago) {
                cmd(3)->setEnabled(hayFilas);
                lbl(3)->setEnabled(hayFilas);
            }
        });
    }
    m_booCargando = false;
}

void F_SELECCION::cboSeleccion_Click(int p_intIndice)
{
    if (m_booCargando)
        return;
    helpers::sinAviso([&] {
        if (!objGesPresentacion)
            return;
        // Collections count from 1 and the controls from 0, so drop-down 0 belongs to item 1.
        auto filtro = objGesPresentacion->colCombos.item(p_intIndice + 1).objectAs<clsComboConsulta>();
        QComboBox *desplegable = cboSeleccion(p_intIndice);
        if (!filtro || !desplegable)
            return;
        // The filter receives the position in the drop-down, not its text, and must have it before
        // CargarLista runs the query again.
        filtro->setLngValorSeleccionado(desplegable->currentIndex());
        CargarLista();
    });
}

// Has each filter read its values again and refills its drop-down. The flag keeps these changes
// from reloading the list, so the caller must call CargarLista afterwards.
void F_SELECCION::RecargarFiltros()
{
    m_booCargando = true;
    // A failure in one filter ends the loop and leaves the later drop-downs as they were; the flag
    // is still lowered after it.
    helpers::atrapar(QString(), [&] {
        if (!objGesPresentacion)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        int i = 0;
        for (const Collection::Entry &entrada : objGesPresentacion->colCombos) {
            auto filtro = entrada.value.objectAs<clsComboConsulta>();
            if (!filtro)
                throw RunError::fromNumber(kErrObjectRequired);
            filtro->CargarValores();
            filtro->CargarComboBox(cboSeleccion(i));
            ++i;
        }
    });
    m_booCargando = false;
}

void F_SELECCION::cmdSelAll_Click()
{
    helpers::sinAviso([&] { m_objListView.SeleccionarTodos(); });
}

void F_SELECCION::cmd_Click(int p_intIndice)
{
    const QString titulo = QStringLiteral("cmd Click");
    clsGesPresentacion *gestor = objGesPresentacion;
    // Set by any failed step and never cleared during the click, so that a failure while reading
    // the selection already stops a presentation from starting.
    bool error = false;
    auto paso = [&](const std::function<void()> &accion) {
        if (!booPaso(titulo, gestor, accion))
            error = true;
    };
    m_colSeleccionados.clear();
    // The selection is read anew on every click, as list positions and not as rows. The positions
    // stay valid only until the list is next reloaded.
    paso([&] { m_objListView.booElementosSeleccionados(m_colSeleccionados); });
    const QString sinObjeto = QStringLiteral("No se ha establecido el objeto presentacion");
    switch (p_intIndice) {
    case 0: {
        paso([&] {
            F_ORDEN orden(this);
            orden.objGesPresentacion = gestor;
            orden.exec();
            if (orden.booDatosModificados)
                CargarLista();
        });
        break;
    }
    case 1:
    case 2: {
        // Leaves before m_booProcesando is raised or any control is disabled, so there is nothing
        // to restore.
        if (!gestor || gestor->colDeclaraciones.count() == 0)
            return;
        const QString tipo = p_intIndice == 1 ? QStringLiteral("P") : QStringLiteral("I");
        Collection filas;
        // Fetches the row behind each selected position. With nothing selected filas stays empty
        // and is still passed on, so booValidarSeleccion has to judge an empty selection.
        paso([&] {
            for (const Collection::Entry &posicion : m_colSeleccionados)
                filas.add(*gestor->colDeclaraciones.at(int(posicion.value.toDouble().value_or(0))));
        });
        // Tested only while no step has failed, so that the user does not get a second box on top
        // of the first.
        if (!error && !gestor->objPresentacion) {
            platform::messageBox().show(windowTitle(), sinObjeto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
            error = true;
        }
        // Raised before the controls are disabled, because the window's close box is not one of
        // them: closeEvent has to refuse it by this flag.
        m_booProcesando = true;
        Collection estados;
        KVG_BAS::GuardarEstadoControles(this, estados, true);
        if (!error) {
            paso([&] {
                Collection mensajes;
                if (!gestor->objPresentacion->booValidarSeleccion(filas, tipo, mensajes)) {
                    // Only the first message is shown, even if several came back; a refusal
                    // without messages gives a box with empty text.
                    const QString primero = mensajes.count() > 0 ? mensajes.item(1).toString() : QString();
                    platform::messageBox().show(windowTitle(), primero, platform::MsgIcon::Information,
                                                platform::MsgButtons::Ok);
                    error = true;
                }
            });
        }
        if (!error) {
            paso([&] {
                bool refrescar = false;
                if (!gestor->objPresentacion->booRealizarPresentacion(filas, tipo, refrescar, gestor))
                    error = true;
                // Looked at even when the call returned false, so a presentation that failed
                // partway can still have the filters and list brought up to date.
                if (refrescar) {
                    RecargarFiltros();
                    CargarLista();
                }
            });
        }
        if (!error && tipo == QLatin1String("I"))
            paso([&] { gestor->booMostrarConexionTelvora(); });
        // Reached after a failed step too, since booPaso shows the error instead of letting it
        // leave the function; otherwise the window would stay disabled and refuse to close.
        KVG_BAS::RecuperarEstadoControles(this, estados);
        m_booProcesando = false;
        break;
    }
    case 3: {
        if (!gestor || gestor->colDeclaraciones.count() == 0)
            return;
        const int seleccionados = m_colSeleccionados.count();
        if (seleccionados == 0)
            return;
        // The change works on one declaration at a time: no selection returns silently, two or
        // more get a message, and exactly one goes on.
        if (seleccionados > 1) {
            paso([&] {
                platform::messageBox().show(Idioma::porCastellano(gestor->strIdioma).texto(QStringLiteral("Cambiar Forma de Pago"),
                                                                            QStringLiteral("Aldatu Ordainera")),
                                            gestor->objGestorMensajes->strMensaje(QStringLiteral("M_FP_SELUNA")),
                                            platform::MsgIcon::Information, platform::MsgButtons::Ok);
            });
            return;
        }
        paso([&] {
            const int posicion = int(m_colSeleccionados.item(1).toDouble().value_or(0));
            Collection fila = helpers::coleccionDe(gestor->colDeclaraciones.item(posicion));
            if (!gestor->objPresentacion) {
                platform::messageBox().show(windowTitle(), sinObjeto, platform::MsgIcon::Information,
                                            platform::MsgButtons::Ok);
                // Leaves only the lambda; the step counts as done, and the switch then ends
                // normally.
                return;
            }
            if (gestor->objPresentacion->booModificarFormaPago(gestor, fila)) {
                CargarLista();
                // The reload emptied the list and with it the selection, so the row is selected
                // again by its position.
                m_objListView.SeleccionarFila(posicion);
            }
        });
        break;
    }
    case 4:
        close();
        break;
    default:
        break;
    }
}

void F_SELECCION::ImprimirLista()
{
    helpers::atrapar(QStringLiteral("Imprimir Lista"), [&] {
        if (!objGesPresentacion)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        objGesPresentacion->ImprimirFilas(objGesPresentacion->colDeclaraciones);
    });
}

void F_SELECCION::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resize events can arrive before the first show, when Form_Load has not yet registered the
    // controls with the manejador.
    if (m_cargado)
        helpers::sinAviso([&] { m_objManejadorControles.Resize(this); });
}

void F_SELECCION::closeEvent(QCloseEvent *event)
{
    if (m_booProcesando) {
        event->ignore();
        return;
    }
    // The column layout is saved while the list still exists; a failure to save passes without a
    // message and does not keep the window open.
    helpers::sinAviso([&] {
        QString fichero;
        m_objListView.GuardarConfiguracion(fichero);
    });
    booActivo = false;
    event->accept();
    // Emitted last, so a receiver already sees booActivo false. It normally runs inside
    // closeEvent, so it must not delete the window on the spot; deleteLater is the way to release
    // it there.
    emit descargada();
}
