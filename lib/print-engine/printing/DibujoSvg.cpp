/*
 * Splits an SVG into two layers and paints one over the other. The constructor copies the XML
 * token by token from a reader to a writer, holds back the plain texts it can draw itself, and
 * gives what is left to the Qt renderer. dibujar renders that rest first and then writes the held
 * texts on top, mapped from viewBox units to the target rectangle, so a shape that follows a text
 * in the file does not cover it. cargar is the shared entrance and hands out finished, read-only
 * drawings.
 */
#include "DibujoSvg.h"

#include "CacheFicheros.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The leading number of an attribute ("12", "12.5px", "10 20" give 12, 12.5, 10).
double numero(QStringView p_texto, double p_defecto)
{
    // Text that does not begin with a number gives the default, so a missing attribute and a word
    // such as "normal" are treated alike. A unit after the number is ignored, not converted.
    static const QRegularExpression primero(QStringLiteral("^\\s*([-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)"));
    const QRegularExpressionMatch match = primero.match(p_texto.toString());
    return match.hasMatch() ? match.captured(1).toDouble() : p_defecto;
}

// A length of the svg element in twips (mm, cm, in, pt or px at 96 dpi); negative when absent.
double longitudEnTwips(QStringView p_texto)
{
    static const QRegularExpression longitud(QStringLiteral("^\\s*([0-9.]+)\\s*(mm|cm|in|pt|px)?\\s*$"));
    const QRegularExpressionMatch match = longitud.match(p_texto.toString());
    // A percentage such as "100%" fails the pattern just as an absent length does; the negative
    // answer makes the constructor fall back on the viewBox.
    if (!match.hasMatch())
        return -1;
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit == u"mm")
        return value * 1440.0 / 25.4;
    if (unit == u"cm")
        return value * 14400.0 / 25.4;
    if (unit == u"in")
        return value * 1440.0;
    if (unit == u"pt")
        return value * 20.0;
    // No unit counts as px: 1440 twips an inch over 96 px an inch is 15, so "800" gives 12000.
    return value * 15.0;
}

}  // namespace

std::shared_ptr<const DibujoSvg> DibujoSvg::cargar(const QString &p_strFichero)
{
    static CacheFicheros<std::shared_ptr<const DibujoSvg>> almacen;
    return almacen.obtener(p_strFichero, [&]() -> std::shared_ptr<const DibujoSvg> {
        QFile in(p_strFichero);
        if (!in.open(QIODevice::ReadOnly))
            return nullptr;
        auto dibujo = std::make_shared<const DibujoSvg>(in.readAll());
        return dibujo->isValid() ? dibujo : nullptr;
    });
}

DibujoSvg::DibujoSvg(const QByteArray &p_bytes)
{
    QXmlStreamReader reader(p_bytes);
    QByteArray sinTextos;
    QXmlStreamWriter writer(&sinTextos);
    int profundidad = 0;  // of the element being read; the svg element is 1
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            ++profundidad;
        else if (reader.isEndElement())
            --profundidad;
        if (reader.isStartElement() && profundidad == 1) {
            const QXmlStreamAttributes a = reader.attributes();
            const QStringList caja = a.value(QLatin1String("viewBox")).toString().split(QRegularExpression(QStringLiteral("[\\s,]+")),
                                                                                        Qt::SkipEmptyParts);
            if (caja.size() == 4)
                m_viewBox = QRectF(caja[0].toDouble(), caja[1].toDouble(), caja[2].toDouble(), caja[3].toDouble());
            m_twips = QSizeF(longitudEnTwips(a.value(QLatin1String("width"))), longitudEnTwips(a.value(QLatin1String("height"))));
        }
        // A text of the svg element itself, placed and styled by its own attributes only.
        const QXmlStreamAttributes a = reader.isStartElement() ? reader.attributes() : QXmlStreamAttributes();
        // Depth 2 is a direct child of the svg element, so no group can pass it a transform or a
        // style. A text inside a g element goes on to the writer.
        if (reader.isStartElement() && profundidad == 2 && reader.name() == u"text" && !a.hasAttribute(QLatin1String("transform"))
            && !a.hasAttribute(QLatin1String("style"))) {
            Texto texto;
            texto.posicion = QPointF(numero(a.value(QLatin1String("x")), 0), numero(a.value(QLatin1String("y")), 0));
            texto.familia = a.value(QLatin1String("font-family")).toString().section(u',', 0, 0).remove(u'\'').remove(u'"').trimmed();
            texto.tamano = numero(a.value(QLatin1String("font-size")), 16);
            const QStringView peso = a.value(QLatin1String("font-weight"));
            // "700" is bold and "500" is not; a word that is no number, such as "normal", counts
            // as 400.
            texto.negrita = peso == u"bold" || peso == u"bolder" || numero(peso, 400) >= 600;
            if (a.hasAttribute(QLatin1String("fill")))
                texto.color = QColor(a.value(QLatin1String("fill")).toString());
            const QStringView ancla = a.value(QLatin1String("text-anchor"));
            texto.anclaje = ancla == u"middle" ? 1 : ancla == u"end" ? 2 : 0;
            const QString nombre = reader.name().toString();
            const QString espacio = reader.namespaceUri().toString();
            bool simple = true;
            // This inner loop consumes the text up to its end tag, so it has to keep profundidad
            // in step with the outer loop itself.
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isCharacters()) {
                    texto.contenido += reader.text();
                    continue;
                }
                if (reader.isEndElement()) {
                    --profundidad;
                    break;
                }
                if (reader.isStartElement()) {
                    // A text with parts of its own stays in the drawing as it was.
                    simple = false;
                    // The start tag was held back until now, so it is written late, with the
                    // characters gathered so far, before the child's own start tag. The outer loop
                    // then copies the remainder, and the two end tags bring profundidad from 3
                    // back to 1.
                    writer.writeStartElement(espacio, nombre);
                    writer.writeAttributes(a);
                    writer.writeCharacters(texto.contenido);
                    ++profundidad;
                    writer.writeCurrentToken(reader);
                    break;
                }
            }
            if (simple) {
                texto.contenido = texto.contenido.simplified();
                // A fill that QColor cannot read, such as "none", leaves an invalid colour, and
                // the text is dropped.
                if (texto.color.isValid() && !texto.contenido.isEmpty())
                    m_textos.append(texto);
            }
            // The current token is already dealt with, held or written; falling through would
            // write it again.
            continue;
        }
        writer.writeCurrentToken(reader);
    }
    // Broken XML leaves the renderer unloaded, so isValid() is false and cargar gives nullptr.
    if (reader.hasError())
        return;
    m_renderer.load(sinTextos);
    if (!m_renderer.isValid())
        return;
    if (m_viewBox.isEmpty())
        m_viewBox = m_renderer.viewBoxF();
    // One unusable side replaces both, which keeps the proportions of the viewBox.
    if (m_twips.width() <= 0 || m_twips.height() <= 0)
        m_twips = m_viewBox.size();
}

void DibujoSvg::dibujar(QPainter &p_painter, const QRectF &destino) const
{
    auto &renderer = const_cast<QSvgRenderer &>(m_renderer);
    renderer.render(&p_painter, destino);
    if (m_textos.isEmpty() || m_viewBox.isEmpty())
        return;
    p_painter.save();
    // The painter applies these steps to a point in reverse order: viewBox origin off, scale, then
    // move to the target. With viewBox 0 0 210 297 drawn into 2100 x 2970 at (100, 50), a text at
    // (10, 20) lands at (200, 250).
    p_painter.translate(destino.topLeft());
    p_painter.scale(destino.width() / m_viewBox.width(), destino.height() / m_viewBox.height());
    p_painter.translate(-m_viewBox.topLeft());
    // A point size that makes the font's pixel size the text's size in viewBox units.
    const int dpi = p_painter.device() ? p_painter.device()->logicalDpiY() : 72;
    for (const Texto &texto : m_textos) {
        QFont font(texto.familia.isEmpty() ? QStringLiteral("Liberation Sans") : texto.familia);
        // At 600 dpi a size of 12 becomes 1.44 points, which is 12 pixels again before the
        // painter's scale. Points are used because they take fractions, while a QFont pixel size
        // is a whole number.
        font.setPointSizeF(texto.tamano * 72.0 / dpi);
        font.setBold(texto.negrita);
        p_painter.setFont(font);
        p_painter.setPen(texto.color);
        QPointF donde = texto.posicion;
        if (texto.anclaje != 0) {
            // Measured for the painter's device, so the width is in viewBox units like the
            // position. A text 40 wide anchored at x 100 starts at 80 for middle and at 60 for
            // end.
            const double ancho = QFontMetricsF(p_painter.font(), p_painter.device()).horizontalAdvance(texto.contenido);
            donde.rx() -= texto.anclaje == 1 ? ancho / 2 : ancho;
        }
        p_painter.drawText(donde, texto.contenido);
    }
    p_painter.restore();
}
