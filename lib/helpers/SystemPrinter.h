#pragma once
// The program's printer as the line-printing helpers see it: one document at a time, a current
// print position that moves down a line per printed line, a new page when a line does not fit.
// It prints on the desktop's default printer; where there is none, into a PDF file (the file
// set with setOutputFile, or one of its own in the user's documents folder, whose path the
// user is told in a box when the document ends). Lives on the window thread.
//
// A PDF file is checked when its document ends: flushed to the disk and read back to its
// closing cross-reference, so that a file cut short by a full disk is never taken for a whole
// one. A file that is not whole is removed, the user is told why in an information box, and
// the document ends with false (lastError keeps the reason). Every document ended is recorded
// (documentsEnded) so that a run that fails later can take back the files it wrote.

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace helpers {

class SystemPrinter {
public:
    static SystemPrinter &instance();

    // Sends the next document to this PDF file instead of the printer (empty: back to the
    // printer, or to a PDF file of its own when there is no printer).
    void setOutputFile(const QString &pdfPath);
    QString outputFile() const;
    // Sends every later document to a PDF file of its own in this folder, "trabajo-001.pdf",
    // "trabajo-002.pdf" ... (the first free number), so that a run's print jobs can each be read
    // back; the output file, when set, still comes first. Empty: off. For a whole process the
    // environment variable QORVA_PRINT_JOBS_DIR sets it.
    void setJobFolder(const QString &folder) { m_jobFolder = folder; }
    QString jobFolder() const { return m_jobFolder; }
    // Prints the next document on the installed printer of that name (empty: the default one).
    void setPrinterName(const QString &name) { m_printerName = name; }
    QString printerName() const { return m_printerName; }
    // Pages of the next document in landscape (true) or portrait (the default).
    void setLandscape(bool landscape) { m_landscape = landscape; }
    bool landscape() const { return m_landscape; }

    // The device names of the installed printers, in the system's order. Tests replace the list
    // with setPrinterList (an empty function puts the system's back).
    QStringList installedPrinters() const;
    void setPrinterList(std::function<QStringList()> list) { m_printerList = std::move(list); }
    // The device name of the system's default printer; empty when none is installed or none is
    // the default. Each question to the print system may browse the network for seconds: the
    // default is asked for only when the list (given, or asked for here) has printers.
    QString defaultPrinterName() const { return defaultPrinterName(installedPrinters()); }
    static QString defaultPrinterName(const QStringList &installed);

    // Page drawing for the print engine. The page's drawing surface, beginning the document and
    // the page as needed: coordinates are device units, origin at the corner of the printable
    // area (of the sheet itself for a PDF file, which has no margins). nullptr when no document
    // could be begun.
    QPainter *pagePainter();
    // Device units per twip of the document begun (or about to be).
    double unitsPerTwip();
    // Orientation of the page being drawn, when nothing was drawn on it yet, else of the next.
    void setPageLandscape(bool landscape);
    // Ends the page: the next drawing begins a new one (a page that receives nothing never
    // reaches the document).
    void endPage();

    // Prints one line at the current position in `font` and moves to the start of the next line,
    // beginning the document or a new page as needed. The lines keep within the page's margins
    // (the printer's, at least 10 mm in a PDF file); a line wider than that goes on over the
    // next lines. False when nothing could be printed.
    bool printLine(const QString &text, const QFont &font);
    // The font as the printer gives it (family resolved by the system).
    QFont resolvedFont(const QFont &font);

    // Current position from the top-left corner of the lines' area, in twips.
    int currentX() const;
    int currentY() const;

    void newPage();
    // Ends the document: the pages go to the printer or the file. False when none was begun,
    // or, told in a box, when the printer refused it or its PDF file was not written whole
    // (then removed).
    bool endDoc();
    // Drops the document begun, printing nothing: its PDF file, if it had one, is removed.
    void killDoc();
    bool hasDocument() const;

    // Why the last document could not be begun or ended whole, in the user's language; empty
    // after a document begun and ended whole.
    QString lastError() const { return m_lastError; }
    // The documents ended since the last forgetDocumentsEnded, in order: the PDF file (empty
    // for a printer job) and, for one that failed, why.
    struct EndedDocument {
        QString file;
        QString failure;
    };
    const QList<EndedDocument> &documentsEnded() const { return m_ended; }
    // Forgets them, and lets go of the files held (see holdDocuments).
    void forgetDocumentsEnded();
    // A PDF file is remembered as the run's leftover (platform::leftovers) while it is written,
    // so that a killed run leaves none. While held, the files of documents ended whole stay
    // remembered until forgetDocumentsEnded: a run that may still take them back (the online
    // road's sheet, until its file is in place) leaves none either when it is killed.
    void holdDocuments(bool hold) { m_holdDocuments = hold; }

private:
    SystemPrinter();
    ~SystemPrinter();
    bool begin();

    bool ensurePage();
    // Where printed lines go on the page, in device units from the painter's origin.
    QRectF lineArea() const;

    std::function<QStringList()> m_printerList;
    bool m_holdDocuments = false;
    bool m_pageOpen = false;     // the page being drawn has received something
    bool m_pagePending = false;  // a page was ended; the next drawing starts a new one
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_outputFile;
    QString m_jobFolder;
    QString m_fallbackFile;  // the file of its own of the document begun, if it has one
    QString m_documentFile;  // the PDF file of the document begun, if it goes to one
    QString m_lastError;
    QList<EndedDocument> m_ended;
    QString m_printerName;
    bool m_landscape = false;
    double m_x = 0;  // device units
    double m_y = 0;
};

}  // namespace helpers
