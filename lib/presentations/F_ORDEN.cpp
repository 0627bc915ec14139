/*
 * Builds a sort order by moving columns between two lists, editing the manager's colOrden
 * directly. Each row keeps in Qt::UserRole the 1-based position of its column in the collection
 * that filled the list: colCampos for lst(0), colOrden for lst(1). cmd_Click collects those
 * positions, changes colOrden and refills both lists, since a change to the order makes stored
 * positions stale.
 */
#include "F_ORDEN.h"

#include "Atrapar.h"
#include "Exige.h"
#include "clsCampoConsulta.h"
#include "clsGesMSG.h"
#include "clsGesPresentacion.h"
#include "ui_F_ORDEN.h"
#include "TextosCompletos.h"

#include <algorithm>

F_ORDEN::F_ORDEN(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_ORDEN>())
{
    // A list cell or a box too narrow for its text shows it whole as a tooltip, in whatever program.
    helpers::MostrarTextosCompletos();
    ui->setupUi(this);
    setFixedSize(size());
    // Has to follow setupUi, which creates these widgets and gives them object names of its own.
    for (auto [control, nombre] : {std::pair<QWidget *, const char *>{ui->lbl_0, "lbl(0)"}, {ui->lbl_1, "lbl(1)"},
                                   {ui->lst_0, "lst(0)"}, {ui->lst_1, "lst(1)"}, {ui->cmd_0, "cmd(0)"},
                                   {ui->cmd_1, "cmd(1)"}, {ui->cmd_2, "cmd(2)"}, {ui->cmd_3, "cmd(3)"}})
        control->setObjectName(QString::fromLatin1(nombre));
    for (int i = 0; i < 4; ++i)
        connect(cmd(i), &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::accept);
}

F_ORDEN::~F_ORDEN() = default;

QListWidget *F_ORDEN::lst(int p_intIndice) const
{
    QORVA_EXIGE(p_intIndice == 0 || p_intIndice == 1, "a list of the window: 0 or 1");
    return p_intIndice == 0 ? ui->lst_0 : ui->lst_1;
}

QPushButton *F_ORDEN::cmd(int p_intIndice) const
{
    QORVA_EXIGE(p_intIndice >= 0 && p_intIndice <= 3, "a move button of the window: 0 to 3");
    switch (p_intIndice) {
    case 0: return ui->cmd_0;
    case 1: return ui->cmd_1;
    case 2: return ui->cmd_2;
    default: return ui->cmd_3;
    }
}

void F_ORDEN::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
}

void F_ORDEN::Form_Load()
{
    const QString titulo = QStringLiteral("Form Load");
    // Each step has its own atrapar, so a failure in the texts still lets both lists load. Without
    // a manager, this step throws and the two loaders just leave their lists empty.
    helpers::atrapar(titulo, [&] {
        if (!objGesPresentacion || !objGesPresentacion->objGestorMensajes)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        objGesPresentacion->objGestorMensajes->CargarMensajes(this, QStringLiteral("M_FORM_ORDEN"));
    });
    helpers::atrapar(titulo, [&] { CargarCamposDisponibles(); });
    helpers::atrapar(titulo, [&] { CargarCamposOrden(); });
    booDatosModificados = false;
}

// Compares names exactly, case included, and skips entries that hold no column. It uses
// objGesPresentacion unchecked, so the caller must have tested it.
bool F_ORDEN::booCampoEnOrden(const QString &p_strNombre) const
{
    for (const Collection::Entry &entrada : objGesPresentacion->colOrden) {
        if (auto columna = entrada.value.objectAs<clsCampoConsulta>(); columna && columna->strNombre == p_strNombre)
            return true;
    }
    return false;
}

void F_ORDEN::CargarCamposDisponibles()
{
    lst(0)->clear();
    if (!objGesPresentacion)
        return;
    int posicion = 0;
    for (const Collection::Entry &entrada : objGesPresentacion->colCampos) {
        // Counted before the filter, so skipped columns use up a number too: if the second of
        // three is not sortable, the rows carry 1 and 3, their true places in colCampos.
        ++posicion;
        auto columna = entrada.value.objectAs<clsCampoConsulta>();
        if (!columna || !columna->booOrdenable || booCampoEnOrden(columna->strNombre))
            continue;
        auto *elemento = new QListWidgetItem(columna->strDescripcion, lst(0));
        elemento->setData(Qt::UserRole, posicion);
    }
}

void F_ORDEN::CargarCamposOrden()
{
    lst(1)->clear();
    if (!objGesPresentacion)
        return;
    int posicion = 0;
    for (const Collection::Entry &entrada : objGesPresentacion->colOrden) {
        ++posicion;
        auto columna = entrada.value.objectAs<clsCampoConsulta>();
        // An entry without a column still gets a row, with blank text, so the list shows as many
        // rows as colOrden has entries.
        auto *elemento = new QListWidgetItem(columna ? columna->strDescripcion : QString(), lst(1));
        elemento->setData(Qt::UserRole, posicion);
    }
}

void F_ORDEN::cmd_Click(int p_intIndice)
{
    if (!objGesPresentacion || p_intIndice < 0 || p_intIndice > 3)
        return;
    QListWidget *origen = lst(p_intIndice <= 1 ? 0 : 1);
    QList<int> posiciones;
    if (p_intIndice == 1 || p_intIndice == 3) {
        for (int i = 0; i < origen->count(); ++i)
            posiciones << origen->item(i)->data(Qt::UserRole).toInt();
    } else if (origen->currentRow() >= 0 && origen->currentItem()) {
        posiciones << origen->currentItem()->data(Qt::UserRole).toInt();
    }
    // Nothing selected, or an empty list: leaves without marking the order as modified.
    if (posiciones.isEmpty())
        return;
    Collection &orden = objGesPresentacion->colOrden;
    if (p_intIndice <= 1) {
        for (int posicion : posiciones) {
            // One guard per column, so that a failed add does not keep the remaining ones from
            // being moved.
            helpers::sinAviso([&] {
                const Variant &valor = objGesPresentacion->colCampos.item(posicion);
                auto columna = valor.objectAs<clsCampoConsulta>();
                if (columna)
                    orden.add(valor, columna->strNombre);
            });
        }
    } else {
        // Highest position first, because each removal shifts the later entries down. Removing 1,
        // 2, 3 in rising order would take the first entry, then the original third, and find
        // nothing at 3.
        std::sort(posiciones.begin(), posiciones.end(), std::greater<int>());
        for (int posicion : posiciones)
            helpers::sinAviso([&] { orden.removeAt(posicion); });
    }
    booDatosModificados = true;
    helpers::sinAviso([&] { CargarCamposDisponibles(); });
    helpers::sinAviso([&] { CargarCamposOrden(); });
}
