#pragma once
// DibujoSvg: a form picture (SVG) read once per run and drawn on any number of pages. Its
// texts are drawn as text in their own font, so that a PDF keeps them as searchable text in an
// embedded font (Qt SVG would draw them as glyph outlines, some 45,000 curves a form); the rest
// of the drawing goes through Qt SVG.
//
// The texts taken out are the <text> elements whose ancestors carry no transform, with x, y,
// font-family, font-size, font-weight, fill and text-anchor (start, middle, end); any other
// text stays in the drawing. The page size is the SVG's declared width and height (mm, cm,
// in, pt or px at 96 dpi), else its viewBox, in twips.
//
// cargar() keeps the last pictures it parsed while their files stay the same ones (path, size,
// change times, inode) and parses a file again once it changed. Not thread-safe: the print
// engine draws on one thread.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QSvgRenderer>

#include <memory>

class QPainter;

class DibujoSvg {
public:
    // The picture of that file, from the run's store while the file is unchanged;
    // none when the file cannot be read or is no valid SVG.
    static std::shared_ptr<const DibujoSvg> cargar(const QString &p_strFichero);
    // Parses SVG bytes; isValid() tells whether they were a drawing.
    explicit DibujoSvg(const QByteArray &p_bytes);

    bool isValid() const { return m_renderer.isValid(); }
    // The declared size in twips (see above).
    QSizeF tamanoEnTwips() const { return m_twips; }
    // Draws the whole picture into `destino` (device units), its viewBox stretched to fill it.
    void dibujar(QPainter &p_painter, const QRectF &destino) const;

    struct Texto {
        QPointF posicion;       // the anchor point on the baseline, in viewBox units
        QString contenido;
        QString familia;
        double tamano = 16;     // viewBox units
        bool negrita = false;
        QColor color = Qt::black;
        int anclaje = 0;        // 0 start, 1 middle, 2 end
    };
    const QList<Texto> &textos() const { return m_textos; }

private:
    QSvgRenderer m_renderer;  // the drawing without the texts taken out
    QList<Texto> m_textos;
    QRectF m_viewBox;
    QSizeF m_twips;
};
