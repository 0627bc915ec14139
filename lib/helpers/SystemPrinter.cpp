#include "SystemPrinter.h"

#include "RunLeftovers.h"

#include "HelperSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace helpers {

SystemPrinter &SystemPrinter::instance()
{
    static SystemPrinter printer;
    return printer;
}

SystemPrinter::SystemPrinter() : m_jobFolder(qEnvironmentVariable("QORVA_PRINT_JOBS_DIR")) {}

namespace {

// The first "trabajo-NNN.pdf" not yet in the folder (created when missing).
QString nextJobFile(const QString &folder)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    for (int number = 1;; ++number) {
        const QString file = dir.filePath(QStringLiteral("trabajo-%1.pdf").arg(number, 3, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(file))
            return file;
    }
}

// Empty when the PDF file is whole: on the disk (flushed) and complete to its closing
// cross-reference, which names the offset of its table; a file cut short anywhere before it
// has no table at that offset, one cut in its tail has no end mark. Otherwise why not.
QString pdfFailure(const QString &file)
{
    auto cut = [&] {
        return localized(QStringLiteral("El fichero PDF '%1' ha quedado cortado: no se ha podido escribir entero "
                                        "(¿disco lleno?)."),
                         QStringLiteral("'%1' PDF fitxategia moztuta geratu da: ezin izan da osorik idatzi "
                                        "(diskoa beteta?)."))
            .arg(file);
    };
    auto systemFailure = [&](int error) {
        return localized(QStringLiteral("No se ha podido escribir el fichero PDF '%1': %2"),
                         QStringLiteral("Ezin izan da '%1' PDF fitxategia idatzi: %2"))
            .arg(file, systemErrorDescription(error));
    };
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return systemFailure(errno);
    // A full disk may show only when the written pages reach it.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        ::close(fd);
        return systemFailure(error);
    }
    ::close(fd);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() < 32)
        return cut();
    const qint64 size = in.size();
    const qint64 tailSize = std::min<qint64>(size, 1024);
    if (!in.seek(size - tailSize))
        return cut();
    QByteArray tail = in.read(tailSize);
    const qsizetype mark = tail.lastIndexOf("startxref");
    if (mark < 0 || !tail.trimmed().endsWith("%%EOF"))
        return cut();
    const QList<QByteArray> words = tail.mid(mark + 9).simplified().split(' ');
    bool number = false;
    const qint64 table = words.isEmpty() ? -1 : words.first().toLongLong(&number);
    if (!number || table <= 0 || table >= size || !in.seek(table) || in.read(4) != "xref")
        return cut();
    return QString();
}

}  // namespace

SystemPrinter::~SystemPrinter()
{
    // A document still open at exit is ended rather than lost.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void SystemPrinter::setOutputFile(const QString &pdfPath) { m_outputFile = pdfPath; }

QString SystemPrinter::outputFile() const { return m_outputFile; }

bool SystemPrinter::hasDocument() const { return m_painter && m_painter->isActive(); }

QStringList SystemPrinter::installedPrinters() const
{
    return m_printerList ? m_printerList() : QPrinterInfo::availablePrinterNames();
}

QString SystemPrinter::defaultPrinterName(const QStringList &installed)
{
    return installed.isEmpty() ? QString() : QPrinterInfo::defaultPrinterName();
}

bool SystemPrinter::begin()
{
    if (hasDocument())
        return true;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The job is named after the application's title, as the system names print jobs.
    m_printer->setDocName(QGuiApplication::applicationDisplayName());
    m_printer->setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QString file = m_outputFile;
    if (file.isEmpty() && !m_jobFolder.isEmpty())
        file = nextJobFile(m_jobFolder);
    const QStringList installed = installedPrinters();
    const bool named = file.isEmpty() && !m_printerName.isEmpty() && installed.contains(m_printerName);
    if (named)
        m_printer->setPrinterName(m_printerName);
    if (file.isEmpty() && !named && defaultPrinterName(installed).isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir().mkpath(folder))
            folder = QDir::homePath();
        // Listings printed within one second each keep their own file.
        const QString base = folder + QStringLiteral("/QORVA-") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        file = base + QStringLiteral(".pdf");
        for (int n = 2; QFileInfo::exists(file); ++n)
            file = base + QStringLiteral("-%1.pdf").arg(n);
        m_fallbackFile = file;
    }
    m_documentFile = file;
    if (!file.isEmpty()) {
        // A run killed while the file is written (or held) leaves none: the next start removes it.
        platform::leftovers::remember(file);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(file);
        // A file has no unprintable edge: positions count from the sheet's corner.
        m_printer->setFullPage(true);
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        m_fallbackFile.clear();
        if (file.isEmpty()) {
            m_lastError = localized(QStringLiteral("La impresora '%1' no ha aceptado el documento."),
                                    QStringLiteral("'%1' inprimagailuak ez du dokumentua onartu."))
                              .arg(m_printer->printerName());
        } else {
            // The engine does not say why: the file's own opening does.
            const QByteArray name = QFile::encodeName(file);
            const bool existed = QFileInfo::exists(file);
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
            const QString reason = fd < 0 ? systemErrorDescription(errno) : QString();
            if (fd >= 0) {
                ::close(fd);
                if (!existed)
                    ::unlink(name.constData());
            }
            m_lastError = localized(QStringLiteral("No se puede escribir el fichero PDF '%1'."),
                                    QStringLiteral("Ezin da '%1' PDF fitxategia idatzi."))
                              .arg(file)
                          + (reason.isEmpty() ? QString() : u' ' + reason);
        }
        if (!file.isEmpty())
            platform::leftovers::forget(file);
        m_documentFile.clear();
        return false;
    }
    // The engine has made the file: what it is now is what the next start may remove.
    if (!file.isEmpty())
        platform::leftovers::rememberMade(file);
    m_lastError.clear();
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_x = 0;
    m_y = 0;
    m_pageOpen = false;
    m_pagePending = false;
    return true;
}

bool SystemPrinter::ensurePage()
{
    if (!begin())
        return false;
    if (m_pagePending) {
        m_printer->newPage();
        m_pagePending = false;
    }
    m_pageOpen = true;
    return true;
}

QPainter *SystemPrinter::pagePainter()
{
    return ensurePage() ? m_painter.get() : nullptr;
}

double SystemPrinter::unitsPerTwip()
{
    if (!hasDocument())
        begin();
    return m_printer ? m_printer->resolution() / 1440.0 : 1.0;
}

void SystemPrinter::setPageLandscape(bool landscape)
{
    m_landscape = landscape;
    // The layout of a page is fixed once drawing on it began; otherwise it applies to the page
    // about to start (Qt takes a new layout at the next newPage).
    if (hasDocument())
        m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void SystemPrinter::endPage()
{
    if (hasDocument() && m_pageOpen) {
        m_pagePending = true;
        m_pageOpen = false;
    }
}

QFont SystemPrinter::resolvedFont(const QFont &font)
{
    QFont resolved = font;
    if (begin()) {
        m_painter->setFont(font);
        resolved.setFamily(m_painter->fontInfo().family());
    } else {
        resolved.setFamily(QFontInfo(font).family());
    }
    return resolved;
}

QRectF SystemPrinter::lineArea() const
{
    const QPageLayout layout = m_printer->pageLayout();
    const int resolution = m_printer->resolution();
    if (!m_printer->fullPage())
        return QRectF(QPointF(0, 0), layout.paintRectPixels(resolution).size());
    // A file has no unprintable edge of its own: a listing keeps the printer's margins, and
    // never less than 10 mm, clear of the sheet's edge.
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const auto pixels = [&](double millimetres) { return std::max(millimetres, 10.0) * resolution / 25.4; };
    return QRectF(QPointF(0, 0), layout.fullRectPixels(resolution).size())
        .adjusted(pixels(margins.left()), pixels(margins.top()), -pixels(margins.right()), -pixels(margins.bottom()));
}

bool SystemPrinter::printLine(const QString &text, const QFont &font)
{
    if (!begin())
        return false;
    m_painter->setFont(font);
    const QFontMetricsF metrics(m_painter->font(), m_printer.get());
    const QRectF area = lineArea();
    // A line wider than the page goes on over the next lines, broken where it no longer fits,
    // so that nothing of it is lost; the blanks that only pad its end do not count, and a rule
    // (one character repeated, as "-----") ends at the margin, as it would at the sheet's edge.
    QString rest = text;
    while (!rest.isEmpty() && rest.back().isSpace())
        rest.chop(1);
    const QString body = rest.trimmed();
    const bool rule = body.size() > 1 && QStringLiteral("_-=").contains(body.front()) && body.count(body.front()) == body.size();
    do {
        qsizetype fits = rest.size();
        if (metrics.horizontalAdvance(rest) > area.width() - m_x) {
            qsizetype low = 1, high = rest.size() - 1;  // at least one character a line
            while (low < high) {
                const qsizetype middle = (low + high + 1) / 2;
                if (metrics.horizontalAdvance(rest.left(middle)) <= area.width() - m_x)
                    low = middle;
                else
                    high = middle - 1;
            }
            fits = low;
        }
        if (m_y > 0 && m_y + metrics.height() > area.height()) {
            m_printer->newPage();
            m_y = 0;
        }
        m_painter->drawText(QPointF(area.left() + m_x, area.top() + m_y + metrics.ascent()), rest.left(fits));
        rest = rule ? QString() : rest.mid(fits);
        m_x = 0;
        m_y += metrics.height();
    } while (!rest.isEmpty());
    return true;
}

int SystemPrinter::currentX() const
{
    return m_printer ? int(m_x * 1440.0 / m_printer->resolution()) : 0;
}

int SystemPrinter::currentY() const
{
    return m_printer ? int(m_y * 1440.0 / m_printer->resolution()) : 0;
}

void SystemPrinter::newPage()
{
    if (!begin())
        return;
    m_printer->newPage();
    m_pagePending = false;
    m_x = 0;
    m_y = 0;
}

bool SystemPrinter::endDoc()
{
    if (!hasDocument())
        return false;
    bool ended = m_painter->end();
    m_painter.reset();
    m_pageOpen = false;
    m_pagePending = false;
    m_x = 0;
    m_y = 0;
    const QString file = std::exchange(m_documentFile, QString());
    QString failure;
    if (!ended)
        failure = file.isEmpty() ? localized(QStringLiteral("La impresora no ha aceptado el documento."),
                                             QStringLiteral("Inprimagailuak ez du dokumentua onartu."))
                                 : localized(QStringLiteral("No se ha podido terminar el fichero PDF '%1'."),
                                             QStringLiteral("Ezin izan da '%1' PDF fitxategia amaitu."))
                                       .arg(file);
    else if (!file.isEmpty())
        failure = pdfFailure(file);
    // A file that is not whole must not pass for the document: it goes.
    if (!failure.isEmpty()) {
        ended = false;
        if (!file.isEmpty())
            QFile::remove(file);
    }
    if (!file.isEmpty() && (!ended || !m_holdDocuments))
        platform::leftovers::forget(file);
    m_lastError = failure;
    m_ended.append({file, failure});
    // Every caller's document ends here: the user is told once, whichever printed it.
    if (!failure.isEmpty())
        reportFailure(QString(), failure);
    // Without a printer the document went to a PDF file of its own, the one output the printer
    // lists offer then ("Fichero PDF"): the user who chose it is told where it is.
    const QString fallback = std::exchange(m_fallbackFile, QString());
    if (ended && !fallback.isEmpty())
        reportPlain(QString(), localized(QStringLiteral("El documento se ha guardado en el fichero PDF '%1'."),
                                         QStringLiteral("Dokumentua '%1' PDF fitxategian gorde da."))
                                   .arg(fallback));
    return ended;
}

void SystemPrinter::forgetDocumentsEnded()
{
    for (const EndedDocument &document : std::as_const(m_ended))
        if (!document.file.isEmpty())
            platform::leftovers::forget(document.file);
    m_ended.clear();
}

void SystemPrinter::killDoc()
{
    if (!hasDocument())
        return;
    m_printer->abort();
    m_painter->end();
    m_painter.reset();
    m_fallbackFile.clear();
    // The PDF engine still closes its file whole on an abort: a dropped document leaves none.
    const QString file = std::exchange(m_documentFile, QString());
    if (!file.isEmpty()) {
        QFile::remove(file);
        platform::leftovers::forget(file);
    }
    m_x = 0;
    m_y = 0;
}

}  // namespace helpers
