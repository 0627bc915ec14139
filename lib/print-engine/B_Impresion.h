#pragma once
// B_Impresion: the module functions of page printing: the alignment of values by blanks, the
// new page in the processor's output mode and the not-valid-copy mark on the printer.

#include <QImage>
#include <QString>
#include <cstdint>

class ClsProcesadorImpresion;

namespace B_Impresion {

// Fitting a value of n characters to a length L: a shorter value is padded with blanks (after it,
// before it, or around it), a longer one cut (the last L characters for the right alignment,
// else the first L). A negative length leaves the value unchanged.
QString strAlinearIzquierda(const QString &p_strValor, int16_t p_intLongitud);
QString strAlinearDerecha(const QString &p_strValor, int16_t p_intLongitud);
// d = L − n blanks, h = d / 2 rounded half to even: d − h blanks before the value, h after.
QString strAlinearCentro(const QString &p_strValor, int16_t p_intLongitud);
// "D", "C" or (any other code) "I", the code trimmed and upper-cased. A failure shows its
// description titled "Alinear" and gives "".
QString Alinear(const QString &p_strAlineacion, const QString &p_strValor, int32_t p_lngLongitud);

// Ends the page in the processor's output mode: file mode stores it and opens the next, printer
// mode starts a new sheet, no mode does nothing. Failures are ignored.
void NuevaPaginaDocumento(ClsProcesadorImpresion *p_objPi);

// The not-valid-copy mark: the picture at (0, 0), (4000, 2000) and (4000, 7000), then the text
// "Ejemplar no válido para su presentación." at (0, 0). Destination 1 is the printer; the
// picture-box destination belongs to the preview. Failures are shown titled
// "ImprimirMarcarEjemplarNoValido" and the other steps still run.
void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion *p_objPi, int32_t p_lngDestino, const QImage &p_pic);

}  // namespace B_Impresion
