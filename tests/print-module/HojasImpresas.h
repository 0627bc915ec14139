#pragma once
// Printed sheets read back as their reader would: the pages of a PDF file, and the PDF417
// symbols of a page 34902 rendered at 300 dpi and read with an independent reader.
#include "BarcodeReading.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QProcess>
#include <QRectF>
#include <QString>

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
    // Whole: the places from the first on, each symbol of several knowing its place and how many
    // there are.
    leidos.simbolos = int(partes.size());
    for (const auto &[lugar, parte] : partes) {
        const bool suelto = leidos.simbolos == 1 && parte.indice < 0;  // one symbol is no sequence
        if (lugar >= leidos.simbolos || (!suelto && (parte.indice != lugar || parte.total != leidos.simbolos)))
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

}  // namespace hojas
