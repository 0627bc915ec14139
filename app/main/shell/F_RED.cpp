// F_RED: installation type.

#include "F_RED.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

QWidget *crearBandaInstalacion(QWidget *p_Padre, const QString &p_strTitulo)
{
    auto *banda = new QWidget(p_Padre);
    banda->setObjectName(QStringLiteral("PicTitulo"));
    banda->setAutoFillBackground(true);
    QPalette paleta = banda->palette();
    paleta.setColor(QPalette::Window, QColor(0, 0, 128));
    banda->setPalette(paleta);
    auto *fila = new QHBoxLayout(banda);
    auto *icono = new QLabel(banda);
    icono->setPixmap(banda->style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(24, 24));
    auto *texto = new QLabel(p_strTitulo, banda);
    texto->setObjectName(QStringLiteral("LblTitulo"));
    QFont letra = texto->font();
    letra.setBold(true);
    texto->setFont(letra);
    QPalette blanco = texto->palette();
    blanco.setColor(QPalette::WindowText, Qt::white);
    texto->setPalette(blanco);
    fila->addWidget(icono);
    fila->addWidget(texto, 1);
    return banda;
}

F_RED::F_RED(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RED"));
    setWindowTitle(QStringLiteral("Instalación en Red"));
    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 8);
    columna->addWidget(crearBandaInstalacion(this, QStringLiteral("Instalación en Red")));
    auto *panel = new QWidget(this);
    auto *interior = new QVBoxLayout(panel);
    auto *etiqueta = new QLabel(QStringLiteral("Seleccione el tipo de Instalación"), panel);
    etiqueta->setObjectName(QStringLiteral("Lbl"));
    QFont letra = etiqueta->font();
    letra.setBold(true);
    etiqueta->setFont(letra);
    interior->addWidget(etiqueta);
    auto *local = new QRadioButton(QStringLiteral("Instalación NO de Red"), panel);
    local->setObjectName(QStringLiteral("optRed(0)"));
    local->setChecked(true);
    auto *red = new QRadioButton(QStringLiteral("Instalación en Red"), panel);
    red->setObjectName(QStringLiteral("optRed(1)"));
    interior->addWidget(local);
    interior->addWidget(red);
    auto *boton = new QPushButton(QStringLiteral("Continuar"), panel);
    boton->setObjectName(QStringLiteral("Cmd"));
    boton->setDefault(true);
    interior->addWidget(boton, 0, Qt::AlignRight);
    columna->addWidget(panel);
    connect(boton, &QPushButton::clicked, this, &F_RED::Cmd_Click);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void F_RED::Cmd_Click()
{
    booRed = findChild<QRadioButton *>(QStringLiteral("optRed(1)"))->isChecked();
    booCancelado = false;
    accept();
}
