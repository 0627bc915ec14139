/*
 * Shows the error groups handed over in `colErrores` as a tree and prints that tree. The caller
 * fills the public fields beforehand; the first show event then runs the load, which hangs groups
 * under their parents by key and finally widens the window to its longest line. Printing works
 * from the tree's nodes rather than from the collection, so the paper repeats what was loaded,
 * with long lines wrapped and the page total worked out before the first page is sent. The load
 * pumps events, so slots of this window can run while the tree is still half filled.
 */
#include "F_ARBOL_ERRORES.h"

#include "F_AVANCE.h"
#include "HelperSupport.h"
#include "Impresoras.h"
#include "KVG_IMP.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "SystemPrinter.h"
#include "clsGesMSG.h"
#include "clsGrupoErrores.h"
#include "ui_F_ARBOL_ERRORES.h"
#include "TextosCompletos.h"
#include "Idioma.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QHeaderView>
#include <QTreeWidgetItemIterator>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>

namespace {

// The notice at the end of Cargar has this figure written into both its texts, so they change
// together.
constexpr int kMaximoGrupos = 1000;
// Counts tree nodes, not printed lines: a node that wraps into four lines counts once.
constexpr int kMaximoNodos = 5000;
// Body lines of a page; the header lines are printed on top of these and are not counted.
constexpr int kLineasPagina = 78;

// The pictures of the image list: 1 error, 2 group, 3 information.
QIcon imagen(int numero)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (numero == 2) {
        p.setPen(QColor(150, 110, 0));
        p.setBrush(QColor(250, 205, 40));
        p.drawRect(1, 5, 14, 9);
        p.drawRect(1, 3, 6, 2);
    } else {
        // Reached for 1 and for any number other than 2; whatever is not 1 gets the blue
        // information sign.
        p.setPen(Qt::NoPen);
        p.setBrush(numero == 1 ? QColor(200, 20, 20) : QColor(30, 80, 200));
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(QPen(Qt::white, 2));
        if (numero == 1) {
            p.drawLine(5, 5, 11, 11);
            p.drawLine(11, 5, 5, 11);
        } else {
            p.drawPoint(8, 4);
            p.drawLine(8, 7, 8, 12);
        }
    }
    return QIcon(pixmap);
}

// Joins an error item into one line from its positions 1 (description), 2 (field) and 3 (value); a
// position the item lacks counts as empty. ("Obligatorio", "NIF", "12") gives "NIF: Obligatorio
// '12'". The colon put after the field is also what LineasListado looks for when it aligns wrapped
// lines.
QString textoError(const Collection &item)
{
    const QString descripcion = item.count() >= 1 ? item.item(1).toString() : QString();
    const QString campo = item.count() >= 2 ? item.item(2).toString() : QString();
    const QString valor = item.count() >= 3 ? item.item(3).toString() : QString();
    QString texto;
    if (!campo.isEmpty())
        texto = campo + u':';
    if (!descripcion.isEmpty())
        texto = helpers::trimBlanks(texto + u' ' + descripcion);
    if (!valor.isEmpty())
        texto = helpers::trimBlanks(texto + QStringLiteral(" '") + valor + u'\'');
    return texto;
}

}  // namespace

// Loads no data: the message manager and the groups are public fields that the caller sets after
// construction, so the load waits for showEvent.
F_ARBOL_ERRORES::F_ARBOL_ERRORES(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_ARBOL_ERRORES>())
{
    // A list cell or a box too narrow for its text shows it whole as a tooltip, in whatever program.
    helpers::MostrarTextosCompletos();
    ui->setupUi(this);
    // A C++ member cannot be called "cmd(4)", so the object name is set by hand, before Cargar
    // hands the window to the message manager.
    ui->cmd_4->setObjectName(QStringLiteral("cmd(4)"));
    ui->cmdImprimir->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // A long error text is read whole with the scroll bar rather than cut with an ellipsis: the
    // column takes the width of the rows shown once loaded and whenever a group opens or closes.
    ui->Arbol->header()->setStretchLastSection(false);
    const auto ajustar = [this] { ui->Arbol->resizeColumnToContents(0); };
    connect(ui->Arbol, &QTreeWidget::itemExpanded, this, ajustar);
    connect(ui->Arbol, &QTreeWidget::itemCollapsed, this, ajustar);
    QPixmap libro(16, 16);
    libro.fill(QColor(180, 20, 20));
    setWindowIcon(QIcon(libro));
    connect(ui->cmd_4, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &F_ARBOL_ERRORES::Imprimir);
}

F_ARBOL_ERRORES::~F_ARBOL_ERRORES() = default;

// Loads once per instance: groups added to `colErrores` after the first showing do not reach the
// tree.
void F_ARBOL_ERRORES::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_cargado) {
        // Set before the call, because Cargar processes events and a second show event arriving
        // meanwhile would load the groups twice.
        m_cargado = true;
        Cargar();
    }
}

// Without a parent the node goes to the top level. The parent node or the tree owns it, so nobody
// deletes it by hand. An image number of 0 leaves it without a picture.
QTreeWidgetItem *F_ARBOL_ERRORES::agregarNodo(QTreeWidgetItem *padre, const QString &texto, int numeroImagen)
{
    auto *nodo = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(ui->Arbol);
    nodo->setText(0, texto);
    if (numeroImagen > 0)
        nodo->setIcon(0, imagen(numeroImagen));
    return nodo;
}

// Runs through the groups in collection order, so a parent has to come before its children.
// Without a message manager it reports error 91 and leaves the tree empty; `m_cargado` is already
// set by then, so a later showing does not try again.
void F_ARBOL_ERRORES::Cargar()
{
    const QString titulo = QStringLiteral("Form Load");
    if (!objGestorMensajes) {
        helpers::reportFailure(titulo, RunError::standardDescription(91));
        return;
    }
    objGestorMensajes->CargarMensajes(this, QStringLiteral("M_LISTA_ERRORES"));
    // The print button stays disabled when filling the printer list returns false.
    ui->cmdImprimir->setEnabled(helpers::CargarComboImpresoras(ui->cboImpresoras));

    F_AVANCE avance(this);
    avance.lngMaximo = colErrores.count();
    avance.lngMinimo = 1;
    avance.lngIncremento = 1;
    avance.setStrTitulo(objGestorMensajes->strMensaje(QStringLiteral("M_CARGA_ERRORES")));
    avance.setStrCancelar(objGestorMensajes->strMensaje(QStringLiteral("M_CANCELAR")));
    avance.show();
    const QString espere = objGestorMensajes->strMensaje(QStringLiteral("M_ESPERE"));

    // Keys are stored and looked up in upper case, so a parent key written in another case still
    // finds its group.
    QHash<QString, QTreeWidgetItem *> porClave;
    int contador = 0;
    for (const Collection::Entry &entrada : colErrores) {
        ++contador;
        avance.Avanzar(espere);
        // Entries that turn out not to be groups were counted too, which keeps this limit in step
        // with the count of left-out entries below.
        if (contador > kMaximoGrupos)
            break;
        QCoreApplication::processEvents();
        const auto grupo = entrada.value.objectAs<clsGrupoErrores>();
        if (!grupo)
            continue;
        QTreeWidgetItem *nodo = nullptr;
        // No parent key means a root: it gets no picture here, though the group's own image number
        // can still give it one below.
        if (grupo->strClavePadre.isEmpty()) {
            nodo = agregarNodo(nullptr, grupo->strDescripcion, 0);
        } else if (QTreeWidgetItem *padre = porClave.value(grupo->strClavePadre.toUpper())) {
            nodo = agregarNodo(padre, grupo->strDescripcion, 2);
        } else {
            // A group whose parent has no node: its node and its items cannot be placed.
            helpers::reportFailure(titulo, QStringLiteral("Elemento no encontrado"));
            // One report for the group and one for each of its items: a group with three errors
            // gives four.
            for (int i = 0; i < grupo->colErrores.count(); ++i)
                helpers::reportFailure(titulo, QStringLiteral("Elemento no encontrado"));
            // The key is not registered, so groups that name this one as their parent end up here
            // as well.
            continue;
        }
        // A repeated key replaces the earlier node: children that follow hang from the latest
        // group with that key.
        porClave.insert(grupo->strClave.toUpper(), nodo);
        nodo->setExpanded(grupo->booDesplegado);
        // The group's own picture wins over the one given when the node was created.
        if (grupo->intImagen() > 0)
            nodo->setIcon(0, imagen(grupo->intImagen()));
        for (const Collection::Entry &error : grupo->colErrores) {
            const std::optional<Collection> item = error.value.toCollection();
            if (!item)
                continue;
            const QString texto = textoError(*item);
            // An item whose three parts are blank leaves no node.
            if (!helpers::trimBlanks(texto).isEmpty())
                agregarNodo(nodo, texto, 1);
            QCoreApplication::processEvents();
        }
    }
    // What was left out is said, on screen and in the listing.
    const bool vasco = Idioma::leer(objGestorMensajes->strIdioma).booEuskera();
    // With 1200 entries, the first 1000 were handled and the notice says 200.
    if (colErrores.count() > kMaximoGrupos) {
        const int resto = colErrores.count() - kMaximoGrupos;
        agregarNodo(nullptr,
                    vasco ? QStringLiteral("Beste %1 errore-talde ez dira erakusten (gehienez 1000 erakusten dira).").arg(resto)
                          : QStringLiteral("No se muestran %1 grupos de errores más (se muestran 1000 como máximo).").arg(resto),
                    3);
    }
    if (lngErroresNoMostrados > 0) {
        agregarNodo(nullptr,
                    vasco ? QStringLiteral("Beste %1 errore ez dira jaso, gehieneko kopurura iritsi delako.").arg(lngErroresNoMostrados)
                          : QStringLiteral("No se recogieron %1 errores más por haberse alcanzado el máximo.").arg(lngErroresNoMostrados),
                    3);
    }
    // Must come before AnchoParaLineas, which reads the column's width.
    ui->Arbol->resizeColumnToContents(0);
    avance.Descargar(true);
    AnchoParaLineas();
}

void F_ARBOL_ERRORES::AnchoParaLineas()
{
    // The window opens as wide as its longest line needs, within its screen: only a line wider
    // than the screen is read with the scroll bar.
    const QScreen *pantalla = screen();
    // How many pixels the longest shown line lacks; zero or less means it already fits.
    const int falta = ui->Arbol->columnWidth(0) - ui->Arbol->viewport()->width();
    if (!pantalla || falta <= 0)
        return;
    const QRect area = pantalla->availableGeometry();
    const QRect marco = frameGeometry();
    // The frame's left and right borders together: resize() takes the width without them, while
    // the screen limit applies to the whole frame.
    const int bordes = marco.width() - width();
    // Room for the vertical scroll bar is added because it would take its width from the lines. A
    // window of 640 that lacks 300, with a bar of 17, asks for 957; on a screen area of 800 with
    // borders of 16 it stops at 784.
    const int ancho = std::min(width() + falta + ui->Arbol->verticalScrollBar()->sizeHint().width(), area.width() - bordes);
    if (ancho <= width())
        return;
    const int centro = marco.center().x();
    resize(ancho, height());
    // Keeps the old centre unless that would leave the screen. The +1 is there because
    // QRect::right() is one less than left plus width. The cap on `ancho` guarantees that the
    // upper limit is not below the lower one, as std::clamp requires.
    const int x = std::clamp(centro - (ancho + bordes) / 2, area.left(), area.right() + 1 - (ancho + bordes));
    move(x, marco.top());
}

// Returns how many characters stay on the line, the blank at the cut included. "uno dos tres" with
// width 6 gives 4: "uno " stays and "dos tres" is left. Without a blank in reach it cuts at the
// full width, even inside a word; that value may exceed the text's length, which left() and mid()
// accept.
int F_ARBOL_ERRORES::CalcularPosicionCorte(const QString &p_strTexto, int p_intAncho)
{
    for (int posicion = std::min<int>(p_intAncho, p_strTexto.size()); posicion >= 1; --posicion) {
        if (p_strTexto[posicion - 1] == u' ')
            return posicion;
    }
    return p_intAncho;
}

// A cut takes at least one character, so the loop ends; a width of zero or less returns the text
// whole.
QStringList F_ARBOL_ERRORES::SepararEnTrozos(const QString &p_strTexto, int p_intAncho)
{
    QStringList trozos;
    QString resto = p_strTexto;
    // A rest exactly as long as the width is cut too: "ab cd" with width 5 gives "ab " and "cd".
    while (resto.size() >= p_intAncho && p_intAncho > 0) {
        const int corte = CalcularPosicionCorte(resto, p_intAncho);
        trozos << resto.left(corte);
        resto = resto.mid(corte);
    }
    // A cut that took the whole text leaves no empty piece behind.
    if (!resto.isEmpty() || trozos.isEmpty())
        trozos << resto;
    return trozos;
}

QStringList F_ARBOL_ERRORES::LineasListado() const
{
    QStringList lineas;
    int nivelAnterior = 0;
    int contador = 0;
    // In the tree's order, as the screen shows it: an error added to a group after later groups
    // were placed still prints under its own heading.
    for (QTreeWidgetItemIterator it(ui->Arbol); *it; ++it) {
        QTreeWidgetItem *nodo = *it;
        ++contador;
        if (contador > kMaximoNodos) {
            lineas << QStringLiteral("---------- Listado truncado por excesivo número de líneas -------------");
            break;
        }
        int nivel = 0;
        for (QTreeWidgetItem *padre = nodo->parent(); padre; padre = padre->parent())
            ++nivel;
        // Going back to a shallower level puts a blank line between the finished branch and what
        // follows.
        if (nivel < nivelAnterior)
            lineas << QStringLiteral(" ");
        nivelAnterior = nivel;
        const QString sangria(2 * nivel, u' ');
        const QString linea = sangria + nodo->text(0);
        if (linea.size() <= kAnchoLinea) {
            lineas << linea;
            continue;
        }
        // Wrapped lines start under the text after the colon: in "  NIF: texto" the colon has
        // index 5 and continuation lines get 7 blanks.
        int continuacion = int(linea.indexOf(u':')) + 2;  // the colon's 1-based position plus 1
        // Without a colon, or with one so far right that 5 characters or fewer would be left,
        // continuation lines use the node's own indent.
        if (linea.indexOf(u':') < 0 || continuacion >= 105)
            continuacion = sangria.size();
        const int corte = CalcularPosicionCorte(linea, kAnchoLinea);
        lineas << linea.left(corte);
        // The pieces are narrower by the indent put before them, so indent and piece together stay
        // within kAnchoLinea.
        for (const QString &trozo : SepararEnTrozos(linea.mid(corte), kAnchoLinea - continuacion))
            lineas << QString(continuacion, u' ') + helpers::trimBlanks(trozo);
    }
    return lineas;
}

QStringList F_ARBOL_ERRORES::Cabeceras(const QString &p_strFecha, const QString &p_strHora, const QString &p_strTitulo,
                                       int32_t p_lngPagina, int32_t p_lngPaginas, const QString &p_strModelo) const
{
    // Without a message manager the header comes out in Castilian.
    const bool castellano = !objGestorMensajes || !Idioma::leerPorCastellano(objGestorMensajes->strIdioma).booEuskera();
    auto etiqueta = [](const QString &texto) {
        return KVG_STR::strJustificar(texto, KVG_STR::kJustifyText, KVG_STR::kAlignRight, 6);
    };
    const QString fecha = etiqueta(castellano ? QStringLiteral("Fecha") : QStringLiteral("Data"));
    const QString hora = etiqueta(castellano ? QStringLiteral("Hora") : QStringLiteral("Ordua"));
    const QString pagina = etiqueta(castellano ? QStringLiteral("Página") : QStringLiteral("Orria"));
    const QString modelo = etiqueta(castellano ? QStringLiteral("Modelo") : QStringLiteral("Eredua"));
    // 5 blanks, 70 of title and 15 blanks make 90, the same as `margen`, so the time label lines
    // up with the other labels.
    const QString titulo = KVG_STR::strJustificar(p_strTitulo, KVG_STR::kJustifyText, KVG_STR::kAlignLeft, 70);
    const QString raya(125, u'_');
    const QString blancos(125, u' ');
    const QString margen(90, u' ');
    return {raya,
            blancos,
            margen + fecha + u' ' + p_strFecha,
            QString(5, u' ') + titulo + QString(15, u' ') + hora + u' ' + p_strHora,
            margen + pagina + u' ' + QString::number(p_lngPagina) + u'/' + QString::number(p_lngPaginas),
            margen + modelo + u' ' + helpers::trimBlanks(p_strModelo),
            raya,
            blancos};
}

void F_ARBOL_ERRORES::Imprimir()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (ui->cboImpresoras->count() > 0) {
        helpers::SeleccionarImpresora(ui->cboImpresoras);
        helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
        impresora.setLandscape(false);
        QStringList lineas = LineasListado();
        // Rounds up: 78 lines make 1 page, 79 make 2.
        const int paginas = int(lineas.size() / kLineasPagina + (lineas.size() % kLineasPagina ? 1 : 0));
        // Taken once, so the pages of a listing carry the same date and time.
        const QDateTime ahora = QDateTime::currentDateTime();
        const QString fecha = ahora.toString(QStringLiteral("dd/MM/yyyy"));
        const QString hora = ahora.toString(QStringLiteral("HH:mm:ss"));
        int pagina = 0;
        int enPagina = 0;
        for (const QString &linea : lineas) {
            // The page changes when a further line needs it, not when the page fills, so exactly
            // 78 lines leave no empty second page and the total above holds.
            if (pagina == 0 || enPagina == kLineasPagina) {
                if (pagina > 0)
                    impresora.newPage();
                ++pagina;
                enPagina = 0;
                for (const QString &cabecera : Cabeceras(fecha, hora, windowTitle(), pagina, paginas, m_strModelo))
                    KVG_IMP::ImprimirCadena(false, cabecera, lngTamaLetraListado);
            }
            KVG_IMP::ImprimirCadena(false, linea, lngTamaLetraListado);
            ++enPagina;
        }
        // An empty tree has sent nothing to the printer, so there is no document to end.
        if (!lineas.isEmpty())
            impresora.endDoc();
    }
    QApplication::restoreOverrideCursor();
}
