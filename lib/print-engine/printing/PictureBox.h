#pragma once
// PictureBox: the preview's picture box. It holds one picture (its image) and shows it at its
// own size; positions on it are twips, 15 to a pixel (96 dpi), as on a printed page. Whatever is
// drawn goes into the picture itself, so a repaint never loses it. Window thread.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTwipsPorPixel = 15;

    explicit PictureBox(QWidget *p_parent = nullptr);

    // The picture; setting it resizes the box to it.
    const QImage &Picture() const { return m_picture; }
    void setPicture(const QImage &p_picture);
    // An empty picture of that size in pixels (white).
    void Cls();
    QImage &imagen() { return m_picture; }
    // Shows the picture again after drawing into it.
    void Refrescar() { update(); }

    // Twips to the picture's pixels.
    static QPointF pixeles(int32_t p_lngX, int32_t p_lngY) { return QPointF(p_lngX / 15.0, p_lngY / 15.0); }

    QSize sizeHint() const override { return m_picture.isNull() ? QSize(1, 1) : m_picture.size(); }

signals:
    void pulsado(QPoint p_posicion);
    void arrastrado(QPoint p_posicion);
    void soltado(QPoint p_posicion);

protected:
    void paintEvent(QPaintEvent *p_event) override;
    void mousePressEvent(QMouseEvent *p_event) override;
    void mouseMoveEvent(QMouseEvent *p_event) override;
    void mouseReleaseEvent(QMouseEvent *p_event) override;

private:
    QImage m_picture;
};
