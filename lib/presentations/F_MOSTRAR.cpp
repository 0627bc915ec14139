/*
 * Gathers lines of text in colMensajes, shows them when the window first appears and prints them
 * on request. The caller's lines go in first; Cargar has CargarFichero append the file's lines and
 * only then copies the whole collection into the list or the text box. Imprimir reads the
 * collection again, not the widgets. Title, style and file therefore have to be set before the
 * first show.
 */
#include "F_MOSTRAR.h"

#include "CodePage.h"
#include "Impresoras.h"
#include "KVG_IMP.h"
#include "SystemPrinter.h"
#include "ui_F_MOSTRAR.h"
#include "TextosCompletos.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QKeyEvent>
#include <QStyle>

F_MOSTRAR::F_MOSTRAR(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_MOSTRAR>())
{
    // A list cell or a box too narrow for its text shows it whole as a tooltip, in whatever program.
    helpers::MostrarTextosCompletos();
    ui->setupUi(this);
    QFont fijo(QStringLiteral("Courier New"));
    fijo.setStyleHint(QFont::Monospace);
    fijo.setPointSizeF(8.25);
    ui->txtMensajes->setFont(fijo);
    ui->lstMensajes->setFont(fijo);
    ui->cmd->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(ui->cmd, &QPushButton::clicked, this, &F_MOSTRAR::Imprimir);
    // The print button is no default button: Enter would print (to a file without a printer).
    ui->cmd->setAutoDefault(false);
    ui->cmd->setDefault(false);
}

F_MOSTRAR::~F_MOSTRAR() = default;

void F_MOSTRAR::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event comes again when a hidden window is shown anew; without the flag the file's
    // lines would be appended to colMensajes a second time.
    if (!m_cargado) {
        m_cargado = true;
        Cargar();
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

void F_MOSTRAR::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void F_MOSTRAR::Cargar()
{
    if (m_estilo == 2) {
        ui->lstMensajes->show();
        ui->lstMensajes->clear();
    } else {
        ui->txtMensajes->clear();
        ui->txtMensajes->show();
    }
    setWindowTitle(strTitulo);
    const bool hayImpresora = helpers::CargarComboImpresoras(ui->cboImpresoras);
    ui->cboImpresoras->setEnabled(hayImpresora);
    ui->cmd->setEnabled(hayImpresora);
    CargarFichero();
    QStringList lineas;
    for (const Collection::Entry &entrada : colMensajes)
        lineas << entrada.value.toString();
    // In the text box, lines "a" and "b" become "a\nb\n", while an empty collection gives an empty
    // text, not one blank line.
    if (m_estilo == 2)
        ui->lstMensajes->addItems(lineas);
    else
        ui->txtMensajes->setPlainText(lineas.isEmpty() ? QString() : lineas.join(u'\n') + u'\n');
}

void F_MOSTRAR::CargarFichero()
{
    if (strFichero.isEmpty())
        return;
    QFile fichero(strFichero);
    if (!fichero.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = fichero.readAll();
    qsizetype inicio = 0;
    const qsizetype fin = bytes.size();
    // With the bytes A CR LF CR LF B, inicio goes 0, 3, 5, 7 and the lines are "A", "" and "B".
    // Blank lines are kept, but a line end closing the file adds no extra one.
    while (inicio < fin) {
        qsizetype corte = inicio;
        while (corte < fin && bytes[corte] != '\r' && bytes[corte] != '\n')
            ++corte;
        AddMensaje(platform::fromAnsi(QByteArrayView(bytes.constData() + inicio, corte - inicio)));
        if (corte < fin && bytes[corte] == '\r' && corte + 1 < fin && bytes[corte + 1] == '\n')
            ++corte;
        inicio = corte + 1;
    }
}

void F_MOSTRAR::Imprimir()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (colMensajes.count() > 0) {
        helpers::SeleccionarImpresora(ui->cboImpresoras);
        for (const Collection::Entry &entrada : colMensajes)
            KVG_IMP::ImprimirCadena(false, entrada.value.toString(), 8);
        // Called once, after the loop, so that the lines are not ended as a document each.
        helpers::SystemPrinter::instance().endDoc();
    }
    QApplication::restoreOverrideCursor();
}
