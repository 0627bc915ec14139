#pragma once
// The program's printer as the line-printing helpers see it: one document at a time, a current
// print position that moves down a line per printed line, a new page when a line does not fit.
// It prints on the desktop's default printer; where there is none, into a PDF file (the file
// set with setOutputFile, or one of its own in the user's documents folder, whose path the
// user is told in a box when the document ends). Lives on the window thread.

#include <QFont>
#include <QString>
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
    // Prints the next document on the installed printer of that name (empty: the default one).
    void setPrinterName(const QString &name) { m_printerName = name; }
    QString printerName() const { return m_printerName; }
    // Pages of the next document in landscape (true) or portrait (the default).
    void setLandscape(bool landscape) { m_landscape = landscape; }
    bool landscape() const { return m_landscape; }

    // Prints one line at the current position in `font` and moves to the start of the next line,
    // beginning the document or a new page as needed. False when nothing could be printed.
    bool printLine(const QString &text, const QFont &font);
    // The font as the printer gives it (family resolved by the system).
    QFont resolvedFont(const QFont &font);

    // Current position from the top-left corner of the printable area, in twips.
    int currentX() const;
    int currentY() const;

    void newPage();
    // Ends the document: the pages go to the printer or the file. False when none was begun.
    bool endDoc();
    // Drops the document begun, printing nothing.
    void killDoc();
    bool hasDocument() const;

private:
    SystemPrinter();
    ~SystemPrinter();
    bool begin();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_outputFile;
    QString m_fallbackFile;  // the file of its own of the document begun, if it has one
    QString m_printerName;
    bool m_landscape = false;
    double m_x = 0;  // device units
    double m_y = 0;
};

}  // namespace helpers
