#pragma once
// B_Impresion: the module functions of page printing: the alignment of values by blanks, the
// new page in the processor's output mode and the not-valid-copy mark on the printer.

#include "Collection.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

class ClsProcesadorImpresion;
class PictureBox;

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
// "Ejemplar no válido para su presentación." at (0, 0). Destination 1 is the printer, 2 the
// picture box (drawn into its picture, the mark ANDed with what lies beneath); any other
// draws nothing. Failures are shown titled "ImprimirMarcarEjemplarNoValido" and the other
// steps still run.
void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion *p_objPi, int32_t p_lngDestino, const QImage &p_pic,
                                    PictureBox *p_picBox = nullptr);

// ---- stored pages (page collections read back from a print file) ----
//
// A stored page is printed on top of its form picture (B_FUN_IMAGEN::booObtenerPreimpreso), in
// its own orientation ("H" landscape, else portrait), with the mark when asked (else the
// development mark of a development processor), then its fields as stored. A page that cannot
// be printed whole (picture not found, printer refused, a field not drawn) is reported and
// answers false; a page whose picture is missing draws nothing, so it leaves no sheet.

// One stored page. Own document: the page is a printer document of its own, ended after it
// (a failed page drops the document, so that nothing of it joins the next one). An empty
// printer name prints on the processor's printer.
bool ImprimirPaginaMemorizada(ClsProcesadorImpresion *p_objPi, const Collection &p_colValoresDOC,
                              const Collection &p_colPagina, bool p_booDocumentoPropio, bool p_booMarca,
                              const QString &p_strImpresora, QString &p_strCarpetaPreimpresos);
bool ImprimirPaginaIndependiente(ClsProcesadorImpresion *p_objPi, const Collection &p_colValoresDOC,
                                 const Collection &p_colPagina, const QString &p_strImpresora, bool p_booMarca,
                                 QString &p_strCarpetaPreimpresos);
bool ImprimirPaginaEnDocumento(ClsProcesadorImpresion *p_objPi, const Collection &p_colValoresDOC,
                               const Collection &p_colPagina);
// Every printable page of a print file into the printer document (begun as needed), each
// followed by a page break; "NOIMPRIMIBLE" pages are passed over without one. The additional
// field goes to the page whose IDENTIFICATIVO is the identifier. With `p_booFinDocumento` the
// document is ended; otherwise it stays open for the next file (FinImpresionDocFichero).
// False when the printer cannot be prepared, the file cannot be read (title
// "booImprimirDocumentoFichero"), a second DOC record stops it, or any page was not printed
// whole; the other pages are still printed.
bool booImprimirDocumentoFichero(ClsProcesadorImpresion *p_objPi, const QString &p_strFichero,
                                 const QString &p_strImpresora, bool p_booFinDocumento, QString &p_strPaginaAdic,
                                 const std::optional<Collection> &p_colDatoAdic);

}  // namespace B_Impresion
