/*
 * Builds the search dialog and turns its buttons into state changes that the caller waits for.
 * Cargar copies the last search into the fields and runs Form_Load, which fills the widgets and
 * ends in state 4. A search button copies the widgets back into the fields and then changes the
 * state, so that a listener finds the complete request in Busqueda. The caller has to set state 4
 * again after each search, because setEstado emits nothing when the value stays the same.
 */
#include "frmListaBuscar.h"

#include "HelperSupport.h"
#include "ListaImagenes.h"
#include "MessageBox.h"
#include "clsControlLista.h"
#include "ctrlLista.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
// The layout is given in twips; the integer division drops any fraction of a pixel.
int px(int twips) { return twips / ctrlLista::kTwipsPerPixel; }
}  // namespace

frmListaBuscar::frmListaBuscar(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmListaBuscar"));
    setFont(listaimagenes::fuente());
    setModal(false);
    setFixedSize(px(6570), px(1425));
    auto *frame = new QFrame(this);
    // Needed for the frame to paint the grey set in its palette.
    frame->setAutoFillBackground(true);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    frame->setPalette(grey);
    frame->setGeometry(0, 0, width(), height());
    const int labelTops[3] = {195, 600, 1020};
    for (int i = 0; i < 3; ++i) {
        m_lblBuscar[i] = new QLabel(frame);
        m_lblBuscar[i]->setObjectName(QStringLiteral("lblBuscar(%1)").arg(i));
        m_lblBuscar[i]->setGeometry(px(60), px(labelTops[i]) - 2, px(1050), px(225) + 4);
    }
    m_txtBuscar = new QLineEdit(frame);
    m_txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    m_txtBuscar->setGeometry(px(1110), px(150), px(3585), px(285) + 2);
    m_cboCampos = new QComboBox(frame);
    m_cboCampos->setObjectName(QStringLiteral("cboCampos"));
    m_cboCampos->setGeometry(px(1110), px(555), px(2685), px(315));
    m_cboCoincidir = new QComboBox(frame);
    m_cboCoincidir->setObjectName(QStringLiteral("cboCoincidir"));
    m_cboCoincidir->setGeometry(px(1110), px(975), px(3585), px(315));
    const int buttonTops[3] = {165, 585, 1005};
    for (int i = 0; i < 3; ++i) {
        m_cmdBuscar[i] = new QPushButton(frame);
        m_cmdBuscar[i]->setObjectName(QStringLiteral("cmdBuscar(%1)").arg(i));
        m_cmdBuscar[i]->setGeometry(px(4965) - 20, px(buttonTops[i]), px(1530) + 15, px(315) + 2);
        // In a dialog, auto-default buttons take over the Enter key when focused. With that off,
        // Enter in the text box goes to button 0, the search from the first row.
        m_cmdBuscar[i]->setAutoDefault(false);
        connect(m_cmdBuscar[i], &QPushButton::clicked, this, [this, i] { cmdBuscar_Click(i); });
    }
    m_cmdBuscar[0]->setDefault(true);
    // Connected before any text is loaded, so a text set by Form_Load also updates the buttons.
    connect(m_txtBuscar, &QLineEdit::textChanged, this, [this] { txtBuscar_Change(); });
}

// The dialog comes as a plain pointer: its parent deletes it at the latest, and the caller may do
// so earlier.
iBuscadorLista *CrearBuscadorLista(QWidget *p_Padre) { return new frmListaBuscar(p_Padre); }

// The fields must be set before Form_Load, which reads all of them.
void frmListaBuscar::Cargar(const BusquedaLista &p_Busqueda, const Collection &p_colCampos, int16_t p_intIdioma)
{
    strTextoBusqueda = p_Busqueda.strTexto;
    intIndexCampo = p_Busqueda.intIndexCampo;
    intIndexCoincidir = p_Busqueda.intIndexCoincidir;
    colCampos = p_colCampos;
    intIdioma = p_intIdioma;
    Form_Load();
}

// The connection ends with p_contexto, so a callback that uses the context object is not called
// after that object has gone.
void frmListaBuscar::AlCambiarEstado(QObject *p_contexto, std::function<void()> p_alCambiar)
{
    connect(this, &frmListaBuscar::EstadoChanged, p_contexto, std::move(p_alCambiar));
}

void frmListaBuscar::reportError(const QString &routine, const QString &description) const
{
    platform::messageBox().show(QStringLiteral("Error"),
                                description + QStringLiteral("\nen frmListaBuscar.") + routine + QStringLiteral(".\n"),
                                platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// The new value is stored before the signal goes out, so a listener that asks for Estado sees it.
// Setting the current value again does nothing.
void frmListaBuscar::setEstado(int p_intEstado)
{
    if (m_Estado == p_intEstado)
        return;
    m_Estado = int16_t(p_intEstado);
    emit EstadoChanged();
}

void frmListaBuscar::Form_Load()
{
    setEstado(1);
    try {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // Centred on the main screen and a little lower: a dialog 400 pixels wide on a screen
            // of 1920 starts at 760.
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2 + px(150));
        }
        setWindowTitle(ctrlLista::strTexto(105 + intIdioma));
        m_cmdBuscar[0]->setText(ctrlLista::strTexto(102 + intIdioma));
        m_cmdBuscar[1]->setText(ctrlLista::strTexto(103 + intIdioma));
        m_cmdBuscar[2]->setText(ctrlLista::strTexto(104 + intIdioma));
        m_lblBuscar[0]->setText(ctrlLista::strTexto(105 + intIdioma));
        m_lblBuscar[1]->setText(ctrlLista::strTexto(106 + intIdioma));
        m_lblBuscar[2]->setText(ctrlLista::strTexto(107 + intIdioma));
        // Setting a text enables the buttons through txtBuscar_Change. A blank one may cause no
        // change signal, so the buttons are disabled directly.
        if (!helpers::trimBlanks(strTextoBusqueda).isEmpty()) {
            m_txtBuscar->setText(strTextoBusqueda);
        } else {
            m_cmdBuscar[0]->setEnabled(false);
            m_cmdBuscar[1]->setEnabled(false);
        }
        m_cboCampos->clear();
        // position counts all columns, selected only those put in the box. With columns A, hidden
        // B and C and a remembered index of 2, C is entry 1 of the box. A remembered column that
        // is not shown falls back to the first entry.
        int selected = 0;
        int position = 0;
        for (const auto &entry : colCampos) {
            const auto column = entry.value.objectAs<clsControlLista>();
            if (column && !helpers::trimBlanks(column->strEtiqueta).isEmpty() && column->lngAncho > 0) {
                if (position == intIndexCampo)
                    selected = m_cboCampos->count();
                m_cboCampos->addItem(column->strEtiqueta);
            }
            ++position;
        }
        m_cboCampos->setCurrentIndex(m_cboCampos->count() > 0 ? selected : -1);
        m_cboCoincidir->clear();
        // The order of the entries is the match mode used by the control's intBuscarCadena: 0
        // anywhere, 1 whole value, 2 beginning. Changing it would change what each entry searches
        // for.
        m_cboCoincidir->addItems({ctrlLista::strTexto(118 + intIdioma), ctrlLista::strTexto(116 + intIdioma),
                                  ctrlLista::strTexto(117 + intIdioma)});
        m_cboCoincidir->setCurrentIndex(std::clamp<int>(intIndexCoincidir, 0, 2));
    } catch (const std::exception &error) {
        reportError(QStringLiteral("Form_Load"), RunError::describe(error));
    }
    // Set after a failure too, so the dialog does not stay in the loading state.
    setEstado(4);
}

// Goes back from the box to the full column list, hidden columns included: for A, hidden B and C,
// the label C gives 2. Of several columns with one label the first is taken.
int16_t frmListaBuscar::intIndiceCampo(const QString &p_strEtiqueta) const
{
    int16_t position = 0;
    for (const auto &entry : colCampos) {
        const auto column = entry.value.objectAs<clsControlLista>();
        if (column && column->strEtiqueta == p_strEtiqueta)
            return position;
        ++position;
    }
    return 0;
}

// Button 0 searches from the first row, 1 from the current one, 2 closes.
void frmListaBuscar::cmdBuscar_Click(int index)
{
    try {
        if (index == 2) {
            setEstado(6);
            return;
        }
        // The fields are filled before the state changes, because listeners run inside setEstado
        // and read the request from them.
        strTextoBusqueda = m_txtBuscar->text();
        intIndexCampo = intIndiceCampo(m_cboCampos->currentText());
        // An empty box has index -1, which counts as mode 0.
        intIndexCoincidir = int16_t(std::max(0, m_cboCoincidir->currentIndex()));
        setEstado(index == 0 ? 5 : 8);
    } catch (const std::exception &error) {
        reportError(QStringLiteral("cmdBuscar_Click"), RunError::describe(error));
    }
}

void frmListaBuscar::txtBuscar_Change()
{
    const bool any = !helpers::trimBlanks(m_txtBuscar->text()).isEmpty();
    m_cmdBuscar[0]->setEnabled(any);
    m_cmdBuscar[1]->setEnabled(any);
}

void frmListaBuscar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_txtBuscar->setFocus();
    // With the old text selected, typing replaces it.
    m_txtBuscar->selectAll();
}

void frmListaBuscar::closeEvent(QCloseEvent *event)
{
    // The window has no close box; closing it otherwise is the close button.
    setEstado(6);
    // Accepting lets the window close; deleting it is left to whoever reacts to state 6.
    event->accept();
}
