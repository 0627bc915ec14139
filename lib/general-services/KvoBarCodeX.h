#pragma once
// KvoBarCodeX: the painter of one one-dimensional barcode of seventeen symbologies, with its
// human-readable line, on a pixel surface kept as a picture (saveToBMP writes it as a Windows
// bitmap). Every element width, position and guard length is fixed here to the pixel, so the
// symbologies are our own painters over the published tables, not a barcode library's.
//
// Positions, widths and heights are 16-bit: a result outside -32768..32767 raises the
// overflow error (RunError 6); a character a symbology cannot encode raises 9. The members
// raise their failures to the caller; only readProperties (skips a bad value) and saveToBMP
// (answers the error number) trap them.
//
// The host stores the control's properties in a PropertyBag (names matched without case).
// In a designer (setDesignerMode(true)) every property write repaints and is reported by
// propertyChanged with the property's name; at run time writes only store. Single-threaded.

#include "Variant.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>

class QPainter;

// The values a host form keeps for a control, by name, names compared without case.
class PropertyBag {
public:
    std::optional<Variant> read(const QString &name) const;
    void write(const QString &name, const Variant &value);
    QStringList names() const;  // in the order first written

private:
    QMap<QString, Variant> m_values;  // by lower-case name
    QStringList m_order;
};

class KvoBarCodeX : public QWidget {
    Q_OBJECT
public:
    explicit KvoBarCodeX(QWidget *parent = nullptr);

    // ---- properties ----
    uint32_t barBackColor() const { return m_backColor; }
    void setBarBackColor(uint32_t colour);
    uint32_t barForeColor() const { return m_foreColor; }
    void setBarForeColor(uint32_t colour);
    int16_t bartopMargin() const { return m_topMargin; }
    void setBartopMargin(int16_t value);
    int16_t barleftMargin() const { return m_leftMargin; }
    void setBarleftMargin(int16_t value);
    QString barcode() const { return m_barcode; }
    void setBarcode(const QString &value);
    int16_t barHeight() const { return m_barHeight; }
    void setBarHeight(int16_t value);
    int32_t barType() const { return m_barType; }
    void setBarType(int32_t value);
    int16_t barpostnetHeightTallBar() const { return m_postnetTall; }
    void setBarpostnetHeightTallBar(int16_t value);
    int16_t barpostnetHeightShortBar() const { return m_postnetShort; }
    void setBarpostnetHeightShortBar(int16_t value);
    int16_t barsuplementTopMargin() const { return m_supTopMargin; }
    void setBarsuplementTopMargin(int16_t value);
    int16_t barextraHeight() const { return m_extraHeight; }
    void setBarextraHeight(int16_t value);
    int16_t Xsize() const { return m_xSize; }
    void setXsize(int16_t value);
    double Hsize() const { return m_hSize; }
    void setHsize(double value);
    int16_t Isize() const { return m_iSize; }
    void setIsize(int16_t value);
    int16_t Nsize() const { return m_nSize; }
    void setNsize(int16_t value);
    int16_t Lsize() const { return m_lSize; }
    void setLsize(int16_t value);
    int16_t barsupSeparation() const { return m_supSeparation; }
    void setBarsupSeparation(int16_t value);
    int16_t barsupHeight() const { return m_supHeight; }
    void setBarsupHeight(int16_t value);
    int32_t barCode128Set() const { return m_code128Set; }
    void setBarCode128Set(int32_t value);
    // Text forms of truth values; a text that is no truth value raises 13 and changes nothing.
    QString barUPCEANSupplement2() const;
    void setBarUPCEANSupplement2(const QString &value);
    QString barUPCEANSupplement5() const;
    void setBarUPCEANSupplement5(const QString &value);
    QString barCODABARStopChar() const { return m_codabarStop; }
    void setBarCODABARStopChar(const QString &value);
    QString barCODABARStartChar() const { return m_codabarStart; }
    void setBarCODABARStartChar(const QString &value);
    int32_t barUPCESytem() const;
    void setBarUPCESytem(int32_t value);
    QString barsupplement() const { return m_supplement; }
    void setBarsupplement(const QString &value);
    bool bartextOnTop() const { return m_textOnTop; }
    void setBartextOnTop(bool value);
    bool bardrawText() const { return m_drawText; }
    void setBardrawText(bool value);
    uint32_t barFontColor() const { return m_fontColor; }
    void setBarFontColor(uint32_t colour);
    QFont barFont() const { return font(); }
    void setBarFont(const QFont &value);
    bool barcheckCharacter() const { return m_checkCharacter; }
    void setBarcheckCharacter(bool value);
    bool standAlone() const { return m_standAlone; }
    void setStandAlone(bool value) { m_standAlone = value; }
    bool barguardBars() const { return m_guardBars; }
    void setBarguardBars(bool value);

    // ---- host services ----
    // A designer shows the control (the host's user mode off).
    void setDesignerMode(bool designer) { m_designer = designer; }
    void readProperties(const PropertyBag &bag);
    void writeProperties(PropertyBag &bag) const;
    // The surface with what was drawn on it.
    const QImage &surface() const { return m_surface; }

    // ---- members ----
    // Paints and saves the surface as name + ".bmp"; 0, or the error number of the failing step.
    int32_t saveToBMP(const QString &name);
    void setSize(int16_t width, int16_t height);
    void calculateSizes();
    void paintBarcode();

    void addBar(int16_t width, bool bar, int16_t y);
    void paintChar(const QString &colours, const QString &widths);
    void paintChar2(const QString &colours, const QString &widths, int16_t y);
    void paintGuardChar(const QString &colours, const QString &widths, int16_t y);
    static QString myMid(const QString &s, int16_t start, int16_t length);

    // Numeric and retail symbologies.
    void paintPOSTNET();
    void paintPostNetChar(const QString &pattern, int16_t y);
    void paintInterleaved25();
    void paintIND25();
    void paintMAT25();
    static QString UPCEANCheck(const QString &s);
    void paintUPCA();
    void paintEAN13();
    void paintEAN8();
    void paintUPCE();
    void paintSup2(QString &chars);
    void paintSup5(QString &chars);
    void paintMSI();
    void paintCODE11();
    // Index of key c in a pair table (key 2i, pattern 2i + 1), below count; -1 when absent.
    static int16_t findChar(const QStringList &table, int16_t count, const QString &c);

    // Alphanumeric symbologies.
    void paintBAR39();
    void paintBAR39Ext();
    void paintBAR93();
    void paintBAR93Ext();
    void paintCODABAR();
    void paintCode128();
    void paintEAN128();
    static void findInArray(const QStringList &list, int16_t count, const QString &c, int16_t &result);
    static QString convertCode128ControlChar(QString &c);
    static bool isDigit(const QString &s);
    static bool booCambiarModoC(const QString &s, int16_t start);
    static int16_t getNextLowerCase(const QString &s, int16_t start);
    static int16_t getNextControlChar(const QString &s, int16_t start);

    // What the last paint left for the human-readable line (read by tests and the labels).
    QString textToDraw() const { return m_textToDraw; }
    int16_t barPixelHeight() const { return m_barPixelHeight; }

signals:
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A 16-bit position or size; raises the overflow error outside -32768..32767.
    static int16_t to16(int64_t value);
    void changed(const char *name);
    QColor colour(uint32_t value) const;
    void fill(int x, int y, int width, int height, uint32_t colour);
    void drawText(int x, int y, const QString &text);
    int16_t elementWidth(QChar width) const;
    const QString &pattern(const QStringList &table, const QString &key) const;
    void drawHumanReadable();
    void paintSupplement(QString chars, int digits);
    void drawCode128Value(int value, int32_t &sum, int32_t &weight);
    void paintCode39Symbol(const QString &characters);
    void paintRetailStart();
    void paintCentreGuard();
    void paintRetailEnd(const QString &colours, const QString &widths, QString supplement);
    void paintRetailCharacters(qsizetype from, qsizetype to, bool leftHand);
    void paintCode93Symbol(const QStringList &keys);

    // Properties.
    uint32_t m_backColor;
    uint32_t m_foreColor;
    uint32_t m_fontColor = 0;
    int16_t m_topMargin = 10;
    int16_t m_leftMargin = 10;
    QString m_barcode = QStringLiteral("123456789012");
    int16_t m_barHeight = 0;
    int32_t m_barType = 0;
    int16_t m_postnetTall = 20;
    int16_t m_postnetShort = 10;
    int16_t m_supTopMargin = 0;
    int16_t m_extraHeight = 10;
    int16_t m_xSize = 1;
    double m_hSize = 0.45;
    int16_t m_iSize = 1;
    int16_t m_nSize = 2;
    int16_t m_lSize = 0;
    int16_t m_supSeparation = 10;
    int16_t m_supHeight = 1;
    int32_t m_code128Set = 1;
    bool m_supplement2 = false;
    bool m_supplement5 = false;
    QString m_codabarStop = QStringLiteral("B");
    QString m_codabarStart = QStringLiteral("A");
    QString m_upceSystem = QStringLiteral("1");
    QString m_supplement;
    bool m_textOnTop = false;
    bool m_drawText = true;
    bool m_checkCharacter = true;
    bool m_standAlone = false;
    bool m_guardBars = true;

    // Host state.
    bool m_designer = false;
    bool m_readingProperties = false;

    // Drawing state.
    QImage m_surface;
    QPainter *m_painter = nullptr;  // set during a paint
    int16_t m_posX = 0;
    int16_t m_posY = 0;
    int16_t m_narrowWidth = 1;
    int16_t m_wideWidth = 2;
    int16_t m_barPixelHeight = 0;
    int16_t m_extraHeightNow = 0;
    QString m_textToDraw;
    QString m_supplementText;
    int16_t m_leftGuardBar = 0, m_centreGuardStart = 0, m_centreGuardEnd = 0, m_rightGuardStart = 0,
            m_rightGuardEnd = 0, m_supplementStart = 0, m_supplementEnd = 0;
};
