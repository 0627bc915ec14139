/*
 * Drives a QTreeWidget as a flat list with keyed rows, widths in twips and rows and columns
 * numbered from 1 for most callers. Conectar has to come first, then the columns, then the rows,
 * because each value of a row is matched by position with a column definition. Two registers are
 * kept: m_columns holds hidden definitions too, while the m_header vectors follow the control's
 * real columns, one entry each. Sort column and order live in the object, so they outlast
 * switching sorting off, and they go to and from an INI file together with the widths. Imprimir
 * turns the rows into fixed-width text lines for the printer or a file.
 */
#include "clsListView.h"
#include "Atrapar.h"
#include "CodePage.h"
#include "WaitCursor.h"

#include "HelperSupport.h"
#include "KVG_FINI.h"
#include "KVG_STR.h"
#include "SystemPrinter.h"
#include "NumberFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

#include <cmath>

namespace {

// An inch has 1440 twips, so at 96 pixels to the inch a pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;
// The key is stored in column 0 of a row. Tags are stored in column 0 of a row and in each column
// of the header.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// Thrown where a method needs the control and Conectar has not supplied one; the method's own
// catch reports it.
RunError notConnected() { return RunError(kErrObjectVariableNotSet, QStringLiteral("Variable de objeto o bloque With no establecido")); }

// A colour value of the original kind: &HBBGGRR; system colours (high bit set) have no
// counterpart and keep the control's palette.
bool toColor(int32_t value, QColor &color)
{
    // The high bit makes the number negative, so this one test covers the system colours.
    if (value < 0)
        return false;
    // The lowest byte is red: 0xFF8000 gives red 0, green 128, blue 255.
    color = QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    return true;
}

}  // namespace

// Code 1 is right and 2 is centre; any other value, 0 included, falls to the left.
Qt::Alignment alineacionColumnaQt(int p_codigo)
{
    switch (p_codigo) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

clsListView::clsListView() = default;
clsListView::~clsListView() = default;

void clsListView::Conectar(QTreeWidget *p_Control, bool p_booInicializar, bool p_booPermitirOrdenar,
                           bool p_booMultiSelect)
{
    // Stored before the check, so connecting a null control disconnects the object, and
    // booPermitirOrdenar below already finds the new control.
    m_control = p_Control;
    try {
        if (!p_Control)
            throw notConnected();
        if (p_booInicializar) {
            // The colours of an active selection are copied to the inactive state, so the selected
            // row looks the same when the focus is elsewhere.
            QPalette palette = p_Control->palette();
            palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
            palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                             palette.color(QPalette::Active, QPalette::HighlightedText));
            p_Control->setPalette(palette);
            p_Control->setStyleSheet(QStringLiteral(
                "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
                // Once items are styled, a selected row must name its colours or its text vanishes.
                "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
            p_Control->setSelectionMode(p_booMultiSelect ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
            p_Control->setSelectionBehavior(QAbstractItemView::SelectRows);
            p_Control->setAllColumnsShowFocus(true);
            // Rows are top-level items without children, so there is nothing to expand or
            // decorate.
            p_Control->setRootIsDecorated(false);
            p_Control->setItemsExpandable(false);
            // Qt may then measure one row and use its height for the rest, which suits long lists;
            // it holds only while rows are equally tall.
            p_Control->setUniformRowHeights(true);
            booPermitirOrdenar(p_booPermitirOrdenar);
            p_Control->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // Columns cannot be dragged, so their order on screen stays that of the m_header
            // vectors.
            p_Control->header()->setSectionsMovable(false);
            p_Control->header()->setStretchLastSection(false);
            // The style's own lower limit is lifted, so that very narrow columns are allowed.
            p_Control->header()->setMinimumSectionSize(0);
        }
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Conectar"), RunError::describe(error));
    }
    // A path set beforehand is kept. Otherwise the settings go beside the program under the
    // control's object name: a control called "lista" gives "lista.INI".
    if (strFicheroConfiguracion.isEmpty() && p_Control)
        strFicheroConfiguracion = QCoreApplication::applicationDirPath() + u'/' + p_Control->objectName() + QStringLiteral(".INI");
}

// Takes a column counted from 0 that already has its entry in m_headerTwips; the callers see to
// both that and the control.
void clsListView::setHeaderWidth(int column, int32_t twips)
{
    m_headerTwips[size_t(column)] = twips;
    // 1000 twips are 66.67 pixels and become 67; 7 twips round to 0 pixels, which hides the
    // column.
    const int pixels = int(std::lround(double(twips) / kTwipsPerPixel));
    // A column 0 wide stays registered and keeps its values, unseen.
    m_control->header()->setSectionHidden(column, pixels <= 0);
    if (pixels > 0)
        m_control->setColumnWidth(column, pixels);
}

// Gives back the twips asked for as long as the column still has the pixels they produced, so
// saving and loading does not make widths drift. 1000 twips shown as 67 pixels come back as 1000,
// not 1005; once the user drags the column to 80 pixels the answer is 1200.
int32_t clsListView::headerWidth(int column) const
{
    // The width a hidden column had is not reported; 0 stands for hidden.
    if (m_control->header()->isSectionHidden(column))
        return 0;
    const int pixels = m_control->columnWidth(column);
    const int32_t kept = m_headerTwips[size_t(column)];
    if (kept > 0 && int(std::lround(double(kept) / kTwipsPerPixel)) == pixels)
        return kept;
    return pixels * kTwipsPerPixel;
}

// A visible column gets a header in the control and an entry in each m_header vector; a hidden one
// gets only its definition, so that the values of a row keep their positions. An unknown icon is
// reported and gives false, but the column stays.
bool clsListView::booAgregarColumna(const QString &p_strTitulo, int32_t p_lngAncho, int32_t p_lngAlineacion,
                                    bool p_booVisible, int32_t p_lngIcono, const QString &p_strTag)
{
    // The same key goes into m_headerKeys and m_columns and is the link between them:
    // OrdenarPorColumna finds a header's title through it.
    const QString key = QStringLiteral("K_") + QString::number(m_keyCounter);
    ++m_keyCounter;
    bool result = true;
    if (p_booVisible) {
        try {
            if (!m_control)
                throw notConnected();
            // The next free index, taken before the vectors grow. The control's column count and
            // the three vectors must grow together, as the other methods index them alike.
            const int column = int(m_headerKeys.size());
            m_control->setColumnCount(column + 1);
            m_headerKeys.push_back(key);
            m_headerAlignment.push_back(0);
            // A negative value means no width was asked for; headerWidth then works from the
            // pixels alone.
            m_headerTwips.push_back(-1);
            QTreeWidgetItem *header = m_control->headerItem();
            header->setText(column, p_strTitulo);
            header->setData(column, kTagRole, p_strTag);
            // -1 leaves the alignment at 0, left.
            if (p_lngAlineacion != -1) {
                // The first column stays at the left whatever is asked; AlineacionColumna keeps
                // the same rule.
                m_headerAlignment.back() = column == 0 ? 0 : p_lngAlineacion;
                header->setTextAlignment(column, alineacionColumnaQt(m_headerAlignment.back()));
            }
            if (p_lngAncho != -1)
                setHeaderWidth(column, p_lngAncho);
            // 0 means no icon; other numbers count the images from 1.
            if (p_lngIcono != 0) {
                bool found = false;
                const QIcon icon = imageFor(QString::number(p_lngIcono), found);
                if (!found)
                    throw RunError(kErrListIndexOutOfBounds, QStringLiteral("Índice fuera de los límites"));
                header->setIcon(column, icon);
            }
        } catch (const std::exception &error) {
            helpers::reportFailure(QStringLiteral("Agregar Columna"), RunError::describe(error));
            result = false;
        }
    }
    // The definition keeps the plain title, since the header's text may later carry a sort sign.
    Collection definition;
    definition.add(p_strTitulo, QStringLiteral("TITULO"));
    definition.add(p_booVisible, QStringLiteral("VISIBLE"));
    definition.add(key, QStringLiteral("KEY"));
    m_columns.add(definition, key);
    return result;
}

// Text that reads as a whole number is taken as a position, 1 being the first image, and is not
// tried as a key. `found` tells a missing image from an empty icon.
QIcon clsListView::imageFor(const QString &keyOrNumber, bool &found) const
{
    found = false;
    bool numeric = false;
    const int number = keyOrNumber.toInt(&numeric);
    if (numeric) {
        if (number >= 1 && number <= m_images.size()) {
            found = true;
            return m_images.at(number - 1).second;
        }
        return {};
    }
    for (const auto &image : m_images) {
        if (image.first == keyOrNumber) {
            found = true;
            return image.second;
        }
    }
    return {};
}

// Value number j belongs to definition number j. Values of hidden columns are passed over, and the
// first visible one creates the row, so a row with hidden values alone adds nothing. Fewer values
// than columns are accepted and the remaining cells stay unset.
bool clsListView::booAgregarFila(const Collection &p_colFila, const QString &p_strkey, const QString &p_strIcono,
                                 bool p_booBold, const QString &p_strTag, bool p_booDetectarFtoNumerico,
                                 int32_t p_lngForeColor)
{
    // Held by pointer and not by row number, because a sorted control may move the row while its
    // cells are being filled.
    QTreeWidgetItem *item = nullptr;
    try {
        if (!m_control)
            throw notConnected();
        int shown = 0;
        QColor color;
        // -1 keeps the normal text colour, as does a system colour.
        const bool hasColor = p_lngForeColor != -1 && toColor(p_lngForeColor, color);
        for (int j = 1; j <= p_colFila.count(); ++j) {
            // An empty value is stored as one blank, which is what reading the cell gives back.
            QString text = p_colFila.item(j).toString();
            if (text.isEmpty())
                text = QStringLiteral(" ");
            if (j > m_columns.count())
                throw RunError(kErrSubscriptOutOfRange, RunError::standardDescription(kErrSubscriptOutOfRange));
            const Collection definition = *m_columns.item(j).toCollection();
            // Checked after the count, so a value for a hidden column still needs its definition.
            if (!definition.item(QStringLiteral("VISIBLE")).asBool())
                continue;
            if (p_booDetectarFtoNumerico) {
                // Text that is no number, or for which Val gives 0, is shown as it came.
                if (auto number = helpers::groupedTextToNumber(text); number && Val(text) != 0.0) {
                    if (auto formatted = helpers::formatGrouped(Variant(*number), 2))
                        text = *formatted;
                }
            }
            // Counts visible values only. With the second of three columns hidden, the third value
            // has j = 3 but shown = 2, and goes to column 1 of the control.
            ++shown;
            const int column = shown - 1;
            if (shown == 1) {
                // Keys are unique regardless of case: "ab1" clashes with "AB1". Rows without a key
                // are exempt. The search passes over the whole list, so filling a list with keyed
                // rows costs more per row as it grows.
                if (!p_strkey.isEmpty()) {
                    for (int row = 0; row < m_control->topLevelItemCount(); ++row) {
                        if (m_control->topLevelItem(row)->data(0, kKeyRole).toString().compare(p_strkey, Qt::CaseInsensitive) == 0)
                            throw RunError(kErrListKeyNotUnique, QStringLiteral("La clave no es única en la colección"));
                    }
                }
                QIcon icon;
                // Looked up before the item exists, so that neither an unknown icon nor a repeated
                // key leaves a row behind.
                if (!p_strIcono.isEmpty()) {
                    bool found = false;
                    icon = imageFor(p_strIcono, found);
                    if (!found)
                        throw RunError(kErrListIndexOutOfBounds, QStringLiteral("Índice fuera de los límites"));
                }
                item = new QTreeWidgetItem();
                item->setText(0, text);
                item->setData(0, kKeyRole, p_strkey);
                if (!p_strIcono.isEmpty())
                    item->setIcon(0, icon);
                // From here on the control owns the item and deletes it.
                m_control->addTopLevelItem(item);
                item->setSelected(false);
                item->setData(0, kTagRole, p_strTag);
            } else {
                if (column >= m_control->columnCount())
                    throw RunError(kErrListIndexOutOfBounds, QStringLiteral("Índice fuera de los límites"));
                item->setText(column, text);
            }
            // Each cell carries its own alignment, copied from the column as it stands now.
            item->setTextAlignment(column, alineacionColumnaQt(m_headerAlignment.at(size_t(column))));
            if (p_booBold) {
                QFont font = item->font(column);
                font.setBold(true);
                item->setFont(column, font);
            }
            if (hasColor)
                item->setForeground(column, color);
        }
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Agregar Fila"), RunError::describe(error));
        return false;
    }
    return true;
}

void clsListView::AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion)
{
    try {
        if (!m_control)
            throw notConnected();
        if (p_lngColumna < 1 || p_lngColumna > int32_t(m_headerKeys.size()))
            throw RunError(kErrListIndexOutOfBounds, QStringLiteral("Índice fuera de los límites"));
        const int column = p_lngColumna - 1;
        // The vector is updated for rows added later; the loop below restates the alignment in the
        // rows already there.
        m_headerAlignment[size_t(column)] = column == 0 ? 0 : p_lngAlineacion;
        m_control->headerItem()->setTextAlignment(column, alineacionColumnaQt(m_headerAlignment[size_t(column)]));
        for (int row = 0; row < m_control->topLevelItemCount(); ++row)
            m_control->topLevelItem(row)->setTextAlignment(column, alineacionColumnaQt(m_headerAlignment[size_t(column)]));
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Alineacion Columna"), RunError::describe(error));
    }
}

// The width is in twips; one that rounds to 0 pixels or less hides the column and a larger one
// shows it again.
void clsListView::AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho)
{
    try {
        if (!m_control)
            throw notConnected();
        if (p_lngColumna < 1 || p_lngColumna > int32_t(m_headerKeys.size()))
            throw RunError(kErrListIndexOutOfBounds, QStringLiteral("Índice fuera de los límites"));
        setHeaderWidth(p_lngColumna - 1, p_lngAncho);
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Alineacion Columna"), RunError::describe(error));
    }
}

// 0 may mean no control, a number out of range or a hidden column.
int32_t clsListView::lngAnchoColumna(int32_t p_lngColumna) const
{
    if (!m_control || p_lngColumna < 1 || p_lngColumna > int32_t(m_headerKeys.size()))
        return 0;
    return headerWidth(p_lngColumna - 1);
}

// Switching sorting off keeps the column and order in the object, and switching it on again
// applies them. The signs in the titles are written by OrdenarPorColumna.
void clsListView::booPermitirOrdenar(bool p_booValor)
{
    if (!m_control)
        return;
    m_control->setSortingEnabled(p_booValor);
    if (p_booValor)
        m_control->sortItems(m_sortColumn, m_sortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool clsListView::booOrdenado() const { return m_control && m_control->isSortingEnabled(); }

// Counted from 0, unlike the column OrdenarPorColumna takes; CargarConfiguracion adds the 1.
int32_t clsListView::lngColumnaOrden() const { return m_sortColumn; }

// 1 is descending, and other values sort ascending.
int32_t clsListView::lngSentidoOrden() const { return m_sortOrder; }

// A click on the column already sorted by turns the order round.
void clsListView::ColumnClick(int32_t p_lngColumna) { OrdenarPorColumna(p_lngColumna, true); }

void clsListView::OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden)
{
    if (!m_control || p_lngColumna < 1)
        return;
    // A new column keeps the present direction: from column 2 descending, a click on 3 sorts 3
    // descending, and a second click makes it ascending.
    if (p_lngColumna != m_sortColumn + 1)
        m_sortColumn = p_lngColumna - 1;
    else if (p_booInvertirOrden)
        m_sortOrder = m_sortOrder == 0 ? 1 : 0;
    // Sorting off: the new column and order wait for sorting to be switched on.
    if (!m_control->isSortingEnabled())
        return;
    m_control->sortItems(m_sortColumn, m_sortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    const QString sign = m_sortOrder == 1 ? QStringLiteral("-") : QStringLiteral("+");
    // Titles are rebuilt from the stored TITULO, so the sign leaves the previous column and signs
    // do not pile up: "Importe" becomes "Importe -", then "Importe +".
    for (int i = 0; i < int(m_headerKeys.size()); ++i) {
        const Collection definition = *m_columns.item(m_headerKeys[size_t(i)]).toCollection();
        QString text = definition.item(QStringLiteral("TITULO")).toString();
        if (i + 1 == p_lngColumna)
            text += u' ' + sign;
        m_control->headerItem()->setText(i, text);
    }
}

// Rows count from 1. The loops in this class stay within range and use the result directly; other
// callers must allow for null.
QTreeWidgetItem *clsListView::itemAt(int32_t row) const
{
    if (!m_control || row < 1 || row > m_control->topLevelItemCount())
        return nullptr;
    return m_control->topLevelItem(row - 1);
}

// Appends row numbers from top to bottom without emptying the collection first. The numbers hold
// only until the list is sorted again or its rows change.
bool clsListView::booElementosSeleccionados(Collection &p_colElementos)
{
    try {
        if (!m_control)
            throw notConnected();
        for (int row = 1; row <= m_control->topLevelItemCount(); ++row)
            if (itemAt(row)->isSelected())
                p_colElementos.add(int32_t(row));
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Elementos seleccionados"), RunError::describe(error));
        return false;
    }
    return true;
}

bool clsListView::booElementosCheckeados(Collection &p_colElementos)
{
    try {
        if (!m_control)
            throw notConnected();
        // The check state is read from column 0; a row that was never given one reads as 0,
        // unchecked.
        for (int row = 1; row <= m_control->topLevelItemCount(); ++row)
            if (itemAt(row)->data(0, Qt::CheckStateRole).toInt() == Qt::Checked)
                p_colElementos.add(int32_t(row));
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Elementos booElementosCheckeados"), RunError::describe(error));
        return false;
    }
    return true;
}

void clsListView::SeleccionarTodos()
{
    try {
        if (!m_control)
            throw notConnected();
        for (int row = 1; row <= m_control->topLevelItemCount(); ++row)
            itemAt(row)->setSelected(true);
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Seleccionar Todos"), RunError::describe(error));
    }
}

void clsListView::Clear()
{
    // Deletes the rows but leaves headers and definitions, so the list can be filled again at
    // once. Item pointers obtained earlier are no longer valid.
    if (m_control)
        m_control->clear();
}

void clsListView::SeleccionarFila(int32_t p_lngFila)
{
    QTreeWidgetItem *item = itemAt(p_lngFila);
    if (!item)
        return;
    item->setSelected(true);
    // Makes the row current as well, which currentRow and strKeyElementoSeleccionado depend on.
    // The Select flag adds to the selection and does not clear it.
    m_control->setCurrentItem(item, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_control->scrollToItem(item);
}

// The first row with the key wins, ignoring case and blanks around the key sought. With
// p_booSeleccionarSiempreAlgo, an empty or unknown key falls back to the first row, if there is
// one.
void clsListView::SeleccionarFilaPorKey(const QString &p_strkey, bool p_booSeleccionarSiempreAlgo)
{
    const QString key = helpers::upperTrim(p_strkey);
    bool selected = false;
    if (!key.isEmpty() && m_control) {
        for (int row = 1; row <= m_control->topLevelItemCount(); ++row) {
            if (itemAt(row)->data(0, kKeyRole).toString().compare(key, Qt::CaseInsensitive) == 0) {
                SeleccionarFila(row);
                selected = true;
                break;
            }
        }
    }
    if (!selected && p_booSeleccionarSiempreAlgo && m_control && m_control->topLevelItemCount() > 0)
        SeleccionarFila(1);
}

int clsListView::currentRow() const
{
    if (!m_control || !m_control->currentItem())
        return 0;
    // Qt answers -1 for an item that is not at the top level, which becomes 0, no row.
    return m_control->indexOfTopLevelItem(m_control->currentItem()) + 1;
}

// Goes by the current row, the one with the focus, which need not be selected.
QString clsListView::strKeyElementoSeleccionado() const
{
    if (!m_control || !m_control->currentItem())
        return {};
    return m_control->currentItem()->data(0, kKeyRole).toString();
}

int32_t clsListView::lngElementoSeleccionado() const
{
    if (!m_control)
        return 0;
    // Goes by the selection, not the current row; with several rows selected the topmost is
    // returned.
    for (int row = 1; row <= m_control->topLevelItemCount(); ++row)
        if (itemAt(row)->isSelected())
            return row;
    return 0;
}

int32_t clsListView::lngElementos() const { return m_control ? m_control->topLevelItemCount() : 0; }

// The row to select once the current one is deleted: the next, or the previous when the last is
// current. Of 5 rows, current 2 gives 3 and current 5 gives 4; a single row gives 0. The number is
// the one before the deletion.
int32_t clsListView::lngSigSel_AlBorrar() const
{
    const int32_t count = lngElementos();
    const int32_t current = currentRow();
    if (count <= 1 || current == 0)
        return 0;
    return current < count ? current + 1 : current - 1;
}

// To be asked before deleting: the key still finds the row afterwards, when its number may have
// changed.
QString clsListView::strSigKey_AlBorrar() const
{
    QTreeWidgetItem *item = itemAt(lngSigSel_AlBorrar());
    return item ? item->data(0, kKeyRole).toString() : QString();
}

// The prefix strNombre lets several lists share one INI file.
QString clsListView::listSection() const
{
    return strNombre.isEmpty() ? QStringLiteral("Configuracion") : strNombre + QStringLiteral(" - Configuracion");
}

// With strNombre "Ventas", column 2 is stored under "Ventas - Columna2".
QString clsListView::columnSection(int header) const
{
    const QString column = QStringLiteral("Columna") + QString::number(header);
    return strNombre.isEmpty() ? column : strNombre + QStringLiteral(" - ") + column;
}

void clsListView::GuardarConfiguracion(QString &p_strFichero)
{
    // The parameter is a reference, so a caller who passes an empty path gets the default one
    // back.
    if (p_strFichero.isEmpty())
        p_strFichero = strFicheroConfiguracion;
    if (!m_control)
        return;
    const bool sorted = booOrdenado();
    KVG_FINI::EscribirINI(p_strFichero, listSection(), QStringLiteral("Sorted"), sorted ? QStringLiteral("S") : QStringLiteral("N"));
    // An unsorted list leaves any SortKey and SortOrder already in the file untouched; loading
    // looks at Sorted first.
    if (sorted) {
        KVG_FINI::EscribirINI(p_strFichero, listSection(), QStringLiteral("SortKey"), QString::number(lngColumnaOrden()));
        KVG_FINI::EscribirINI(p_strFichero, listSection(), QStringLiteral("SortOrder"), QString::number(lngSentidoOrden()));
    }
    KVG_FINI::EscribirINI(p_strFichero, listSection(), QStringLiteral("Columnas"), QString::number(m_headerKeys.size()));
    // Widths are saved in twips, 0 for a hidden column.
    for (int header = 1; header <= int(m_headerKeys.size()); ++header)
        KVG_FINI::EscribirINI(p_strFichero, columnSection(header), QStringLiteral("Ancho"),
                              QString::number(headerWidth(header - 1)));
}

// The columns must have been added already, since widths are read for existing headers only.
void clsListView::CargarConfiguracion(QString &p_strFichero)
{
    if (p_strFichero.isEmpty())
        p_strFichero = strFicheroConfiguracion;
    if (!m_control)
        return;
    const QFileInfo file(p_strFichero);
    if (file.exists() && file.size() > 0) {
        for (int header = 1; header <= int(m_headerKeys.size()); ++header) {
            const double width = Val(KVG_FINI::strLeerINI(p_strFichero, columnSection(header), QStringLiteral("Ancho"),
                                                          QStringLiteral("0")));
            // A width that is missing or 0 leaves the column as the program set it.
            if (width > 0)
                setHeaderWidth(header - 1, int32_t(std::lround(width)));
        }
    }
    const QString sorted = KVG_FINI::strLeerINI(p_strFichero, listSection(), QStringLiteral("Sorted"), QStringLiteral("N"));
    if (helpers::upperTrim(sorted) != QLatin1String("S"))
        return;
    // Sorting has to be on before OrdenarPorColumna, which otherwise only notes the column and
    // sorts nothing.
    if (!m_control->isSortingEnabled())
        booPermitirOrdenar(true);
    const QString order = KVG_FINI::strLeerINI(p_strFichero, listSection(), QStringLiteral("SortOrder"), QString());
    // An order that cannot be read as a number keeps the present one.
    if (auto number = textToNumber(order))
        m_sortOrder = int32_t(roundHalfEven(*number));
    const double key = Val(KVG_FINI::strLeerINI(p_strFichero, listSection(), QStringLiteral("SortKey"), QString()));
    // The saved key counts from 0, hence the 1: a SortKey of 2 sorts by column 3. Passing false
    // keeps the order just read from being turned round when that column is already the sort
    // column.
    OrdenarPorColumna(int32_t(roundHalfEven(key + 1)), false);
}

// Writes a rule, the titles, the date and time, the headings and then the rows, all through
// `linea`, so printer and file get the same layout. The widths are in characters, not twips.
void clsListView::Imprimir(const QString &p_strTitulo, const std::optional<Collection> &p_colAnchos, int32_t p_lngOrientacion,
                           const QString &p_strFont, int32_t p_lngTama, const std::optional<QStringList> &p_colTitulos,
                           const QString &p_strFichero)
{
    const QString titulo = QStringLiteral("Imprimir");
    const helpers::WaitCursor espera;
    // Preparation: without the widths or the file nothing is printed.
    Collection anchos;
    QFile fichero(p_strFichero);
    const bool enFichero = !p_strFichero.isEmpty();
    const bool preparado = helpers::atrapar(titulo, [&] {
        if (!m_control)
            throw notConnected();
        if (p_colAnchos) {
            anchos = *p_colAnchos;
        } else {
            // A header's tag such as "12" prints its column 12 characters wide.
            for (int columna = 0; columna < m_control->columnCount(); ++columna)
                anchos.add(Variant(Val(m_control->headerItem()->data(columna, kTagRole).toString())));
        }
        // Truncate discards what the file held before.
        if (enFichero && !fichero.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw RunError::fromNumber(kErrPathFileAccess);
    });
    if (!preparado)
        return;
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    QFont normal(p_strFont);
    normal.setPointSize(p_lngTama > 0 ? int(p_lngTama) : 10);
    // Columns are lined up with blanks, so a font that is not found must be replaced by one of
    // fixed pitch.
    normal.setStyleHint(QFont::Monospace);
    QFont negrita = normal;
    negrita.setBold(true);
    if (!enFichero)
        impresora.setLandscape(p_lngOrientacion == 2);
    // Read by `linea` through its reference capture: setting it changes the face of the lines that
    // follow.
    bool enNegrita = false;
    // One line; a line that cannot be printed or written is passed over.
    const auto linea = [&](const QString &p_strTexto) {
        if (enFichero)
            fichero.write(platform::toAnsi(p_strTexto) + "\r\n");
        else
            impresora.printLine(p_strTexto, enNegrita ? negrita : normal);
    };

    // The widths of the columns; a column without one is left out, and told once but in the
    // backup report's listing.
    const bool copia = encabezadoListado == Encabezado::Copia;
    const int columnas = m_control->columnCount();
    // 0 marks a column left out; headings and rows both test for more than 0, so they skip the
    // same ones.
    std::vector<int32_t> ancho(size_t(columnas), 0);
    // Each column is tried on its own, so one without a width does not stop the rest.
    for (int columna = 0; columna < columnas; ++columna)
        helpers::atrapar(titulo, [&] {
            const Variant *valor = anchos.at(columna + 1);
            if (!valor && copia)
                return;
            if (!valor)
                throw RunError::fromNumber(kErrInvalidProcedureCall);
            // A width that is no number counts as 0 and leaves the column out.
            ancho[size_t(columna)] = int32_t(std::lrint(valor->toDouble().value_or(0)));
        });
    // Translates a column's alignment into the code JustificarTexto takes: 1 becomes 10, 2 becomes
    // 12 and the rest 11, which the headings use throughout.
    const auto codigo = [&](int p_intColumna) -> int16_t {
        const int alineacion = size_t(p_intColumna) < m_headerAlignment.size() ? m_headerAlignment[size_t(p_intColumna)] : 0;
        return alineacion == 1 ? 10 : alineacion == 2 ? 12 : 11;
    };
    const QString cinco(5, QLatin1Char(' '));
    const QString diez(10, QLatin1Char(' '));
    // These five blanks and the five added on printing make ten, the indent of the rows, so
    // headings stand over their values.
    QString cabecera = cinco;
    for (int columna = 0; columna < columnas; ++columna)
        if (ancho[size_t(columna)] > 0)
            cabecera += KVG_STR::JustificarTexto(m_control->headerItem()->text(columna), 11, ancho[size_t(columna)]) + u' ';
    cabecera += cinco;
    const QString regla = cinco + QString(cabecera.size(), QLatin1Char('-'));
    // Taken once, so that the date and time lines belong to the same moment even at midnight.
    const QDateTime ahora = QDateTime::currentDateTime();

    linea(regla);
    linea(QString());
    // Bold applies to the printer only; it covers the titles and the date and time lines.
    enNegrita = !enFichero;
    if (p_colTitulos)
        for (const QString &texto : *p_colTitulos)
            linea(diez + texto);
    linea(cinco + (copia ? QStringLiteral("     Listado: ") : QStringLiteral("     Listado     : ")) + p_strTitulo);
    linea(cinco + (copia ? QStringLiteral("     Fecha  : ") : QStringLiteral("     Fecha       : ")) +
          ahora.toString(QStringLiteral("dd/MM/yyyy")));
    linea(cinco + (copia ? QStringLiteral("     Hora   : ") : QStringLiteral("     Hora        : ")) +
          ahora.toString(QStringLiteral("HH:mm:ss")));
    enNegrita = false;
    linea(QString());
    linea(regla);
    linea(cinco + cabecera);
    linea(regla);
    linea(QString());
    // Rows come out in their present order on screen, selected or not.
    for (int fila = 0; fila < m_control->topLevelItemCount(); ++fila) {
        const QTreeWidgetItem *elemento = m_control->topLevelItem(fila);
        QString texto = diez;
        for (int columna = 0; columna < columnas; ++columna)
            if (ancho[size_t(columna)] > 0)
                texto += KVG_STR::JustificarTexto(elemento->text(columna), codigo(columna), ancho[size_t(columna)]) + u' ';
        linea(texto);
    }
    linea(QString());
    linea(regla);
    if (enFichero)
        fichero.close();
    else
        impresora.endDoc();
}
