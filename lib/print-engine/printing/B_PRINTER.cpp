/*
 * Draws values, pictures and form pictures on the current page of the one shared SystemPrinter,
 * and selects that printer and its orientation. Positions arrive in twips and are multiplied by
 * the printer's units per twip just before drawing. A picture's path is first resolved without
 * regard to letter case, its content is checked, and booDibujarFichero then draws it as SVG or as
 * a cached raster image. The printer and orientation are to be set before drawing, and the page
 * painter keeps its state between calls, so functions that change its composition mode or pen put
 * them back.
 */
#include "B_PRINTER.h"

#include "CacheFicheros.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "ClsProcesadorImpresion.h"
#include "DibujoSvg.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "PagePictures.h"
#include "RunError.h"
#include "SystemPrinter.h"
#include "clsGesMSG.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace B_PRINTER {

QString localizedNoPrinter();

namespace {

helpers::SystemPrinter &printer() { return helpers::SystemPrinter::instance(); }

// Throws instead of returning null, so callers can draw without a test but must call it inside an
// atrapar block. The painter belongs to the printer and is asked for again by each drawing
// function, not stored.
QPainter &painter()
{
    QPainter *page = printer().pagePainter();
    // The printer's own reason names the file or the printer that refused.
    if (!page)
        throw RunError(kErrPathFileAccess, printer().lastError().isEmpty() ? localizedNoPrinter() : printer().lastError());
    return *page;
}

// Families that the system may give for a requested one: the metric twins of fonts-liberation.
bool isTwin(const QString &requested, const QString &given)
{
    // The names are in upper case because both arguments are compared after upperTrim. Only the
    // start of the given family has to match, so a name with something added after the twin's
    // still counts.
    static const QList<std::pair<QString, QString>> twins = {
        {QStringLiteral("COURIER NEW"), QStringLiteral("LIBERATION MONO")},
        {QStringLiteral("COURIER"), QStringLiteral("LIBERATION MONO")},
        {QStringLiteral("ARIAL"), QStringLiteral("LIBERATION SANS")},
        {QStringLiteral("TIMES NEW ROMAN"), QStringLiteral("LIBERATION SERIF")}};
    for (const auto &[name, twin] : twins)
        if (requested == name && given.startsWith(twin))
            return true;
    return false;
}

// A raster picture decoded once while its file stays the same one, so that a PDF embeds it once
// however many pages draw it.
QImage imagenGuardada(const QString &file)
{
    // The store is static, so it outlives single documents. Copies of a QImage share their data
    // and cache key, by which Qt's PDF engine recognises a picture it has already embedded.
    static CacheFicheros<QImage> almacen;
    return almacen.obtener(file, [&] {
        QImage imagen(file);
        // A PDF keeps a two-colour picture as a lossless bitmap only when its palette is black
        // then white; the symbols' bitmaps come white first and would be stored as JPEG.
        const QList<QRgb> blancoNegro{qRgb(255, 255, 255), qRgb(0, 0, 0)};
        if (imagen.depth() == 1 && imagen.colorTable() == blancoNegro) {
            // Flipping the bits and swapping the palette cancel out, so the picture looks the
            // same: a white pixel stored as 0 becomes 1, and entry 1 is now white. Doing only one
            // of the two would give a negative.
            imagen.invertPixels();
            imagen.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        }
        return imagen;
    });
}

}  // namespace

QString localizedNoPrinter()
{
    return helpers::localized(QStringLiteral("No se pudo iniciar la impresión."),
                              QStringLiteral("Ezin izan da inprimatzen hasi."));
}

// Returns the path as it exists on disk, or an empty string. On a case-sensitive file system a
// request for "LOGO.BMP" finds "logo.bmp" in the same folder; only the file name is matched this
// way, so the folder must be spelled exactly.
QString strResolverFichero(const QString &p_strRuta)
{
    const QString path = helpers::trimBlanks(p_strRuta);
    if (path.isEmpty())
        return QString();
    if (KVG_FIC::booExisteFichero(path))
        return path;
    const QFileInfo info(path);
    const QDir folder = info.dir();
    if (!folder.exists())
        return QString();
    for (const QString &name : folder.entryList(QDir::Files))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return QString();
}

bool booImagenDemasiadoGrande(const QString &p_strFichero)
{
    // A file of exactly the limit is still accepted. A missing file has size 0 here, so it passes
    // this test and fails later, when it is loaded.
    return QFileInfo(p_strFichero).size() > kTamanoMaximoImagen;
}

QSizeF tamanoPropioEnTwips(const QString &p_strFichero)
{
    if (booImagenDemasiadoGrande(p_strFichero))
        return QSizeF();
    if (p_strFichero.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        const auto dibujo = DibujoSvg::cargar(p_strFichero);
        return dibujo ? dibujo->tamanoEnTwips() : QSizeF();
    }
    // QImageReader takes the size from the picture's header where the format allows it, without
    // decoding the pixels. At 96 pixels per inch a pixel is 1440 / 96 = 15 twips, so 200 x 100
    // pixels give 3000 x 1500. An unreadable file gives an invalid size.
    const QSize pixels = QImageReader(p_strFichero).size();
    return pixels.isValid() ? QSizeF(pixels) * 15.0 : QSizeF();
}

// Position and size are in the painter's units, not twips; p_unitsPerTwip serves only to convert
// the picture's own size. False means nothing was drawn, and no message is shown here, so the
// caller has to report it.
bool booDibujarFichero(QPainter &p_painter, const QString &p_strFichero, double p_x, double p_y, double p_ancho,
                       double p_alto, double p_unitsPerTwip)
{
    if (booImagenDemasiadoGrande(p_strFichero))
        return false;
    if (p_strFichero.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        const auto dibujo = DibujoSvg::cargar(p_strFichero);
        if (!dibujo)
            return false;
        QSizeF size(p_ancho, p_alto);
        // isEmpty is true when either side is zero or less, so giving only a width does not scale
        // in proportion: the picture's own size replaces both.
        if (size.isEmpty())
            size = dibujo->tamanoEnTwips() * p_unitsPerTwip;
        dibujo->dibujar(p_painter, QRectF(QPointF(p_x, p_y), size));
        return true;
    }
    const QImage image = imagenGuardada(p_strFichero);
    if (image.isNull())
        return false;
    QSizeF size(p_ancho, p_alto);
    // For an image 800 pixels wide at 0.5 units per twip, the width is 800 x 15 x 0.5 = 6000
    // units.
    if (size.isEmpty())
        size = QSizeF(image.width(), image.height()) * 15.0 * p_unitsPerTwip;
    p_painter.drawImage(QRectF(QPointF(p_x, p_y), size), image);
    return true;
}

// True means that printing can go on, not that the named printer was found: an empty name also
// answers true and leaves the current printer as it is. An unknown name is reported, answers false
// and changes nothing.
bool booSeleccionarImpresora(const QString &p_strImpresora, const clsGesMSG *p_objMensajes)
{
    bool result = false;
    helpers::atrapar(QStringLiteral("Error Impresora"), [&] {
        const QString wanted = helpers::upperTrim(p_strImpresora);
        const QStringList installed = printer().installedPrinters();
        // No printer at all: the pages go to a PDF file, which the user is told of.
        if (installed.isEmpty() || wanted.isEmpty()) {
            result = true;
            return;
        }
        // The comparison ignores case and outer blanks. When the printer is already the current
        // one it is not set again.
        if (helpers::upperTrim(printer().printerName()) == wanted) {
            result = true;
            return;
        }
        for (const QString &name : installed) {
            if (helpers::upperTrim(name) == wanted) {
                // Passes the name as the system spells it, not as the caller wrote it.
                printer().setPrinterName(name);
                result = true;
                return;
            }
        }
        QString text = p_objMensajes && p_objMensajes->colMensajes.contains(QStringLiteral("IMPRESORA_NO_ENCONTRADA"))
                           ? p_objMensajes->strMensaje(QStringLiteral("IMPRESORA_NO_ENCONTRADA"))
                           : helpers::localized(QStringLiteral("No se encuentra la impresora '%1'. Elija una impresora instalada."),
                                                QStringLiteral("Ez da '%1' inprimagailua aurkitu. Aukeratu instalatutako inprimagailu bat."));
        helpers::reportFailure(QStringLiteral("Error Impresora"), text.arg(helpers::trimBlanks(p_strImpresora)));
    });
    return result;
}

bool booInicializarImpresora(const QString &p_strImpresora, int32_t p_lngOrientacion, const clsGesMSG *p_objMensajes)
{
    if (!booSeleccionarImpresora(p_strImpresora, p_objMensajes))
        return false;
    EstablecerOrientacion(p_lngOrientacion);
    return true;
}

void EstablecerOrientacion(int32_t p_lngOrientacion)
{
    if (p_lngOrientacion != 1 && p_lngOrientacion != 2)
        return;
    const bool landscape = p_lngOrientacion == 2;
    // The call is skipped only when the orientation is unchanged and no document is open; with an
    // open document it is passed on each time.
    if (printer().landscape() != landscape || printer().hasDocument())
        printer().setPageLandscape(landscape);
}

bool Impresora_ImprimirValor(ClsProcesadorImpresion *p_objPi, int32_t p_lngX, int32_t p_lngY, const QString &p_strTipo,
                             const QString &p_strValor)
{
    const QString title = QStringLiteral("Impresora_ImprimirValor");
    // Kept outside the block because a picture that fails is reported by Impresora_ImprimirImagen
    // and answers false without throwing, so atrapar alone would count it as printed.
    bool pictureDrawn = true;
    return helpers::atrapar(title, [&] {
        QPainter &page = painter();
        const double unit = printer().unitsPerTwip();
        const QString type = helpers::upperTrim(p_strTipo);
        const QString requested = p_objPi ? p_objPi->strTipoLetra() : QStringLiteral("COURIER NEW");
        const double size = p_objPi ? p_objPi->dblTamañoLetra() : 8.0;
        QFont font(requested);
        // setPointSizeF accepts only sizes above zero; otherwise the font keeps its default size.
        if (size > 0)
            font.setPointSizeF(size);
        page.setFont(font);
        // QFontInfo tells the family really in use, which may differ from the requested one.
        // Anything but the requested family or its twin is replaced by Courier at the same size.
        const QString given = helpers::upperTrim(QFontInfo(page.font()).family());
        const QString wanted = helpers::upperTrim(requested);
        if (!given.startsWith(wanted) && !isTwin(wanted, given)) {
            font.setFamily(QStringLiteral("COURIER"));
            page.setFont(font);
        }
        const QFontMetricsF metrics(page.font(), page.device());
        const double h = metrics.height() / unit;
        // Keeps the lower edge of the line at about p_lngY + 171 twips whatever the font height.
        // With p_lngY = 1000, a height of 181 gives top 990 and one of 141 gives top 1030; both
        // end at 1171. The height is that of the normal font, also for "MBO", whose font is set
        // later.
        const double top = p_lngY + 10 + roundHalfEven(161 - h);
        page.setBackgroundMode(Qt::TransparentMode);
        page.setPen(Qt::black);
        if (type == u"BMP") {
            const QString file = helpers::trimBlanks(p_strValor);
            // An empty picture name draws nothing and still counts as success. top is already a
            // whole number, so the cast loses no fraction.
            if (!file.isEmpty())
                pictureDrawn = Impresora_ImprimirImagen(file, p_lngX, int32_t(top));
            return;
        }
        if (type == u"MBO") {
            QFont mark(QStringLiteral("Impact"));
            mark.setPointSizeF(14.0);
            page.setFont(mark);
            page.setPen(QColor(128, 128, 128));
        }
        QString text = p_strValor;
        // Stored text carries the apostrophe as '#', so "d#or" prints as "d'or". Picture names
        // have returned above and keep their '#'.
        text.replace(u'#', u'\'');
        // Measured again because "MBO" has changed the font. drawText takes the baseline, so the
        // ascent is added to bring the top of the text to top.
        const QFontMetricsF drawn(page.font(), page.device());
        page.drawText(QPointF(p_lngX * unit, top * unit + drawn.ascent()), text);
        page.setPen(Qt::black);
    }) && pictureDrawn;
}

bool Impresora_ImprimirImagen(const QString &p_strFichero, int32_t p_lngX, int32_t p_lngY)
{
    const QString file = strResolverFichero(p_strFichero);
    if (file.isEmpty()) {
        helpers::reportFailure(QString(), QStringLiteral("Imprimir Imagen: '%1'.").arg(helpers::trimBlanks(p_strFichero)));
        return false;
    }
    return helpers::atrapar(QStringLiteral("Impresora_ImprimirImagen"), [&] {
        // Only SVG, PNG and BMP content is decoded: the name may come from a print file.
        if (!B_FUN_IMAGEN::booImagenLegible(file))
            throw RunError(kErrTypeMismatch, helpers::localized(QStringLiteral("No se puede leer la imagen '%1'."), QStringLiteral("Ezin da '%1' irudia irakurri.")).arg(file));
        QPainter &page = painter();
        const double unit = printer().unitsPerTwip();
        // Zeros that remain after the call below make booDibujarFichero use the picture's own
        // size.
        int32_t width = 0;
        int32_t height = 0;
        B_FUN_IMAGEN::booObtenerDimensionesImagen(file, width, height);
        // A false answer is turned into an exception so that atrapar reports it and this function
        // answers false.
        if (!booDibujarFichero(page, file, p_lngX * unit, p_lngY * unit, width * unit, height * unit, unit))
            throw RunError(kErrTypeMismatch, helpers::localized(QStringLiteral("No se puede leer la imagen '%1'."), QStringLiteral("Ezin da '%1' irudia irakurri.")).arg(file));
    });
}

void Impresora_ImprimirPictureConTransparencia(const QImage &p_pic, int32_t p_lngX, int32_t p_lngY)
{
    helpers::atrapar(QStringLiteral("Impresora_ImprimirPictureConTransparencia"), [&] {
        if (p_pic.isNull())
            throw RunError(kErrObjectRequired, helpers::localized(QStringLiteral("No hay imagen."), QStringLiteral("Ez dago irudirik.")));
        QPainter &page = painter();
        const double unit = printer().unitsPerTwip();
        // Pictures count 15 twips per pixel here too: 400 pixels wide gives 6000 twips before
        // scaling.
        const QRectF place(p_lngX * unit, p_lngY * unit, p_pic.width() * 15.0 * unit, p_pic.height() * 15.0 * unit);
        // The picture's transparent background keeps the page visible on every print engine;
        // where the engine combines raster pixels, it is ANDed as well.
        const QPainter::CompositionMode mode = page.compositionMode();
        if (page.paintEngine() && page.paintEngine()->type() == QPaintEngine::Raster)
            page.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        page.drawImage(place, p_pic);
        // The page painter is shared with the fields that follow, which would otherwise be
        // combined with the page by AND as well.
        page.setCompositionMode(mode);
    });
}

// There are two ways to fail: a file that is not found answers false and leaves p_booError alone,
// while a check or drawing that fails also sets it. The flag is never cleared here, so callers
// start it as false and test both.
bool Impresora_ImprimirPreimpreso(const QString &p_strFichero, bool &p_booError)
{
    bool drawn = false;
    const QString file = strResolverFichero(p_strFichero);
    if (file.isEmpty()) {
        helpers::reportFailure(QString(), helpers::localized(QStringLiteral("Imprimir Preimpreso: No se encuentra: '%1'."), QStringLiteral("Aurrez inprimatutako inprimakia inprimatu: ez da aurkitzen: '%1'.")).arg(p_strFichero));
        return false;
    }
    if (!helpers::atrapar(QStringLiteral("Impresora_ImprimirPreimpreso"), [&] {
            if (!B_FUN_IMAGEN::booImagenLegible(file))
                throw RunError(kErrTypeMismatch, helpers::localized(QStringLiteral("No se puede leer la imagen '%1'."), QStringLiteral("Ezin da '%1' irudia irakurri.")).arg(file));
            QPainter &page = painter();
            // Zero width and height ask for the form's own size, placed at the page origin.
            if (!booDibujarFichero(page, file, 0, 0, 0, 0, printer().unitsPerTwip()))
                throw RunError(kErrTypeMismatch, helpers::localized(QStringLiteral("No se puede leer la imagen '%1'."), QStringLiteral("Ezin da '%1' irudia irakurri.")).arg(file));
            drawn = true;
        }))
        p_booError = true;
    return drawn;
}

void Impresora_NuevaPagina(bool &p_booError)
{
    if (!helpers::atrapar(QStringLiteral("Impresora_NuevaPagina"), [&] { printer().endPage(); }))
        p_booError = true;
}

bool Impresora_FinDocumento()
{
    bool whole = false;
    // whole stays false when endDoc throws, so an exception and a document reported as incomplete
    // give the caller the same answer.
    helpers::atrapar(QStringLiteral("Impresora_FinDocumento"), [&] { whole = printer().endDoc(); });
    return whole;
}

}  // namespace B_PRINTER
