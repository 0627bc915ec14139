// F_RED: installation type.

#include "F_RED.h"

#include "HelperSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

QString strTituloInstalacionRed()
{
    return helpers::localized(QStringLiteral("Instalación en Red"), QStringLiteral("Sareko instalazioa"));
}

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
    // In the language of the settings file, which the start-up has read by now.
    const QString titulo = strTituloInstalacionRed();
    setWindowTitle(titulo);
    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 8);
    columna->addWidget(crearBandaInstalacion(this, titulo));
    auto *panel = new QWidget(this);
    auto *interior = new QVBoxLayout(panel);
    auto *etiqueta = new QLabel(helpers::localized(QStringLiteral("Seleccione el tipo de Instalación"), QStringLiteral("Aukeratu instalazio-mota")), panel);
    etiqueta->setObjectName(QStringLiteral("Lbl"));
    QFont letra = etiqueta->font();
    letra.setBold(true);
    etiqueta->setFont(letra);
    interior->addWidget(etiqueta);
    auto *local = new QRadioButton(helpers::localized(QStringLiteral("Instalación NO de Red"), QStringLiteral("Sarekoa EZ den instalazioa")), panel);
    local->setObjectName(QStringLiteral("optRed(0)"));
    local->setChecked(true);
    auto *red = new QRadioButton(titulo, panel);
    red->setObjectName(QStringLiteral("optRed(1)"));
    interior->addWidget(local);
    interior->addWidget(red);
    auto *boton = new QPushButton(helpers::localized(QStringLiteral("Continuar"), QStringLiteral("Jarraitu")), panel);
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
