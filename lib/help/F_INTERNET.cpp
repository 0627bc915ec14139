/*
 * Shows local help pages and keeps each history twice: as a Collection of title, address and
 * frame, and as the drop-down menu of its button, with the newest entry first in both. A clicked
 * link enters through BeforeNavigate2, which filters it, stores the page being left and calls
 * Navegar to load the new one. ButtonClick and ButtonMenuClick also end in Navegar, after or
 * before moving entries between the two histories. strURL and strIdioma have to be set before the
 * first show, when the help folder and the captions are derived from them.
 */
#include "F_INTERNET.h"
#include "ui_F_INTERNET.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "Process.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

// The icons live in this static library: their registration must be asked for.
static void iniciarRecursosAyuda()
{
    // The macro declares a function of the global scope, so it cannot be used inside a namespace;
    // that is why this helper stands outside the unnamed one below.
    Q_INIT_RESOURCE(ayuda);
}

namespace {

const QString kTitulo = QStringLiteral("TITULO");
const QString kTag = QStringLiteral("TAG");
const QString kFrame = QStringLiteral("FRAME");

// Reads one field of a history entry, counting from 1. A missing entry, a value that is no
// Collection and a missing key all give an empty string, so callers need no check of their own.
QString dato(const Collection &p_lista, int p_intIndice, const QString &p_strClave)
{
    const Variant *entrada = p_lista.at(p_intIndice);
    if (!entrada)
        return QString();
    const std::optional<Collection> valores = entrada->toCollection();
    const Variant *valor = valores ? valores->find(p_strClave) : nullptr;
    return valor ? valor->toString() : QString();
}

// Runs the step and turns a std::exception into a message box naming the operation. The caller
// then carries on, with whatever the step had done before failing.
void informarError(const QString &p_strOperacion, const std::function<void()> &p_paso)
{
    try {
        p_paso();
    } catch (const std::exception &error) {
        platform::messageBox().show(QStringLiteral("Error"),
                                    QString::fromUtf8(error.what()) + QStringLiteral("\r\nen F_INTERNET.") +
                                        p_strOperacion + QStringLiteral(".\r\n"),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
    }
}

}  // namespace

F_INTERNET::F_INTERNET(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_INTERNET>())
{
    // Has to come before the icons are set, since the ":/ayuda/" paths resolve only once the
    // resources are registered.
    iniciarRecursosAyuda();
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const std::pair<QToolButton *, const char *> iconos[] = {{ui->ATRAS, ":/ayuda/atras.svg"},
                                                             {ui->ADELANTE, ":/ayuda/adelante.svg"},
                                                             {ui->IMPRIMIR, ":/ayuda/imprimir.svg"},
                                                             {ui->ACTUALIZAR, ":/ayuda/actualizar.svg"},
                                                             {ui->SALIR, ":/ayuda/salir.svg"}};
    for (const auto &[boton, icono] : iconos) {
        boton->setIcon(QIcon(QString::fromLatin1(icono)));
        // The button's object name doubles as the command key of ButtonClick. Renaming a button in
        // the form would leave it without effect, because ButtonClick ignores keys it does not
        // know.
        const QString clave = boton->objectName();
        connect(boton, &QToolButton::clicked, this, [this, clave] { ButtonClick(clave); });
    }
    for (int numero : {1, 2}) {
        auto *menu = new QMenu(boton(numero));
        menu->setObjectName(numero == 1 ? QStringLiteral("menuAtras") : QStringLiteral("menuAdelante"));
        boton(numero)->setMenu(menu);
        connect(menu, &QMenu::triggered, this, [this, numero, menu](QAction *accion) {
            // indexOf counts from 0 and ButtonMenuClick from 1, so the first item arrives as 1. An
            // action not found gives -1 + 1 = 0, which ButtonMenuClick rejects.
            ButtonMenuClick(numero, int(menu->actions().indexOf(accion)) + 1);
        });
    }
    // No downloads: the progress bar never shows.
    auto *progreso = new QProgressBar(ui->stbBarra);
    progreso->setObjectName(QStringLiteral("pgb"));
    progreso->setRange(0, 100);
    progreso->setVisible(false);
    ui->stbBarra->addPermanentWidget(progreso);
    progreso->setVisible(false);
    connect(ui->Explorador, &QTextBrowser::highlighted, this,
            [this](const QUrl &p_enlace) { ui->stbBarra->showMessage(p_enlace.toString()); });
    connect(ui->Explorador, &QTextBrowser::anchorClicked, this, &F_INTERNET::BeforeNavigate2);
}

F_INTERNET::~F_INTERNET() = default;

// Button 1 is back; any other number gives forward, so callers with a number from outside check it
// first, as ButtonMenuClick does.
QToolButton *F_INTERNET::boton(int p_intBoton) const
{
    return p_intBoton == 1 ? ui->ATRAS : ui->ADELANTE;
}

void F_INTERNET::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
    // Form_Load raises this flag, and it runs once, so the start page is loaded on the first show
    // and not when the window is shown again.
    if (m_booPrimeraActivacion) {
        m_booPrimeraActivacion = false;
        // The first activation: the start page, once the window has its size. Its folder is the
        // help's: links stay inside it.
        m_strCarpetaAyuda = QFileInfo(strRutaLocal(strURL)).absolutePath();
        // A zero timer waits for the event loop, so the page is laid out after this show event has
        // ended. With the window as context, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { Navegar(strURL, QString()); });
    }
}

void F_INTERNET::Form_Load()
{
    // Each step is guarded by itself: a failure in one is reported and the following steps still
    // run.
    auto paso = [](const std::function<void()> &p_paso) {
        try {
            p_paso();
        } catch (const std::exception &error) {
            helpers::reportFailure(QStringLiteral("Form_Load"), QString::fromUtf8(error.what()));
        }
    };
    paso([&] {
        // Both histories start empty; Agregar enables a button again when its list gets an entry.
        ui->ATRAS->setEnabled(false);
        ui->ADELANTE->setEnabled(false);
    });
    paso([&] {
        const bool vasco = strIdioma.startsWith(u'E');
        ui->ATRAS->setText(vasco ? QStringLiteral("Aurrekoa") : QStringLiteral("Atrás"));
        ui->ADELANTE->setText(vasco ? QStringLiteral("Hurrengoa") : QStringLiteral("Adelante"));
        ui->IMPRIMIR->setText(vasco ? QStringLiteral("Inprimatu") : QStringLiteral("Imprimir"));
        ui->ACTUALIZAR->setText(vasco ? QStringLiteral("Oraingotu") : QStringLiteral("Actualizar"));
        ui->SALIR->setText(vasco ? QStringLiteral("Irten") : QStringLiteral("Salir"));
    });
    setWindowState(windowState() | Qt::WindowMaximized);
    m_booPrimeraActivacion = true;
}

void F_INTERNET::ActualizarTitulo()
{
    const QString titulo = helpers::trimBlanks(ui->Explorador->documentTitle());
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Ayuda") : titulo);
}

QString F_INTERNET::strRutaLocal(const QString &p_strDireccion)
{
    // The first "#" ends the path: "a.html#uso" leaves "a.html", which is then made absolute
    // against the current directory of the process.
    const qsizetype almohadilla = p_strDireccion.indexOf(u'#');
    const QString ruta = almohadilla < 0 ? p_strDireccion : p_strDireccion.left(almohadilla);
    return QFileInfo(ruta.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QUrl(ruta).toLocalFile() : ruta)
        .absoluteFilePath();
}

bool F_INTERNET::booDentroDeAyuda(const QString &p_strRuta) const
{
    // Links resolved: "..", links of the file system and a missing page's folder all count.
    const auto real = [](const QString &p_strCamino) {
        const QFileInfo info(p_strCamino);
        // canonicalFilePath is empty for a file that does not exist. The cleaned absolute path
        // then stands in, so a missing page can still be accepted here and Navegar can tell the
        // user that it was not found.
        const QString canonica = info.canonicalFilePath();
        return canonica.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonica;
    };
    const QString carpeta = real(m_strCarpetaAyuda);
    const QString ruta = real(strRutaLocal(p_strRuta));
    // Only its pages: a launcher or a script beside them is no help page.
    const QString extension = QFileInfo(ruta).suffix();
    const bool pagina = extension.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0 ||
                        extension.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0;
    // The added slash keeps out sibling folders with the same beginning: with the folder /ayuda,
    // /ayuda/a.html passes and /ayuda2/a.html does not. Before the first show the folder is empty
    // and every path is refused.
    return !m_strCarpetaAyuda.isEmpty() && pagina && ruta.startsWith(carpeta + u'/');
}

QString F_INTERNET::strFormatearURL(const QString &p_strDireccion)
{
    QString direccion;
    informarError(QStringLiteral("strFormatearURL"), [&] {
        // clsGestorAyuda::Ayuda adds "#" even when the marker is empty, so such addresses do
        // arrive: "a.html#" becomes "a.html", while "a.html#uso" stays whole.
        direccion = p_strDireccion.endsWith(u'#') ? p_strDireccion.chopped(1) : p_strDireccion;
    });
    return direccion;
}

// Loads an address without touching the histories or the current address, title and frame; the
// callers update those around this call.
void F_INTERNET::Navegar(const QString &p_strDireccion, const QString &p_strFrame)
{
    Q_UNUSED(p_strFrame)  // no frames
    helpers::sinAviso([&] {
        const qsizetype almohadilla = p_strDireccion.indexOf(u'#');
        const QString ruta = almohadilla < 0 ? p_strDireccion : p_strDireccion.left(almohadilla);
        const QString ancla = almohadilla < 0 ? QString() : p_strDireccion.mid(almohadilla + 1);
        QUrl url = QUrl::fromLocalFile(strRutaLocal(ruta));
        // Stored before the file is looked for, so the address of a missing page also counts as
        // the one shown.
        m_strDireccion = p_strDireccion;
        if (!QFileInfo(url.toLocalFile()).isFile()) {
            // The browser's own page for an address it cannot open.
            const bool vasco = strIdioma.startsWith(u'E');
            // The title is left empty, so ActualizarTitulo falls back to "Ayuda". The path is
            // escaped because characters such as "<" or "&" in a file name would otherwise be read
            // as markup.
            ui->Explorador->setHtml(QStringLiteral("<html><head><title></title></head><body><p>%1</p><p>%2</p></body></html>")
                                        .arg(vasco ? QStringLiteral("Ezin da orria aurkitu:")
                                                   : QStringLiteral("No se encuentra la página:"),
                                             url.toLocalFile().toHtmlEscaped()));
        } else {
            // The anchor travels as the fragment of the address, apart from the path, so the file
            // check above never sees it.
            if (!ancla.isEmpty())
                url.setFragment(ancla);
            ui->Explorador->setSource(url);
        }
        // An address with an anchor keeps the anchor in view.
        if (ancla.isEmpty())
            ui->Explorador->verticalScrollBar()->setValue(0);
    });
    // Runs after the load because the title belongs to the new document. Clearing m_booNavegando
    // next ends the mark set by the toolbar and menu commands, so that the next clicked link is
    // recorded again.
    ActualizarTitulo();
    // What the browser reports once the page is there.
    m_booNavegando = false;
    // BeforeNavigate2 compares this title with the document's at the next click.
    m_strNombreActual = ui->Explorador->documentTitle();
}

// Puts an entry at the front of one history and rebuilds its menu. Rebuilding deletes the old
// actions of that menu, so a caller must not keep pointers to them across this call.
void F_INTERNET::Agregar(Collection &p_lista, int p_intBoton, const QString &p_strDireccion, const QString &p_strTitulo,
                         const QString &p_strFrame)
{
    boton(p_intBoton)->setEnabled(true);
    const QList<QAction *> items = boton(p_intBoton)->menu()->actions();
    if (!items.isEmpty()) {
        const QString tag = items.first()->data().toString();
        // Only the newest entry is compared, and by containment: with "a.html#uso" on top, neither
        // that address nor "a.html" is added. The button stays enabled, since the list has an
        // entry.
        if (!tag.isEmpty() && tag.contains(p_strDireccion))
            return;
    }
    // The oldest entry is the last one. With 9 entries the ninth is removed, 8 remain, and the
    // insertion below brings the list back to 9.
    while (p_lista.count() > 8)
        p_lista.removeAt(p_lista.count());
    Collection entrada;
    entrada.add(Variant(p_strTitulo), kTitulo);
    entrada.add(Variant(p_strDireccion), kTag);
    entrada.add(Variant(p_strFrame), kFrame);
    // An empty list has no position 1 to insert before, so the first entry is simply added.
    if (p_lista.isEmpty())
        p_lista.add(Variant(entrada));
    else
        p_lista.addBefore(Variant(entrada), QString(), 1);
    ReconstruirMenu(p_intBoton);
}

void F_INTERNET::AgregarAtras(const QString &p_strDireccion, const QString &p_strTitulo, const QString &p_strFrame)
{
    Agregar(m_colAtras, 1, p_strDireccion, p_strTitulo, p_strFrame);
}

void F_INTERNET::AgregarAdelante(const QString &p_strDireccion, const QString &p_strTitulo, const QString &p_strFrame)
{
    Agregar(m_colAdelante, 2, p_strDireccion, p_strTitulo, p_strFrame);
}

// The menu copies the order of the list, so item n of one is entry n of the other. The text holds
// the title and the data the address; the frame is kept in the list alone.
void F_INTERNET::ReconstruirMenu(int p_intBoton)
{
    QMenu *menu = boton(p_intBoton)->menu();
    menu->clear();
    const Collection &entradas = lista(p_intBoton);
    for (int i = 1; i <= entradas.count(); ++i) {
        QAction *accion = menu->addAction(dato(entradas, i, kTitulo));
        accion->setData(dato(entradas, i, kTag));
    }
}

void F_INTERNET::QuitarPrimero(int p_intBoton)
{
    QMenu *menu = boton(p_intBoton)->menu();
    // Deleting an action also takes it out of its menu, so no rebuild is needed. The list loses
    // its first entry in the same call, which keeps both copies in step.
    if (!menu->actions().isEmpty())
        delete menu->actions().first();
    lista(p_intBoton).removeAt(1);
}

// Empties both histories and their menus together. The current address, title and frame are not
// reset here; the caller assigns them.
void F_INTERNET::InicializarBotonera()
{
    informarError(QStringLiteral("InicializarBotonera"), [&] {
        m_colAtras.clear();
        m_colAdelante.clear();
        ui->ATRAS->menu()->clear();
        ui->ADELANTE->menu()->clear();
        ui->ATRAS->setEnabled(false);
        ui->ADELANTE->setEnabled(false);
    });
}

QString F_INTERNET::textoEnlace(const QUrl &p_enlace) const
{
    // The text of the link that leads there: what the user clicked.
    const QString destino = p_enlace.toString();
    QString texto;
    // A link with mixed formatting is split into several fragments, so matching neighbours are
    // joined until a fragment that does not belong to the link. If several links lead to the same
    // address, the first in the document gives the text.
    for (QTextBlock bloque = ui->Explorador->document()->begin(); bloque.isValid(); bloque = bloque.next()) {
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            if (fragmento.isValid() && fragmento.charFormat().isAnchor() &&
                fragmento.charFormat().anchorHref() == destino)
                texto += fragmento.text();
            else if (!texto.isEmpty())
                return helpers::trimBlanks(texto);
        }
        // A link that reaches the end of its paragraph is closed here, so the text of a like link
        // in the next one is not appended.
        if (!texto.isEmpty())
            return helpers::trimBlanks(texto);
    }
    // Reached without a match, this gives an empty string; BeforeNavigate2 then uses the address
    // itself as the title.
    return helpers::trimBlanks(texto);
}

void F_INTERNET::BeforeNavigate2(const QUrl &p_enlace)
{
    const QString esquema = p_enlace.scheme().toLower();
    // An https address without a host or a mailto without an address does not leave here: it goes
    // on to the check below and is refused.
    if ((esquema == u"https" && !p_enlace.host().isEmpty()) || (esquema == u"mailto" && !p_enlace.path().isEmpty())) {
        platform::openWithDesktop(p_enlace.toString());
        return;
    }
    // A relative link is resolved against the page shown: "b.html" on /ayuda/a.html leads to
    // /ayuda/b.html.
    const QUrl destino = ui->Explorador->source().resolved(p_enlace);
    const bool local = destino.isLocalFile() || (destino.scheme().isEmpty() && !destino.path().isEmpty());
    QString direccion = destino.isLocalFile() ? destino.toLocalFile() : destino.path();
    // A page names what it likes: only pages of the help folder are shown; https pages and mail
    // addresses go out, nothing else.
    if (!local || !booDentroDeAyuda(direccion)) {
        const bool vasco = strIdioma.startsWith(u'E');
        helpers::reportFailure(windowTitle(), (vasco ? QStringLiteral("'%1' esteka ez da laguntzaren orri bat, ez https edo posta helbide bat, eta ez da irekiko.")
                                                     : QStringLiteral("El enlace '%1' no es una página de la ayuda ni una dirección https o de correo y no se abre."))
                                                  .arg(p_enlace.toString()));
        return;
    }
    // The anchor is put back only after the folder check, which works on the path; the history and
    // Navegar need the whole address.
    if (destino.hasFragment())
        direccion += u'#' + destino.fragment();
    // The link text and the title have to be read now, since Navegar replaces the document they
    // come from.
    const QString titulo = textoEnlace(p_enlace);
    const QString nombre = ui->Explorador->documentTitle();
    bool enlacePagina = false;
    helpers::sinAviso([&] {
        // A link is recorded only if the document still carries the title noted by the last
        // Navegar; an empty noted title passes.
        if (!m_strNombreActual.isEmpty() && !nombre.contains(m_strNombreActual))
            return;
        if (helpers::trimBlanks(m_strDireccion).isEmpty())
            return;
        enlacePagina = !titulo.isEmpty() || !p_enlace.isEmpty();
    });
    if (!m_booNavegando && enlacePagina) {
        ui->ATRAS->setEnabled(true);
        // The title is empty until the first recorded link, so here the start page gets its title,
        // kept as well for the return to the start.
        if (m_strTituloActual.isEmpty()) {
            m_strTituloActual = helpers::trimBlanks(nombre).isEmpty() ? QStringLiteral("Ayuda") : helpers::trimBlanks(nombre);
            m_strTituloInicio = m_strTituloActual;
        }
        QString guardar;
        // m_strURLActual is empty until a link is recorded. Suppose a.html, titled "Inicio", is
        // the start and the link "Uso" leads to b.html: back receives a.html with "Inicio", and
        // b.html with "Uso" becomes current. A further link to c.html then stores b.html with
        // "Uso".
        if (helpers::trimBlanks(m_strURLActual).isEmpty()) {
            m_strURLInicio = m_strDireccion;
            m_strNombreInicio = nombre;
            m_strFrameInicio.clear();
            guardar = m_strDireccion;
        } else {
            guardar = m_strURLActual;
        }
        // The page being left has to be stored before the lines below overwrite the current
        // address, frame and title.
        AgregarAtras(guardar, m_strTituloActual, m_strFrameActual);
        m_strURLActual = direccion;
        m_strFrameActual.clear();
        m_strTituloActual = titulo.isEmpty() ? p_enlace.toString() : titulo;
    }
    m_strNombreActual = nombre;
    Navegar(direccion, QString());
}

void F_INTERNET::ButtonClick(const QString &p_strClave)
{
    if (p_strClave == u"ATRAS" || p_strClave == u"ADELANTE") {
        const int numero = p_strClave == u"ATRAS" ? 1 : 2;
        // Swaps the two buttons: 3 - 1 = 2 and 3 - 2 = 1.
        const int otro = 3 - numero;
        m_booNavegando = true;
        boton(otro)->setEnabled(true);
        // The current page goes to the opposite history first, then the newest entry of this one
        // is shown. With c current and back holding b, a, pressing back puts c in forward, shows b
        // and leaves a in back.
        if (numero == 1)
            AgregarAdelante(m_strURLActual, m_strTituloActual, m_strFrameActual);
        else
            AgregarAtras(strFormatearURL(m_strURLActual), m_strTituloActual, m_strFrameActual);
        // Taken after the call above, which rebuilds only the other menu, so these actions stay
        // valid until QuitarPrimero deletes the first.
        const QList<QAction *> items = boton(numero)->menu()->actions();
        if (items.isEmpty())
            return;
        const QString direccion = items.first()->data().toString();
        const QString frame = dato(lista(numero), 1, kFrame);
        const QString titulo = items.first()->text();
        Navegar(numero == 1 ? strFormatearURL(direccion) : direccion, frame);
        m_strURLActual = direccion;
        m_strTituloActual = titulo;
        m_strFrameActual = frame;
        // Comes last because it deletes the entry whose address, title and frame have just been
        // copied.
        QuitarPrimero(numero);
        if (boton(numero)->menu()->actions().isEmpty())
            boton(numero)->setEnabled(false);
    } else if (p_strClave == u"IMPRIMIR") {
        QPrinter impresora;
        QPrintDialog dialogo(&impresora, this);
        if (dialogo.exec() == QDialog::Accepted)
            ui->Explorador->print(&impresora);
    } else if (p_strClave == u"ACTUALIZAR") {
        m_booNavegando = true;
        // An empty current address means that no link has been recorded yet, so the start page is
        // still there. In that case, or when already back on it, nothing is loaded and the view
        // only scrolls to the top.
        if (!helpers::trimBlanks(m_strURLActual).isEmpty() && m_strURLActual != m_strURLInicio) {
            // The page being left joins the back history, so the user can return to it from the
            // start page.
            if (m_strFrameActual.isEmpty())
                AgregarAtras(m_strURLActual, m_strTituloActual, m_strFrameActual);
            else
                InicializarBotonera();
            m_strTituloActual = m_strTituloInicio;
            m_strURLActual = m_strURLInicio;
            m_strNombreActual = m_strNombreInicio;
            m_strFrameActual = m_strFrameInicio;
            Navegar(strFormatearURL(m_strURLActual), m_strFrameActual);
        }
        ui->Explorador->verticalScrollBar()->setValue(0);
        m_booNavegando = false;
    } else if (p_strClave == u"SALIR") {
        close();
    }
}

void F_INTERNET::ButtonMenuClick(int p_intBoton, int p_intIndice)
{
    if (p_intBoton != 1 && p_intBoton != 2)
        return;
    const QList<QAction *> items = boton(p_intBoton)->menu()->actions();
    if (p_intIndice < 1 || p_intIndice > items.size())
        return;
    auto agregarOtra = [&](const QString &p_strDireccion, const QString &p_strTitulo, const QString &p_strFrame) {
        if (p_intBoton == 1)
            AgregarAdelante(p_strDireccion, p_strTitulo, p_strFrame);
        else
            AgregarAtras(p_strDireccion, p_strTitulo, p_strFrame);
    };
    // Copies of the chosen entry and the newer ones, taken before the menu and the list lose them
    // below.
    struct Entrada {
        QString tag, texto, frame;
    };
    QList<Entrada> entradas;
    for (int i = 1; i <= p_intIndice; ++i)
        entradas.append({items.at(i - 1)->data().toString(), items.at(i - 1)->text(), dato(lista(p_intBoton), i, kFrame)});
    m_booNavegando = true;
    Navegar(entradas.last().tag, entradas.last().frame);
    // With D current and back holding C, B, A, choosing item 2 shows B; forward receives D and
    // then C, so it reads C, D, and back keeps A. The chosen entry is not moved, since it becomes
    // the current page, hence the loop up to p_intIndice - 1.
    agregarOtra(m_strURLActual, m_strTituloActual, m_strFrameActual);
    for (int i = 0; i < p_intIndice - 1; ++i)
        agregarOtra(entradas.at(i).tag, entradas.at(i).texto, entradas.at(i).frame);
    m_strURLActual = entradas.last().tag;
    m_strTituloActual = entradas.last().texto;
    m_strFrameActual = entradas.last().frame;
    // Removes the chosen entry as well as the newer ones, always from the front, where each
    // removal brings up the next.
    for (int i = 0; i < p_intIndice; ++i)
        QuitarPrimero(p_intBoton);
    if (boton(p_intBoton)->menu()->actions().isEmpty())
        boton(p_intBoton)->setEnabled(false);
}
