// F_BUSCAR_BD: last year's database, chosen by the user.

#include "F_BUSCAR_BD.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kFiltroBD = QStringLiteral("Archivos de Base de Datos (*.mdb *.MDB *.Mdb)");
}

F_BUSCAR_BD::F_BUSCAR_BD(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_BUSCAR_BD"));
    auto *columna = new QVBoxLayout(this);
    auto *panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    QPalette gris = panel->palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    panel->setPalette(gris);
    auto *rejilla = new QGridLayout(panel);
    auto *instruccion = new QLabel(panel);
    instruccion->setObjectName(QStringLiteral("Lbl(0)"));
    instruccion->setWordWrap(true);
    auto *nota = new QLabel(QStringLiteral("Nota: sólo podrá ejecutar este proceso en este momento. "), panel);
    nota->setObjectName(QStringLiteral("Lbl(1)"));
    QFont negrita = nota->font();
    negrita.setBold(true);
    nota->setFont(negrita);
    auto *texto = new QLineEdit(panel);
    texto->setObjectName(QStringLiteral("Txt(0)"));
    rejilla->addWidget(instruccion, 0, 0, 1, 2);
    rejilla->addWidget(nota, 1, 0, 1, 2);
    rejilla->addWidget(texto, 2, 0);
    columna->addWidget(panel);
    auto *botones = new QHBoxLayout();
    botones->addStretch(1);
    const QStringList rotulos = {QStringLiteral("Examinar"), QStringLiteral("&Aceptar"), QStringLiteral("&Cancelar")};
    for (int indice = 0; indice < rotulos.size(); ++indice) {
        auto *boton = new QPushButton(rotulos.at(indice), this);
        boton->setObjectName(QStringLiteral("Cmd(%1)").arg(indice));
        boton->setAutoDefault(false);
        connect(boton, &QPushButton::clicked, this, [this, indice] { Cmd_Click(indice); });
        if (indice == 0)
            rejilla->addWidget(boton, 2, 1);
        else
            botones->addWidget(boton);
    }
    columna->addLayout(botones);
    resize(560, 220);
}

void F_BUSCAR_BD::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
}

void F_BUSCAR_BD::Form_Load()
{
    booAceptado = false;
    helpers::atrapar(QStringLiteral("Form Load"), [&] {
        findChild<QLabel *>(QStringLiteral("Lbl(0)"))
            ->setText(QStringLiteral("Indique la ubicación del archivo ") + KVG_FIC::strExtraerNombreFichero(strBDE) +
                      QStringLiteral(" si desea importar los datos que tenía grabados en la versión anterior."));
        setWindowTitle(strAplicacion + QStringLiteral(" - Recuperación de datos de la versión anterior."));
        findChild<QLineEdit *>(QStringLiteral("Txt(0)"))->setText(strBDE);
    });
}

void F_BUSCAR_BD::Cmd_Click(int p_intIndice)
{
    booAceptado = false;
    auto *texto = findChild<QLineEdit *>(QStringLiteral("Txt(0)"));
    helpers::atrapar(QStringLiteral("Buscar Base de Datos"), [&] {
        if (p_intIndice == 0) {
            QFileDialog dialogo(this, windowTitle(), texto->text());
            dialogo.setObjectName(QStringLiteral("DlgAbrir"));
            dialogo.setOption(QFileDialog::DontUseNativeDialog);
            dialogo.setFileMode(QFileDialog::ExistingFile);
            dialogo.setNameFilters({QStringLiteral("Todos los archivos (*)"), kFiltroBD});
            dialogo.selectNameFilter(kFiltroBD);
            dialogo.selectFile(texto->text());
            // A cancelled choice changes nothing and says nothing.
            if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
                texto->setText(dialogo.selectedFiles().first());
            return;
        }
        if (p_intIndice == 2) {
            reject();
            return;
        }
        const QString ruta = texto->text();
        if (!KVG_FIC::booExisteFichero(ruta)) {
            platform::messageBox().show(windowTitle(), QStringLiteral("No existe el fichero."), platform::MsgIcon::Information,
                                        platform::MsgButtons::Ok);
            texto->setFocus();
            return;
        }
        const QString esperado = helpers::upperTrim(KVG_FIC::strExtraerNombreFichero(strBDE));
        if (helpers::upperTrim(KVG_FIC::strExtraerNombreFichero(ruta)) != esperado) {
            platform::messageBox().show(windowTitle(),
                                        QStringLiteral("Nombre de Fichero incorrecto. '") + esperado + u'\'',
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
            texto->setFocus();
            return;
        }
        strBDE = helpers::trimBlanks(ruta);
        booAceptado = true;
        accept();
    });
}
