/*
 * Shows a list of pages in a dialog and lets the user choose one by selection or, in selection
 * mode, several by check box. The message table, the pages, the mode and the alternative title are
 * read from members when the dialog is first shown, so they have to be set before that. Both the
 * first button and a double click end in Aceptar, which leaves the answer in booAceptar and in the
 * selected page or pages, as row positions counted from 1.
 */
#include "F_LISTA_PAGINAS.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunError.h"
#include "WaitCursor.h"
#include "clsGesMSG.h"
#include "clsListView.h"
#include "clsManejadorControles.h"
#include "ui_F_LISTA_PAGINAS.h"

#include <QTreeWidget>

F_LISTA_PAGINAS::F_LISTA_PAGINAS(QWidget *p_parent) : QDialog(p_parent), ui(std::make_unique<Ui::F_LISTA_PAGINAS>())
{
    ui->setupUi(this);
    ui->cmd_0->setObjectName(QStringLiteral("cmd(0)"));
    ui->cmd_1->setObjectName(QStringLiteral("cmd(1)"));
    for (int i = 0; i < 2; ++i)
        connect(cmd(i), &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    // A double click needs a selected row to get through, but in selection mode Aceptar still goes
    // by the check boxes, not by the row clicked.
    connect(ui->lvPaginas, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!ui->lvPaginas->selectedItems().isEmpty())
            helpers::sinAviso([&] { Aceptar(); });
    });
}

F_LISTA_PAGINAS::~F_LISTA_PAGINAS() = default;

QTreeWidget *F_LISTA_PAGINAS::lvPaginas() const { return ui->lvPaginas; }
QPushButton *F_LISTA_PAGINAS::cmd(int p_intIndice) const { return p_intIndice == 0 ? ui->cmd_0 : ui->cmd_1; }

void F_LISTA_PAGINAS::showEvent(QShowEvent *p_event)
{
    QDialog::showEvent(p_event);
    // Show events come again whenever the dialog is reopened; the flag keeps the columns and rows
    // from being added twice. Pages set after the first showing are therefore not loaded.
    if (m_cargado)
        return;
    m_cargado = true;
    Form_Load();
    helpers::sinAviso([&] { CargarPaginas(); });
}

void F_LISTA_PAGINAS::resizeEvent(QResizeEvent *p_event)
{
    QDialog::resizeEvent(p_event);
    // A resize can arrive before the first showing has made the handler.
    if (m_manejador)
        helpers::sinAviso([&] { m_manejador->Resize(this); });
}

void F_LISTA_PAGINAS::Form_Load()
{
    const QString title = QStringLiteral("Form_Load");
    // Each step has a trap of its own, so a failure in one still lets the next run.
    helpers::atrapar(title, [&] {
        m_manejador = std::make_unique<clsManejadorControles>();
        m_manejador->InicializarFormularioNormal(this);
        m_manejador->AsignarControlAdaptable(ui->lvPaginas, true, true, false, false, 1, 1);
        m_manejador->AsignarControlAdaptable(cmd(0), false, false, true, true, 1, 1);
        m_manejador->AsignarControlAdaptable(cmd(1), false, false, true, true, 1, 1);
    });
    helpers::atrapar(title, [&] {
        m_lista = std::make_unique<clsListView>();
        m_lista->Conectar(ui->lvPaginas, true, false, true);
        const auto texto = [&](const char *code) {
            return objGesMensajes ? objGesMensajes->strMensaje(QString::fromLatin1(code)) : QString::fromLatin1(code);
        };
        m_lista->booAgregarColumna(texto("POS"), 800, 1, true, 0, QString());
        m_lista->booAgregarColumna(texto("PAG"), 800, 2, true, 0, QString());
        // Widths count 15 units to a pixel. A list 500 pixels wide is 7500 units: this column gets
        // 5500, and with the two of 800 the sum is 7100, which leaves 400 spare.
        m_lista->booAgregarColumna(texto("DESCRIPCION"), ui->lvPaginas->width() * 15 - 2000, -1, true, 0, QString());
    });
    helpers::atrapar(title, [&] {
        if (!objGesMensajes)
            throw RunError::fromNumber(kErrObjectRequired);
        objGesMensajes->CargarMensajes(this, QStringLiteral("TITULO_LISTA_PAGINAS"), true);
    });
    // Comes after the messages are loaded, so that the alternative title has the last word.
    if (!strTituloAlternativo.isEmpty())
        setWindowTitle(strTituloAlternativo);
}

void F_LISTA_PAGINAS::CargarPaginas()
{
    const QString title = QStringLiteral("CargarPaginas");
    const helpers::WaitCursor espera;
    helpers::atrapar(title, [&] { m_lista->Clear(); });
    if (!colPaginas)
        return;
    int32_t n = 0;
    for (const auto &entry : *colPaginas) {
        ++n;
        // Trapped row by row: a page that cannot be read loses its own row and the others are
        // still listed.
        helpers::atrapar(title, [&] {
            const Collection pagina = helpers::coleccionDe(entry.value);
            const auto valor = [&](const char *name) {
                return helpers::coleccionDe(pagina.item(QString::fromLatin1(name))).item(QStringLiteral("VALOR")).toString();
            };
            Collection fila;
            fila.add(Variant(n));
            fila.add(valor("NUM_HOJA"));
            fila.add(valor("DESCRIPCION"));
            m_lista->booAgregarFila(fila, QString(), QString(), false, QString(), false, 0);
        });
    }
    // A tree item shows a check box only once it has been given a check state, so this loop is
    // what makes the boxes appear. No row is preselected in this mode.
    if (booModoSeleccion) {
        for (int i = 0; i < ui->lvPaginas->topLevelItemCount(); ++i)
            ui->lvPaginas->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        return;
    }
    // 0 means no choice yet and selects the first row; a number beyond the list, such as 7 with 5
    // rows, selects nothing here.
    int32_t pagina = lngPaginaSeleccionada;
    if (pagina == 0 && ui->lvPaginas->topLevelItemCount() > 0)
        pagina = 1;
    if (pagina >= 1 && pagina <= ui->lvPaginas->topLevelItemCount())
        m_lista->SeleccionarFila(pagina);
}

void F_LISTA_PAGINAS::cmd_Click(int p_intIndice)
{
    if (p_intIndice == 0) {
        if (!helpers::atrapar(QString(), [&] { Aceptar(); }))
            booAceptar = false;
        return;
    }
    booAceptar = false;
    reject();
}

void F_LISTA_PAGINAS::Aceptar()
{
    // Cleared first, so that the early returns below leave the dialog open with a negative answer.
    booAceptar = false;
    const auto aviso = [&](const char *code) {
        platform::msgBox(objGesMensajes ? objGesMensajes->strMensaje(QString::fromLatin1(code)) : QString::fromLatin1(code),
                         platform::MsgIcon::Information);
    };
    if (booModoSeleccion) {
        // Started afresh at each attempt. With rows 1 and 3 checked it holds 1 and 3, in list
        // order.
        colPaginasSeleccionadas = Collection();
        for (int i = 0; i < ui->lvPaginas->topLevelItemCount(); ++i)
            if (ui->lvPaginas->topLevelItem(i)->checkState(0) == Qt::Checked)
                colPaginasSeleccionadas.add(Variant(int16_t(i + 1)));
        if (colPaginasSeleccionadas.count() == 0)
            return aviso("DEBE_SELECCIONAR_PAGINAS");
    } else {
        lngPaginaSeleccionada = 0;
        for (int i = 0; i < ui->lvPaginas->topLevelItemCount(); ++i)
            if (ui->lvPaginas->topLevelItem(i)->isSelected()) {
                lngPaginaSeleccionada = i + 1;
                break;
            }
        if (lngPaginaSeleccionada == 0)
            return aviso("DEBE_SELECCIONAR_PAGINA");
    }
    // Set before accept(), which closes the dialog and lets the waiting code read the answer.
    booAceptar = true;
    accept();
}
