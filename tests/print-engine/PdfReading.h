#pragma once
// Reading a PDF file back with the poppler tools: pages, sizes, text and rendered pictures.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>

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

}  // namespace pdfreading
