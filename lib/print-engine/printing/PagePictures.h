#pragma once
// B_FUN_IMAGEN's page pictures: finding the preprinted-form picture of a stored page, and
// reading only what is a picture.
//
// Image sub-path: CODIGO_APLICACION, VERSION_APLICACION (document values) and the file name of
// the page's PREIMPRESO_WMF, each upper-cased and trimmed, joined with "/". The stored path may
// have been written on another system: its name is what follows the last "/" or "\". An image
// library holds the pictures under such sub-paths; its folder names and the picture's name are
// matched without regard to case.
//
// Pictures named by a stored page or a print file may come from anywhere: only a regular file
// whose content is SVG, PNG or BMP counts as a picture (anything else is "not found"), and
// raster pictures are read within Qt's allocation limit.
//
// Failures are trapped: an information box titled with the routine's name, then the next
// step; a Boolean routine answers false, the sub-path is then empty.

#include "Collection.h"

#include <QString>
#include <cstdint>
#include <optional>

class PictureBox;

namespace B_FUN_IMAGEN {

// True when the path names a regular file whose first bytes are those of an SVG, PNG or BMP
// picture. Never shows anything.
bool booImagenLegible(const QString &p_strRuta);
// The picture file of the path, its last component matched without regard to case (see
// B_PRINTER::strResolverFichero), when it is a readable picture; "" otherwise.
QString strImagenLegible(const QString &p_strRuta);

// The name part of a stored path written here or on Windows (after the last "/" or "\\").
QString strNombreFicheroImagen(const QString &p_strRuta);
QString strSubRutaFicheroImagen(const Collection &p_colValoresDOC, const Collection &p_colPagina);
// The picture of the page: unless `p_booSoloBusqueda`, the stored PREIMPRESO_WMF when it is a
// picture; otherwise the folder joined with the sub-path (every component matched without
// regard to case). False, path empty, when neither is a picture.
bool booObtenerPreimpreso(const Collection &p_colValoresDOC, const Collection &p_colPagina,
                          const QString &p_strCarpeta, QString &p_strFicheroImagen, bool p_booSoloBusqueda);
// booObtenerPreimpreso; when not found, "No se pudo localizar el preimpreso '<sub-path>'." and
// the alternative picture when it is a picture (alternative used true).
bool booEstablecerPreimpreso(const Collection &p_colValoresDOC, const Collection &p_colPagina,
                             const QString &p_strCarpeta, const QString &p_strImagenAlternativa,
                             QString &p_strFicheroImagen, bool &p_booAlternativa, bool p_booSoloBusqueda);

// ---- drawing into a picture box (positions in twips) ----

// Draws a stored page into the box: its form picture (the path given when there is no page or
// the path is not empty; else booEstablecerPreimpreso; with `p_booSoloBusqueda` the path given
// is ignored), then its values (CargarCamposPic). False, with "No se encuentra la imagen a
// cargar: '<path>'.", when the picture is not a readable picture.
bool booCargarImpresoEnPictureBox(PictureBox &p_pic, const Collection &p_colValoresDOC, const QString &p_strFicheroImagen,
                                  const std::optional<Collection> &p_colPagina, const QString &p_strCarpeta,
                                  const QString &p_strImagenAlternativa, bool p_booSoloBusqueda);
// The page's values: "BMP" pictures (at the size their barcode name codes, else their own;
// missing ones passed over), every other value with EscribirValorEnPicBox; with the alternative
// picture, the note "Preimpreso no localizado: <sub-path>." at (10, 10) in the plain style.
void CargarCamposPic(PictureBox &p_pic, const Collection &p_colValoresDOC, const Collection &p_colPagina,
                     bool p_booAlternativa);
// One value: "MBO" (type trimmed, any case) in grey Impact 14 at (X, Y − 40) in one piece;
// anything else in black "Courier New" 8 (its metric twin) at 96 dpi, "#" drawn as an
// apostrophe, character i at X + (i − 1) × 96, Y − 40. Drawn into the picture itself.
void EscribirValorEnPicBox(PictureBox &p_pic, int32_t p_lngX, int32_t p_lngY, const QString &p_strTexto,
                           const QString &p_strTipo);

}  // namespace B_FUN_IMAGEN
