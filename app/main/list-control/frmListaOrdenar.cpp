/*
 * Lets the user choose sort fields by moving labels between an available list and an ordered list,
 * where the position gives the sort order and a mark on each entry the direction. Preparar takes
 * the data, Mostrar fills the lists through Cargar and blocks until the dialog closes, and
 * cmdAceptar_Click turns the ordered list back into Orden. Entries are tied to their database
 * fields by label alone, through the records in m_campos, so a label has to be unique among the
 * fields. Buttons and drags both move an entry by creating it in one list and deleting it from the
 * other.
 */
#include "frmListaOrdenar.h"

#include "ListaImagenes.h"
#include "MessageBox.h"
#include "clsControlLista.h"
#include "ctrlLista.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>

namespace {
int px(int twips) { return twips / ctrlLista::kTwipsPerPixel; }
// Item data role that holds the direction mark, placed above Qt::UserRole so that it does not
// clash with Qt's own roles.
constexpr int kMarcaRole = Qt::UserRole + 10;
}  // namespace

// A one-column list that can be dragged from and dropped on, and that reports a drop as text and
// position instead of changing its own entries.
ListaOrdenable::ListaOrdenable(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // With a copy action the view does not remove the dragged rows itself; the drop handlers of
    // the dialog delete the moved entry.
    setDefaultDropAction(Qt::CopyAction);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QStringList ListaOrdenable::mimeTypes() const { return {QStringLiteral("text/plain")}; }

QMimeData *ListaOrdenable::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // A drag carries the text of the entry it started on.
    auto *data = new QMimeData;
    // The current entry counts only if it is among the dragged ones, otherwise the first is taken.
    // So a drag of several selected entries moves one. Without entries the text is empty.
    const QTreeWidgetItem *item = currentItem() && items.contains(currentItem()) ? currentItem() : items.value(0);
    data->setText(item ? item->text(0) : QString());
    return data;
}

void ListaOrdenable::dragEnterEvent(QDragEnterEvent *event)
{
    // Any text is let in here; the dialog's drop handlers ignore a text that matches no entry.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void ListaOrdenable::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

// The base class is not called, since it would insert an entry of its own besides the one the
// dialog creates.
void ListaOrdenable::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The position is relative to the viewport, as itemAt expects it later.
    emit textoSoltado(event->mimeData()->text(), event->position().toPoint());
}

// The caller owns the dialog although it has a parent: when it is destroyed first, Qt takes it off
// the parent's list of children.
std::unique_ptr<iOrdenadorLista> CrearOrdenadorLista(QWidget *p_Padre) { return std::make_unique<frmListaOrdenar>(p_Padre); }

// Must be called before Mostrar. The sortable fields are not looked at yet, only when Cargar runs,
// and the caller uses this to fill them in between.
void frmListaOrdenar::Preparar(int16_t p_intIdioma, const Collection &p_colDefinicion, const Collection &p_CamposOrdenables,
                               const std::optional<Collection> &p_Orden)
{
    intIdioma = p_intIdioma;
    colDefinicion = p_colDefinicion;
    CamposOrdenables = p_CamposOrdenables;
    if (p_Orden) {
        Orden = *p_Orden;
        // Cargar uses this to decide how the lists are filled, and cmdAceptar_Click to decide
        // whether Orden is cleared first.
        booOrdenEstablecido = true;
    }
}

void frmListaOrdenar::Mostrar()
{
    Cargar();
    // Blocks until the dialog is accepted or rejected; the result is read from the dialog
    // afterwards.
    exec();
}

frmListaOrdenar::frmListaOrdenar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListaOrdenar"));
    setFont(listaimagenes::fuente());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(7575), px(3630));
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fra(0)"));
    frame->setAutoFillBackground(true);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    frame->setPalette(grey);
    frame->setGeometry(px(-15), px(-15), px(6240), px(3630));
    // Positions and sizes in twips, converted one by one below.
    const QRect labels[2] = {QRect(150, 165, 2685, 435), QRect(3390, 165, 2730, 435)};
    for (int i = 0; i < 2; ++i) {
        m_lblOrdenar[i] = new QLabel(frame);
        m_lblOrdenar[i]->setObjectName(QStringLiteral("lblOrdenar(%1)").arg(i));
        m_lblOrdenar[i]->setGeometry(px(labels[i].x()), px(labels[i].y()), px(labels[i].width()), px(labels[i].height()));
        m_lblOrdenar[i]->setAlignment(Qt::AlignCenter);
        m_lblOrdenar[i]->setWordWrap(true);
        m_lblOrdenar[i]->setAutoFillBackground(true);
        QPalette navy = m_lblOrdenar[i]->palette();
        navy.setColor(QPalette::Window, QColor(0, 0, 128));
        navy.setColor(QPalette::WindowText, QColor(192, 255, 255));
        m_lblOrdenar[i]->setPalette(navy);
        QFont bold = m_lblOrdenar[i]->font();
        bold.setBold(true);
        m_lblOrdenar[i]->setFont(bold);
    }
    m_lvCampos = new ListaOrdenable(frame);
    m_lvCampos->setObjectName(QStringLiteral("lvCampos"));
    m_lvCampos->setGeometry(px(150), px(615), px(2685), px(2880));
    m_lvOrden = new ListaOrdenable(frame);
    m_lvOrden->setObjectName(QStringLiteral("lvOrden"));
    m_lvOrden->setGeometry(px(3390), px(615), px(2730), px(2880));
    const char *pictures[4] = {"TODOS_DER", "SEL_DER", "SEL_IZQ", "TODOS_IZQ"};
    const int tops[4] = {1245, 1650, 2055, 2460};
    for (int i = 0; i < 4; ++i) {
        m_cmdOrden[i] = new QPushButton(frame);
        m_cmdOrden[i]->setObjectName(QStringLiteral("cmdOrden(%1)").arg(i));
        m_cmdOrden[i]->setGeometry(px(2910), px(tops[i]), px(405), px(330));
        m_cmdOrden[i]->setIcon(listaimagenes::icono(QString::fromLatin1(pictures[i])));
        // Keeps the Enter key away from the arrow buttons, so that it does not move entries when
        // one of them has the focus.
        m_cmdOrden[i]->setAutoDefault(false);
        connect(m_cmdOrden[i], &QPushButton::clicked, this, [this, i] { cmdOrden_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        m_cmdOrdenar[i] = new QPushButton(this);
        m_cmdOrdenar[i]->setObjectName(QStringLiteral("cmdOrdenar(%1)").arg(i));
        m_cmdOrdenar[i]->setGeometry(px(6360) - 10, px(i == 0 ? 120 : 555), px(1155) + 5, px(375));
    }
    connect(m_cmdOrdenar[0], &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(m_cmdOrdenar[1], &QPushButton::clicked, this, &QDialog::reject);

    m_mnuOrden = new QMenu(this);
    m_mnuOrden->setObjectName(QStringLiteral("mnuOrden"));

    // Only one list holds a selection.
    connect(m_lvCampos, &QTreeWidget::itemPressed, this, [this] {
        if (booHaySeleccion(m_lvOrden))
            EliminarSeleccion(m_lvOrden);
    });
    connect(m_lvOrden, &QTreeWidget::itemPressed, this, [this] {
        if (booHaySeleccion(m_lvCampos))
            EliminarSeleccion(m_lvCampos);
    });
    // A double click swaps the direction of the selected entries. An entry without a mark stays
    // without one.
    connect(m_lvOrden, &QTreeWidget::itemDoubleClicked, this, [this] {
        for (QTreeWidgetItem *item : m_lvOrden->selectedItems()) {
            const int mark = marca(item);
            if (mark == kAscendente)
                setMarca(item, kDescendente);
            else if (mark == kDescendente)
                setMarca(item, kAscendente);
        }
    });
    // Needed for the view to emit the signal used below instead of handling the menu request
    // itself.
    m_lvOrden->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lvOrden, &QWidget::customContextMenuRequested, this, [this] {
        if (!booHaySeleccion(m_lvOrden))
            return;
        // The direction is asked for once and given to all selected entries; 0 means that none was
        // chosen and leaves them as they are.
        const int mark = menuDireccion();
        if (mark == 0)
            return;
        for (QTreeWidgetItem *item : m_lvOrden->selectedItems())
            setMarca(item, mark);
    });
    connect(m_lvCampos->header(), &QHeaderView::sectionClicked, this, [this] {
        m_camposDescendente = !m_camposDescendente;
        m_lvCampos->sortItems(0, m_camposDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    connect(m_lvCampos, &ListaOrdenable::textoSoltado, this, [this](const QString &text) { lvCampos_Drop(text); });
    connect(m_lvOrden, &ListaOrdenable::textoSoltado, this,
            [this](const QString &text, const QPoint &position) { lvOrden_Drop(text, position); });
}

void frmListaOrdenar::reportBox(const QString &title, const QString &description) const
{
    platform::messageBox().show(title, description, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// An entry that has no mark yet reads as 0, the same as no entry.
int frmListaOrdenar::marca(const QTreeWidgetItem *item) { return item ? item->data(0, kMarcaRole).toInt() : 0; }

// Sets the stored mark and the icon together. The rest of the dialog reads the stored value, so
// changing the icon alone would show a direction that is not used.
void frmListaOrdenar::setMarca(QTreeWidgetItem *item, int mark)
{
    item->setData(0, kMarcaRole, mark);
    if (mark == kAscendente)
        item->setIcon(0, listaimagenes::icono(QStringLiteral("ASC")));
    else if (mark == kDescendente)
        item->setIcon(0, listaimagenes::icono(QStringLiteral("DESC")));
    else
        item->setIcon(0, QIcon());
}

// Labels are compared exactly, including case and blanks.
bool frmListaOrdenar::booCampoOrdenable(const QString &label) const
{
    for (const auto &entry : CamposOrdenables)
        if (entry.value.toString() == label)
            return true;
    return false;
}

bool frmListaOrdenar::booHaySeleccion(const QTreeWidget *list) { return !list->selectedItems().isEmpty(); }

void frmListaOrdenar::EliminarSeleccion(QTreeWidget *list) { list->clearSelection(); }

// Gives the first entry with exactly this text, or null. The list keeps ownership of it.
QTreeWidgetItem *frmListaOrdenar::findText(const QTreeWidget *list, const QString &text)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == text)
            return list->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem *frmListaOrdenar::addCampo(const QString &label)
{
    auto *item = new QTreeWidgetItem(QStringList{label});
    m_lvCampos->addTopLevelItem(item);
    // Sorted again after each addition, so an entry that comes back takes its place by label and
    // not at the end.
    m_lvCampos->sortItems(0, m_camposDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    return item;
}

// Appends at the end and does not sort, because the position in this list is the sort priority.
QTreeWidgetItem *frmListaOrdenar::addOrden(const QString &label, int mark)
{
    auto *item = new QTreeWidgetItem(QStringList{label});
    setMarca(item, mark);
    m_lvOrden->addTopLevelItem(item);
    return item;
}

// Fills texts, menu and both lists from what Preparar received. Columns whose label is not among
// the sortable fields are left out of both lists.
void frmListaOrdenar::Cargar()
{
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2 + px(150));
    setWindowTitle(ctrlLista::strTexto(110 + intIdioma));
    m_cmdOrdenar[0]->setText(ctrlLista::strTexto(108 + intIdioma));
    m_cmdOrdenar[1]->setText(ctrlLista::strTexto(109 + intIdioma));
    m_lblOrdenar[0]->setText(ctrlLista::strTexto(111 + intIdioma));
    m_lblOrdenar[1]->setText(ctrlLista::strTexto(112 + intIdioma));
    for (QTreeWidget *list : {static_cast<QTreeWidget *>(m_lvCampos), static_cast<QTreeWidget *>(m_lvOrden)}) {
        list->setHeaderLabels({ctrlLista::strTexto(113 + intIdioma)});
        list->setColumnWidth(0, px(4080));
    }
    // Emptied first, so that the directions are not added twice when the dialog is loaded again.
    m_mnuOrden->clear();
    QAction *ascending = m_mnuOrden->addAction(ctrlLista::strTexto(114 + intIdioma));
    // menuDireccion recognises the choice by object name, which does not depend on the language of
    // the text.
    ascending->setObjectName(QStringLiteral("mnuAscDesc(0)"));
    m_mnuOrden->addSeparator()->setObjectName(QStringLiteral("mnuAscDesc(1)"));
    QAction *descending = m_mnuOrden->addAction(ctrlLista::strTexto(115 + intIdioma));
    descending->setObjectName(QStringLiteral("mnuAscDesc(2)"));
    try {
        for (const auto &entry : colDefinicion) {
            const auto column = entry.value.objectAs<clsControlLista>();
            if (!column || !booCampoOrdenable(column->strEtiqueta))
                continue;
            // Without a given order every field is available at once. With one, the available list
            // has to wait until the ordered list is complete.
            if (!booOrdenEstablecido && !column->strEtiqueta.isEmpty())
                addCampo(column->strEtiqueta);
            Collection record;
            // The record links the label the user sees with the database field the order is stored
            // under.
            record.add(column->strEtiqueta, QStringLiteral("DESCRIPCION"));
            record.add(column->strOrigenDato, QStringLiteral("CAMPO_BD"));
            m_campos.tryAdd(record, column->strEtiqueta);  // one record per label
        }
        // The order decides the sequence here: an entry with CAMPO "IMPORTE" and TIPO_ORDEN "DESC"
        // finds the record with that CAMPO_BD and adds its label with a descending mark. A field
        // that has no record is passed over.
        if (booOrdenEstablecido) {
            for (const auto &entry : Orden) {
                const Collection order = *entry.value.toCollection();
                const QString field = order.item(QStringLiteral("CAMPO")).toString();
                for (const auto &record : m_campos) {
                    const Collection fieldRecord = *record.value.toCollection();
                    if (fieldRecord.item(QStringLiteral("CAMPO_BD")).toString() != field)
                        continue;
                    const QString label = fieldRecord.item(QStringLiteral("DESCRIPCION")).toString();
                    // A field named twice in the order is listed once, with its first direction.
                    if (!label.isEmpty() && !findText(m_lvOrden, label)) {
                        const QString direction = order.item(QStringLiteral("TIPO_ORDEN")).toString();
                        // The comparison is exact; any other text leaves the entry without a mark.
                        addOrden(label, direction == QLatin1String("ASC")    ? kAscendente
                                        : direction == QLatin1String("DESC") ? kDescendente
                                                                             : kSinMarca);
                    }
                    break;
                }
            }
            // Runs after the ordered list is filled, because a field is available exactly when its
            // label is not found there.
            for (const auto &record : m_campos) {
                const QString label = record.value.toCollection()->item(QStringLiteral("DESCRIPCION")).toString();
                if (!label.isEmpty() && !findText(m_lvOrden, label))
                    addCampo(label);
            }
        }
    } catch (const std::exception &error) {
        reportBox(QStringLiteral("Carga de Pantalla"), RunError::describe(error));
    }
}

// Shows the direction menu at the mouse pointer and waits. The result is a mark, or 0 when the
// menu is dismissed, so callers treat 0 as a cancel.
int frmListaOrdenar::menuDireccion()
{
    QAction *chosen = m_mnuOrden->exec(QCursor::pos());
    if (!chosen)
        return 0;
    if (chosen->objectName() == QLatin1String("mnuAscDesc(0)"))
        return kAscendente;
    if (chosen->objectName() == QLatin1String("mnuAscDesc(2)"))
        return kDescendente;
    return 0;
}

// Buttons 0 and 1 move all or the selected fields into the order, after asking for one direction
// for all of them; 2 and 3 move the selected or all back. Both selections are cleared at the end,
// even when the menu was dismissed.
void frmListaOrdenar::cmdOrden_Click(int index)
{
    switch (index) {
    case 0: {
        if (m_lvCampos->topLevelItemCount() == 0)
            break;
        const int mark = menuDireccion();
        if (mark == 0)
            break;
        // Taken from the top one by one, so the fields keep their displayed sequence in the order.
        while (m_lvCampos->topLevelItemCount() > 0) {
            QTreeWidgetItem *item = m_lvCampos->takeTopLevelItem(0);
            addOrden(item->text(0), mark);
            // takeTopLevelItem hands the entry over to the caller, so it has to be deleted here.
            delete item;
        }
        break;
    }
    case 1: {
        if (!booHaySeleccion(m_lvCampos))
            break;
        const int mark = menuDireccion();
        if (mark == 0)
            break;
        // The index moves on only when nothing is taken, because the next entry slides into the
        // free place. With A and B selected in A, B, C, both are taken at index 0, then C is
        // passed and the loop ends.
        for (int i = 0; i < m_lvCampos->topLevelItemCount();) {
            if (m_lvCampos->topLevelItem(i)->isSelected()) {
                QTreeWidgetItem *item = m_lvCampos->takeTopLevelItem(i);
                addOrden(item->text(0), mark);
                delete item;
            } else {
                ++i;
            }
        }
        break;
    }
    case 2:
        for (int i = 0; i < m_lvOrden->topLevelItemCount();) {
            if (m_lvOrden->topLevelItem(i)->isSelected()) {
                QTreeWidgetItem *item = m_lvOrden->takeTopLevelItem(i);
                // The new entry carries the label alone, so the direction is lost and asked for
                // again next time.
                addCampo(item->text(0));
                delete item;
            } else {
                ++i;
            }
        }
        break;
    case 3:
        while (m_lvOrden->topLevelItemCount() > 0) {
            QTreeWidgetItem *item = m_lvOrden->takeTopLevelItem(0);
            addCampo(item->text(0));
            delete item;
        }
        break;
    default:
        break;
    }
    EliminarSeleccion(m_lvCampos);
    EliminarSeleccion(m_lvOrden);
}

// Moves the entry at position a to position b, both counted from 1. In A, B, C, moving 1 to 3
// gives B, C, A and moving 3 to 1 gives C, A, B. The entry itself moves, so it keeps its mark.
// Positions out of range or equal change nothing.
void frmListaOrdenar::ReordenarLista(int a, int b)
{
    try {
        const int count = m_lvOrden->topLevelItemCount();
        if (a < 1 || a > count || b < 1 || b > count || a == b)
            return;
        QTreeWidgetItem *item = m_lvOrden->takeTopLevelItem(a - 1);
        m_lvOrden->insertTopLevelItem(b - 1, item);
    } catch (const std::exception &error) {
        reportBox(QStringLiteral("Reordenar Lista"), RunError::describe(error));
    }
}

// Takes a field out of the order. A text that is not in the ordered list is ignored, which covers
// an available entry dropped on its own list.
void frmListaOrdenar::lvCampos_Drop(const QString &text)
{
    QTreeWidgetItem *ordered = findText(m_lvOrden, text);
    if (!ordered)
        return;
    addCampo(text);
    delete m_lvOrden->takeTopLevelItem(m_lvOrden->indexOfTopLevelItem(ordered));
}

// An available field joins at the end of the order, ascending, wherever it is dropped. A field
// already in the order moves to the place of the entry under the pointer, and a drop on empty
// space leaves it where it was.
void frmListaOrdenar::lvOrden_Drop(const QString &text, const QPoint &position)
{
    QTreeWidgetItem *ordered = findText(m_lvOrden, text);
    if (!ordered) {
        QTreeWidgetItem *available = findText(m_lvCampos, text);
        if (!available)
            return;
        addOrden(text, kAscendente);
        delete m_lvCampos->takeTopLevelItem(m_lvCampos->indexOfTopLevelItem(available));
        return;
    }
    QTreeWidgetItem *target = m_lvOrden->itemAt(position);
    if (!target)
        return;
    // The indexes count from 0 and ReordenarLista from 1.
    ReordenarLista(m_lvOrden->indexOfTopLevelItem(ordered) + 1, m_lvOrden->indexOfTopLevelItem(target) + 1);
}

// Builds Orden from the ordered list, top to bottom, and closes the dialog only if every field was
// accepted. After a failure it stays open with booAceptar false.
void frmListaOrdenar::cmdAceptar_Click()
{
    QApplication::processEvents();
    booAceptar = false;
    bool failed = false;
    try {
        // An order received from Preparar is emptied first, so that it is replaced and not
        // extended.
        if (booOrdenEstablecido)
            Orden.clear();
        QString previous;
        clsControlLista column;
        for (int i = 0; i < m_lvOrden->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = m_lvOrden->topLevelItem(i);
            const int mark = marca(item);
            // An entry without a mark takes the direction of the entry above it: after one marked
            // DESC it is sorted DESC too. At the top there is nothing to take over, and the
            // direction is an empty text.
            const QString direction = mark == kAscendente    ? QStringLiteral("ASC")
                                      : mark == kDescendente ? QStringLiteral("DESC")
                                                             : previous;
            previous = direction;
            for (const auto &record : m_campos) {
                const Collection fieldRecord = *record.value.toCollection();
                // The entry holds only its label, so the database field is looked up through its
                // record.
                if (fieldRecord.item(QStringLiteral("DESCRIPCION")).toString() != item->text(0))
                    continue;
                if (!column.booEstablecerOrden(fieldRecord.item(QStringLiteral("CAMPO_BD")).toString(), Orden, direction))
                    failed = true;
            }
        }
    } catch (const std::exception &error) {
        reportBox(QStringLiteral("Acción"), RunError::describe(error));
        failed = true;
    }
    if (!failed) {
        // Set before accept(), which ends the wait in Mostrar, so the result is ready when the
        // caller goes on.
        booAceptar = true;
        accept();
    }
}
