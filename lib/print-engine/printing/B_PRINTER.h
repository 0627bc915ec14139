#pragma once
// B_PRINTER: drawing of the print engine's pages on the process's one printer
// (helpers::SystemPrinter). Positions are whole twips from the corner of the printable area
// (of the sheet for a PDF file). With no printer installed the pages go to SystemPrinter's PDF
// file, whose place the user is told when the document ends.
//
// Form pictures: an SVG declares its page size in mm and a viewBox in twips, so that drawing and
// fields share units; its own size is the declared size. A raster picture's own size is its
// pixels at 15 twips each. A picture file is found by its name without regard to case.
//
// Failures are trapped and shown in an information box titled with the routine's label.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <cstdint>

class ClsProcesadorImpresion;
class clsGesMSG;
class QPainter;

namespace B_PRINTER {

// True when the printer of that device name (case and blanks aside) is installed, and makes it
// the current one; an empty name keeps the current printer; with no printer at all, true (the
// pages go to a PDF file). An unknown name is refused with a message that names it, in the
// language of `p_objMensajes` (its text "IMPRESORA_NO_ENCONTRADA"), and the printer stays.
bool booSeleccionarImpresora(const QString &p_strImpresora, const clsGesMSG *p_objMensajes = nullptr);
// booSeleccionarImpresora, then the orientation (1 portrait, 2 landscape).
bool booInicializarImpresora(const QString &p_strImpresora, int32_t p_lngOrientacion,
                             const clsGesMSG *p_objMensajes = nullptr);
// Orientation of the page about to be drawn: 1 or 2; any other value changes nothing.
void EstablecerOrientacion(int32_t p_lngOrientacion);
// One value at (X, Y) in the processor's font; "BMP" draws a picture file, "MBO" a grey mark,
// anything else text with every "#" printed as "'". The top of the line is at Y + 171 − h, h
// the height of "[" in the font. False when it could not be drawn (the failure was shown).
bool Impresora_ImprimirValor(ClsProcesadorImpresion *p_objPi, int32_t p_lngX, int32_t p_lngY, const QString &p_strTipo,
                             const QString &p_strValor);
// A picture file at (X, Y), at the size its barcode name codes or at its own size. False when
// it was not drawn (a missing file is told in a box of its own).
bool Impresora_ImprimirImagen(const QString &p_strFichero, int32_t p_lngX, int32_t p_lngY);
// A mark picture at (X, Y) at its own size, keeping what is beneath visible.
void Impresora_ImprimirPictureConTransparencia(const QImage &p_pic, int32_t p_lngX, int32_t p_lngY);
// The page's form picture at (0, 0) at its own size. False when nothing was drawn (a missing
// file is told in a box and leaves the flag as it was; another failure sets the flag).
bool Impresora_ImprimirPreimpreso(const QString &p_strFichero, bool &p_booError);
void Impresora_NuevaPagina(bool &p_booError);
// Ends the printer document. False when there was none, or when it did not reach the printer
// or its PDF file whole (told in SystemPrinter's box; lastError keeps why; such a file is gone).
bool Impresora_FinDocumento();

// The file of `p_strRuta` in its folder, its name matched without regard to case; "" when none.
QString strResolverFichero(const QString &p_strRuta);
// Draws a picture file (SVG or raster) into `painter` at a place and size in device units;
// an empty size draws it at its own size (`unitsPerTwip` converts). False when not drawn.
// The largest form picture file drawn: a bigger one would take the run's memory many times
// over once decoded, and no form of ours needs one.
inline constexpr qint64 kTamanoMaximoImagen = 20 * 1024 * 1024;
// Whether the picture file is too large to be drawn (above kTamanoMaximoImagen).
bool booImagenDemasiadoGrande(const QString &p_strFichero);
// The own size of a picture file in twips (see above); empty when it cannot be read or is too
// large.
QSizeF tamanoPropioEnTwips(const QString &p_strFichero);
bool booDibujarFichero(QPainter &p_painter, const QString &p_strFichero, double p_x, double p_y, double p_ancho,
                       double p_alto, double p_unitsPerTwip);

}  // namespace B_PRINTER
