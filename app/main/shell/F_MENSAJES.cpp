#include "F_MENSAJES.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>

F_MENSAJES::F_MENSAJES(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("F_MENSAJES"));
    // 4680 x 1515 twips.
    setFixedSize(312, 101);
    auto *texto = new QLabel(this);
    texto->setObjectName(QStringLiteral("lbl(0)"));
    texto->setGeometry(16, 28, 281, 21);
    texto->setAlignment(Qt::AlignCenter);
    QFont letra = texto->font();
    letra.setBold(true);
    texto->setFont(letra);
    QPalette paleta = texto->palette();
    paleta.setColor(QPalette::WindowText, paleta.color(QPalette::Highlight));
    texto->setPalette(paleta);

    auto *barra = new QProgressBar(this);
    barra->setObjectName(QStringLiteral("pgb"));
    barra->setGeometry(15, 56, 281, 22);
    barra->setTextVisible(false);
    // The window loads with an empty bar.
    barra->setMinimum(0);
    barra->setValue(barra->minimum());
}

void F_MENSAJES::setStrMensaje(const QString &p_strMensaje) { findChild<QLabel *>(QStringLiteral("lbl(0)"))->setText(p_strMensaje); }

void F_MENSAJES::setLngMaximo(int32_t p_lngMaximo)
{
    auto *barra = findChild<QProgressBar *>(QStringLiteral("pgb"));
    const int valor = barra->value();
    barra->setMaximum(p_lngMaximo);
    // A new maximum never moves the bar.
    if (valor <= p_lngMaximo)
        barra->setValue(valor);
}

void F_MENSAJES::Incrementar()
{
    auto *barra = findChild<QProgressBar *>(QStringLiteral("pgb"));
    if (barra->value() + 1 <= barra->maximum())
        barra->setValue(barra->value() + 1);
}

void F_MENSAJES::showEvent(QShowEvent *event)
{
    if (QWidget *duenno = parentWidget())
        move(duenno->mapToGlobal(duenno->rect().center()) - rect().center());
    QDialog::showEvent(event);
}

void F_MENSAJES::paintEvent(QPaintEvent *)
{
    // A raised frame: light on the top and left edges, dark on the right and bottom.
    QPainter pintor(this);
    const QColor claro(224, 224, 224);
    const QColor oscuro = palette().color(QPalette::ButtonText);
    pintor.setPen(QPen(oscuro, 2));
    pintor.drawLine(width() - 1, 0, width() - 1, height() - 1);
    pintor.drawLine(width() - 1, height() - 1, 0, height() - 1);
    pintor.setPen(QPen(claro, 2));
    pintor.drawLine(1, 0, 1, height() - 1);
    pintor.drawLine(0, 1, width() - 1, 1);
}
