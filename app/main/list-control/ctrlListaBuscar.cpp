// ctrlLista: the search button and the search over the whole loaded list.
#include "ctrlLista.h"

#include "HelperSupport.h"
#include "StorageEngine.h"
#include "frmListaBuscar.h"

#include <QEventLoop>
#include <QPointer>
#include <QTreeWidget>

void ctrlLista::cmdBuscar_Click()
{
    if (m_frmBuscar)
        return;  // one search at a time
    auto *dialog = new frmListaBuscar(window());
    m_frmBuscar = dialog;
    dialog->strTextoBusqueda = m_strTextoBusqueda;
    dialog->intIndexCampo = m_intIndexCampo;
    dialog->intIndexCoincidir = m_intIndexCoincidir;
    dialog->colCampos = m_colDefinicion ? *m_colDefinicion : Collection();
    dialog->intIdioma = m_intIdioma;
    dialog->Form_Load();
    dialog->show();
    // The wait runs events: the control, or the window holding the dialog, may go meanwhile.
    const QPointer<ctrlLista> self(this);
    const QPointer<frmListaBuscar> alive(dialog);
    while (true) {
        // Waits for the dialog's request without polling: the loop ends when Estado changes.
        if (dialog->Estado() == 4) {
            QEventLoop wait;
            connect(dialog, &frmListaBuscar::EstadoChanged, &wait, &QEventLoop::quit);
            connect(dialog, &QObject::destroyed, &wait, &QEventLoop::quit);
            wait.exec();
        }
        if (!self) {
            if (alive)
                alive->deleteLater();
            return;
        }
        if (!alive || !m_frmBuscar)
            return;
        m_strTextoBusqueda = dialog->strTextoBusqueda;
        m_intIndexCampo = dialog->intIndexCampo;
        m_intIndexCoincidir = dialog->intIndexCoincidir;
        const int state = dialog->Estado();
        if (state == 6) {
            dialog->hide();
            dialog->deleteLater();
            m_frmBuscar = nullptr;
            if (!m_booTerminado) {
                const QList<QTreeWidgetItem *> selected = m_lsvLista->selectedItems();
                if (!selected.isEmpty())
                    lsvLista_ItemClick(selected.first());
            }
            return;
        }
        if (state == 5 || state == 8) {
            QString field;
            const int position = dialog->intIndexCampo + 1;
            if (position >= 1 && position <= dialog->colCampos.count())
                field = dialog->colCampos.item(position).objectAs<clsControlLista>()->strOrigenDato;
            Buscar(m_strTextoBusqueda, field, m_intIndexCoincidir, state == 8);
            dialog->setEstado(4);
            dialog->activateWindow();
            continue;
        }
        return;
    }
}

int ctrlLista::intBuscarCadena(const QString &search, const QString &field, int mode)
{
    const QString wanted = helpers::upperTrim(search);
    const QString text = helpers::upperTrim(field);
    switch (mode) {
    case 0:
        return int(text.indexOf(wanted)) + 1;
    case 1:
        return text == wanted ? 1 : 0;
    case 2:
        return text.startsWith(wanted) ? 1 : 0;
    default:
        return 0;
    }
}

void ctrlLista::Buscar(const QString &text, const QString &field, int mode, bool next)
{
    try {
        if (!booHayRegistros() || !m_dbEscritura)
            return;
        // A forward reader over the list in its order, from the row after the current one.
        const int start = next ? std::max(0, m_lngPosicionActual) : 0;
        QString sql = QStringLiteral("SELECT * FROM (") + m_rsDatos->baseSql + u')';
        if (!m_rsDatos->orderSql.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + m_rsDatos->orderSql;
        sql += QStringLiteral(" LIMIT -1 OFFSET ?");
        platform::RowReader reader = m_dbEscritura->read(sql, platform::Bindings{Variant(int32_t(start))});
        int index = -1;
        int number = start;
        while (reader.next()) {
            ++number;
            if (index < 0) {
                index = reader.fieldIndex(field);
                if (index < 0)
                    return;
            }
            if (intBuscarCadena(text, reader.text(index), mode) > 0) {
                m_lngPosicionActual = number;
                CargarElementos();
                SeleccionarFilaLista(m_lsvLista, m_lngPosicionActual);
                return;
            }
        }
    } catch (const std::exception &error) {
        reportError(QStringLiteral("Buscar"), RunError::describe(error));
    }
}
