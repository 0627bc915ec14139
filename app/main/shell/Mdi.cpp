#include "Mdi.h"

#include "ComandosMdi.h"
#include "FormularioLista.h"
#include "Listas.h"
#include "ListasDeclaracion.h"
#include "iPresentacion.h"

#include "Atrapar.h"
#include "B_API.h"
#include "B_Utilidades_Comun.h"
#include "ColocadorVentanas.h"
#include "Emblema.h"
#include "TextosCompletos.h"
#include "F_ATTCON.h"
#include "F_ESCUDO.h"
#include "F_INFOR.h"
#include "HelperSupport.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "Pantallas.h"
#include "Process.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "Transferencia.h"
#include "clsGestorMensajes.h"
#include "clsGestorRed.h"
#include "QtTranslations.h"
#include "Idioma.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

void Mdi::AbrirPresentador(const QString &p_strIdioma) { m_comandos->AbrirPresentador(this, p_strIdioma); }

// The menu tree in order. A name beginning with ">" opens a sub-menu that the following items
// fill up to the matching "<"; "-" is a separator. An item without a command is disabled.
const Mdi::Elemento Mdi::kMenu[] = {
    {">MnuDeclarante", 0, "Declarante_", true, nullptr},
    {"MnuDec", 0, "&Nuevo", true, nullptr},
    {"MnuDec", 1, "&Abrir_", true, nullptr},
    {"-MnuDec", 2, "-", true, nullptr},
    {"MnuDec", 3, "&Salir_", true, &Mdi::MnuDec_Salir},
    {"<", 0, "", true, nullptr},
    {"mnuPresentador", 0, "&Presentador_", true, nullptr},
    {"mnuImpresos", 0, "Disquetes e &Impresos_", true, &Mdi::mnuImpresos_Click},
    {">mnuUtil", 0, "Utilidades_", true, nullptr},
    {"mnuHacerCop", 0, "&Hacer copia de seguridad_", true, &Mdi::mnuHacerCop_Click},
    {"mnuRecuperarCop", 0, "&Recuperar copia de seguridad_", true, &Mdi::mnuRecuperarCop_Click},
    {"mnuVisor", 0, "&Examinar el contenido del fichero de Internet ó disquete para presentar_", true, nullptr},
    {"mnuImportar", 0, "I&mportar datos_", true, &Mdi::mnuImportar_Click},
    {">mnuIdioma", 0, "Idioma_", true, nullptr},
    {"mnuIdCas", 0, "Castellano_", true, &Mdi::mnuIdCas_Click},
    {"mnuIdEus", 0, "Euskera_", true, &Mdi::mnuIdEus_Click},
    {"<", 0, "", true, nullptr},
    {"<", 0, "", true, nullptr},
    {">mnuOtrasOpciones", 0, "Otras Opciones_", true, nullptr},
    {"mnuEscrito", 0, "Escrito de Rectificación_", false, nullptr},
    {"mnuContestacion", 0, "Contestación a Requerimiento_", true, nullptr},
    {"mnuRecurso", 0, "Recurso de Reposición_", false, nullptr},
    {"<", 0, "", true, nullptr},
    {">mnuAyuda", 0, "Ayuda_", true, nullptr},
    {"mnuNTV", 0, "Normativa Tributaria vigente_", true, &Mdi::mnuNTV_Click},
    {"mnuNTV_IVA", 0, "Normativa Tributaria vigente IVA_", true, &Mdi::mnuNTV_IVA_Click},
    {"mnuNF", 0, "Normal Foral_", false, &Mdi::mnuNF_Click},
    {"mnuInstModelo", 0, "Instrucciones del Modelo_", true, &Mdi::mnuInstModelo_Click},
    {"mnuPregFrec", 0, "Preguntas frecuentes_", true, &Mdi::mnuPregFrec_Click},
    {">mnuInstrucciones", 0, "Instrucciones_", false, nullptr},
    {"mnuAyInd", 0, "Funcionamiento_", true, &Mdi::mnuNTV_Click},
    {"mnuPeriodos", 0, "Modelos Ejercicios_", true, &Mdi::mnuPeriodos_Click},
    {"<", 0, "", true, nullptr},
    {">mnuNormativa", 0, "Normativa_", false, nullptr},
    {"mnuNormativaL", 0, "Normativa Legal_", true, &Mdi::mnuNTV_IVA_Click},
    {"mnuOrden", 0, "Orden Foral_", true, &Mdi::mnuNF_Click},
    {"<", 0, "", true, nullptr},
    {"-mnuV023", -1, "-", true, nullptr},
    {"mnuAyCons", 0, "Atención a consultas_", true, &Mdi::mnuAyCons_Click},
    {"-MnuSeparador", 0, "-", true, nullptr},
    {"MnuAyActu", 0, "Buscar Actualizacion_", true, &Mdi::MnuAyActu_Click},
    {"mnuParams", 0, "Configuracion_", true, nullptr},
    {"<", 0, "", true, nullptr},
};

namespace {

QString nombreControl(const QString &p_strNombre, int p_intIndice)
{
    return p_intIndice < 0 ? p_strNombre : QStringLiteral("%1(%2)").arg(p_strNombre).arg(p_intIndice);
}

// A list window is a child window without a control box: the user leaves it by its own Salir.
QMdiSubWindow *sinCajaDeControl(QMdiSubWindow *p_hija)
{
    p_hija->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    p_hija->show();
    return p_hija;
}

// One round of the exit the user agreed to: each child window closes by its own rules (one with
// unsaved data asks first and may stay open: then the program stays with it, and it is not
// asked again). A window that waits for another one (a list whose declaration window has just
// closed) can close only once its wait has returned, which happens after this call: while such
// windows are left, the exit goes on from the event loop, and the main window closes once none
// is left. True when none is left now.
using Hijas = QList<QPointer<QMdiSubWindow>>;
bool booRondaDeSalida(QMainWindow *p_Ventana, QMdiArea *p_Area, int p_intRonda, std::shared_ptr<Hijas> p_Quedadas = {})
{
    constexpr int kRondas = 100;
    if (!p_Quedadas)
        p_Quedadas = std::make_shared<Hijas>();
    const QList<QMdiSubWindow *> hijas = p_Area->subWindowList();
    const Hijas abiertas(hijas.cbegin(), hijas.cend());
    for (const QPointer<QMdiSubWindow> &hija : abiertas) {
        if (!hija || p_Quedadas->contains(hija))
            continue;
        // The window itself is asked first: an entry window that closes takes its frame with it.
        QWidget *contenido = hija->widget();
        if ((!contenido || contenido->close()) && hija)
            hija->close();
    }
    QApplication::processEvents();
    const QList<QMdiSubWindow *> quedan = p_Area->subWindowList();
    if (quedan.isEmpty())
        return true;
    auto espera = [](QMdiSubWindow *p_hija) {
        const auto *lista = qobject_cast<FormularioLista *>(p_hija->widget());
        return lista && lista->booOcupado();
    };
    bool quedada = false;
    for (QMdiSubWindow *hija : quedan)
        if (!espera(hija)) {
            quedada = quedada || p_Quedadas->contains(hija);
            if (!p_Quedadas->contains(hija))
                *p_Quedadas << hija;
        }
    // A window that stayed open at the user's word ends the exit; the first round's windows may
    // still be on their way out.
    if (std::any_of(quedan.cbegin(), quedan.cend(), espera) && (p_intRonda == 0 || !quedada) && p_intRonda < kRondas) {
        QTimer::singleShot(100, p_Ventana, [p_Ventana, p_Area, p_intRonda, p_Quedadas] {
            if (booRondaDeSalida(p_Ventana, p_Area, p_intRonda + 1, p_Quedadas))
                p_Ventana->close();
        });
    }
    return false;
}

// Runs `p_retitular` with no child window maximised. While one is maximised the work area joins
// its title to the main window's caption and keeps the caption aside, to give it back when the
// child is restored or closed: a caption set meanwhile would carry the child's title, or be
// lost for the old one. The maximised windows are maximised again after, the active one last.
void sinHijasMaximizadas(QMdiArea *p_Area, const std::function<void()> &p_retitular)
{
    QList<QPointer<QMdiSubWindow>> maximizadas;
    QMdiSubWindow *activa = p_Area->activeSubWindow();
    for (QMdiSubWindow *hija : p_Area->subWindowList())
        if (hija->isMaximized() && hija != activa)
            maximizadas << hija;
    if (activa && activa->isMaximized())
        maximizadas << activa;
    for (const QPointer<QMdiSubWindow> &hija : maximizadas)
        hija->showNormal();
    p_retitular();
    for (const QPointer<QMdiSubWindow> &hija : maximizadas)
        if (hija)
            hija->showMaximized();
}

}  // namespace

Mdi::Mdi(std::shared_ptr<ComandosMdi> p_Comandos, QWidget *parent) : QMainWindow(parent), m_comandos(std::move(p_Comandos))
{
    setObjectName(QStringLiteral("MDI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Modelo 349"));
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiArea);
    m_mdiArea->viewport()->installEventFilter(this);
    new ColocadorVentanas(m_mdiArea->viewport());
    helpers::MostrarTextosCompletos();
    // The program's emblem is the icon of every window that has none of its own (child windows
    // would show the toolkit's logo otherwise).
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(helpers::iconoEmblema());
    ConstruirMenu();
    helpers::sinAviso([&] {
        m_strIdioma = KVG_FINI::strLeerINI(QORVA_MAIN::strFicheroINI(), QStringLiteral("OPCIONES"),
                                           QStringLiteral("Idioma"), QStringLiteral("C"));
    });
}

Mdi::~Mdi() = default;

std::unique_ptr<VentanaListaOperaciones> Mdi::NuevaListaOperaciones() { return m_comandos->NuevaListaOperaciones(); }

std::unique_ptr<VentanaListaRectificaciones> Mdi::NuevaListaRectificaciones()
{
    return m_comandos->NuevaListaRectificaciones();
}

void Mdi::ConstruirMenu()
{
    std::vector<QMenu *> pila;
    for (const Elemento &elemento : kMenu) {
        const QString nombre = QString::fromUtf8(elemento.nombre);
        if (nombre == QLatin1String("<")) {
            pila.pop_back();
            continue;
        }
        const QString caption = QString::fromUtf8(elemento.caption);
        if (nombre.startsWith(u'>')) {
            auto *submenu = new QMenu(caption, pila.empty() ? static_cast<QWidget *>(menuBar()) : pila.back());
            submenu->setObjectName(nombreControl(nombre.mid(1), elemento.indice));
            submenu->menuAction()->setVisible(elemento.visible);
            if (pila.empty())
                menuBar()->addMenu(submenu);
            else
                pila.back()->addMenu(submenu);
            pila.push_back(submenu);
            continue;
        }
        // A separator keeps no caption: the style would draw its "-" beside the line.
        auto *accion = new QAction(nombre.startsWith(u'-') ? QString() : caption, this);
        if (nombre.startsWith(u'-')) {
            accion->setSeparator(true);
            accion->setObjectName(nombreControl(nombre.mid(1), elemento.indice));
        } else {
            accion->setObjectName(nombreControl(nombre, elemento.indice));
            accion->setVisible(elemento.visible);
            accion->setEnabled(elemento.comando != nullptr);
            if (const Comando comando = elemento.comando)
                connect(accion, &QAction::triggered, this, [this, comando] { (this->*comando)(); });
        }
        if (pila.empty())
            menuBar()->addAction(accion);
        else
            pila.back()->addAction(accion);
    }
    item(QStringLiteral("mnuIdCas"))->setCheckable(true);
    item(QStringLiteral("mnuIdEus"))->setCheckable(true);
    item(QStringLiteral("mnuIdCas"))->setChecked(true);

    // The import needs its importer.
    item(QStringLiteral("mnuImportar"))->setEnabled(m_comandos->booHayImportador());
    // The presentation needs the program's presentation object.
    item(QStringLiteral("mnuImpresos"))->setEnabled(bool(iPresentacion::fabrica));

    // The file viewer and the documents of outside components.
    const std::pair<const char *, Comando> ordenes[] = {{"mnuVisor", &Mdi::mnuVisor_Click},
                                                        {"mnuParams", &Mdi::mnuParams_Click},
                                                        {"mnuContestacion", &Mdi::mnuContestacion_Click},
                                                        {"mnuEscrito", &Mdi::mnuEscrito_Click}};
    for (const auto &[nombre, comando] : ordenes) {
        QAction *accion = item(QString::fromLatin1(nombre));
        accion->setEnabled(true);
        connect(accion, &QAction::triggered, this, [this, comando] { (this->*comando)(); });
    }

    QAction *presentador = item(QStringLiteral("mnuPresentador"));
    presentador->setEnabled(true);
    connect(presentador, &QAction::triggered, this, [this] { AbrirPresentador(m_strIdioma); });

    // The declarant items open the declarant list.
    for (int indice : {0, 1}) {
        QAction *accion = item(QStringLiteral("MnuDec"), indice);
        accion->setEnabled(true);
        connect(accion, &QAction::triggered, this, [this, indice] {
            Collection declarante;
            ListaDeclarantes(declarante, std::nullopt, indice == 0, false);
        });
    }
}

QAction *Mdi::item(const QString &p_strNombre, int p_intIndice) const
{
    return findChild<QAction *>(nombreControl(p_strNombre, p_intIndice));
}

void Mdi::setStrIdioma(const QString &p_strIdioma)
{
    m_strIdioma = Idioma::leer(p_strIdioma).strCodigo();
}

void Mdi::Show()
{
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    showMaximized();
}

void Mdi::AplicarIdioma(const QString &p_strIdioma)
{
    shell::InicializarPantalla(QStringLiteral("MDI"), this, p_strIdioma, false);
}

void Mdi::Form_Load()
{
    const QString titulo = QStringLiteral("MDI:Load");
    helpers::atrapar(titulo, [&] { AplicarIdioma(m_strIdioma); });
    helpers::atrapar(titulo, [&] { B_Utilidades_Comun::MostrarVersionEnTitulo(this); });
    helpers::atrapar(titulo, [&] {
        item(QStringLiteral("mnuIdCas"))->setChecked(!Idioma::porCastellano(m_strIdioma).booEuskera());
        item(QStringLiteral("mnuIdEus"))->setChecked(!item(QStringLiteral("mnuIdCas"))->isChecked());
    });
    m_booActivado = false;
}

bool Mdi::event(QEvent *event)
{
    const bool resultado = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && !m_booActivado) {
        m_booActivado = true;
        // The modal screens run once the activation has been delivered.
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
    return resultado;
}

void Mdi::Form_Activate()
{
    helpers::sinAviso([&] {
        F_ESCUDO escudo(this);
        escudo.strMsgCas1 =
            QStringLiteral("Este programa ha sido elaborado con la finalidad de facilitarle ") +
            QStringLiteral("la confección de su declaración del Impuesto sobre el Valor Añadido para el modelo 349:") +
            QStringLiteral("Declaración recapitulativa de operaciones intracomunitarias.");
        escudo.strMsgEus1 =
            QStringLiteral("Programa hau Balio Erantsiaren gaineko Zergaren 349 ereduko aitorpena errazteko asmoz egin "
                           "izan da: ") +
            QStringLiteral("Batasunaren barruko eragiketen laburpen-aitorpena.");
        escudo.strTituloCas = QStringLiteral("I.V.A. - MODELO 349 - 2011");
        escudo.strTituloEus = QStringLiteral("BEZ - 349 EREDUA - 2011");
        escudo.exec();
        QCoreApplication::processEvents();
    });
    helpers::sinAviso([&] {
        const QString mostrar = KVG_FINI::strLeerINI(shell::strFicheroINIPrograma(), QStringLiteral("Instalacion"),
                                                     QStringLiteral("Mostrar"), QStringLiteral("S"));
        if (helpers::upperTrim(mostrar) == QLatin1String("S")) {
            F_INFOR informacion(this);
            informacion.strIdioma = m_strIdioma;
            informacion.exec();
        }
    });
    helpers::sinAviso([&] {
        if (!m_booNuevaActualizacion)
            return;
        QCoreApplication::processEvents();
        if (platform::messageBox().show(windowTitle(), m_strMensajeActualizacion, platform::MsgIcon::Question,
                                        platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes)
            MnuAyActu_Click();
    });
}

void Mdi::CambiarIdioma(const QString &p_strIdioma)
{
    helpers::sinAviso([&] {
        item(QStringLiteral("mnuIdCas"))->setChecked(!Idioma::porCastellano(p_strIdioma).booEuskera());
        item(QStringLiteral("mnuIdEus"))->setChecked(Idioma(p_strIdioma).booEuskera());
    });
    if (m_strIdioma == p_strIdioma)
        return;
    setStrIdioma(p_strIdioma);
    sinHijasMaximizadas(m_mdiArea, [&] {
        helpers::sinAviso([&] { AplicarIdioma(m_strIdioma); });
        helpers::sinAviso([&] { B_Utilidades_Comun::MostrarVersionEnTitulo(this); });
    });
    helpers::sinAviso([&] { platform::setIdiomaEjecucion(m_strIdioma); });
    helpers::sinAviso([&] {
        B_Utilidades_Comun::EscribirINIRuta(QORVA_MAIN::strFicheroINI(), QStringLiteral("OPCIONES"),
                                            QStringLiteral("Idioma"), m_strIdioma);
    });
}

void Mdi::mnuIdCas_Click() { CambiarIdioma(QStringLiteral("C")); }
void Mdi::mnuIdEus_Click() { CambiarIdioma(QStringLiteral("E")); }

void Mdi::MnuDec_Salir()
{
    m_booSalirPedido = true;
    close();
    m_booSalirPedido = false;
}

bool Mdi::booCerrarHijas(bool p_booPreguntar)
{
    const QList<QMdiSubWindow *> hijas = m_mdiArea->subWindowList();
    if (hijas.isEmpty())
        return true;
    if (!p_booPreguntar)
        return false;
    const QString texto = QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 64, m_strIdioma);
    if (platform::messageBox().show(windowTitle(), texto, platform::MsgIcon::Question, platform::MsgButtons::YesNo, 2)
        != platform::MsgAnswer::Yes)
        return false;
    return booRondaDeSalida(this, m_mdiArea, 0);
}

void Mdi::closeEvent(QCloseEvent *event)
{
    // Refused while a library window is waited for (the main window is disabled meanwhile).
    // With child windows open the user who asked to leave (menu or title bar) is asked whether
    // to close them; any other close is refused without a word.
    if (m_booOcupado || !booCerrarHijas(m_booSalirPedido || event->spontaneous())) {
        event->ignore();
        return;
    }
    QORVA_MAIN::LiberarGestores();
    event->accept();
}

void Mdi::AbrirAyuda(int32_t p_lngMensaje, bool p_booAvisar, const QString &p_strTitulo)
{
    auto paso = [&](const std::function<void()> &p_paso) {
        if (p_booAvisar)
            helpers::atrapar(p_strTitulo, p_paso);
        else
            helpers::sinAviso(p_paso);
    };
    QString direccion;
    paso([&] {
        if (!QORVA_MAIN::objGestorMensajes)
            throw RunError::fromNumber(kErrObjectRequired);
        direccion = QORVA_MAIN::objGestorMensajes->strMensaje(QStringLiteral("AYUDA_WEB"), p_lngMensaje, m_strIdioma);
    });
    // The address is data of the read database: only an https page leaves the program, never a
    // local file or another scheme the desktop would open.
    if (!platform::booEsHttps(direccion)) {
        if (p_booAvisar)
            helpers::reportFailure(p_strTitulo, helpers::localized(QStringLiteral("La dirección de la ayuda '%1' no es una dirección https y no se abre."),
                                                                   QStringLiteral("Laguntzaren '%1' helbidea ez da https helbide bat, eta ez da irekiko."))
                                                    .arg(direccion));
        return;
    }
    paso([&] {
        if (!platform::openWithDesktop(direccion.trimmed()))
            throw RunError(kErrInvalidProcedureCall, helpers::localized(QStringLiteral("No hay ningún programa para abrir la dirección '%1'."),
                                                 QStringLiteral("Ez dago '%1' helbidea irekitzeko programarik."))
                                  .arg(direccion));
    });
    paso([&] { platform::sleepMs(100); });
}

void Mdi::mnuNTV_Click() { AbrirAyuda(1, false, {}); }
void Mdi::mnuNTV_IVA_Click() { AbrirAyuda(2, false, {}); }
void Mdi::mnuNF_Click() { AbrirAyuda(3, false, {}); }
void Mdi::mnuInstModelo_Click() { AbrirAyuda(4, false, {}); }
void Mdi::mnuPregFrec_Click() { AbrirAyuda(6, true, QStringLiteral("mnuPregFrec_Click")); }

void Mdi::mnuAyCons_Click()
{
    helpers::atrapar(QStringLiteral("menu ayuda"), [&] {
        F_ATTCON consultas(this);
        consultas.strIdioma = m_strIdioma;
        consultas.exec();
    });
}

void Mdi::mnuPeriodos_Click()
{
    helpers::sinAviso([&] {
        F_INFOR informacion(this);
        informacion.strIdioma = m_strIdioma;
        informacion.booMostrarCheck = false;
        informacion.exec();
    });
}

QMdiSubWindow *Mdi::AgregarHija(QWidget *p_ventana)
{
    QMdiSubWindow *hija = m_mdiArea->addSubWindow(p_ventana);
    hija->setAttribute(Qt::WA_DeleteOnClose);
    // A maximised sub-window puts the main window's own title back as it is destroyed, even when
    // another maximised one has taken the front meanwhile (a closed list, released later): once
    // it is gone, the front one's title joins the main window's again.
    connect(
        hija, &QObject::destroyed, this,
        [this] {
            QMdiSubWindow *activa = m_mdiArea->activeSubWindow();
            if (!activa || !activa->isMaximized())
                return;
            const QString titulo = activa->windowTitle();
            activa->setWindowTitle(QString());
            activa->setWindowTitle(titulo);
        },
        Qt::QueuedConnection);
    hija->installEventFilter(this);
    hija->show();
    MantenerDentro(hija);
    return hija;
}

bool Mdi::eventFilter(QObject *p_objeto, QEvent *p_evento)
{
    const QEvent::Type tipo = p_evento->type();
    if (tipo == QEvent::Show || tipo == QEvent::Resize || tipo == QEvent::WindowStateChange || tipo == QEvent::LayoutRequest) {
        if (auto *hija = qobject_cast<QMdiSubWindow *>(p_objeto)) {
            // The area places a window as it shows it, and a child's load may resize it or give
            // its controls longer texts after: the check runs once those have settled.
            QTimer::singleShot(0, hija, [this, hija] { MantenerDentro(hija); });
        } else if (p_objeto == m_mdiArea->viewport() && tipo == QEvent::Resize) {
            for (QMdiSubWindow *abierta : m_mdiArea->subWindowList())
                MantenerDentro(abierta);
        }
    }
    return QMainWindow::eventFilter(p_objeto, p_evento);
}

void Mdi::MantenerDentro(QMdiSubWindow *p_hija)
{
    if (!p_hija || p_hija->isHidden() || p_hija->isMaximized() || p_hija->isMinimized())
        return;
    const QSize area = m_mdiArea->viewport()->size();
    if (area.isEmpty())
        return;
    const QRect marco = p_hija->geometry();
    // As large as its controls need (a window opens at its design size, which may cut them), as
    // far as the area allows.
    const QSize tamano = marco.size().expandedTo(p_hija->minimumSizeHint()).boundedTo(area).expandedTo(p_hija->minimumSize());
    if (tamano != marco.size())
        p_hija->resize(tamano);
    const int x = std::max(0, std::min(marco.x(), area.width() - p_hija->width()));
    const int y = std::max(0, std::min(marco.y(), area.height() - p_hija->height()));
    if (x != marco.x() || y != marco.y())
        p_hija->move(x, y);
}

void Mdi::ListaDeclarantes(const Collection &p_colDeclarante, const std::optional<Collection> &p_colAcotacion,
                           bool p_booNuevo, bool p_booSeleccionar)
{
    const QString titulo = QStringLiteral("Lista declarantes");
    // The declarant lock that the declaration list kept goes now: the list takes its own.
    helpers::atrapar(titulo, [&] {
        if (QORVA_MAIN::objGestorRed)
            QORVA_MAIN::objGestorRed->Desbloquear(QStringLiteral("DECLARANTE"), QString());
    });
    std::unique_ptr<VentanaListaDeclarantes> lista;
    helpers::atrapar(titulo, [&] {
        lista = listas::NuevaListaDeclarantes();
        if (!lista)
            throw RunError::fromNumber(kErrObjectRequired);
    });
    if (!lista)
        return;
    helpers::atrapar(titulo, [&] { lista->setBooNUEVO(p_booNuevo); });
    helpers::atrapar(titulo, [&] { lista->Datos().add(Variant(p_colDeclarante), QStringLiteral("DECLARANTE")); });
    helpers::atrapar(titulo, [&] { lista->setStrIdioma(m_strIdioma); });
    helpers::atrapar(titulo, [&] {
        const Variant *nif = p_colDeclarante.find(QStringLiteral("NIF"));
        lista->setStrNif(nif ? helpers::trimBlanks(nif->toString()) : QString());
    });
    helpers::atrapar(titulo, [&] { lista->setBooSeleccionar(p_booSeleccionar); });
    if (p_colAcotacion)
        helpers::atrapar(titulo, [&] { lista->setColAcotacion(*p_colAcotacion); });
    // Once in the MDI area, the window belongs to it; the declarant list fills the area.
    if (helpers::atrapar(titulo, [&] { sinCajaDeControl(AgregarHija(lista->ventana()))->showMaximized(); }))
        lista.release();
}

void Mdi::ListaDeclaraciones(const Collection &p_colDatos, const std::optional<Collection> &p_colAcotacion,
                             bool p_booSeleccionar)
{
    const QString titulo = QStringLiteral("Lista Declaraciones");
    std::unique_ptr<VentanaListaDeclaraciones> lista;
    helpers::atrapar(titulo, [&] {
        lista = listas::NuevaListaDeclaraciones();
        if (!lista)
            throw RunError::fromNumber(kErrObjectRequired);
    });
    if (!lista)
        return;
    Collection declarante;
    Collection declaracion;
    helpers::atrapar(titulo, [&] {
        declarante = gpan::coleccionDe(p_colDatos.item(QStringLiteral("DECLARANTE")));
        lista->Datos().add(Variant(declarante), QStringLiteral("DECLARANTE"));
    });
    helpers::atrapar(titulo, [&] {
        declaracion = gpan::coleccionDe(p_colDatos.item(QStringLiteral("DECLARACION")));
        lista->Datos().add(Variant(declaracion), QStringLiteral("DECLARACION"));
    });
    helpers::atrapar(titulo, [&] { lista->setColAcotacionDeclarantes(p_colAcotacion.value_or(Collection())); });
    helpers::atrapar(titulo, [&] { lista->setStrIdioma(m_strIdioma); });
    helpers::atrapar(titulo, [&] { lista->setBooSeleccionar(p_booSeleccionar); });
    helpers::atrapar(titulo, [&] { lista->setStrNif(declarante.item(QStringLiteral("NIF")).toString()); });
    helpers::atrapar(titulo, [&] { lista->setStrCodPeriodo(declaracion.item(QStringLiteral("COD_PERIODO")).toString()); });
    helpers::atrapar(titulo, [&] { lista->setLngEjercicio(declaracion.item(QStringLiteral("EJERCICIO")).asLong()); });
    helpers::atrapar(titulo, [&] { lista->setLngSecuencia(declaracion.item(QStringLiteral("SECUENCIA")).asLong()); });
    if (helpers::atrapar(titulo, [&] { sinCajaDeControl(AgregarHija(lista->ventana())); }))
        lista.release();
}
