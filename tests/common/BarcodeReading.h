#pragma once
// Reading our barcode pictures back as a scanner would, with an independent reader
// (zxing-cpp). Header-only: the test executables that use it link ZXing::ZXing.

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <functional>
#include <string>

namespace testsupport {

struct DecodedSymbol {
    bool valid = false;
    QByteArray bytes;
    std::string text;
    int sequenceIndex = -1;  // from 0; -1 outside a sequence
    int sequenceSize = -1;
    std::string sequenceId;
    std::string symbologyIdentifier;
};

// Decodes one symbol of `formats` in the picture, first widened by `margin` white pixels on
// every side and scaled by `scale` (nearest pixel), as a printed picture gets its white
// surround and a scanner its resolution; `adjust` sets further reading options.
inline DecodedSymbol decodeSymbol(const QImage &picture, ZXing::BarcodeFormats formats, int scale = 1, int margin = 0,
                                  const std::function<void(ZXing::DecodeHints &)> &adjust = {})
{
    QImage framed(picture.width() + 2 * margin, picture.height() + 2 * margin, QImage::Format_Grayscale8);
    framed.fill(Qt::white);
    {
        QPainter painter(&framed);
        painter.drawImage(margin, margin, picture.convertToFormat(QImage::Format_Grayscale8));
    }
    const QImage image = scale == 1 ? framed : framed.scaled(framed.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    hints.setTryRotate(false);
    if (adjust)
        adjust(hints);
    const auto result = ZXing::ReadBarcode(
        ZXing::ImageView(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum, int(image.bytesPerLine())),
        hints);
    DecodedSymbol decoded;
    decoded.valid = result.isValid();
    if (!decoded.valid)
        return decoded;
    const auto &bytes = result.bytes();
    decoded.bytes = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    decoded.text = result.text();
    decoded.sequenceIndex = result.sequenceIndex();
    decoded.sequenceSize = result.sequenceSize();
    decoded.sequenceId = result.sequenceId();
    decoded.symbologyIdentifier = result.symbologyIdentifier();
    return decoded;
}

}  // namespace testsupport
