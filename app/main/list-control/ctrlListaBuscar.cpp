// ctrlLista: the search button and the search over the whole loaded list.
#include "ctrlLista.h"

#include "HelperSupport.h"
#include "DialogosLista.h"

#include <QEventLoop>
#include <QScreen>
#include <QPointer>
#include <QTreeView>

iBuscadorLista *ctrlLista::frmBuscar() const { return dynamic_cast<iBuscadorLista *>(m_frmBuscar.data()); }

void ctrlLista::cmdBuscar_Click()
{
    if (m_frmBuscar)
        return;  // one search at a time
    iBuscadorLista *dialog = m_Dialogos.buscador(window());
    QWidget *dialogWindow = dialog->widget();
    m_frmBuscar = dialogWindow;
    const Collection columns = m_colDefinicion ? *m_colDefinicion : Collection();
    dialog->Cargar({m_strTextoBusqueda, m_intIndexCampo, m_intIndexCoincidir}, columns, m_intIdioma);
    dialogWindow->show();
    // The user types at once: the dialog takes the keyboard, its text box the cursor.
    dialogWindow->raise();
    dialogWindow->activateWindow();
    // The wait runs events: the control, or the window holding the dialog, may go meanwhile.
    const QPointer<ctrlLista> self(this);
    const QPointer<QWidget> alive(dialogWindow);
    while (true) {
        // Waits for the dialog's request without polling: the loop ends when Estado changes.
        if (dialog->Estado() == 4) {
            QEventLoop wait;
            dialog->AlCambiarEstado(&wait, [&wait] { wait.quit(); });
            connect(dialogWindow, &QObject::destroyed, &wait, &QEventLoop::quit);
            wait.exec();
        }
        if (!self) {
            if (alive)
                alive->deleteLater();
            return;
        }
        if (!alive || !m_frmBuscar)
            return;
        const BusquedaLista search = dialog->Busqueda();
        m_strTextoBusqueda = search.strTexto;
        m_intIndexCampo = search.intIndexCampo;
        m_intIndexCoincidir = search.intIndexCoincidir;
        const int state = dialog->Estado();
        if (state == 6) {
            dialogWindow->hide();
            dialogWindow->deleteLater();
            m_frmBuscar = nullptr;
            if (!m_booTerminado) {
                if (const int selected = filaSeleccionada())
                    lsvLista_ItemClick(m_modelo->index(selected - 1, 0));
            }
            return;
        }
        if (state == 5 || state == 8) {
            QString field;
            const int position = search.intIndexCampo + 1;
            if (position >= 1 && position <= columns.count())
                field = columns.item(position).objectAs<clsControlLista>()->strOrigenDato;
            // A search that finds nothing leaves everything as it was, without a word.
            if (Buscar(m_strTextoBusqueda, field, m_intIndexCoincidir, state == 8))
                apartarBuscador(dialogWindow);
            dialog->setEstado(4);
            dialogWindow->activateWindow();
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

bool ctrlLista::Buscar(const QString &text, const QString &field, int mode, bool next)
{
    try {
        if (!booHayRegistros())
            return false;
        // Over the whole list in its order, from the row after the current one; what is compared
        // is the stored value, not what the list shows of it (an amount formatted, a code by its
        // name).
        const int start = next ? std::max(0, m_lngPosicionActual) : 0;
        const Variant found =
            m_modelo->posicionBuscada(field, start, [&](const QString &value) { return intBuscarCadena(text, value, mode) > 0; });
        if (found.isNull())
            return false;
        m_lngPosicionActual = found.asLong();
        CargarElementos();
        SeleccionarFilaLista(m_lsvLista, m_lngPosicionActual);
        return true;
    } catch (const std::exception &error) {
        reportError(QStringLiteral("Buscar"), RunError::describe(error));
        return false;
    }
}

void ctrlLista::apartarBuscador(QWidget *dialog) const
{
    const int selected = filaSeleccionada();
    if (selected == 0 || !dialog)
        return;
    // The whole row across the view, as the user sees it.
    const QRect cell = m_lsvLista->visualRect(m_modelo->index(selected - 1, 0));
    const QRect local(0, cell.top(), m_lsvLista->viewport()->width(), cell.height());
    const QRect row(m_lsvLista->viewport()->mapToGlobal(local.topLeft()), local.size());
    const QRect box = dialog->frameGeometry();
    if (!box.intersects(row))
        return;
    // Below the row when the screen has room, else above it.
    const QRect screen = dialog->screen() ? dialog->screen()->availableGeometry() : QRect();
    const int gap = row.height();
    int top = row.bottom() + gap;
    if (!screen.isNull() && top + box.height() > screen.bottom())
        top = row.top() - gap - box.height();
    dialog->move(box.x(), top);
}
