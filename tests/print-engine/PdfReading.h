#pragma once
// Reading a PDF file back with the poppler tools: pages, sizes, text and rendered pictures.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace pdfreading {

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Page sizes in points, rounded, in page order; empty for a file that is not a PDF.
inline QList<QSize> pageSizes(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                         QStringLiteral("9999"), pdf});
    QList<QSize> sizes;
    const QRegularExpression pattern(QStringLiteral("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    for (auto it = pattern.globalMatch(info); it.hasNext();) {
        const auto match = it.next();
        sizes << QSize(qRound(match.captured(1).toDouble()), qRound(match.captured(2).toDouble()));
    }
    return sizes;
}

inline bool portrait(const QSize &size) { return size.width() < size.height(); }

// The text of one page (1-based), or of every page when `page` is 0.
inline QString text(const QString &pdf, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

// Page `page` rendered at `dpi` into `prefix`.png.
inline QImage rendered(const QString &pdf, int page, const QString &prefix, int dpi = 72)
{
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Where the text of each page lies: the union of its words' boxes as pdftotext finds them, in
// points from the sheet's top-left corner, with the page's size; in page order.
struct TextArea {
    QSizeF page;
    QRectF ink;
};

inline QList<TextArea> textAreas(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pagePattern(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression wordPattern(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"));
    QList<TextArea> areas;
    for (const QString &page : html.split(QStringLiteral("</page>"))) {
        const auto size = pagePattern.match(page);
        if (!size.hasMatch())
            continue;
        TextArea area{QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()), QRectF()};
        for (auto it = wordPattern.globalMatch(page); it.hasNext();) {
            const auto word = it.next();
            const QRectF box(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                             QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()));
            area.ink = area.ink.isNull() ? box : area.ink.united(box);
        }
        areas << area;
    }
    return areas;
}

// The narrowest of the four margins the text leaves on the page, in millimetres.
inline double narrowestMargin(const TextArea &area)
{
    const double points = std::min({area.ink.left(), area.ink.top(), area.page.width() - area.ink.right(),
                                    area.page.height() - area.ink.bottom()});
    return points * 25.4 / 72;
}

}  // namespace pdfreading
