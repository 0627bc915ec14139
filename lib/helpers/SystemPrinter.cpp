#include "SystemPrinter.h"

#include "HelperSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <utility>

namespace helpers {

SystemPrinter &SystemPrinter::instance()
{
    static SystemPrinter printer;
    return printer;
}

SystemPrinter::SystemPrinter() = default;

SystemPrinter::~SystemPrinter()
{
    // A document still open at exit is ended rather than lost.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void SystemPrinter::setOutputFile(const QString &pdfPath) { m_outputFile = pdfPath; }

QString SystemPrinter::outputFile() const { return m_outputFile; }

bool SystemPrinter::hasDocument() const { return m_painter && m_painter->isActive(); }

bool SystemPrinter::begin()
{
    if (hasDocument())
        return true;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QString file = m_outputFile;
    const bool named = file.isEmpty() && !m_printerName.isEmpty()
                       && QPrinterInfo::availablePrinterNames().contains(m_printerName);
    if (named)
        m_printer->setPrinterName(m_printerName);
    if (file.isEmpty() && !named && QPrinterInfo::defaultPrinter().isNull()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir().mkpath(folder))
            folder = QDir::homePath();
        file = folder + QStringLiteral("/QORVA-") +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".pdf");
        m_fallbackFile = file;
    }
    if (!file.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(file);
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        m_fallbackFile.clear();
        return false;
    }
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_x = 0;
    m_y = 0;
    return true;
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

bool SystemPrinter::printLine(const QString &text, const QFont &font)
{
    if (!begin())
        return false;
    m_painter->setFont(font);
    const QFontMetricsF metrics(m_painter->font(), m_printer.get());
    const double pageHeight = m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
    if (m_y > 0 && m_y + metrics.height() > pageHeight) {
        m_printer->newPage();
        m_y = 0;
    }
    m_painter->drawText(QPointF(m_x, m_y + metrics.ascent()), text);
    m_x = 0;
    m_y += metrics.height();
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
    m_x = 0;
    m_y = 0;
}

bool SystemPrinter::endDoc()
{
    if (!hasDocument())
        return false;
    const bool ended = m_painter->end();
    m_painter.reset();
    m_x = 0;
    m_y = 0;
    // Without a printer the listing went to a file of its own: the user is told where.
    const QString fallback = std::exchange(m_fallbackFile, QString());
    if (ended && !fallback.isEmpty())
        reportPlain(QString(), localized(QStringLiteral("No hay ninguna impresora: el listado se ha guardado en el "
                                                        "fichero PDF '%1'."),
                                         QStringLiteral("Ez dago inprimagailurik: zerrenda '%1' PDF fitxategian "
                                                        "gorde da."))
                                   .arg(fallback));
    return ended;
}

void SystemPrinter::killDoc()
{
    if (!hasDocument())
        return;
    m_printer->abort();
    m_painter->end();
    m_painter.reset();
    m_fallbackFile.clear();
    m_x = 0;
    m_y = 0;
}

}  // namespace helpers
