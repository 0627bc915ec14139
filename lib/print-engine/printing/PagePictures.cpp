/*
 * Finds the form picture of a stored page and paints it, with the page's values on top, into a
 * picture box. booCargarImpresoEnPictureBox drives the work: booEstablecerPreimpreso picks the
 * file by way of booObtenerPreimpreso, the box gets a blank image of the picture's size, the form
 * is drawn, and CargarCamposPic adds the values. Paths pass through booImagenLegible before they
 * are drawn, so the content of a file decides and not its extension. Positions and sizes stay in
 * twips until the moment of painting.
 */
#include "PagePictures.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "B_PRINTER.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "PictureBox.h"
#include "RunError.h"
#include "Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QPainter>
#include <limits>

namespace B_FUN_IMAGEN {

namespace {

// The entry of `folder` named `name` without regard to case ("" when none).
QString entradaSinMayusculas(const QString &folder, const QString &name, QDir::Filters filters)
{
    // An empty folder is searched as the current one, but the result is then returned without a
    // "./" in front.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // An exact match wins before the listing is read, which matters where "Form.png" and
    // "FORM.PNG" stand side by side.
    if (QFileInfo(dir.filePath(name)).exists())
        return folder.isEmpty() ? name : dir.filePath(name);
    for (const QString &entry : dir.entryList(filters | QDir::NoDotAndDotDot))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.isEmpty() ? entry : dir.filePath(entry);
    return QString();
}

}  // namespace

bool booImagenLegible(const QString &p_strRuta)
{
    // Looks at the opening bytes and no further. A damaged picture can pass here;
    // booCargarImpresoEnPictureBox then finds it out when it asks for the size or draws.
    if (p_strRuta.isEmpty())
        return false;
    const QFileInfo info(p_strRuta);
    if (!info.isFile())  // no folder, device or pipe
        return false;
    QFile file(p_strRuta);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The "<svg" looked for below must lie within these 1024 bytes, so an SVG with a longer
    // preamble is not accepted.
    const QByteArray head = file.read(1024);
    if (head.startsWith("\x89PNG\r\n\x1a\n") || head.startsWith("BM"))
        return true;
    // SVG: text that opens with an XML declaration, a comment, a doctype or the svg element.
    const QByteArray text = head.trimmed();
    // Other XML and HTML files open the same way, so the opening alone is not enough and the svg
    // element must appear as well.
    return (text.startsWith("<?xml") || text.startsWith("<svg") || text.startsWith("<!")) && head.contains("<svg");
}

QString strImagenLegible(const QString &p_strRuta)
{
    // The resolved name is both tested and returned, so callers open the very file that was
    // checked.
    const QString file = B_PRINTER::strResolverFichero(p_strRuta);
    return booImagenLegible(file) ? file : QString();
}

QString strNombreFicheroImagen(const QString &p_strRuta)
{
    // Without a separator both searches give -1 and mid(0) keeps the whole text. In "C:\F\A.wmf"
    // the last one is at 4, which leaves "A.wmf".
    const qsizetype slash = std::max(p_strRuta.lastIndexOf(u'/'), p_strRuta.lastIndexOf(u'\\'));
    return p_strRuta.mid(slash + 1);
}

QString strSubRutaFicheroImagen(const Collection &p_colValoresDOC, const Collection &p_colPagina)
{
    QString result;
    helpers::atrapar(QStringLiteral("strSubRutaFicheroImagen"), [&] {
        // With code "app", version "2.1" and the stored form "C:\forms\Form1.wmf", the result is
        // "APP/2.1/FORM1.WMF".
        const QString codigo = helpers::upperTrim(strPropiedadObjeto(p_colValoresDOC, QStringLiteral("CODIGO_APLICACION")));
        const QString version = helpers::upperTrim(strPropiedadObjeto(p_colValoresDOC, QStringLiteral("VERSION_APLICACION")));
        const QString nombre =
            helpers::upperTrim(strNombreFicheroImagen(helpers::trimBlanks(strPropiedadPagina(p_colPagina, QStringLiteral("PREIMPRESO_WMF")))));
        result = KVG_FIC::strComponerRuta(KVG_FIC::strComponerRuta(codigo, version), nombre);
    });
    return result;
}

bool booObtenerPreimpreso(const Collection &p_colValoresDOC, const Collection &p_colPagina,
                          const QString &p_strCarpeta, QString &p_strFicheroImagen, bool p_booSoloBusqueda)
{
    p_strFicheroImagen.clear();
    bool found = false;
    helpers::atrapar(QStringLiteral("booObtenerPreimpreso"), [&] {
        // The stored path is tried first because it names the exact file; the library search below
        // is the fallback, or the sole way when the caller asks for it.
        if (!p_booSoloBusqueda) {
            const QString stored = strImagenLegible(strPropiedadPagina(p_colPagina, QStringLiteral("PREIMPRESO_WMF")));
            if (!stored.isEmpty()) {
                p_strFicheroImagen = stored;
                found = true;
                return;
            }
        }
        const QString subRuta = strSubRutaFicheroImagen(p_colValoresDOC, p_colPagina);
        if (subRuta.isEmpty())
            return;
        // Folder by folder, each name matched without regard to case.
        QString path = helpers::trimBlanks(p_strCarpeta);
        // Empty parts are dropped, so doubled separators do not produce a nameless folder level.
        const QStringList parts = subRuta.split(u'/', Qt::SkipEmptyParts);
        // From "/lib", the parts APP, 2.1 and FORM1.WMF may lead through "/lib/app" and
        // "/lib/app/2.1" to "/lib/app/2.1/Form1.wmf". The last part is looked up among files,
        // those before it among folders.
        for (int i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            path = entradaSinMayusculas(path, parts[i], last ? QDir::Files : QDir::Dirs);
            // Needed to end the walk: entradaSinMayusculas would take the empty path for the
            // current folder and go on searching there.
            if (path.isEmpty())
                return;
        }
        if (booImagenLegible(path)) {
            p_strFicheroImagen = path;
            found = true;
        }
    });
    return found;
}

bool booEstablecerPreimpreso(const Collection &p_colValoresDOC, const Collection &p_colPagina,
                             const QString &p_strCarpeta, const QString &p_strImagenAlternativa,
                             QString &p_strFicheroImagen, bool &p_booAlternativa, bool p_booSoloBusqueda)
{
    p_strFicheroImagen.clear();
    p_booAlternativa = false;
    bool result = false;
    helpers::atrapar(QStringLiteral("booEstablecerPreimpreso"), [&] {
        if (booObtenerPreimpreso(p_colValoresDOC, p_colPagina, p_strCarpeta, p_strFicheroImagen, p_booSoloBusqueda)) {
            result = true;
            return;
        }
        // Shown before the alternative is tried, so the user learns of the absent form even when
        // another picture takes its place.
        platform::msgBox(helpers::localized(QStringLiteral("No se pudo localizar el preimpreso '%1'."),
                                            QStringLiteral("Ezin izan da '%1' aurrez inprimatutako inprimakia aurkitu."))
                             .arg(strSubRutaFicheroImagen(p_colValoresDOC, p_colPagina)),
                         platform::MsgIcon::Information);
        const QString alternativa = strImagenLegible(p_strImagenAlternativa);
        if (!alternativa.isEmpty()) {
            p_strFicheroImagen = alternativa;
            // Tells CargarCamposPic, through the caller, to write the note over the page.
            p_booAlternativa = true;
            result = true;
        }
    });
    return result;
}

namespace {

int32_t posicion(const Collection &p_colCampo, const QString &p_strPropiedad)
{
    // Halves go to the even neighbour: "12.5" gives 12 and "13.5" gives 14.
    return int32_t(roundHalfEven(Val(strPropiedadObjeto(p_colCampo, p_strPropiedad))));
}

// A picture file drawn into the box at (X, Y) twips; an empty size draws it at its own size.
bool dibujarImagen(PictureBox &p_pic, const QString &p_strFichero, int32_t p_lngX, int32_t p_lngY, int32_t p_lngAncho,
                   int32_t p_lngAlto)
{
    // The painter lives only for this call. QImage accepts one active painter at a time, and
    // CargarCamposPic switches between this function and EscribirValorEnPicBox, which opens its
    // own.
    QPainter painter(&p_pic.imagen());
    // Pixels per twip: with 15 twips to the pixel, X = 300 lands on pixel 20.
    const double unit = 1.0 / PictureBox::kTwipsPorPixel;
    return B_PRINTER::booDibujarFichero(painter, p_strFichero, p_lngX * unit, p_lngY * unit, p_lngAncho * unit,
                                        p_lngAlto * unit, unit);
}

}  // namespace

void EscribirValorEnPicBox(PictureBox &p_pic, int32_t p_lngX, int32_t p_lngY, const QString &p_strTexto,
                           const QString &p_strTipo)
{
    helpers::atrapar(QStringLiteral("EscribirValorEnPicBox"), [&] {
        // Computed in 64 bits, so a Y too low to be shifted by 40 raises an overflow error and
        // does not wrap around. The lowest Y accepted is -2147483608.
        if (int64_t(p_lngY) - 40 < std::numeric_limits<int32_t>::min())
            throw RunError::fromNumber(kErrOverflow);
        if (p_pic.imagen().isNull())
            return;
        const QString tipo = helpers::upperTrim(p_strTipo);
        QPainter painter(&p_pic.imagen());
        // Fonts in points at the picture's 96 dpi.
        const auto pointsToPixels = [](double points) { return points * 96.0 / 72.0; };
        // This is the upper edge of the text. QPainter::drawText expects the baseline, so both
        // branches add the font's ascent.
        const double top = (double(p_lngY) - 40) / PictureBox::kTwipsPorPixel;
        if (tipo == u"MBO") {
            QFont font(QStringLiteral("Impact"));
            font.setPixelSize(qRound(pointsToPixels(14)));
            font.setBold(false);
            painter.setFont(font);
            painter.setPen(QColor(128, 128, 128));
            painter.drawText(QPointF(p_lngX / double(PictureBox::kTwipsPorPixel), top + painter.fontMetrics().ascent()), p_strTexto);
        } else {
            QFont font(QStringLiteral("Courier New"));
            // Asks for another fixed-width font where Courier New is not installed.
            font.setStyleHint(QFont::Monospace);
            font.setPixelSize(qRound(pointsToPixels(8)));
            font.setBold(false);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const double baseline = top + painter.fontMetrics().ascent();
            QString texto = p_strTexto;
            texto.replace(u'#', u'\'');
            // Characters are placed one by one on a 96-twip pitch, so columns keep their place
            // whatever the font's own widths. At X = 300 the character with index 3 starts at 588
            // twips.
            for (qsizetype i = 0; i < texto.size(); ++i)
                painter.drawText(QPointF((double(p_lngX) + double(i) * 96) / PictureBox::kTwipsPorPixel, baseline),
                                 QString(texto.at(i)));
        }
    });
    // Outside the trap, so the box is refreshed even when the drawing failed.
    p_pic.Refrescar();
}

void CargarCamposPic(PictureBox &p_pic, const Collection &p_colValoresDOC, const Collection &p_colPagina,
                     bool p_booAlternativa)
{
    const QString title = QStringLiteral("CargarCamposPic");
    helpers::atrapar(title, [&] {
        const Collection campos = helpers::coleccionDe(p_colPagina.item(QStringLiteral("CAMPOS")));
        for (const auto &entry : campos) {
            // Each value has its own trap: one that fails is reported and the loop carries on with
            // the next.
            helpers::atrapar(title, [&] {
                const Collection campo = helpers::coleccionDe(entry.value);
                const int32_t x = posicion(campo, QStringLiteral("PX"));
                const int32_t y = posicion(campo, QStringLiteral("PY"));
                const QString tipo = strPropiedadObjeto(campo, QStringLiteral("TIPO"));
                const QString valor = strPropiedadObjeto(campo, QStringLiteral("VALOR"));
                if (helpers::upperTrim(tipo) == u"BMP") {
                    const QString file = strImagenLegible(valor);
                    if (file.isEmpty())
                        return;
                    // If no dimensions are found these stay 0, and dibujarImagen then uses the
                    // picture's own size.
                    int32_t ancho = 0;
                    int32_t alto = 0;
                    booObtenerDimensionesImagen(file, ancho, alto);
                    dibujarImagen(p_pic, file, x, y, ancho, alto);
                } else {
                    EscribirValorEnPicBox(p_pic, x, y, valor, tipo);
                }
            });
        }
        // Written last, so that the note lies over the values. Its empty type selects the plain
        // style.
        if (p_booAlternativa)
            EscribirValorEnPicBox(p_pic, 10, 10,
                                  helpers::localized(QStringLiteral("Preimpreso no localizado: %1."), QStringLiteral("Ez da aurrez inprimatutako inprimakia aurkitu: %1."))
                                      .arg(strSubRutaFicheroImagen(p_colValoresDOC, p_colPagina)),
                                  QString());
    });
    p_pic.Refrescar();
}

bool booCargarImpresoEnPictureBox(PictureBox &p_pic, const Collection &p_colValoresDOC, const QString &p_strFicheroImagen,
                                  const std::optional<Collection> &p_colPagina, const QString &p_strCarpeta,
                                  const QString &p_strImagenAlternativa, bool p_booSoloBusqueda)
{
    bool result = false;
    helpers::atrapar(QStringLiteral("booCargarImpresoEnPictureBox"), [&] {
        const QString dado = p_booSoloBusqueda ? QString() : p_strFicheroImagen;
        QString imagen = dado;
        bool alternativa = false;
        // The search runs only for a page without a given path. When it fails the method returns
        // without a further message, because booEstablecerPreimpreso has already shown one.
        if (p_colPagina && dado.isEmpty()
            && !booEstablecerPreimpreso(p_colValoresDOC, *p_colPagina, p_strCarpeta, p_strImagenAlternativa, imagen,
                                        alternativa, p_booSoloBusqueda))
            return;
        const QString file = strImagenLegible(imagen);
        if (file.isEmpty()) {
            platform::msgBox(helpers::localized(QStringLiteral("No se encuentra la imagen a cargar: '%1'."), QStringLiteral("Ez da kargatu beharreko irudia aurkitzen: '%1'.")).arg(p_strFicheroImagen),
                             platform::MsgIcon::Information);
            return;
        }
        // These errors are thrown to reach the trap around the whole method, which reports them
        // and leaves the result false.
        if (B_PRINTER::booImagenDemasiadoGrande(file))
            throw RunError(kErrTypeMismatch, helpers::localized(QStringLiteral("La imagen '%1' mide más de 20 MB y no se carga."), QStringLiteral("'%1' irudiak 20 MB baino gehiago ditu eta ez da kargatzen.")).arg(file));
        const QSizeF twips = B_PRINTER::tamanoPropioEnTwips(file);
        if (twips.isEmpty())
            throw RunError(kErrTypeMismatch, helpers::localized(QStringLiteral("No se puede leer la imagen '%1'."), QStringLiteral("Ezin da '%1' irudia irakurri.")).arg(file));
        // The box takes the form's own size: 3000 by 4500 twips at 15 to the pixel make an image
        // of 200 by 300.
        QImage picture((twips / PictureBox::kTwipsPorPixel).toSize(), QImage::Format_RGB32);
        // A new QImage holds uninitialised memory, and transparent parts of the form would let it
        // show through.
        picture.fill(Qt::white);
        // Must come before the drawing, which paints on the image the box holds.
        p_pic.setPicture(picture);
        if (!dibujarImagen(p_pic, file, 0, 0, 0, 0))
            throw RunError(kErrTypeMismatch, helpers::localized(QStringLiteral("No se puede leer la imagen '%1'."), QStringLiteral("Ezin da '%1' irudia irakurri.")).arg(file));
        // Drawn after the form, so the values lie on top. Failures among them are trapped inside
        // and do not change the result.
        if (p_colPagina)
            CargarCamposPic(p_pic, p_colValoresDOC, *p_colPagina, alternativa);
        p_pic.Refrescar();
        result = true;
    });
    return result;
}

}  // namespace B_FUN_IMAGEN
