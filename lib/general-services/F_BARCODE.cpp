#include "F_BARCODE.h"

#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "RunError.h"

#include <QFile>

namespace {

constexpr int kTwipsPerPixel = 15;

}  // namespace

F_BARCODE::F_BARCODE(QWidget *parent) : QWidget(parent), m_control(new KvoBarCodeX(this))
{
    m_control->move(0, 0);
    m_control->resize(17595 / kTwipsPerPixel, 675 / kTwipsPerPixel);
    m_control->readProperties(storedSettings());
}

PropertyBag F_BARCODE::storedSettings()
{
    PropertyBag bag;
    bag.write(QStringLiteral("barType"), int32_t(16));
    bag.write(QStringLiteral("barCode"), QStringLiteral("123456789012"));
    bag.write(QStringLiteral("barHeight"), int16_t(35));
    bag.write(QStringLiteral("barleftMargin"), int16_t(10));
    bag.write(QStringLiteral("bartopMargin"), int16_t(2));
    bag.write(QStringLiteral("barextraHeight"), int16_t(10));
    bag.write(QStringLiteral("Xsize"), int16_t(2));
    bag.write(QStringLiteral("Nsize"), int16_t(2));
    bag.write(QStringLiteral("Isize"), int16_t(1));
    bag.write(QStringLiteral("Hsize"), 1.0);
    bag.write(QStringLiteral("bardrawText"), false);
    bag.write(QStringLiteral("bartextOnTop"), false);
    bag.write(QStringLiteral("barcheckCharacter"), true);
    bag.write(QStringLiteral("barguardBars"), true);
    bag.write(QStringLiteral("barCode128Set"), int32_t(2));
    bag.write(QStringLiteral("barbackColor"), int32_t(0xFFFFFF));
    bag.write(QStringLiteral("barForeColor"), int32_t(0x80000012u));
    bag.write(QStringLiteral("barFontColor"), int32_t(0));
    bag.write(QStringLiteral("barsupHeight"), int16_t(1));
    bag.write(QStringLiteral("barsupSeparation"), int16_t(5));
    bag.write(QStringLiteral("barsuplementTopMargin"), int16_t(0));
    bag.write(QStringLiteral("barUPCEANSupplement2"), QStringLiteral("Falso"));
    bag.write(QStringLiteral("barUPCEANSupplement5"), QStringLiteral("Falso"));
    bag.write(QStringLiteral("barUPCESytem"), int32_t(1));
    bag.write(QStringLiteral("barCODABARStartChar"), QStringLiteral("A"));
    bag.write(QStringLiteral("barCODABARStopChar"), QStringLiteral("B"));
    bag.write(QStringLiteral("barpostnetHeightShortBar"), int16_t(10));
    bag.write(QStringLiteral("barpostnetHeightTallBar"), int16_t(20));
    return bag;
}

bool F_BARCODE::booObtenerCodigoBarras(const QString &p_strRegistro, const QString &p_strArchivo, int32_t p_lngAncho)
{
    // The control writes "<name>.bmp"; the picture is then given the name asked for.
    const QString folder = KVG_FIC::strExtraerRuta(p_strArchivo, false);
    const QString base = KVG_FIC::strComponerRuta(folder, KVG_FIC::strExtraerNombreSinExtension(p_strArchivo));
    const QString written = base + QStringLiteral(".bmp");
    KVG_FIC::booBorrarFichero(p_strArchivo);
    KVG_FIC::booBorrarFichero(written);
    try {
        m_control->resize(p_lngAncho / kTwipsPerPixel, m_control->height());
        m_control->setBarcode(p_strRegistro);
        m_control->paintBarcode();
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("booObtenerCodigoBarras"), RunError::describe(error));
        return false;
    }
    // A picture that was not written is no picture.
    const int32_t saved = m_control->saveToBMP(base);
    if (saved != 0) {
        helpers::reportFailure(QStringLiteral("booObtenerCodigoBarras"), RunError::standardDescription(saved));
        KVG_FIC::booBorrarFichero(written);
        return false;
    }
    if (written != p_strArchivo && !QFile::rename(written, p_strArchivo)) {
        KVG_FIC::booBorrarFichero(written);
        helpers::reportFailure(QStringLiteral("booObtenerCodigoBarras"), RunError::standardDescription(kErrPathFileAccess));
        return false;
    }
    return true;
}

void F_BARCODE::Cerrar()
{
    close();
}
