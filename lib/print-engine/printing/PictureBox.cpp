/*
 * Keeps one image in memory and paints it unscaled from the top left corner, while mouse presses,
 * left-button drags and releases go out as signals.
 */
#include "PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *p_parent) : QWidget(p_parent) {}

void PictureBox::setPicture(const QImage &p_picture)
{
    m_picture = p_picture.convertToFormat(QImage::Format_RGB32);
    resize(m_picture.size());
    updateGeometry();
    update();
}

void PictureBox::Cls()
{
    // Keeps the current size; a null picture stays null.
    m_picture.fill(Qt::white);
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_picture.isNull())
        painter.drawImage(QPoint(0, 0), m_picture);
}

void PictureBox::mousePressEvent(QMouseEvent *p_event)
{
    // Screen coordinates stay valid as a reference even if the box itself moves during a drag.
    emit pulsado(p_event->globalPosition().toPoint());
}

void PictureBox::mouseMoveEvent(QMouseEvent *p_event)
{
    if (p_event->buttons() & Qt::LeftButton)
        emit arrastrado(p_event->globalPosition().toPoint());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *p_event)
{
    emit soltado(p_event->globalPosition().toPoint());
}
