/*
 * Fills a two-column grid with the codes and descriptions of Lista, lets the user sort it or find
 * a row by typing, and leaves the accepted row in strCodigo and strDescripcion. The caller's
 * settings are read at the first show, when Form_Load builds the rows, so they must be in place
 * before that. Sorting, clicking and typing lead to the selection of a whole row, and cmd_Click
 * reads its result from that row. The controls are also registered with m_manejador, which moves
 * and sizes them when the window is resized.
 */
#include "F_LISTA.h"

#include "Atrapar.h"
#include "ControlProperties.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "clsManejadorControles.h"
#include "ui_F_LISTA.h"
#include "Idioma.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QKeyEvent>
#include <functional>

namespace {

const QString kTituloLoad = QStringLiteral("Load");
constexpr int32_t kAnchoCodigo = 1000;
constexpr int32_t kAnchoDescripcionMinimo = 3500;
constexpr int32_t kAlineacionCentroArriba = 3;
constexpr int32_t kAlineacionIzquierdaArriba = 0;

// Runs one step of the load in its own trap: a step that fails ends there and the next one still
// runs, so one bad item does not keep the list from opening.
void paso(const std::function<void()> &p_accion) { helpers::atrapar(kTituloLoad, p_accion); }

}  // namespace

F_LISTA::F_LISTA(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::F_LISTA>()), m_manejador(std::make_unique<clsManejadorControles>())
{
    m_ui->setupUi(this);
    // Changing the flags hides a window that is already visible, so it is done here, before the
    // first show.
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint
                   & ~Qt::WindowContextHelpButtonHint);
    // Control arrays: uic names the elements opt_0 ...; the screen tables know them as opt(0).
    m_ui->opt_0->setObjectName(QStringLiteral("opt(0)"));
    m_ui->opt_1->setObjectName(QStringLiteral("opt(1)"));
    m_ui->cmd_0->setObjectName(QStringLiteral("cmd(0)"));
    m_ui->cmd_1->setObjectName(QStringLiteral("cmd(1)"));

    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(fondo);
    setAutoFillBackground(true);
    QFont fuenteGrid = m_ui->grdLista->font();
    fuenteGrid.setPointSizeF(8.25);
    m_ui->grdLista->setFont(fuenteGrid);
    for (QWidget *opcion : {static_cast<QWidget *>(m_ui->opt_0), static_cast<QWidget *>(m_ui->opt_1)}) {
        QFont fuente = opcion->font();
        fuente.setPointSizeF(6.75);
        opcion->setFont(fuente);
    }

    FlexGrid *grid = m_ui->grdLista;
    grid->setFixedRows(0);
    grid->setCols(2);
    // This one blank row is a placeholder: Form_Load inserts the items above it and then removes
    // it, or leaves it as the only row of an empty list.
    grid->setRows(1);
    grid->setWordWrap(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);

    connect(m_ui->opt_0, &QRadioButton::clicked, this, [this] { opt_Click(0); });
    connect(m_ui->opt_1, &QRadioButton::clicked, this, [this] { opt_Click(1); });
    connect(m_ui->cmd_0, &QPushButton::clicked, this, [this] { cmd_Click(0); });
    connect(m_ui->cmd_1, &QPushButton::clicked, this, [this] { cmd_Click(1); });
    connect(grid, &FlexGrid::SelChange, this, [this] { grdLista_SelChange(); });
    // A double click takes the same path as the accept button, including its check that the button
    // is enabled.
    connect(grid, &FlexGrid::DblClick, this, [this] { cmd_Click(0); });
    // The grid has the focus while the user types, so its keys are caught by a filter before the
    // grid handles them itself.
    grid->installEventFilter(this);
}

F_LISTA::~F_LISTA() = default;

// The load waits for the first show because the caller sets the members after construction. The
// flag is set before Form_Load, so a later show keeps the rows, the order and the size.
void F_LISTA::showEvent(QShowEvent *event)
{
    if (!m_cargada) {
        m_cargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

// Before the load the controls are not yet registered with m_manejador, so earlier size changes
// are not passed on to it.
void F_LISTA::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_cargada)
        m_manejador->Resize(this);
}

// Accept and reject both end in done, so the controls are handed to m_manejador here however the
// dialog closes, and before the base class hides it.
void F_LISTA::done(int result)
{
    m_manejador->GuardarControlesConMemoria(this);
    QDialog::done(result);
}

// The order matters: the description field is chosen before the widths are measured, the widths
// are set before the row heights, and the controls are registered before the window gets the
// caller's size.
void F_LISTA::Form_Load()
{
    FlexGrid *grid = m_ui->grdLista;
    paso([&] { m_ui->picImagen->setFont(grid->font()); });
    paso([&] { setWindowTitle(u' ' + strTitulo); });

    // The language decides both the captions and which description field of each item is read,
    // "DES_EUS" or "DES_CAS"; the measuring and the filling below use the same field.
    const bool euskera = Idioma(strIdioma).booEuskera();
    m_strCampoDescripcion = euskera ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
    paso([&] {
        m_ui->cmd_0->setText(euskera ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"));
        m_ui->cmd_1->setText(euskera ? QStringLiteral("&Utzi") : QStringLiteral("&Cancelar"));
        const QString porCodigo = euskera ? QStringLiteral("Ordenatu kodearen arabera")
                                          : QStringLiteral("Ordenar por código");
        const QString porDescripcion = euskera ? QStringLiteral("Ordenatu deskripzioaren arabera")
                                               : QStringLiteral("Ordenar por descripción");
        // A caption made only of blanks counts as not given, so the option then shows the text for
        // the language.
        m_ui->opt_0->setText(helpers::trimBlanks(strDescripcionOption1).isEmpty() ? porCodigo : strDescripcionOption1);
        m_ui->opt_1->setText(helpers::trimBlanks(strDescripcionOption2).isEmpty() ? porDescripcion
                                                                                   : strDescripcionOption2);
    });

    // The description column is as wide as the widest description, and never narrower than
    // its design width.
    const QFontMetrics medida(m_ui->picImagen->font());
    auto anchoTexto = [&](const QString &p_texto) {
        return int32_t(medida.horizontalAdvance(helpers::upperTrim(p_texto))) * gpan::kTwipsPerPixel;
    };
    // Widths are in twips: if the widest description measures 2800 the column stays at 3500, and
    // if it measures 4200 it becomes 4200. An entry that is no collection is passed over here and
    // reported in the loop that fills the grid.
    int32_t anchoDescripcion = kAnchoDescripcionMinimo;
    for (const Collection::Entry &entrada : Lista) {
        paso([&] {
            const std::optional<Collection> elemento = entrada.value.toCollection();
            if (elemento)
                anchoDescripcion = std::max(anchoDescripcion, anchoTexto(elemento->item(m_strCampoDescripcion).toString()));
        });
    }
    paso([&] {
        grid->setColWidth(0, kAnchoCodigo);
        grid->setColAlignment(0, kAlineacionCentroArriba);
        grid->setColWidth(1, anchoDescripcion);
        grid->setColAlignment(1, kAlineacionIzquierdaArriba);
    });

    grid->setRedraw(false);
    // Lista counts from 1 and the grid rows from 0, so item i goes to row i - 1 and pushes the
    // placeholder down. With three items they take rows 0 to 2 and the placeholder ends in row 3,
    // which is the row removed below.
    for (int i = 1; i <= Lista.count(); ++i) {
        // An item without a code or a description is shown with what it has.
        QString codigo;
        QString descripcion;
        std::optional<Collection> elemento;
        paso([&] {
            elemento = Lista.item(i).toCollection();
            if (!elemento)
                throw RunError::fromNumber(kErrObjectRequired);
        });
        if (elemento) {
            paso([&] { codigo = elemento->item(QStringLiteral("CODIGO")).toString(); });
            paso([&] { descripcion = elemento->item(m_strCampoDescripcion).toString(); });
        }
        paso([&] { grid->AddItem(codigo + u'\t' + descripcion, i - 1); });
    }
    paso([&] {
        if (!Lista.isEmpty()) {
            grid->RemoveItem(grid->Rows() - 1);
        } else {
            // With no items the placeholder stays, and disabling the button and the grid keeps its
            // blank row from being accepted.
            m_ui->cmd_0->setEnabled(false);
            grid->setEnabled(false);
        }
    });
    grid->setRedraw(true);
    paso([&] {
        // Word wrap makes the row heights depend on the column widths, so this comes after the
        // widths are set and the texts are in.
        grid->resizeRowsToContents();
        m_ui->opt_0->setVisible(booOrdenable);
        m_ui->opt_1->setVisible(booOrdenable);
    });

    paso([&] {
        // Checking the button from code does not emit clicked, so the sort is called by hand. It
        // runs even when the options are hidden, so a list with booOrdenable false is still sorted
        // by code.
        m_ui->opt_0->setChecked(true);
        opt_Click(0);
    });

    // The form is registered before its controls, and both before the width and height change
    // below, so that the resize finds them known.
    paso([&] {
        m_manejador->InicializarFormularioNormal(this);
        m_manejador->AsignarControlAdaptable(grid, true, true, false, false, 1, 1);
        m_manejador->AsignarControlAdaptable(m_ui->opt_0, false, false, false, true, 1, 1);
        m_manejador->AsignarControlAdaptable(m_ui->opt_1, false, false, false, true, 1, 1);
        m_manejador->AsignarControlAdaptable(m_ui->cmd_0, false, false, true, true, 1, 1);
        m_manejador->AsignarControlAdaptable(m_ui->cmd_1, false, false, true, true, 1, 1);
    });

    paso([&] {
        if (lngAncho != 0)
            gpan::setProperty(this, QStringLiteral("Width"), Variant(lngAncho));
        if (lngAlto != 0)
            gpan::setProperty(this, QStringLiteral("Height"), Variant(lngAlto));
    });
    // The size is read back because a 0 from the caller left the design size in place. A window
    // 9000 twips wide on a screen of 28800 gets a left edge of (28800 - 9000) / 2 = 9900.
    paso([&] {
        const int32_t ancho = gpan::getProperty(this, QStringLiteral("Width")).toLong().value_or(0);
        const int32_t alto = gpan::getProperty(this, QStringLiteral("Height")).toLong().value_or(0);
        gpan::setProperty(this, QStringLiteral("Left"), Variant((gpan::screenWidthTwips(this) - ancho) / 2));
        gpan::setProperty(this, QStringLiteral("Top"), Variant((gpan::screenHeightTwips(this) - alto) / 2));
    });
}

void F_LISTA::opt_Click(int p_intIndice)
{
    // Accept, cancel, the sort options and the selection pass over any failure.
    helpers::sinAviso([&] {
        FlexGrid *grid = m_ui->grdLista;
        grid->setRedraw(false);
        // Sort takes no column, so the current column is set first: 0 for the code, 1 for the
        // description. Afterwards the selection goes to the whole first row, whichever row was
        // selected before the sort.
        grid->setCol(p_intIndice);
        grid->Sort();
        grid->setRow(0);
        grid->setCol(0);
        grid->setColSel(grid->Cols() - 1);
        grid->setRowSel(0);
        grid->setRedraw(true);
    });
}

bool F_LISTA::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_ui->grdLista || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *tecla = static_cast<QKeyEvent *>(event);
    FlexGrid *grid = m_ui->grdLista;
    const bool control = tecla->modifiers() & Qt::ControlModifier;
    // A pick list is a column of rows: Home and End go to its ends, as the user expects.
    if (tecla->key() == Qt::Key_Home || tecla->key() == Qt::Key_End) {
        irAFila(tecla->key() == Qt::Key_Home ? 0 : grid->Rows() - 1);
        // The key is consumed, or the grid would also apply its own Home or End movement.
        return true;
    }
    const QString texto = tecla->text();
    // Only printable text without Control is a search; arrows, Enter, Escape and shortcuts go on
    // to the usual handling.
    if (!control && !texto.isEmpty() && texto.at(0).isPrint() && booTecleado(texto))
        return true;
    return QDialog::eventFilter(watched, event);
}

void F_LISTA::irAFila(int32_t p_lngFila)
{
    helpers::sinAviso([&] {
        FlexGrid *grid = m_ui->grdLista;
        // A row outside the grid is ignored, and so is any move in the disabled grid of an empty
        // list.
        if (p_lngFila < 0 || p_lngFila >= grid->Rows() || !grid->isEnabled())
            return;
        grid->setRow(p_lngFila);
        grdLista_SelChange();
        grid->scrollToItem(grid->item(p_lngFila, 0));
    });
}

bool F_LISTA::booTecleado(const QString &p_strTexto)
{
    // Letters typed in quick succession make one prefix; a pause starts a new one.
    const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    // The time of the last key starts at 0, so the first key always begins a new prefix. After
    // that "1" and "2" typed within the interval look for "12", while a longer pause makes the "2"
    // a search of its own.
    if (ahora - m_lngUltimaTecla > QApplication::keyboardInputInterval())
        m_strTecleado.clear();
    m_lngUltimaTecla = ahora;
    m_strTecleado += p_strTexto;
    FlexGrid *grid = m_ui->grdLista;
    auto empieza = [](const QString &p_texto, const QString &p_prefijo) {
        return helpers::trimBlanks(p_texto).startsWith(p_prefijo, Qt::CaseInsensitive);
    };
    // The search starts at the top for each key, so the first matching row in the current sort
    // order wins, by code or by description and without regard to case.
    for (int fila = 0; fila < grid->Rows(); ++fila) {
        if (empieza(grid->TextMatrix(fila, 0), m_strTecleado) || empieza(grid->TextMatrix(fila, 1), m_strTecleado)) {
            irAFila(fila);
            return true;
        }
    }
    return true;  // nothing starts so: the row stays where it was
}

void F_LISTA::grdLista_SelChange()
{
    // Accept, cancel, the sort options and the selection pass over any failure.
    helpers::sinAviso([&] {
        FlexGrid *grid = m_ui->grdLista;
        // The row is noted before the column changes, then the selection is stretched from column
        // 0 to the last one, so that a click on one cell marks the whole row.
        const int32_t fila = grid->Row();
        grid->setCol(0);
        grid->setRowSel(fila);
        grid->setColSel(grid->Cols() - 1);
    });
}

void F_LISTA::cmd_Click(int p_intIndice)
{
    // Accept, cancel, the sort options and the selection pass over any failure.
    helpers::sinAviso([&] {
        // The results are emptied first, so a cancel, or a failure before the end of the block,
        // hands back no row and a false booAceptar.
        booAceptar = false;
        strCodigo.clear();
        strDescripcion.clear();
        if (p_intIndice == 0 && m_ui->cmd_0->isEnabled()) {
            FlexGrid *grid = m_ui->grdLista;
            if (grid->Row() >= 0) {
                strCodigo = grid->TextMatrix(grid->Row(), 0);
                strDescripcion = grid->TextMatrix(grid->Row(), 1);
            }
            booAceptar = true;
        }
    });
    // Closing stays outside the trap, so the dialog closes even when reading the row failed; it
    // then counts as cancelled.
    if (booAceptar)
        accept();
    else
        reject();
}
