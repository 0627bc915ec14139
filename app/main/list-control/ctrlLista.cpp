/*
 * Shows a list query one page at a time, with a record counter, buttons for search, order and
 * print, and a bar to move between pages. ConfigurarLista hands the column definition to the
 * model, CargarDatos opens the query and fills the page, and a click or Posicionar sets
 * m_lngPosicionActual. The previous, selected and next rows are then kept as collections and
 * ItemSelChange is emitted. Positions and sizes live in twips in m_twips, and place turns them
 * into pixels. Failures are mostly caught here and shown in a box, so callers seldom see an
 * exception.
 */
#include "ctrlLista.h"

#include "HelperSupport.h"
#include "Idioma.h"
#include "KVG_FINI.h"
#include "ListaImagenes.h"
#include "MessageBox.h"
#include "NumberFormat.h"
#include "DialogosLista.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

// Rounding to whole pixels loses part of the value, so converting back does not always give the
// same twips. For that reason m_twips and m_anchosColumnas keep the values as they were set.
int toPixels(int twips) { return int(std::lround(double(twips) / ctrlLista::kTwipsPerPixel)); }

// These colour numbers hold red in the lowest byte, the reverse of the usual RRGGBB reading:
// 0x0000FF is red and 0xFF0000 is blue.
QColor vbColor(int value, const QColor &fallback)
{
    if (value < 0)
        return fallback;  // system colours keep the palette's
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

bool blank(const QString &text) { return helpers::trimBlanks(text).isEmpty(); }

}  // namespace

// Castilian texts start at 101 and the Basque ones stand 100 higher, so callers add m_intIdioma (0
// or 100): 101 + 100 gives 201. A new text needs both entries, since an unknown number gives an
// empty string without any warning.
QString ctrlLista::strTexto(int number)
{
    static const QHash<int, QString> texts = {
        {101, QStringLiteral("Núm. Registros:")}, {201, QStringLiteral("Erregistro kop.:")},
        {102, QStringLiteral("Buscar P&rimero")}, {202, QStringLiteral("Bilatu &Lehenengoa")},
        {103, QStringLiteral("Buscar &Siguiente")}, {203, QStringLiteral("Bilatu &Hurrengoa")},
        {104, QStringLiteral("&Cerrar")}, {204, QStringLiteral("&Itxi")},
        {105, QStringLiteral("Buscar")}, {205, QStringLiteral("Bilatu")},
        {106, QStringLiteral("Buscar en")}, {206, QStringLiteral("-n bilatu")},
        {107, QStringLiteral("Coincidir")}, {207, QStringLiteral("Bat egin")},
        {108, QStringLiteral("&Aceptar")}, {208, QStringLiteral("&Onartu")},
        {109, QStringLiteral("&Cancelar")}, {209, QStringLiteral("&Utzi")},
        {110, QStringLiteral("Ordenar por ...")}, {210, QStringLiteral("Ordenatu honela ...")},
        {111, QStringLiteral("Campos Disponibles")}, {211, QStringLiteral("Baliagarri dauden eremuak")},
        {112, QStringLiteral("Campos por los que se ordenará la lista")},
        {212, QStringLiteral("Zerrendan hurrenkeran jartzeko erabiliko diren eremuak")},
        {113, QStringLiteral("Nombre")}, {213, QStringLiteral("Izena")},
        {114, QStringLiteral("Ascendente")}, {214, QStringLiteral("Behetik gora")},
        {115, QStringLiteral("Descendente")}, {215, QStringLiteral("Goitik behera")},
        {116, QStringLiteral("Hacer coincidir todo el campo")}, {216, QStringLiteral("Eremu guztia berdina izan behar da")},
        {117, QStringLiteral("Comienzo del campo")}, {217, QStringLiteral("Eremuaren hasiera")},
        {118, QStringLiteral("Cualquier parte del campo")}, {218, QStringLiteral("Eremuaren edozein zatia")},
        {119, QStringLiteral("Va a imprimir los datos. ¿Está Vd. seguro?")},
        {219, QStringLiteral("Datuak inprimatuko dituzu. Ziur al zaude?")},
        {120, QStringLiteral("Fecha")}, {220, QStringLiteral("Data")},
        {121, QStringLiteral("Hora")}, {221, QStringLiteral("Ordua")},
        {122, QStringLiteral("Modelo")}, {222, QStringLiteral("Eredua")},
    };
    return texts.value(number);
}

// ---------------------------------------------------------------------------------------------
// Creation, geometry and properties

ctrlLista::ctrlLista(QWidget *parent, FabricasDialogosLista p_Dialogos) : QWidget(parent), m_Dialogos(std::move(p_Dialogos))
{
    // The order of the steps matters: the children are made first, then given their design places,
    // and the button slots are recorded last, because they are read from those places.
    try {
        setFont(listaimagenes::fuente());
        setAutoFillBackground(true);
        QPalette own = palette();
        own.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
        setPalette(own);

        m_franumreg = new QFrame(this);
        m_franumreg->setObjectName(QStringLiteral("franumreg"));
        m_franumreg->setAutoFillBackground(true);
        m_lblNReg0 = new QLabel(m_franumreg);
        m_lblNReg0->setObjectName(QStringLiteral("lblNReg(0)"));
        m_lblNReg1 = new QLabel(m_franumreg);
        m_lblNReg1->setObjectName(QStringLiteral("lblNReg(1)"));
        m_lblNReg1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        QFont bold = m_lblNReg0->font();
        bold.setBold(true);
        m_lblNReg0->setFont(bold);
        m_lblNReg1->setFont(bold);

        auto makeButton = [this](QWidget *parentWidget, const QString &name, const QString &picture) {
            auto *button = new QToolButton(parentWidget);
            button->setObjectName(name);
            button->setIcon(listaimagenes::icono(picture));
            button->setAutoRaise(false);
            return button;
        };
        m_cmdBuscar = makeButton(this, QStringLiteral("cmdBuscar"), QStringLiteral("BUSCAR"));
        m_cmdOrden = makeButton(this, QStringLiteral("cmdOrden"), QStringLiteral("ORDENAR"));
        m_cmdImprimirLista = makeButton(this, QStringLiteral("cmdImprimirLista"), QStringLiteral("IMPRIMIR"));

        m_modelo = new ModeloLista(this);
        // The owner's handler receives the row and the mark by reference while the model is
        // reading the page. It has to be connected directly, so that its changes are made before
        // the model goes on to use them.
        m_modelo->setPresentacion([this](Collection &row, QString &mark) { emit BeforeShow(row, mark); });
        m_lsvLista = new QTreeView(this);
        m_lsvLista->setObjectName(QStringLiteral("lsvLista"));
        // Under a screen with a style sheet a child takes the application's font instead of
        // this one: the column widths are made for this font.
        m_lsvLista->setFont(font());
        m_lsvLista->header()->setFont(font());
        {
            // A report view: whole rows, one at a time, grid lines, the selection kept when
            // the list loses the focus, nothing edited in place, no sorting by a header.
            QPalette colours = m_lsvLista->palette();
            colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
            colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                             colours.color(QPalette::Active, QPalette::HighlightedText));
            m_lsvLista->setPalette(colours);
            m_lsvLista->setStyleSheet(QStringLiteral(
                "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
                // Once items are styled, a selected row must name its colours or its text vanishes.
                "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
            m_lsvLista->setSelectionMode(QAbstractItemView::SingleSelection);
            m_lsvLista->setSelectionBehavior(QAbstractItemView::SelectRows);
            m_lsvLista->setAllColumnsShowFocus(true);
            m_lsvLista->setRootIsDecorated(false);
            m_lsvLista->setItemsExpandable(false);
            m_lsvLista->setUniformRowHeights(true);
            m_lsvLista->setSortingEnabled(false);
            m_lsvLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
            m_lsvLista->header()->setSectionsMovable(false);
            m_lsvLista->header()->setStretchLastSection(false);
            // Without this the style's minimum section size would widen narrow columns beyond the
            // width in their definition.
            m_lsvLista->header()->setMinimumSectionSize(0);
        }
        m_lsvLista->setModel(m_modelo);
        // Both objects are watched because keys reach the view while mouse events reach its
        // viewport; eventFilter tells them apart.
        m_lsvLista->installEventFilter(this);
        m_lsvLista->viewport()->installEventFilter(this);

        m_fraBotonera = new QFrame(this);
        m_fraBotonera->setObjectName(QStringLiteral("fraBotonera"));
        m_fraBotonera->setAutoFillBackground(true);
        m_cmdPrimero = makeButton(m_fraBotonera, QStringLiteral("cmdPrimero"), QStringLiteral("PRIMERO"));
        m_cmdAnterior = makeButton(m_fraBotonera, QStringLiteral("cmdAnterior"), QStringLiteral("ANTERIOR"));
        m_txtPag = new QLineEdit(m_fraBotonera);
        m_txtPag->setObjectName(QStringLiteral("txtPag"));
        m_txtPag->setAlignment(Qt::AlignCenter);
        m_txtPag->installEventFilter(this);
        m_cmdSiguiente = makeButton(m_fraBotonera, QStringLiteral("cmdSiguiente"), QStringLiteral("SIGUIENTE"));
        m_cmdUltimo = makeButton(m_fraBotonera, QStringLiteral("cmdUltimo"), QStringLiteral("ULTIMO"));

        // Design places (twips).
        place(m_franumreg, 45, 15, 4005, 285);
        place(m_lblNReg0, 45, 45, 1425, 210);
        place(m_lblNReg1, 1665, 45, 1005, 195);
        place(m_cmdBuscar, 4095, 15, 405, 315);
        place(m_cmdOrden, 4605, 15, 405, 315);
        place(m_cmdImprimirLista, 5115, 15, 405, 315);
        place(m_lsvLista, 30, 330, 5535, 2235);
        place(m_fraBotonera, 720, 2565, 4110, 390);
        place(m_cmdPrimero, 75, 45, 540, 285);
        place(m_cmdAnterior, 742, 45, 540, 285);
        place(m_txtPag, 1424, 45, 1260, 285);
        place(m_cmdSiguiente, 2826, 45, 540, 285);
        place(m_cmdUltimo, 3510, 45, 540, 285);
        resize(toPixels(5610), toPixels(2970));

        m_lblNReg0->setText(strTexto(101));
        m_lblNReg0->adjustSize();
        // adjustSize changes the label without going through place, so the recorded width has to
        // be brought up to date by hand. Otherwise the counter beside it would be placed from an
        // old width.
        m_twips[m_lblNReg0].setWidth(m_lblNReg0->width() * kTwipsPerPixel);


        connect(m_cmdPrimero, &QToolButton::clicked, this, [this] { cmdPrimero_Click(); });
        connect(m_cmdAnterior, &QToolButton::clicked, this, [this] { cmdAnterior_Click(); });
        connect(m_cmdSiguiente, &QToolButton::clicked, this, [this] { cmdSiguiente_Click(); });
        connect(m_cmdUltimo, &QToolButton::clicked, this, [this] { cmdUltimo_Click(); });
        connect(m_cmdBuscar, &QToolButton::clicked, this, [this] { cmdBuscar_Click(); });
        connect(m_cmdOrden, &QToolButton::clicked, this, [this] { cmdOrden_Click(); });
        connect(m_cmdImprimirLista, &QToolButton::clicked, this, [this] { cmdImprimirLista_Click(); });
        // The selection is updated before Click goes out, so a handler of Click already finds the
        // collections of the picked row.
        connect(m_lsvLista, &QTreeView::clicked, this, [this](const QModelIndex &item) {
            lsvLista_ItemClick(item);
            emit Click();
        });
        connect(m_lsvLista, &QTreeView::doubleClicked, this, [this] { emit DblClick(); });

        // Records the left edge of each button as a slot. It must run after the design places are
        // set and before placeButton is used for the first time.
        AjustarPosicionesBotones(true, 0);
    } catch (const std::exception &error) {
        reportError(QStringLiteral("UserControl_Initialize"), RunError::describe(error));
    }
}

ctrlLista::~ctrlLista()
{
    // The owner may have called Terminar already, and then nothing is left to do. The child
    // widgets still exist at this point, so the column widths can be read and saved; an exception
    // is caught because it must not leave a destructor.
    if (!m_booTerminado) {
        try {
            Terminar();
        } catch (const std::exception &error) {
            reportError(QStringLiteral("UserControl_Terminate"), RunError::describe(error));
        }
    }
}

QString ctrlLista::enIdioma(const QString &castilian, const QString &basque) const
{
    return m_intIdioma == 100 ? basque : castilian;
}

void ctrlLista::reportError(const QString &routine, const QString &description) const
{
    platform::messageBox().show(QStringLiteral("Error"),
                                description + u'\n' + QStringLiteral("en ctrlLista.") + routine + QStringLiteral(".\n"),
                                platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// The one place where twips are recorded and applied together. Moving a child with setGeometry
// directly would leave m_twips behind, and the next setLeftTwips or setWidthTwips would put the
// old values back.
void ctrlLista::place(QWidget *control, int left, int top, int width, int height)
{
    m_twips[control] = QRect(left, top, width, height);
    control->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

QRect ctrlLista::rectTwips(const QWidget *control) const { return m_twips.value(control); }

void ctrlLista::setLeftTwips(QWidget *control, int left)
{
    const QRect r = m_twips.value(control);
    place(control, left, r.y(), r.width(), r.height());
}

void ctrlLista::setTopTwips(QWidget *control, int top)
{
    const QRect r = m_twips.value(control);
    place(control, r.x(), top, r.width(), r.height());
}

void ctrlLista::setWidthTwips(QWidget *control, int width)
{
    const QRect r = m_twips.value(control);
    place(control, r.x(), r.y(), width, r.height());
}

void ctrlLista::setHeightTwips(QWidget *control, int height)
{
    const QRect r = m_twips.value(control);
    place(control, r.x(), r.y(), r.width(), height);
}

int ctrlLista::alturaControl() const { return height() * kTwipsPerPixel; }

void ctrlLista::setOwnHeight(int twips)
{
    // The control's own change of height is not the container's: the size handling leaves
    // HeightLista alone for it.
    m_ownHeightPending = toPixels(twips);
    resize(width(), toPixels(twips));
    // A visible control has had its resize event by now, and an unchanged size raises none, so the
    // mark is no longer needed. On a hidden control the event waits until it is shown, and the
    // mark must stay for resizeEvent to recognise it.
    if (isVisible() || !testAttribute(Qt::WA_PendingResizeEvent))
        m_ownHeightPending = -1;
}

void ctrlLista::UserControl_ReadProperties()
{
    // The page size is worked out from this height and not from the current one. The list can
    // therefore grow when the paging bar is hidden without changing the number of rows a page.
    m_lngAltoInicial = m_HeightLista;
    EncuadrarControlLista();
}

// The top row folds away only when the counter and the three buttons are all hidden, so each of
// these setters ends by calling EncuadrarControlLista.
void ctrlLista::setVisibleNReg(bool p_booVisibleNReg)
{
    m_booVisibleNReg = p_booVisibleNReg;
    m_franumreg->setVisible(p_booVisibleNReg);
    m_lblNReg0->setVisible(p_booVisibleNReg);
    m_lblNReg1->setVisible(p_booVisibleNReg);
    EncuadrarControlLista();
}

void ctrlLista::setMousePointer(int New_MousePointer)
{
    m_MousePointer = New_MousePointer;
    if (New_MousePointer == 11)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void ctrlLista::setForeColor(int New_ForeColor)
{
    m_ForeColor = New_ForeColor;
    QPalette colours = m_lsvLista->palette();
    // The fallback comes from the application's palette and not from the view's own, so a negative
    // number restores the default even after another colour was set.
    colours.setColor(QPalette::Text, vbColor(New_ForeColor, QApplication::palette().color(QPalette::Text)));
    m_lsvLista->setPalette(colours);
}

void ctrlLista::setEnabledProperty(bool New_Enabled)
{
    m_Enabled = New_Enabled;
    setEnabled(New_Enabled);
}

void ctrlLista::setBackColor(int New_BackColor)
{
    m_BackColor = New_BackColor;
    // Only the two frames take the colour; the control's own background stays as the constructor
    // set it.
    for (QFrame *frame : {m_franumreg, m_fraBotonera}) {
        QPalette colours = frame->palette();
        colours.setColor(QPalette::Window, vbColor(New_BackColor, QApplication::palette().color(QPalette::Button)));
        frame->setPalette(colours);
    }
}

void ctrlLista::setWidthLista(int New_WidthLista)
{
    m_WidthLista = New_WidthLista;
    // The difference must be taken before the list's recorded width changes. Going from 5535 to
    // 6000 gives 465, so the search button moves from 4095 to 4560 and keeps its distance from the
    // right edge. The stored slots move by the same amount, or the next placeButton would take a
    // button back to its old place.
    const int delta = New_WidthLista - m_twips.value(m_lsvLista).width();
    for (QToolButton *button : {m_cmdOrden, m_cmdImprimirLista, m_cmdBuscar})
        setLeftTwips(button, m_twips.value(button).x() + delta);
    AjustarPosicionesBotones(false, delta);
    setWidthTwips(m_lsvLista, New_WidthLista);
}

void ctrlLista::setHeightLista(int New_HeightLista)
{
    m_HeightLista = New_HeightLista;
    setHeightTwips(m_lsvLista, New_HeightLista);
    // The bar follows the list's lower edge at a distance of 30 twips: with the list at 330 and
    // 2235 high it goes to 2595.
    setTopTwips(m_fraBotonera, m_twips.value(m_lsvLista).y() + New_HeightLista + 30);
}

void ctrlLista::setIdioma(const QString &p_strIdioma)
{
    m_Idioma = p_strIdioma;
    // Any other code keeps the language the control had.
    if (const std::optional<::Idioma> idioma = ::Idioma::leerCodigoONombre(p_strIdioma)) {
        m_intIdioma = idioma->booEuskera() ? 100 : 0;
        m_strIdiomaTexto = idioma->strSufijoColumnas();
    }
    m_lblNReg0->setText(strTexto(101 + m_intIdioma));
    m_lblNReg0->adjustSize();
    m_twips[m_lblNReg0].setWidth(m_lblNReg0->width() * kTwipsPerPixel);
    // The text is unchanged here; the call is made for its side effect, which moves the counter
    // next to a label whose width depends on the language.
    setStrNumRegistros(m_lblNReg0->text());
}

QString ctrlLista::strNumRegistros() const { return m_lblNReg0->text(); }

void ctrlLista::setStrNumRegistros(const QString &p_strNumRegistros)
{
    m_lblNReg0->setText(p_strNumRegistros);
    m_lblNReg0->adjustSize();
    m_twips[m_lblNReg0].setWidth(m_lblNReg0->width() * kTwipsPerPixel);
    const QRect label = m_twips.value(m_lblNReg0);
    // The counter starts 50 twips after the label and takes the rest of the frame. A label at 45
    // that is 1425 wide puts it at 1520, and a frame 4005 wide leaves it 2485.
    setLeftTwips(m_lblNReg1, label.x() + label.width() + 50);
    // The counter keeps room for its digits inside the top row.
    const QRect frame = m_twips.value(m_franumreg);
    const int counterWidth = std::max(1005, frame.width() - (label.x() + label.width() + 50));
    setWidthTwips(m_lblNReg1, counterWidth);
}

void ctrlLista::setVisibleBuscar(bool p_booVisibleBuscar)
{
    m_booVisibleBuscar = p_booVisibleBuscar;
    m_cmdBuscar->setVisible(p_booVisibleBuscar);
    EncuadrarControlLista();
}

void ctrlLista::setVisibleOrdenar(bool p_booVisibleOrdenar)
{
    m_booVisibleOrdenar = p_booVisibleOrdenar;
    m_cmdOrden->setVisible(p_booVisibleOrdenar);
    // Slot names are places and not buttons: "IMPRIMIR" is the rightmost. The visible buttons are
    // packed to the right, so without the print button the order button takes "IMPRIMIR" and the
    // search button takes "ORDENAR". setVisibleImprimir applies the same layout, and both must
    // agree.
    if (p_booVisibleOrdenar) {
        placeButton(m_cmdBuscar, m_booVisibleImprimir ? QStringLiteral("BUSCAR") : QStringLiteral("ORDENAR"));
        placeButton(m_cmdOrden, m_booVisibleImprimir ? QStringLiteral("ORDENAR") : QStringLiteral("IMPRIMIR"));
    } else {
        placeButton(m_cmdBuscar, m_booVisibleImprimir ? QStringLiteral("ORDENAR") : QStringLiteral("IMPRIMIR"));
    }
    EncuadrarControlLista();
}

void ctrlLista::setVisibleImprimir(bool p_booVisibleImprimir)
{
    m_booVisibleImprimir = p_booVisibleImprimir;
    m_cmdImprimirLista->setVisible(p_booVisibleImprimir);
    if (p_booVisibleImprimir) {
        placeButton(m_cmdImprimirLista, QStringLiteral("IMPRIMIR"));
        if (m_booVisibleOrdenar) {
            placeButton(m_cmdBuscar, QStringLiteral("BUSCAR"));
            placeButton(m_cmdOrden, QStringLiteral("ORDENAR"));
        } else {
            // With the order button hidden, the search button closes the gap and stands directly
            // beside the print button.
            placeButton(m_cmdBuscar, QStringLiteral("ORDENAR"));
        }
    } else if (m_booVisibleOrdenar) {
        placeButton(m_cmdBuscar, QStringLiteral("ORDENAR"));
        placeButton(m_cmdOrden, QStringLiteral("IMPRIMIR"));
    } else {
        placeButton(m_cmdBuscar, QStringLiteral("IMPRIMIR"));
    }
    EncuadrarControlLista();
}

void ctrlLista::placeButton(QToolButton *button, const QString &slot)
{
    // The slot must have been recorded before: item throws for a key that is not there.
    setLeftTwips(button, m_colPosicionBotones.item(slot).asLong());
}

// With p_booRegistrar the current left edges become the slots; otherwise the slots are shifted by
// p_lngDelta and the buttons themselves are not touched.
void ctrlLista::AjustarPosicionesBotones(bool p_booRegistrar, int32_t p_lngDelta)
{
    const std::pair<const char *, QToolButton *> buttonSlots[] = {
        {"BUSCAR", m_cmdBuscar}, {"ORDENAR", m_cmdOrden}, {"IMPRIMIR", m_cmdImprimirLista}};
    for (const auto &[name, button] : buttonSlots) {
        const QString key = QString::fromLatin1(name);
        if (p_booRegistrar) {
            m_colPosicionBotones.remove(key);
            m_colPosicionBotones.add(int32_t(m_twips.value(button).x()), key);
        } else {
            m_colPosicionBotones.replace(key, int32_t(m_colPosicionBotones.item(key).asLong() + p_lngDelta));
        }
    }
}

// Folds the top row away or brings it back, moving the list and the paging bar by the height of a
// button. m_booCabeceraOculta remembers which state holds, so repeated calls do not shift the
// controls twice.
void ctrlLista::EncuadrarControlLista()
{
    try {
        const int H = m_twips.value(m_cmdBuscar).height();
        // While this is false, AjustarDimensiones leaves the width and the centring alone, so a
        // resize event raised in here does not rearrange the controls halfway through.
        m_booEncuadrado = false;
        const bool anyShown = m_booVisibleBuscar || m_booVisibleOrdenar || m_booVisibleImprimir || m_booVisibleNReg;
        if (!anyShown && !m_booCabeceraOculta) {
            m_booCabeceraOculta = true;
            setTopTwips(m_lsvLista, m_twips.value(m_lsvLista).y() - H);
            setTopTwips(m_fraBotonera, m_twips.value(m_fraBotonera).y() - H);
            // Forgetting the last height makes the next ordinary resize work out the list's height
            // again, even if the control comes back to the size it had before.
            m_lngAltoControl = 0;
            // The control shrinks by as much as the list moved up, so the list keeps its height; a
            // recalculation during the resize would change it.
            m_booAjustarAlto = false;
            if (alturaControl() - H > 0)
                setOwnHeight(alturaControl() - H);
            m_booAjustarAlto = true;
        }
        if (anyShown) {
            if (m_booCabeceraOculta) {
                setTopTwips(m_lsvLista, m_twips.value(m_lsvLista).y() + H);
                setTopTwips(m_fraBotonera, m_twips.value(m_fraBotonera).y() + H);
                m_lngAltoControl = 0;
                m_booAjustarAlto = false;
                setOwnHeight(alturaControl() + H + 100);
                m_booAjustarAlto = true;
            }
            m_booCabeceraOculta = false;
        }
        m_booEncuadrado = true;
    } catch (const std::exception &error) {
        reportError(QStringLiteral("EncuadrarControlLista"), RunError::describe(error));
    }
}

void ctrlLista::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Recognises the resize asked for by setOwnHeight, also when it arrives late because the
    // control was hidden. The height adjustment is switched off for this one event and then put
    // back to what it was, while the width is still followed.
    if (m_ownHeightPending >= 0 && event->size().height() == m_ownHeightPending) {
        m_ownHeightPending = -1;
        const bool adjust = m_booAjustarAlto;
        m_booAjustarAlto = false;
        AjustarDimensiones();
        m_booAjustarAlto = adjust;
        return;
    }
    AjustarDimensiones();
}

void ctrlLista::AjustarDimensiones()
{
    if (m_booEncuadrado) {
        setWidthLista(width() * kTwipsPerPixel);
        const QRect list = m_twips.value(m_lsvLista);
        // Centres the paging bar under the list.
        setLeftTwips(m_fraBotonera, (list.width() + list.x()) / 2 - m_twips.value(m_fraBotonera).width() / 2);
    }
    const int controlHeight = alturaControl();
    // An unchanged height ends here, so a change of width alone does not touch the list's height.
    if (controlHeight == m_lngAltoControl || !m_booAjustarAlto)
        return;
    m_lngAltoControl = controlHeight;
    // What remains after the top row, the bar and 30 twips of spacing goes to the list. At the
    // design height of 2970 that is 2970 - 315 - 390 - 30 = 2235; with the top row folded away its
    // 315 are added to the list.
    int T = (m_booVisibleBuscar || m_booVisibleOrdenar || m_booVisibleImprimir || m_booVisibleNReg)
                ? m_twips.value(m_cmdBuscar).height()
                : 0;
    T += m_twips.value(m_fraBotonera).height();
    setHeightLista(controlHeight - T - 30);
}

int32_t ctrlLista::lngFilasPorPagina() const
{
    int32_t rows = 0;
    // A page size set by the owner wins over the derived one. Otherwise whole rows are counted in
    // the initial height, less 250 twips when the columns together are wider than the list, and a
    // row that fits only in part is not counted.
    if (m_FilasPagina != 0) {
        rows = m_FilasPagina;
    } else if (m_twips.value(m_lsvLista).width() < m_lngAnchoTotal) {
        rows = int32_t(std::floor((m_lngAltoInicial - 250) / double(kAltoFila)));
    } else {
        rows = int32_t(std::floor(m_lngAltoInicial / double(kAltoFila)));
    }
    // A page always holds a row: a derived size below 1 would divide by zero.
    return std::max<int32_t>(rows, 1);
}

void ctrlLista::Terminar()
{
    // Widths are saved only when the owner named a settings file, although loading also looks at
    // the default file beside the program. This has to happen before the columns and the model are
    // let go.
    if (!m_booTerminado && !blank(m_strFicheroINI))
        GuardarConfiguracionColumnas();
    // An open search dialog is told before the model closes its query.
    if (iBuscadorLista *dialog = frmBuscar())
        dialog->setEstado(6);
    m_booTerminado = true;
    m_colClaves = Collection();
    m_colElementoAnterior.reset();
    m_colElementoSeleccionado.reset();
    m_colElementoSiguiente.reset();
    m_objFormulario = nullptr;
    m_colControlesDependientes = Collection();
    // From here on placeButton has no slots to read, so the visibility setters that move buttons
    // are not meant to be used after Terminar.
    m_colPosicionBotones = Collection();
    if (m_modelo)
        m_modelo->Cerrar();
}

// The control and the model each hold the definition, and the column numbers of one are looked up
// in the other. Change it through this method only, so that the two stay the same.
void ctrlLista::setDefinicion(const std::optional<Collection> &New_Definicion)
{
    m_colDefinicion = New_Definicion;
    m_modelo->setDefinicion(New_Definicion);
}

// ---------------------------------------------------------------------------------------------
// Definitions

void ctrlLista::setAnchoColumna(int column, int32_t twips)
{
    // The width table is sized by ConfigurarLista; until then it has no columns and a width given
    // here is ignored.
    if (column < 0 || column >= int(m_anchosColumnas.size()))
        return;
    m_anchosColumnas[size_t(column)] = twips;
    const int pixels = toPixels(twips);
    // A column 0 wide keeps its values, unseen.
    m_lsvLista->header()->setSectionHidden(column, pixels <= 0);
    if (pixels > 0)
        m_lsvLista->setColumnWidth(column, pixels);
}

int32_t ctrlLista::anchoColumna(int column) const
{
    // A hidden column reports 0, and this is also what gets saved. CargarConfiguracionColumnas
    // skips a 0, so the column then keeps the width from its definition.
    if (m_lsvLista->header()->isSectionHidden(column))
        return 0;
    const int pixels = m_lsvLista->columnWidth(column);
    // The twips as set while the user has not changed the width, so that they come back whole.
    const int32_t kept = m_anchosColumnas[size_t(column)];
    if (kept > 0 && toPixels(kept) == pixels)
        return kept;
    return pixels * kTwipsPerPixel;
}

namespace {

// The settings-file sections of a list's layout ("<list> - Configuracion", "<list> - Columna<n>").
QString seccionColumnas(const QString &list, const QString &part)
{
    return list.isEmpty() ? part : list + QStringLiteral(" - ") + part;
}

}  // namespace

QString ctrlLista::ficheroColumnas() const
{
    return blank(m_strFicheroINI) ? QCoreApplication::applicationDirPath() + QStringLiteral("/lsvLista.INI") : m_strFicheroINI;
}

void ctrlLista::CargarConfiguracionColumnas()
{
    const QString file = ficheroColumnas();
    const QFileInfo info(file);
    // Without a file, or with an empty one, the widths from the definition stay in force.
    if (!info.exists() || info.size() == 0)
        return;
    for (int column = 1; column <= int(m_anchosColumnas.size()); ++column) {
        const QString section = seccionColumnas(m_strNombreLista, QStringLiteral("Columna") + QString::number(column));
        // Columns are counted from 1 in the file and from 0 in the view. A missing entry reads as
        // 0 and leaves the width alone, which also keeps the last column, "CLAVE", hidden.
        const double width = Val(KVG_FINI::strLeerINI(file, section, QStringLiteral("Ancho"), QStringLiteral("0")));
        if (width > 0)
            setAnchoColumna(column - 1, int32_t(std::lround(width)));
    }
}

void ctrlLista::GuardarConfiguracionColumnas()
{
    const QString file = ficheroColumnas();
    const QString section = seccionColumnas(m_strNombreLista, QStringLiteral("Configuracion"));
    // The list is never sorted by a header: its order is the query's.
    KVG_FINI::EscribirINI(file, section, QStringLiteral("Sorted"), QStringLiteral("N"));
    KVG_FINI::EscribirINI(file, section, QStringLiteral("Columnas"), QString::number(m_anchosColumnas.size()));
    for (int column = 1; column <= int(m_anchosColumnas.size()); ++column)
        KVG_FINI::EscribirINI(file, seccionColumnas(m_strNombreLista, QStringLiteral("Columna") + QString::number(column)), QStringLiteral("Ancho"),
                              QString::number(anchoColumna(column - 1)));
}

// Gives the alignment numbers that basLista::strAjustar takes: "I" is 0 (left) and "D" is 1
// (right). Any other letter, or none, is centred.
int32_t ctrlLista::lngAlinearColumna(const QString &p_strAlineacion)
{
    if (p_strAlineacion == QLatin1String("I"))
        return 0;
    if (p_strAlineacion == QLatin1String("D"))
        return 1;
    return 2;
}

std::optional<Collection> ctrlLista::colLeerDefinicion(const QString &p_strNombre, const QString &p_strTabla)
{
    try {
        // Definitions come from the read database, while the rows of the list are opened on the
        // write database in CargarDatos; both must be set before a list can be used.
        if (!m_dbLectura)
            throw RunError(kErrObjectVariableNotSet, QStringLiteral("Variable de objeto o bloque With no establecido"));
        return clsControlLista::LeerDefinicion(*m_dbLectura, p_strTabla, p_strNombre, m_strIdiomaTexto, m_intIdioma == 100,
                                               m_colClaves);
    } catch (const std::exception &error) {
        platform::messageBox().show(QString(), RunError::describe(error), platform::MsgIcon::None, platform::MsgButtons::Ok);
        return std::nullopt;
    }
}

void ctrlLista::ConfigurarLista(const QString &p_strNombre, const QString &p_strDefGListasTabla)
{
    try {
        std::optional<Collection> definition = colLeerDefinicion(p_strNombre, p_strDefGListasTabla);
        m_strNombreLista = p_strNombre;
        m_lngAnchoTotal = 0;
        // A definition that could not be read has already shown its own box; this throw adds the
        // one that names the list. The previous definition stays in the model, since setDefinicion
        // has not run.
        if (!definition)
            throw RunError(kErrObjectVariableNotSet, QStringLiteral("Variable de objeto o bloque With no establecido"));
        // The model shows the columns of positive width and "CLAVE", which is never seen; a
        // column of negative or no width keeps its values' place without a header.
        setDefinicion(definition);
        // The model must have the new definition first, because its column count depends on it,
        // and the table must have its size before setAnchoColumna will accept any column.
        m_anchosColumnas.assign(size_t(m_modelo->columnCount()), 0);
        for (int c = 0; c < m_modelo->columnCount(); ++c) {
            // Item 0 stands for "CLAVE": it has no definition, and the width 0 hides it.
            const int item = m_modelo->intItemDeColumna(c);
            const int32_t width = item == 0 ? 0 : definition->item(item).objectAs<clsControlLista>()->lngAncho;
            setAnchoColumna(c, width);
            // The total decides in lngFilasPorPagina whether the columns are wider than the list.
            m_lngAnchoTotal += width;
        }
    } catch (const std::exception &) {
        platform::messageBox().show(QString(),
                                    enIdioma(QStringLiteral("Error en la configuración de la lista: "),
                                             QStringLiteral("Errorea zerrendaren konfigurazioan: ")) +
                                        p_strNombre,
                                    platform::MsgIcon::None, platform::MsgButtons::Ok);
    }
}

bool ctrlLista::booObtenerCamposVisibles(Collection &c)
{
    try {
        // No definition is not a failure: the answer is true and nothing is added. Labels are
        // appended in definition order, the same order as the visible columns.
        if (!m_colDefinicion)
            return true;
        for (const auto &entry : *m_colDefinicion) {
            const auto column = entry.value.objectAs<clsControlLista>();
            if (column->lngAncho > 0)
                c.add(column->strEtiqueta);
        }
        return true;
    } catch (const std::exception &error) {
        platform::messageBox().show(QStringLiteral("Obtener Campos Visibles"), RunError::describe(error),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    }
}

int ctrlLista::booTipo(const QString &p_strCampo) const { return m_modelo->intTipo(p_strCampo); }

// ---------------------------------------------------------------------------------------------
// Loading and paging

QString ctrlLista::strConsulta() const { return m_modelo->strConsulta(); }

void ctrlLista::CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador)
{
    setMousePointer(11);
    if (!m_booTerminado)
        CargarConfiguracionColumnas();
    // The view stays hidden while its rows change, so half-loaded states are not painted. Each way
    // out of the method must therefore call finish, or the list would stay hidden under the wait
    // cursor.
    m_lsvLista->hide();
    auto finish = [this] {
        m_lsvLista->show();
        m_lsvLista->setFocus();
        setMousePointer(0);
    };
    try {
        // Without a new query only the current page is read again; the count, the number of pages
        // and the selected position stay as they are.
        if (!p_booActualizarConsulta) {
            CargarElementos();
            finish();
            return;
        }
        // The derived SELECT is stored, so later loads use it again; a text set beforehand takes
        // precedence over the definition.
        if (blank(m_strSQLSelect) && m_colDefinicion)
            m_strSQLSelect += ModeloLista::strSelectDe(*m_colDefinicion);
        if (blank(m_strSQLSelect)) {
            // Nothing to load: a list without definition stays empty (its boxes were shown).
            DeshabilitarControlLista();
            finish();
            return;
        }
        const std::optional<Collection> order = Orden();
        try {
            if (!m_dbEscritura)
                throw RunError(kErrObjectVariableNotSet, QStringLiteral("Variable de objeto o bloque With no establecido"));
            m_modelo->Abrir(*m_dbEscritura, ModeloLista::strConsultaCon(m_strSQLSelect, m_strSQLWhere),
                            m_modelo->ordenDe(order, m_colClaves));
        } catch (const std::exception &error) {
            // The rows on show stay; the user learns that the list was not reloaded.
            reportError(QStringLiteral("CargarDatos"), RunError::describe(error));
            // After a failed opening the list is disabled only if no earlier result with rows is
            // still open.
            if (!booHayRegistros())
                DeshabilitarControlLista();
            finish();
            return;
        }
        if (!booHayRegistros()) {
            DeshabilitarControlLista();
            finish();
            return;
        }
        // The flag is also set by a one-page result, not only by an empty list. In both cases
        // HabilitarControlLista first gives the bar its room back, and the code below then starts
        // from the normal height.
        if (m_booDeshabilitado) {
            HabilitarControlLista();
            m_booDeshabilitado = false;
        }
        const int n = m_modelo->lngNumRegistros();
        const int r = lngFilasPorPagina();
        if (m_modelo->lngPaginas(r) == 1) {
            m_booDeshabilitado = true;
            // A single page needs no bar, so the list takes over its height. m_booBotoneraOculta
            // makes sure that kAltoBotonera is added once and later taken off once.
            if (!m_booBotoneraOculta) {
                m_fraBotonera->hide();
                setHeightLista(m_HeightLista + kAltoBotonera);
                m_booBotoneraOculta = true;
            }
            m_lngNumPaginas = 1;
            m_lngPaginaActual = 1;
        } else {
            // This must be read before the bar is shown further down: a bar that was hidden means
            // there is no page to keep, so the counter starts at 1. isHidden looks at the bar's
            // own state and does not depend on the window being on screen.
            const bool barShown = !m_fraBotonera->isHidden();
            if (m_booBotoneraOculta) {
                setHeightLista(m_HeightLista - kAltoBotonera);
                m_booBotoneraOculta = false;
            }
            m_lngNumPaginas = m_modelo->lngPaginas(r);
            if (p_booActualizarContador || !barShown)
                ActualizarContadorPaginas(1);
            else
                // A kept page beyond the new last page would show nothing.
                ActualizarContadorPaginas(std::clamp(m_lngPaginaActual, 1, m_lngNumPaginas));
            m_fraBotonera->show();
        }
        m_lblNReg1->setText(QString::number(n));
        // The page number has to be settled first, since the rows to read are worked out from it.
        CargarElementos();
        // The first load selects row 1; later loads keep the position they had. Filling the
        // elements right after the page lets RellenarElemento take them from the rows just read.
        if (m_lngPosicionActual == 0)
            m_lngPosicionActual = 1;
        RellenarElemento(m_lngPosicionActual);
    } catch (const std::exception &) {
        // A failing step of a load goes on silently with what it has.
    }
    finish();
}

void ctrlLista::Clear()
{
    try {
        m_modelo->VaciarPagina();
    } catch (const std::exception &error) {
        platform::messageBox().show(QStringLiteral("Error"),
                                    RunError::describe(error) + QStringLiteral("\nen lsvLista.Clear.\n"),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
    }
}

int ctrlLista::lngNumRegistros() const { return booHayRegistros() ? m_modelo->lngNumRegistros() : 0; }

// Accepts a missing model and a closed query, so lngNumRegistros and the callers can ask at any
// time and get 0 or false.
bool ctrlLista::booHayRegistros() const { return m_modelo && m_modelo->booAbierto() && m_modelo->lngNumRegistros() != 0; }

void ctrlLista::CargarElementos()
{
    try {
        // With 20 rows a page, page 3 starts at offset (3 - 1) * 20 = 40.
        RellenarLista(ModeloLista::desdePagina(m_lngPaginaActual, lngFilasPorPagina()));
    } catch (const std::exception &error) {
        setMousePointer(0);
        reportError(QStringLiteral("CargarElementos"), RunError::describe(error));
    }
}

void ctrlLista::RellenarLista(int offset)
{
    // The flag goes down first and comes up only after a complete read, so a page that failed is
    // never used for the selected row.
    m_booPaginaRecienLeida = false;
    try {
        m_colFilasPagina = Collection();
        Clear();
        if (!m_modelo->booAbierto())
            return;
        // The model runs the owner's display step (BeforeShow) on every row it reads.
        m_modelo->CargarPagina(offset, m_modelo->filasPorPaginaMostradas(lngFilasPorPagina()));
        m_booPaginaRecienLeida = true;
        // These are the rows as shown, after the owner's display step; lngBuscarClave checks a
        // clicked number against them.
        for (const Collection &row : m_modelo->filasMostradas())
            m_colFilasPagina.add(row);
    } catch (const std::exception &error) {
        reportError(QStringLiteral("RellenarLista"), RunError::describe(error));
    }
}

void ctrlLista::ActualizarContadorPaginas(int32_t p)
{
    // A page outside the range is ignored, which is why the buttons need no limit checks:
    // "previous" on page 1 asks for 0, the counter stays at 1 and the same page is read again.
    if (p <= 0 || p > m_lngNumPaginas)
        return;
    m_lngPaginaActual = p;
    m_txtPag->setText(QString::number(p) + QStringLiteral(" / ") + QString::number(m_lngNumPaginas));
}

void ctrlLista::cmdPrimero_Click()
{
    ActualizarContadorPaginas(1);
    CargarElementos();
}

void ctrlLista::cmdAnterior_Click()
{
    ActualizarContadorPaginas(m_lngPaginaActual - 1);
    CargarElementos();
}

void ctrlLista::cmdSiguiente_Click()
{
    ActualizarContadorPaginas(m_lngPaginaActual + 1);
    CargarElementos();
}

void ctrlLista::cmdUltimo_Click()
{
    ActualizarContadorPaginas(m_lngNumPaginas);
    CargarElementos();
}

// Returns true when the key must not reach the box; eventFilter passes that answer on as it is.
bool ctrlLista::txtPag_KeyPress(int key, const QString &text)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Only the part before the slash counts: "3 / 12" asks for page 3.
        const QString page = m_txtPag->text().section(u'/', 0, 0);
        const double number = Val(page);
        // Zero or a text without a number changes nothing, but the key is still consumed.
        if (number <= 0)
            return true;
        const int32_t wanted = int32_t(number);
        // A page beyond the end goes to the last one: 50 of 12 opens page 12.
        ActualizarContadorPaginas(wanted < m_lngNumPaginas ? wanted : m_lngNumPaginas);
        CargarElementos();
        return true;
    }
    // Backspace carries a control character as its text, so the rules below would drop it.
    if (key == Qt::Key_Backspace)
        return false;
    // isDigit also accepts digits of other scripts; the second test limits the box to 0 to 9.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128)
        return false;
    if (text == QLatin1String("/") && !m_txtPag->text().contains(u'/'))
        return false;
    // Cursor and editing keys other than typing stay with the box.
    if (text.isEmpty() && key != Qt::Key_Space)
        return false;
    return true;  // every other key is dropped
}

void ctrlLista::InicializarColecciones()
{
    // After this the three collections are present but empty, while a row beyond either end of the
    // result becomes absent when it is read. Posicionar treats both states as unusable.
    m_colElementoAnterior = Collection();
    m_colElementoSeleccionado = Collection();
    m_colElementoSiguiente = Collection();
}

void ctrlLista::RellenarElemento(int32_t m)
{
    try {
        InicializarColecciones();
        // Position 0 means that no row is selected: the three collections stay empty and the
        // signal is still sent.
        if (m > 0 && m_modelo->booAbierto()) {
            // The three rows around the current one, in one read, or from the page just read
            // when it holds them all.
            const bool fromPage = m_booPaginaRecienLeida;
            // The page may stand in for a read only once, right after it was loaded. Later the
            // rows in the database may have changed, so the next call reads them again.
            m_booPaginaRecienLeida = false;
            auto [previous, current, next] = m_modelo->elementosAlrededor(m, fromPage);
            m_colElementoAnterior = std::move(previous);
            m_colElementoSiguiente = std::move(next);
            m_colElementoSeleccionado = std::move(current);
        }
    } catch (const std::exception &error) {
        reportError(QStringLiteral("RellenarElemento"), RunError::describe(error));
    }
    // Also sent after a failed read, so listeners should be ready for empty or absent elements.
    emit ItemSelChange();
}

void ctrlLista::SeleccionarFilaLista(QTreeView *p_objLista, int32_t p_lngNum)
{
    Q_UNUSED(p_objLista);
    try {
        const int32_t page = m_modelo->paginaDeFila(p_lngNum, lngFilasPorPagina());
        // The page is read only when the row is on another one; otherwise the rows on show are
        // kept.
        if (page != m_lngPaginaActual) {
            ActualizarContadorPaginas(page);
            CargarElementos();
        }
        m_lsvLista->setFocus();
        const int32_t item = m_modelo->filaEnPagina(p_lngNum, lngFilasPorPagina());
        // A number without a row on show selects nothing, as happens with position 0 or on an
        // empty list.
        if (item >= 1 && item <= m_modelo->rowCount()) {
            m_lsvLista->clearSelection();
            const QModelIndex index = m_modelo->index(item - 1, 0);
            // Setting the current index does not raise the view's clicked signal, so
            // lsvLista_ItemClick does not run. Whoever calls this has to fill the elements with
            // RellenarElemento when they are needed.
            m_lsvLista->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            m_lsvLista->scrollTo(index);
        }
    } catch (const std::exception &) {
    }
}

void ctrlLista::AddControlDependiente(const QString &p_strNombre, int16_t p_intIndex)
{
    Collection entry;
    entry.add(p_strNombre, QStringLiteral("NOMBRE"));
    entry.add(p_intIndex, QStringLiteral("INDEX"));
    m_colControlesDependientes.add(entry);
}

void ctrlLista::HabilitarControlesDependientes(bool value)
{
    // Without a form there is nowhere to look for the controls, and the call does nothing.
    if (!m_objFormulario)
        return;
    for (const auto &entry : m_colControlesDependientes) {
        const Collection control = *entry.value.toCollection();
        const QString name = control.item(QStringLiteral("NOMBRE")).toString();
        const int index = control.item(QStringLiteral("INDEX")).asInteger();
        // A control of an array is found by name and index, in the form this class uses for its
        // own labels: "lblNReg" with index 1 is "lblNReg(1)". A negative index means the plain
        // name.
        const QString wanted = index >= 0 ? name + u'(' + QString::number(index) + u')' : name;
        for (QWidget *widget : m_objFormulario->findChildren<QWidget *>()) {
            if (widget->objectName().compare(wanted, Qt::CaseInsensitive) == 0) {
                widget->setEnabled(value);
                // Only the first widget with the name is changed; upper and lower case do not
                // matter.
                break;
            }
        }
    }
}

void ctrlLista::showPaging(bool shown) { m_fraBotonera->setVisible(shown); }

void ctrlLista::DeshabilitarControlLista()
{
    try {
        // Makes the next load that finds rows go through HabilitarControlLista.
        m_booDeshabilitado = true;
        m_lsvLista->setEnabled(false);
        Clear();
        m_cmdBuscar->setEnabled(false);
        m_cmdOrden->setEnabled(false);
        m_cmdImprimirLista->setEnabled(false);
        HabilitarControlesDependientes(false);
        showPaging(false);
        m_lblNReg0->hide();
        m_lblNReg1->setText(QString());
        // The list takes the bar's room once, however often this runs. The flag records the list's
        // extra height, and HabilitarControlLista takes the same amount off again.
        if (!m_booBotoneraOculta) {
            setHeightLista(m_HeightLista + kAltoBotonera);
            m_booBotoneraOculta = true;
        }
    } catch (const std::exception &error) {
        reportError(QStringLiteral("DeshabilitarControlLista"), RunError::describe(error));
    }
}

void ctrlLista::HabilitarControlLista()
{
    try {
        m_lsvLista->setEnabled(true);
        m_cmdBuscar->setEnabled(true);
        m_cmdOrden->setEnabled(true);
        m_cmdImprimirLista->setEnabled(true);
        // The label returns only if the owner wants the counter shown. The paging bar is not
        // brought back here: CargarDatos shows it once it knows there is more than one page.
        if (m_booVisibleNReg)
            m_lblNReg0->show();
        HabilitarControlesDependientes(true);
        if (m_booBotoneraOculta) {
            setHeightLista(m_HeightLista - kAltoBotonera);
            m_booBotoneraOculta = false;
        }
    } catch (const std::exception &error) {
        reportError(QStringLiteral("HabilitarControlLista"), RunError::describe(error));
    }
}

// ---------------------------------------------------------------------------------------------
// Selection and positioning

QString ctrlLista::ValidarTipo(const QString &field, const QString &value) const
{
    // Writes the value as a literal for its field's kind: a date stands between # signs, numbers,
    // amounts and percentages go in as given, and text is quoted with its own quotes doubled, so
    // L'Hospitalet becomes 'L''Hospitalet'.
    switch (booTipo(field)) {
    case 2:
        return u'#' + value + u'#';
    case 1:
    case 3:
    case 4:
        return value;
    default:
        return u'\'' + QString(value).replace(u'\'', QStringLiteral("''")) + u'\'';
    }
}

void ctrlLista::ModificarCampoElementoSel(Collection &p_colSeleccion, const QString &p_strClave, const QString &p_strValor)
{
    // The old entry goes first so that the key is free; the new value is stored as text whatever
    // the type before.
    p_colSeleccion.remove(p_strClave);
    p_colSeleccion.tryAdd(p_strValor, p_strClave);
}

void ctrlLista::InicializarColeccionSeleccion(Collection &p_colSeleccion) const
{
    // Adds the names of the key fields, not their values, in the order in which the definition
    // gave them.
    for (const auto &key : m_colClaves)
        p_colSeleccion.add(key.value);
}

void ctrlLista::Posicionar(const std::optional<Collection> &p_colValores)
{
    // The page on show may be older than the rows now in the table, so it must not be used for the
    // elements unless CargarElementos reads it again below.
    m_booPaginaRecienLeida = false;
    try {
        auto usable = [](const std::optional<Collection> &c) { return c && !c->isEmpty(); };
        std::optional<Collection> values;
        // The first collection with content wins: the caller's values, then the selected row, the
        // one after it and the one before it.
        if (usable(p_colValores))
            values = p_colValores;
        else if (usable(m_colElementoSeleccionado))
            values = m_colElementoSeleccionado;
        else if (usable(m_colElementoSiguiente))
            values = m_colElementoSiguiente;
        else if (usable(m_colElementoAnterior))
            values = m_colElementoAnterior;
        // This leaves the whole method: nothing is selected and no ItemSelChange is sent.
        if (!values || !booHayRegistros() || m_colClaves.isEmpty())
            return;
        const Variant found = m_modelo->posicionDeClaves(m_colClaves, *values);
        if (!found.isNull()) {
            m_lngPosicionActual = found.asLong();
            // Straight to the row's page: the page on show would only be read to be replaced.
            ActualizarContadorPaginas(m_modelo->paginaDeFila(m_lngPosicionActual, lngFilasPorPagina()));
            CargarElementos();
        }
    } catch (const std::exception &error) {
        reportError(QStringLiteral("Posicionar"), RunError::describe(error));
    }
    // Reached also when the row was not found or the search failed. m_lngPosicionActual then still
    // has its earlier number, and the row that stands there now is selected.
    SeleccionarFilaLista(m_lsvLista, m_lngPosicionActual);
    RellenarElemento(m_lngPosicionActual);
}

// Gives n back when the page on show has the row with that number and 0 otherwise, so the result
// can be used directly as the new position.
int32_t ctrlLista::lngBuscarClave(int32_t n) const
{
    for (const auto &entry : m_colFilasPagina) {
        const auto row = entry.value.toCollection();
        if (row && row->contains(QStringLiteral("K_CLAVE")) && row->item(QStringLiteral("K_CLAVE")).asLong() == n)
            return n;
    }
    return 0;
}

int ctrlLista::filaSeleccionada() const
{
    const QModelIndexList rows = m_lsvLista->selectionModel()->selectedRows();
    // Counted from 1 within the page, not within the whole list; 0 means that nothing is selected.
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void ctrlLista::lsvLista_ItemClick(const QModelIndex &item)
{
    try {
        if (!item.isValid())
            return;
        // The row's number is read from the hidden last column. It cannot be worked out from the
        // place in the view, because rows emptied by the display step are left out of it.
        const int32_t n = int32_t(Val(m_modelo->index(item.row(), m_modelo->columnCount() - 1).data().toString()));
        m_lngPosicionActual = lngBuscarClave(n);
        m_booPaginaRecienLeida = false;
        // The row the user sees is found by its key where it stands now: another user may have
        // added or deleted rows before it since the page was read, so its number may have moved.
        const std::optional<std::vector<Collection>> seen =
            m_lngPosicionActual > 0 && !m_colClaves.isEmpty() ? m_modelo->filasDeLaPagina(n, n) : std::nullopt;
        // Without key fields, or when the row is not in the page, the number alone has to do and
        // the elements are read by position.
        if (!seen || seen->empty()) {
            RellenarElemento(m_lngPosicionActual);
            return;
        }
        auto [position, elements] = m_modelo->elementosDeClaves(m_colClaves, m_modelo->colElemento(seen->front()));
        if (position.isNull()) {
            FilaAusente(n);
            return;
        }
        // For example, the row picked as 12 is now 13 because another one was added before it. The
        // numbers on show are then out of date, so the list is loaded again and the same row is
        // looked up by its key.
        if (position.asLong() != n) {
            // The list is shown as it stands now, its count and pages too, with the picked row
            // selected.
            const Collection values = m_modelo->colElemento(seen->front());
            CargarDatos(true);
            Posicionar(values);
            return;
        }
        InicializarColecciones();
        // The elements came with the position in one call, so they belong to the picked row and
        // RellenarElemento need not read again.
        m_colElementoAnterior = std::move(elements[0]);
        m_colElementoSeleccionado = std::move(elements[1]);
        m_colElementoSiguiente = std::move(elements[2]);
        emit ItemSelChange();
    } catch (const std::exception &error) {
        reportError(QStringLiteral("lsvLista_ItemClick"), RunError::describe(error));
    }
}

void ctrlLista::FilaAusente(int32_t p_lngNum)
{
    // The notice is optional: without a text from the owner the list is reloaded without a box.
    if (!m_strAvisoFilaAusente.isEmpty())
        platform::messageBox().show(m_strTituloFilaAusente, m_strAvisoFilaAusente, platform::MsgIcon::Information,
                                    platform::MsgButtons::Ok);
    // The selection stays at the row's place: on the row that now follows it, or on the last.
    m_lngPosicionActual = p_lngNum;
    CargarDatos(true);
    const int32_t count = lngNumRegistros();
    // If row 40 of 40 has gone, the count is 39 and the selection moves to 39. On a list that is
    // now empty the position becomes 0 and the elements are emptied.
    if (m_lngPosicionActual > count) {
        m_lngPosicionActual = count;
        RellenarElemento(m_lngPosicionActual);
    }
    SeleccionarFilaLista(m_lsvLista, m_lngPosicionActual);
}

bool ctrlLista::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtPag && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        return txtPag_KeyPress(key->key(), key->text());
    }
    if (watched == m_lsvLista || watched == m_lsvLista->viewport()) {
        // The modifiers are added up as bits: Shift 1, Control 2 and Alt 4, so Shift with Control
        // gives 3.
        auto shiftOf = [](Qt::KeyboardModifiers modifiers) {
            int16_t shift = 0;
            if (modifiers & Qt::ShiftModifier)
                shift |= 1;
            if (modifiers & Qt::ControlModifier)
                shift |= 2;
            if (modifiers & Qt::AltModifier)
                shift |= 4;
            return shift;
        };
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            // Only the low 16 bits are passed on. Letters keep their code (A is 65), while special
            // keys lose their high part: Qt::Key_Up, 0x01000013, arrives as 19.
            int16_t code = int16_t(key->key() & 0xFFFF);
            int16_t shift = shiftOf(key->modifiers());
            emit KeyDown(code, shift);
            // Keys that produce no text, such as the arrows, raise KeyDown but no KeyPress.
            if (!key->text().isEmpty()) {
                int16_t ascii = int16_t(key->text().at(0).unicode());
                emit KeyPress(ascii);
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            int16_t code = int16_t(key->key() & 0xFFFF);
            int16_t shift = shiftOf(key->modifiers());
            emit KeyUp(code, shift);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            // Mouse events are taken from the viewport only, so each is reported once and its
            // position is relative to the rows' area.
            if (watched != m_lsvLista->viewport())
                break;
            auto *mouse = static_cast<QMouseEvent *>(event);
            int16_t button = 0;
            // A move reports all the buttons held down, while a press or release reports just the
            // one that changed: left 1, right 2, middle 4.
            const Qt::MouseButtons buttons = event->type() == QEvent::MouseMove ? mouse->buttons() : Qt::MouseButtons(mouse->button());
            if (buttons & Qt::LeftButton)
                button |= 1;
            if (buttons & Qt::RightButton)
                button |= 2;
            if (buttons & Qt::MiddleButton)
                button |= 4;
            int16_t shift = shiftOf(mouse->modifiers());
            // Positions leave in twips, the unit this control uses for its sizes.
            float x = float(mouse->position().x() * kTwipsPerPixel);
            float y = float(mouse->position().y() * kTwipsPerPixel);
            if (event->type() == QEvent::MouseButtonPress)
                emit MouseDown(button, shift, x, y);
            else if (event->type() == QEvent::MouseButtonRelease)
                emit MouseUp(button, shift, x, y);
            else
                emit MouseMove(button, shift, x, y);
            break;
        }
        default:
            break;
        }
    }
    // The event goes on to the view after the signals, so selection and scrolling work as usual.
    // Changes that a handler makes to the arguments are not read back.
    return QWidget::eventFilter(watched, event);
}
