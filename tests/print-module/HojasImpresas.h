#pragma once
// Printed sheets read back as their reader would: the pages of a PDF file, the words of a page
// in the boxes of their fields, and the PDF417 symbols of a page 34902 rendered at 300 dpi and
// read with an independent reader.
#include "BarcodeReading.h"
#include "PalabrasPdf.h"
#include "StorageEngine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QFile>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace hojas {

inline int paginasPDF(const QString &pdf)
{
    QProcess proceso;
    proceso.start(QStringLiteral("pdfinfo"), {pdf});
    proceso.waitForFinished(60000);
    const QString info = QString::fromUtf8(proceso.readAllStandardOutput());
    const qsizetype donde = info.indexOf(QStringLiteral("Pages:"));
    return donde < 0 ? -1 : info.mid(donde + 6).section(u'\n', 0, 0).trimmed().toInt();
}

// The symbols of a page 34902 as a scanner reads them from the sheet printed at 300 dpi: each of
// the eight places of the page cut out and read; the symbols' bytes joined in their order.
struct DecodedPart {
    QByteArray bytes;
    int indice = -1;
    int total = -1;
};

struct SimbolosLeidos {
    int simbolos = 0;
    bool secuenciaEntera = true;
    QByteArray bytes;
    std::string traza;
};

inline SimbolosLeidos simbolosDePagina(const QString &pdf, int pagina, const QString &imagen)
{
    SimbolosLeidos leidos;
    QProcess proceso;
    proceso.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                               QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                               QString::number(pagina), QStringLiteral("-l"), QString::number(pagina), pdf,
                                               imagen});
    proceso.waitForFinished(120000);
    const QImage hoja(imagen + QStringLiteral(".png"));
    if (hoja.isNull())
        return leidos;
    const double escala = 300.0 / 1440.0;
    std::map<int, DecodedPart> partes;
    for (int i = 0; i < 8; ++i) {
        const QRectF lugar(700 + 5400 * (i % 2), 3800 + 3000 * (i / 2), 5400, 3000);
        const QImage recorte = hoja.copy(QRectF(lugar.topLeft() * escala, lugar.size() * escala).toRect());
        const auto simbolo = testsupport::decodeSymbol(recorte, ZXing::BarcodeFormat::PDF417, 1, 20);
        if (simbolo.valid)
            partes[i] = {simbolo.bytes, simbolo.sequenceIndex, simbolo.sequenceSize};
    }
    // Whole: the places from the first on, each symbol knowing its place and how many there are
    // (a single symbol too: a sequence of one).
    leidos.simbolos = int(partes.size());
    for (const auto &[lugar, parte] : partes) {
        if (lugar >= leidos.simbolos || parte.indice != lugar || parte.total != leidos.simbolos)
            leidos.secuenciaEntera = false;
        leidos.traza += std::to_string(lugar) + ":" + std::to_string(parte.indice) + "/" + std::to_string(parte.total) + " ";
        leidos.bytes += parte.bytes;
    }
    return leidos;
}

// How far a printed page is from a form picture: the page rendered at 72 dpi and the picture
// drawn at the same size, the mean difference of their grey levels (0 to 255).
inline double distanciaAFormulario(const QString &pdf, int pagina, const QString &svg, const QString &imagen)
{
    QProcess proceso;
    proceso.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                               QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                               QString::number(pagina), QStringLiteral("-l"), QString::number(pagina), pdf,
                                               imagen});
    proceso.waitForFinished(120000);
    const QImage hoja = QImage(imagen + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    if (hoja.isNull())
        return 255;
    QImage dibujo(hoja.size(), QImage::Format_Grayscale8);
    dibujo.fill(Qt::white);
    {
        QPainter pintor(&dibujo);
        QSvgRenderer(svg).render(&pintor, QRectF(QPointF(0, 0), QSizeF(hoja.size())));
    }
    double suma = 0;
    for (int y = 0; y < hoja.height(); ++y) {
        const uchar *a = hoja.constScanLine(y);
        const uchar *b = dibujo.constScanLine(y);
        for (int x = 0; x < hoja.width(); ++x)
            suma += std::abs(int(a[x]) - int(b[x]));
    }
    return suma / (double(hoja.width()) * hoja.height());
}

// A word of a PDF page as a reader finds it, its box in twips from the sheet's corner.
struct Palabra {
    QString texto;
    QRectF caja;
};

inline QList<Palabra> palabrasPagina(const QString &pdf, int pagina)
{
    QList<Palabra> resultado;
    for (const testsupport::PalabraPdf &palabra : testsupport::paginasPdf(pdf, pagina).value(0).palabras)
        resultado.append({palabra.texto, QRectF(palabra.caja.topLeft() * 20, palabra.caja.bottomRight() * 20)});
    return resultado;
}

// A form picture as its drawing says: its texts (where each starts, or ends when anchored at its
// end, on its baseline) and its boxes (the rectangles drawn in black), in twips.
struct TextoFormulario {
    QString texto;
    QPointF punto;
    bool alFinal = false;
};
struct Formulario {
    QList<TextoFormulario> textos;
    QList<QRectF> cajas;  // with their stroke
};

// The texts and the rectangles of a form picture, in the order drawn.
struct RectanguloSvg {
    QRectF caja;
    QString id;
    QString trazo;
    QString relleno;
    double grosor = 0;
};

inline void leerSvg(const QString &svg, QList<TextoFormulario> &textos, QList<RectanguloSvg> &rectangulos)
{
    QFile fichero(svg);
    if (!fichero.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&fichero);
    auto numero = [&](const char *nombre) { return xml.attributes().value(QLatin1String(nombre)).toDouble(); };
    auto texto = [&](const char *nombre) { return xml.attributes().value(QLatin1String(nombre)).toString(); };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"rect") {
            rectangulos << RectanguloSvg{QRectF(numero("x"), numero("y"), numero("width"), numero("height")), texto("id"),
                                         texto("stroke"), texto("fill"), numero("stroke-width")};
        } else if (xml.name() == u"text") {
            TextoFormulario leido;
            leido.punto = QPointF(numero("x"), numero("y"));
            leido.alFinal = texto("text-anchor") == u"end";
            leido.texto = xml.readElementText();
            textos << leido;
        }
    }
}

inline Formulario formularioSvg(const QString &svg)
{
    Formulario formulario;
    QList<RectanguloSvg> rectangulos;
    leerSvg(svg, formulario.textos, rectangulos);
    for (const RectanguloSvg &rectangulo : rectangulos)
        if (rectangulo.trazo == u"#000000")
            formulario.cajas << rectangulo.caja.adjusted(-rectangulo.grosor / 2, -rectangulo.grosor / 2, rectangulo.grosor / 2,
                                                         rectangulo.grosor / 2);
    return formulario;
}

// The boxes of a form picture, each with the counter its id names ("K_" + counter; 0 for a box
// drawn without one), its rectangle in twips and the title of the framed section that holds it,
// as a reader takes it: the text that opens the smallest frame around the box, within 300 twips
// of the frame's top (empty when no titled frame holds it).
struct CajaFormulario {
    int contador = 0;
    QRectF caja;
    QString seccion;
};

inline QList<CajaFormulario> cajasFormulario(const QString &svg)
{
    QList<TextoFormulario> textos;
    QList<RectanguloSvg> rectangulos;
    leerSvg(svg, textos, rectangulos);
    QList<CajaFormulario> cajas;
    QList<QRectF> marcos;
    for (const RectanguloSvg &rectangulo : rectangulos) {
        if (rectangulo.id.startsWith(u"K_") || rectangulo.trazo == u"#000000")
            cajas << CajaFormulario{rectangulo.id.startsWith(u"K_") ? rectangulo.id.mid(2).toInt() : 0, rectangulo.caja, QString()};
        else if (rectangulo.relleno == u"none")
            marcos << rectangulo.caja;
    }
    for (CajaFormulario &caja : cajas) {
        double area = -1;
        for (const QRectF &marco : marcos) {
            if (!marco.contains(caja.caja) || (area >= 0 && marco.width() * marco.height() >= area))
                continue;
            for (const TextoFormulario &texto : textos)
                if (marco.contains(texto.punto) && texto.punto.y() - marco.top() <= 300) {
                    caja.seccion = texto.texto;
                    area = marco.width() * marco.height();
                    break;
                }
        }
    }
    return cajas;
}

// Where a reader finds a form's text on the printed page: the box of its words in a row that
// start (or end) where the drawing puts it, on its baseline; an empty box when it is not there.
inline QRectF dondeEsta(const QList<Palabra> &palabras, const TextoFormulario &texto)
{
    const QStringList partes = texto.texto.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + partes.size() <= palabras.size(); ++i) {
        QRectF caja;
        bool iguales = true;
        for (qsizetype j = 0; j < partes.size() && iguales; ++j) {
            iguales = palabras[i + j].texto == partes[j];
            caja = j == 0 ? palabras[i].caja : caja.united(palabras[i + j].caja);
        }
        const double x = texto.alFinal ? caja.right() : caja.left();
        if (iguales && std::abs(x - texto.punto.x()) <= 60 && caja.top() <= texto.punto.y()
            && caja.bottom() >= texto.punto.y())
            return caja;
    }
    return {};
}

// The fonts a PDF file embeds, by name (pdffonts' rows whose "emb" column says yes).
inline QStringList fuentesIncrustadas(const QString &pdf)
{
    QProcess proceso;
    proceso.start(QStringLiteral("pdffonts"), {pdf});
    proceso.waitForFinished(60000);
    QStringList fuentes;
    const QStringList filas = QString::fromUtf8(proceso.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &fila : filas.mid(2)) {
        const QStringList columnas = fila.split(u' ', Qt::SkipEmptyParts);
        // name, type words, encoding, emb, sub, uni, object, generation
        if (columnas.size() >= 7 && columnas[columnas.size() - 5] == u"yes")
            fuentes << columnas.first();
    }
    return fuentes;
}

// The words of a page as one line of text, for finding a phrase.
inline QString textoPagina(const QList<Palabra> &palabras)
{
    QStringList textos;
    for (const Palabra &p : palabras)
        textos << p.texto;
    return textos.join(u' ');
}

// One character of the forms' fixed-pitch 8-point font, in twips.
constexpr double kCaracter = 96;

// Whether `valor` is printed in the box of field `contador` of page `pagina` as the read
// database defines it: its words in a row, starting (left-aligned), ending (right-aligned) or
// centred within a character of where the field's width puts it, on the field's line.
inline testing::AssertionResult enSuCaja(const QList<Palabra> &palabras, platform::Database &base, const QString &pagina,
                                  int contador, const QString &valor)
{
    platform::RowReader fila = base.read(QStringLiteral("SELECT PX, PY, NUM, ALINEACION FROM MI_DEFIMP_CAMPOS WHERE "
                                                        "ID_DOCUMENTO = 349 AND ID_PAGINA = %1 AND CONTADORPARTIDA = %2")
                                             .arg(pagina)
                                             .arg(contador));
    if (!fila.next())
        return testing::AssertionFailure() << "no field " << contador << " on page " << pagina.toStdString();
    const double x = fila.text(0).toDouble(), y = fila.text(1).toDouble(), ancho = fila.text(2).toDouble() * kCaracter;
    const QString alineacion = fila.text(3).trimmed().toUpper();
    const QStringList partes = valor.split(u' ', Qt::SkipEmptyParts);
    QStringList encontrados;  // where the value is, when not in its box
    for (qsizetype i = 0; i + partes.size() <= palabras.size(); ++i) {
        bool iguales = true;
        QRectF caja;
        for (qsizetype j = 0; j < partes.size() && iguales; ++j) {
            iguales = palabras[i + j].texto == partes[j];
            caja = j == 0 ? palabras[i].caja : caja.united(palabras[i + j].caja);
        }
        if (!iguales)
            continue;
        const double donde = alineacion == u"D" ? caja.right() - (x + ancho)
                             : alineacion == u"C" ? caja.center().x() - (x + ancho / 2)
                                                 : caja.left() - x;
        if (std::abs(donde) <= kCaracter && caja.top() >= y - kCaracter && caja.bottom() <= y + 2 * kCaracter + 100)
            return testing::AssertionSuccess();
        encontrados << QStringLiteral("(%1, %2)-(%3, %4)").arg(caja.left()).arg(caja.top()).arg(caja.right()).arg(caja.bottom());
    }
    if (!encontrados.isEmpty())
        return testing::AssertionFailure() << valor.toStdString() << " of field " << contador << " (" << x << ", " << y
                                           << ", " << alineacion.toStdString() << ") found only at "
                                           << encontrados.join(u' ').toStdString();
    QStringList textos;
    for (const Palabra &p : palabras)
        textos << p.texto;
    return testing::AssertionFailure() << valor.toStdString() << " is not on page " << pagina.toStdString() << ": "
                                       << textos.join(u' ').toStdString();
}

}  // namespace hojas
