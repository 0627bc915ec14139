/*
 * Draws a barcode of the type in m_barType into the off-screen image m_surface, which paintEvent
 * copies to the widget and saveToBMP writes to disk. paintBarcode drives a pass: it clears the
 * image, has calculateSizes work out element widths and bar height, runs the routine of the type
 * and adds the text last. The low-level helpers share m_posX as a cursor that addBar moves to the
 * right. Most setters store their value and go through changed(), which can repaint in the
 * designer and report the change. readProperties and writeProperties carry the settings through a
 * PropertyBag.
 */
#include "KvoBarCodeX.h"

#include "RunError.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <cmath>

namespace {

// The top bit marks a colour as an index into the system colours, held in the low byte, instead of
// a plain red, green and blue value.
constexpr uint32_t kSystemColour = 0x80000000u;
constexpr uint32_t kButtonFace = 0x8000000Fu;
constexpr uint32_t kButtonText = 0x80000012u;

// writeProperties stores the two supplement flags as these words, not as booleans, and
// readProperties takes them back through truthFromText.
QString truthText(bool value)
{
    return value ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
}

bool truthFromText(const QString &text)
{
    return Variant(text).asBool();
}

}  // namespace

// Narrows a size or position to 16 bits and raises the overflow error instead of wrapping: 32767
// passes, 32768 throws. An oversized barcode therefore ends the paint pass with an exception.
int16_t KvoBarCodeX::to16(int64_t value)
{
    if (value < INT16_MIN || value > INT16_MAX)
        throw RunError::fromNumber(kErrOverflow);
    return int16_t(value);
}

// ---- property bag ----

std::optional<Variant> PropertyBag::read(const QString &name) const
{
    // Names are matched without regard to case. An absent name gives nullopt, which lets the
    // caller tell it from a stored empty value.
    const auto found = m_values.constFind(name.toLower());
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

void PropertyBag::write(const QString &name, const Variant &value)
{
    const QString key = name.toLower();
    // A name enters the order list once, in its first spelling: writing "Xsize" and then "xsize"
    // leaves one entry, listed as "Xsize", with the second value.
    if (!m_values.contains(key))
        m_order << name;
    m_values.insert(key, value);
}

QStringList PropertyBag::names() const { return m_order; }

// ---- control ----

KvoBarCodeX::KvoBarCodeX(QWidget *parent) : QWidget(parent), m_backColor(kButtonFace), m_foreColor(kButtonText)
{
    m_surface = QImage(size(), QImage::Format_RGB32);
    m_surface.fill(colour(m_backColor));
}

// Plain colours keep red in the low byte, then green, then blue: 0x00FF8000 gives red 0, green
// 128, blue 255. System colours are looked up in the current palette at each call, so they follow
// a palette change; 0x8000000F has index 15 and gives the button colour.
QColor KvoBarCodeX::colour(uint32_t value) const
{
    if (value & kSystemColour) {
        const QPalette &p = palette();
        switch (value & 0xFFu) {
        case 5: return p.color(QPalette::Base);
        case 8: return p.color(QPalette::Text);
        case 15: return p.color(QPalette::Button);
        case 18: return p.color(QPalette::ButtonText);
        // Indexes without a case of their own fall back to the window colour.
        default: return p.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Common end of the setters. A stand-alone control neither repaints nor reports. While
// readProperties runs, the repaint is held back, so loading does not redraw for each value, but
// the signal is still emitted.
void KvoBarCodeX::changed(const char *name)
{
    if (m_standAlone)
        return;
    if (m_designer && !m_readingProperties)
        paintBarcode();
    emit propertyChanged(QLatin1String(name));
}

// Each generated setter stores first and calls changed() afterwards, since a designer repaint
// reads the members. The old value is not compared, so setting the same value again is reported
// too.
#define KVO_SETTER(Setter, member, Type, name) \
    void KvoBarCodeX::Setter(Type value)       \
    {                                          \
        member = value;                        \
        changed(name);                         \
    }

KVO_SETTER(setBarForeColor, m_foreColor, uint32_t, "barForeColor")
KVO_SETTER(setBartopMargin, m_topMargin, int16_t, "bartopMargin")
KVO_SETTER(setBarleftMargin, m_leftMargin, int16_t, "barleftMargin")
KVO_SETTER(setBarcode, m_barcode, const QString &, "barcode")
KVO_SETTER(setBarHeight, m_barHeight, int16_t, "barHeight")
KVO_SETTER(setBarType, m_barType, int32_t, "barType")
KVO_SETTER(setBarpostnetHeightTallBar, m_postnetTall, int16_t, "barpostnetHeightTallBar")
KVO_SETTER(setBarpostnetHeightShortBar, m_postnetShort, int16_t, "barpostnetHeightShortBar")
KVO_SETTER(setBarsuplementTopMargin, m_supTopMargin, int16_t, "barsuplementTopMargin")
KVO_SETTER(setBarextraHeight, m_extraHeight, int16_t, "barextraHeight")
KVO_SETTER(setXsize, m_xSize, int16_t, "Xsize")
KVO_SETTER(setHsize, m_hSize, double, "Hsize")
KVO_SETTER(setIsize, m_iSize, int16_t, "Isize")
KVO_SETTER(setNsize, m_nSize, int16_t, "Nsize")
KVO_SETTER(setBarsupSeparation, m_supSeparation, int16_t, "barsupSeparation")
KVO_SETTER(setBarsupHeight, m_supHeight, int16_t, "barsupHeight")
KVO_SETTER(setBarCode128Set, m_code128Set, int32_t, "barCode128Set")
KVO_SETTER(setBarCODABARStopChar, m_codabarStop, const QString &, "barCODABARStopChar")
KVO_SETTER(setBarCODABARStartChar, m_codabarStart, const QString &, "barCODABARStartChar")
KVO_SETTER(setBarsupplement, m_supplement, const QString &, "barsupplement")
KVO_SETTER(setBartextOnTop, m_textOnTop, bool, "bartextOnTop")
KVO_SETTER(setBarFontColor, m_fontColor, uint32_t, "barFontColor")
KVO_SETTER(setBarcheckCharacter, m_checkCharacter, bool, "barcheckCharacter")
KVO_SETTER(setBarguardBars, m_guardBars, bool, "barguardBars")
#undef KVO_SETTER

void KvoBarCodeX::setBarBackColor(uint32_t colour)
{
    m_backColor = colour;
    // The widget's palette gets the same background as the image. The parameter hides the colour()
    // method, hence the explicit this.
    QPalette p = palette();
    p.setColor(QPalette::Window, this->colour(colour));
    setPalette(p);
    changed("barBackColor");
}

void KvoBarCodeX::setBarFont(const QFont &value)
{
    setFont(value);
    changed("barFont");
}

void KvoBarCodeX::setBardrawText(bool value)
{
    // The one property that is never reported.
    m_drawText = value;
    if (!m_standAlone && m_designer && !m_readingProperties)
        paintBarcode();
}

void KvoBarCodeX::setLsize(int16_t value)
{
    // For types 0 to 16 calculateSizes works this length out again at the next paint, so a value
    // set here lasts only with a type outside that range.
    m_lSize = value;
    if (m_designer && !m_readingProperties)
        paintBarcode();
}

QString KvoBarCodeX::barUPCEANSupplement2() const { return truthText(m_supplement2); }
QString KvoBarCodeX::barUPCEANSupplement5() const { return truthText(m_supplement5); }

void KvoBarCodeX::setBarUPCEANSupplement2(const QString &value)
{
    // The text is converted before the member is assigned, so a conversion that throws leaves the
    // flag as it was and reports nothing.
    m_supplement2 = truthFromText(value);
    changed("barUPCEANSupplement2");
}

void KvoBarCodeX::setBarUPCEANSupplement5(const QString &value)
{
    m_supplement5 = truthFromText(value);
    changed("barUPCEANSupplement5");
}

// The number system is held as text and converted on the way in and out.
int32_t KvoBarCodeX::barUPCESytem() const { return Variant(m_upceSystem).asLong(); }

void KvoBarCodeX::setBarUPCESytem(int32_t value)
{
    m_upceSystem = QString::number(value);
    changed("barUPCESytem");
}

// Loads every property in a step of its own, so a bad value costs that property alone and the
// later ones are still read. For most properties the fallback is the current value, so an absent
// name changes nothing; barcode, height and margins fall back to fixed values instead.
void KvoBarCodeX::readProperties(const PropertyBag &bag)
{
    m_readingProperties = true;
    const auto value = [&](const char *name, const Variant &fallback) {
        return bag.read(QLatin1String(name)).value_or(fallback);
    };
    // A value that cannot be read or converted is skipped; the property keeps its value.
    const auto trap = [](auto &&step) {
        try {
            step();
        } catch (const std::exception &) {
        }
    };
    // Barcode and height are assigned directly, so loading them emits no propertyChanged. The
    // other properties go through their setters.
    trap([&] { m_barcode = value("barCode", QStringLiteral("012345678912")).asText(); });
    trap([&] { m_barHeight = value("barHeight", int16_t(0)).asInteger(); });
    trap([&] { setBarleftMargin(value("barleftMargin", int16_t(10)).asInteger()); });
    trap([&] { setBartopMargin(value("bartopMargin", int16_t(10)).asInteger()); });
    // Colours travel as signed 32-bit numbers and are cast back here: 0x8000000F is stored as
    // -2147483633 and returns as the same bits.
    trap([&] { setBarBackColor(uint32_t(value("barbackColor", int32_t(m_backColor)).asLong())); });
    trap([&] { setBarForeColor(uint32_t(value("barForeColor", int32_t(m_foreColor)).asLong())); });
    trap([&] { setBarFontColor(uint32_t(value("barFontColor", int32_t(m_fontColor)).asLong())); });
    trap([&] { setBarguardBars(value("barguardBars", m_guardBars).asBool()); });
    trap([&] { setBarCODABARStopChar(value("barCODABARStopChar", m_codabarStop).asText()); });
    trap([&] { setBarCODABARStartChar(value("barCODABARStartChar", m_codabarStart).asText()); });
    trap([&] { setBarcheckCharacter(value("barcheckCharacter", m_checkCharacter).asBool()); });
    trap([&] { setBarsupHeight(value("barsupHeight", m_supHeight).asInteger()); });
    trap([&] { setBarCode128Set(value("barCode128Set", m_code128Set).asLong()); });
    trap([&] { setBardrawText(value("bardrawText", m_drawText).asBool()); });
    trap([&] { setBarsuplementTopMargin(value("barsuplementTopMargin", m_supTopMargin).asInteger()); });
    trap([&] { setBarextraHeight(value("barextraHeight", m_extraHeight).asInteger()); });
    trap([&] { setXsize(value("Xsize", m_xSize).asInteger()); });
    trap([&] { setHsize(value("Hsize", m_hSize).asDouble()); });
    trap([&] { setIsize(value("Isize", m_iSize).asInteger()); });
    trap([&] { setNsize(value("Nsize", m_nSize).asInteger()); });
    trap([&] { setBarsupSeparation(value("barsupSeparation", m_supSeparation).asInteger()); });
    trap([&] { setBartextOnTop(value("bartextOnTop", m_textOnTop).asBool()); });
    trap([&] { setBarType(value("barType", m_barType).asLong()); });
    trap([&] { setBarUPCEANSupplement2(value("barUPCEANSupplement2", barUPCEANSupplement2()).asText()); });
    trap([&] { setBarUPCEANSupplement5(value("barUPCEANSupplement5", barUPCEANSupplement5()).asText()); });
    trap([&] { setBarUPCESytem(value("barUPCESytem", barUPCESytem()).asLong()); });
    trap([&] { setBarpostnetHeightShortBar(value("barpostnetHeightShortBar", m_postnetShort).asInteger()); });
    trap([&] { setBarpostnetHeightTallBar(value("barpostnetHeightTallBar", m_postnetTall).asInteger()); });
    m_readingProperties = false;
}

// The names must match those in readProperties apart from case, or a saved value would be passed
// over on loading and the fallback used.
void KvoBarCodeX::writeProperties(PropertyBag &bag) const
{
    bag.write(QStringLiteral("barCode"), m_barcode);
    bag.write(QStringLiteral("barHeight"), m_barHeight);
    bag.write(QStringLiteral("barleftMargin"), m_leftMargin);
    bag.write(QStringLiteral("bartopMargin"), m_topMargin);
    bag.write(QStringLiteral("barbackColor"), int32_t(m_backColor));
    bag.write(QStringLiteral("barForeColor"), int32_t(m_foreColor));
    bag.write(QStringLiteral("barFontColor"), int32_t(m_fontColor));
    bag.write(QStringLiteral("barFont"), font().toString());
    bag.write(QStringLiteral("barguardBars"), m_guardBars);
    bag.write(QStringLiteral("barCODABARStopChar"), m_codabarStop);
    bag.write(QStringLiteral("barCODABARStartChar"), m_codabarStart);
    bag.write(QStringLiteral("barcheckCharacter"), m_checkCharacter);
    bag.write(QStringLiteral("barsupHeight"), m_supHeight);
    bag.write(QStringLiteral("barCode128Set"), m_code128Set);
    bag.write(QStringLiteral("bardrawText"), m_drawText);
    bag.write(QStringLiteral("barsuplementTopMargin"), m_supTopMargin);
    bag.write(QStringLiteral("barextraHeight"), m_extraHeight);
    bag.write(QStringLiteral("Xsize"), m_xSize);
    bag.write(QStringLiteral("Hsize"), m_hSize);
    bag.write(QStringLiteral("Isize"), m_iSize);
    bag.write(QStringLiteral("Nsize"), m_nSize);
    bag.write(QStringLiteral("barsupSeparation"), m_supSeparation);
    bag.write(QStringLiteral("bartextOnTop"), m_textOnTop);
    bag.write(QStringLiteral("barType"), m_barType);
    bag.write(QStringLiteral("barUPCEANSupplement2"), barUPCEANSupplement2());
    bag.write(QStringLiteral("barUPCEANSupplement5"), barUPCEANSupplement5());
    bag.write(QStringLiteral("barUPCESytem"), barUPCESytem());
    bag.write(QStringLiteral("barpostnetHeightShortBar"), m_postnetShort);
    bag.write(QStringLiteral("barpostnetHeightTallBar"), m_postnetTall);
}

void KvoBarCodeX::paintEvent(QPaintEvent *)
{
    // The image is drawn afresh for every paint event. The painter on m_surface has ended when
    // paintBarcode returns, so the image can then be copied to the widget.
    paintBarcode();
    QPainter(this).drawImage(0, 0, m_surface);
}

void KvoBarCodeX::setSize(int16_t width, int16_t height)
{
    // The height is applied alone first, so a change from 100 x 50 to 200 x 80 passes through 100
    // x 80.
    resize(this->width(), height);
    resize(width, height);
}

// Returns 0 or a run-time error number and turns run-time errors of the paint pass, such as an
// overflow in to16, into their number. The extension is always appended: "code" is saved as
// "code.bmp".
int32_t KvoBarCodeX::saveToBMP(const QString &name)
{
    try {
        paintBarcode();
        const QString path = name + QStringLiteral(".bmp");
        // Testing the folder beforehand separates a missing folder from the other save failures,
        // as QImage::save only tells success from failure.
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return kErrPathNotFound;
        if (!m_surface.save(path, "BMP"))
            return kErrPathFileAccess;
        // After a successful save the image is blanked; the next paintBarcode draws the bars
        // again.
        m_surface.fill(colour(m_backColor));
        return 0;
    } catch (const RunError &error) {
        return error.number();
    } catch (const std::exception &) {
        return kErrPathFileAccess;
    }
}

// ---- layout ----

void KvoBarCodeX::calculateSizes()
{
    // The formulas run in 64 bits, so a product too large for the 16-bit members reaches to16
    // intact and is refused there.
    const int64_t x = m_xSize, n = m_nSize, i = m_iSize;
    const int64_t length = m_barcode.size();
    const int64_t c = m_checkCharacter ? 1 : 0;
    m_narrowWidth = to16(x);
    m_wideWidth = to16(x * n);
    // Characters of the full-ASCII forms: one or two Code 39 characters each.
    const auto fullAsciiCount = [&] {
        int64_t k = c;
        for (const QChar ch : m_barcode)
            if (ch.unicode() < 128)
                k += ch.unicode() == ' ' || ch == u'-' || ch == u'.' || ch.isDigit() || (ch >= u'A' && ch <= u'Z') ? 1 : 2;
        return k;
    };
    switch (m_barType) {
    case 0:
        // Each character takes 3n + 6 units of x, with two more characters than the data and check
        // hold, and a gap of i units between neighbours. With n = 2, x = 1, i = 1 and 3
        // characters: 12 * 5 + 4 = 64.
        m_lSize = to16((3 * n + 6) * (length + c + 2) * x + (length + c + 1) * i * x);
        break;
    case 1: {
        const int64_t k = fullAsciiCount();
        m_lSize = to16((3 * n + 6) * (k + 2) * x + (k + 1) * i * x);
        break;
    }
    case 2: {
        int64_t m = length + c;
        // Characters are encoded in pairs, so an odd count is rounded up: 5 become 6, and with n =
        // 2 and x = 1 the length is 3 * 7 + 7 = 28.
        if (m % 2)
            ++m;
        m_lSize = to16(m / 2 * (2 * n + 3) * x + 7 * x);
        break;
    }
    case 3: {
        // One place is added when the data is longer than 10 or a check character is asked for,
        // and still only one when both hold.
        const int64_t m = length > 10 || c == 1 ? length + 1 : length;
        m_lSize = to16((2 * n + 3) * (m + 3) * x);
        break;
    }
    case 4:
        m_lSize = to16((3 * n + 4) * (length + c + 2) * x);
        break;
    case 5:
        m_lSize = to16((4 * n + 4) * (length + c) * x + (n + 1) * x + (n + 2) * x);
        break;
    case 6:
        m_lSize = to16(7 * (length + c) * x + 11 * x);
        break;
    case 7:
    case 8:
        m_lSize = to16((2 * n + 3) * (length + c) * x + 7 * x);
        break;
    case 9:
    case 14: {
        const int64_t k = fullAsciiCount();
        m_lSize = to16((k + 1) * i * x + 9 * x * (k + 2));
        break;
    }
    case 10:
    case 11:
        // The check option plays no part here: 13 characters at x = 1 give 7 * 13 + 11 = 102.
        m_lSize = to16(7 * length * x + 11 * x);
        break;
    case 12:
        m_lSize = to16(51 * x);
        break;
    case 13:
        // Set 2 packs two characters into one 11-unit symbol, hence 5.5 each: 10 characters at x =
        // 1 take 90 units against 145 in the other sets. An odd count gives a half, which rounds
        // to even: 3 characters make 51.5 and so 52.
        if (m_code128Set == 2)
            m_lSize = to16(int64_t(roundHalfEven((5.5 * double(length + c) + 35) * double(x))));
        else
            m_lSize = to16((11 * (length + c) + 35) * x);
        break;
    case 15:
        m_lSize = to16(10 * x);
        break;
    case 16:
        m_lSize = to16((11 * (length + c) + 35) * x);
        break;
    default:
        break;
    }
    // A height of 0 means automatic, a share of the barcode length: length 64 with a factor of
    // 0.15 gives 9.6, so 10 pixels. It must come after the switch, which sets the length.
    m_barPixelHeight = m_barHeight != 0 ? m_barHeight : to16(int64_t(roundHalfEven(double(m_lSize) * m_hSize)));
}

void KvoBarCodeX::fill(int x, int y, int width, int height, uint32_t colourValue)
{
    if (width <= 0 || height <= 0)
        return;
    // During a paint pass the open painter has to be used, because Qt allows only one active
    // painter on an image. Outside a pass a short-lived one is opened.
    if (m_painter) {
        m_painter->fillRect(x, y, width, height, colour(colourValue));
    } else {
        QPainter painter(&m_surface);
        painter.fillRect(x, y, width, height, colour(colourValue));
    }
}

// Spaces are painted too, in the background colour, and move the cursor just like bars.
void KvoBarCodeX::addBar(int16_t width, bool bar, int16_t y)
{
    fill(m_posX, y, width, to16(int(m_barPixelHeight) + m_extraHeightNow), bar ? m_foreColor : m_backColor);
    m_posX = to16(int(m_posX) + width);
}

// Translates a width code: n is narrow, w is wide, and 1 to 4 are multiples of the narrow width,
// so '3' at a narrow width of 2 gives 6. Any other character gives -1, which paintChar2 skips.
// calculateSizes must have run first.
int16_t KvoBarCodeX::elementWidth(QChar width) const
{
    switch (width.unicode()) {
    case 'n': return m_narrowWidth;
    case 'w': return m_wideWidth;
    case '1': case '2': case '3': case '4': return to16(int(width.unicode() - '0') * m_narrowWidth);
    default: return -1;
    }
}

// Reads the two texts in step, 'b' being a bar and anything else a space, and stops at the end of
// the shorter one. "bsb" with "nwn", narrow 1, wide 3 and the cursor at 10 draws bars at 10 and 14
// and leaves the cursor at 15.
void KvoBarCodeX::paintChar2(const QString &colours, const QString &widths, int16_t y)
{
    for (qsizetype i = 0; i < colours.size(); ++i) {
        if (i >= widths.size())
            break;
        const int16_t width = elementWidth(widths[i]);
        if (width >= 0)
            addBar(width, colours[i] == u'b', y);
    }
}

void KvoBarCodeX::paintChar(const QString &colours, const QString &widths) { paintChar2(colours, widths, m_posY); }

void KvoBarCodeX::paintGuardChar(const QString &colours, const QString &widths, int16_t)
{
    // Guard bars are taller than the data bars by this extra height, which addBar adds; it goes
    // back to 0 so that the following characters keep the normal height.
    m_extraHeightNow = m_extraHeight;
    paintChar2(colours, widths, m_posY);
    m_extraHeightNow = 0;
}

// Cuts from a zero-based start: myMid("12345", 1, 3) is "234". A start outside the text gives an
// empty result, and a length past the end is cut short.
QString KvoBarCodeX::myMid(const QString &s, int16_t start, int16_t length)
{
    if (start < 0 || start >= s.size() || length <= 0)
        return {};
    return s.mid(start, length);
}

void KvoBarCodeX::drawText(int x, int y, const QString &text)
{
    // The y passed in is the top of the text, while QPainter places text by its baseline, hence
    // the added ascent. This needs the painter that paintBarcode opens.
    m_painter->drawText(x, y + QFontMetrics(font()).ascent(), text);
}

void KvoBarCodeX::paintBarcode()
{
    // A new QImage has undefined pixels, so the fill below must come before any drawing.
    if (m_surface.size() != size())
        m_surface = QImage(size(), QImage::Format_RGB32);
    m_surface.fill(colour(m_backColor));
    QPainter painter(&m_surface);
    m_painter = &painter;
    // Clears m_painter on every way out, including an overflow thrown midway. Otherwise the member
    // would point to a destroyed local painter, and the next fill would use it.
    struct Release {
        QPainter *&painter;
        ~Release() { painter = nullptr; }
    } release{m_painter};
    painter.setPen(Qt::black);
    painter.setFont(font());

    m_textToDraw.clear();
    // The widths and height must be known before a type routine runs, as elementWidth and addBar
    // read them.
    calculateSizes();
    m_posX = m_leftMargin;
    m_posY = m_topMargin;
    m_rightGuardEnd = 0;
    switch (m_barType) {
    case 0: paintBAR39(); break;
    case 1: paintBAR39Ext(); break;
    case 2: paintInterleaved25(); break;
    case 3: paintCODE11(); break;
    case 4: paintCODABAR(); break;
    case 5: paintMSI(); break;
    case 6: paintUPCA(); break;
    case 7: paintIND25(); break;
    case 8: paintMAT25(); break;
    case 9: paintBAR93(); break;
    case 10: paintEAN13(); break;
    case 11: paintEAN8(); break;
    case 12: paintUPCE(); break;
    case 13: paintCode128(); break;
    case 14: paintBAR93Ext(); break;
    case 15: paintPOSTNET(); break;
    case 16: paintEAN128(); break;
    default: break;
    }
    // Zero means that the routine recorded no right guard; the cursor after the last bar then
    // serves as the right edge for centring the text.
    if (m_rightGuardEnd == 0)
        m_rightGuardEnd = m_posX;
    // A routine can leave its own text to print; if there is none, the raw barcode is shown.
    if (m_textToDraw.isEmpty())
        m_textToDraw = m_barcode;
    if (m_drawText)
        drawHumanReadable();
}

// Places the text from the guard positions and the bar height, so it can only run once the bars
// are drawn. The types with guard bars split their digits around the guards, and the rest get one
// centred line.
void KvoBarCodeX::drawHumanReadable()
{
    m_painter->setPen(colour(m_fontColor));
    m_painter->setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(font());
    const int th = metrics.height();
    // Text width is estimated as the character count times the width of an X, with the line height
    // standing in if the font reports no width.
    int cw = metrics.horizontalAdvance(QLatin1Char('X'));
    if (cw <= 0)
        cw = th;
    // Centres a text between two x positions: from 10 to 110, 5 characters of width 8 start at 10
    // + (100 - 40) / 2 = 40. A text wider than the gap starts at the left position.
    const auto centre = [&](int a, int b, const QString &s) {
        return a + std::max(0, int(roundHalfEven(double(b - a - int(s.size()) * cw) / 2)));
    };
    const int yText = m_topMargin + m_barPixelHeight + 4;
    const bool retail = m_barType == 6 || m_barType == 10 || m_barType == 11 || m_barType == 12;
    if ((m_supplement2 || m_supplement5) && retail)
        drawText(centre(m_supplementStart, m_supplementEnd, m_supplementText), m_topMargin + m_supTopMargin - 2,
                 m_supplementText);
    const QString &t = m_textToDraw;
    // Positions count from 1 here, unlike in QString::mid and myMid.
    const auto mid = [&](int from, int length) { return t.mid(from - 1, length); };
    if (m_barType == 15) {
        drawText(centre(m_leftMargin, m_rightGuardEnd, t), m_topMargin + m_postnetTall + th + 1, t);
    } else if (m_barType == 10 && m_guardBars && t.size() >= 13) {
        drawText(m_leftMargin - cw - 2, yText, mid(1, 1));
        drawText(centre(m_leftGuardBar, m_centreGuardStart, mid(2, 6)), yText, mid(2, 6));
        drawText(centre(m_centreGuardEnd, m_rightGuardStart, mid(8, 6)), yText, mid(8, 6));
    } else if (m_barType == 6 && m_guardBars && t.size() >= 12) {
        drawText(m_leftMargin - cw, yText, mid(1, 1));
        drawText(centre(m_leftGuardBar, m_centreGuardStart, mid(2, 5)), yText, mid(2, 5));
        drawText(centre(m_centreGuardEnd, m_rightGuardStart, mid(7, 5)), yText, mid(7, 5));
        drawText(m_rightGuardEnd + 3, yText, mid(12, 2));
    } else if (m_barType == 11 && m_guardBars && t.size() >= 8) {
        drawText(centre(m_leftGuardBar, m_centreGuardStart, mid(1, 4)), yText, mid(1, 4));
        drawText(centre(m_centreGuardEnd, m_rightGuardStart, mid(5, 4)), yText, mid(5, 4));
    } else if (m_barType == 12 && m_guardBars) {
        drawText(m_leftMargin - cw - 2, yText, m_barcode.left(1));
        drawText(centre(m_leftGuardBar, m_rightGuardStart, t), yText, t);
    } else {
        // The text-on-top option takes effect only in this branch; the split layouts always print
        // at yText, just under the data bars.
        drawText(centre(m_leftMargin, m_rightGuardEnd, t), m_textOnTop ? 4 : yText, t);
    }
}
