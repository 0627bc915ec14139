/*
 * Runs pdftotext as a child process, blocks until it ends, and turns its bounding-box markup into
 * page and word records. The markup is cut at page ends before words are matched, so each word
 * stays with its own page. Only the two compiled patterns outlive a call.
 */
#pragma once
// The words of a PDF file's pages as pdftotext finds them, each with its box in points from the
// sheet's top-left corner, page by page with the page's size.

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace testsupport {

struct PalabraPdf {
    QString texto;
    QRectF caja;
};

struct PaginaPdf {
    QSizeF tamano;
    QList<PalabraPdf> palabras;
};

// Every page, or only page `p_intPagina` (1-based); empty when the file cannot be read.
inline QList<PaginaPdf> paginasPdf(const QString &p_strPdf, int p_intPagina = 0)
{
    QStringList argumentos{QStringLiteral("-bbox")};
    // Page 3 gives "-f 3 -l 3"; zero or less leaves the range out, so the whole file is read.
    if (p_intPagina > 0)
        argumentos << QStringLiteral("-f") << QString::number(p_intPagina) << QStringLiteral("-l") << QString::number(p_intPagina);
    argumentos << p_strPdf << QStringLiteral("-");
    QProcess lector;
    lector.start(QStringLiteral("pdftotext"), argumentos);
    // The wait also fails when the program could not be started, so that case returns an empty
    // list too.
    if (!lector.waitForFinished(60000) || lector.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(lector.readAllStandardOutput());
    static const QRegularExpression patronPagina(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression patronPalabra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PaginaPdf> paginas;
    // The piece after the last closing tag holds no page header and is skipped below.
    for (const QString &pagina : html.split(QStringLiteral("</page>"))) {
        const auto tamano = patronPagina.match(pagina);
        if (!tamano.hasMatch())
            continue;
        PaginaPdf leida{QSizeF(tamano.captured(1).toDouble(), tamano.captured(2).toDouble()), {}};
        for (auto it = patronPalabra.globalMatch(pagina); it.hasNext();) {
            const auto palabra = it.next();
            QString texto = palabra.captured(5);
            texto.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            texto.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
            // The ampersand goes last: "&amp;lt;" must end as the literal "&lt;", not as "<".
            texto.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            // Built from two corners, not a size: xMin 72 and xMax 100 give a width of 28.
            leida.palabras << PalabraPdf{texto, QRectF(QPointF(palabra.captured(1).toDouble(), palabra.captured(2).toDouble()),
                                                       QPointF(palabra.captured(3).toDouble(), palabra.captured(4).toDouble()))};
        }
        paginas << leida;
    }
    return paginas;
}

}  // namespace testsupport
