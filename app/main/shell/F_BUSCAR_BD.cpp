// F_BUSCAR_BD: last year's database, chosen by the user.

#include "F_BUSCAR_BD.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "DialogoFicheros.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString filtroBD()
{
    return helpers::localized(QStringLiteral("Archivos de Base de Datos (*.mdb *.MDB *.Mdb)"),
                              QStringLiteral("Datu-baseen fitxategiak (*.mdb *.MDB *.Mdb)"));
}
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
    auto *nota = new QLabel(helpers::localized(QStringLiteral("Nota: sólo podrá ejecutar este proceso en este momento. "),
                                              QStringLiteral("Oharra: prozesu hau orain bakarrik egin ahal izango duzu. ")),
                           panel);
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
    const QStringList rotulos = {helpers::localized(QStringLiteral("Examinar"), QStringLiteral("Arakatu")),
                                 helpers::localized(QStringLiteral("&Aceptar"), QStringLiteral("&Onartu")),
                                 helpers::localized(QStringLiteral("&Cancelar"), QStringLiteral("&Ezeztatu"))};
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
            ->setText(helpers::localized(QStringLiteral("Indique la ubicación del archivo %1 si desea importar los datos que "
                                                        "tenía grabados en la versión anterior."),
                                         QStringLiteral("Adierazi %1 fitxategia non dagoen, aurreko bertsioan gordeta zenituen "
                                                        "datuak inportatu nahi badituzu."))
                          .arg(KVG_FIC::strExtraerNombreFichero(strBDE)));
        setWindowTitle(strAplicacion + helpers::localized(QStringLiteral(" - Recuperación de datos de la versión anterior."),
                                                          QStringLiteral(" - Aurreko bertsioko datuak berreskuratzea.")));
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
            platform::prepararDialogoFicheros(dialogo);
            dialogo.setFileMode(QFileDialog::ExistingFile);
            dialogo.setNameFilters({helpers::localized(QStringLiteral("Todos los archivos (*)"), QStringLiteral("Fitxategi guztiak (*)")), filtroBD()});
            dialogo.selectNameFilter(filtroBD());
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
            platform::messageBox().show(windowTitle(), helpers::localized(QStringLiteral("No existe el fichero."), QStringLiteral("Fitxategia ez dago.")), platform::MsgIcon::Information,
                                        platform::MsgButtons::Ok);
            texto->setFocus();
            return;
        }
        const QString esperado = helpers::upperTrim(KVG_FIC::strExtraerNombreFichero(strBDE));
        if (helpers::upperTrim(KVG_FIC::strExtraerNombreFichero(ruta)) != esperado) {
            platform::messageBox().show(windowTitle(),
                                        helpers::localized(QStringLiteral("Nombre de Fichero incorrecto. '"), QStringLiteral("Fitxategiaren izena okerra da. '")) + esperado + u'\'',
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
            texto->setFocus();
            return;
        }
        strBDE = helpers::trimBlanks(ruta);
        booAceptado = true;
        accept();
    });
}
