#pragma once
// B_FUN_IMAGEN: the page-description print file and its in-memory shapes.
//
// The file: one record per line, each ended by CR LF, Windows-1252. It leaves its run: the online
// file carries it to the administration, which reads it in that code page; a record with a
// character the code page lacks (a path, say) is refused rather than written as another. A line is a record type, a colon, and for each property
// of the record's catalogue a blank and NAME='value'. Writing puts a blank in place of every
// apostrophe, CR, LF and double quote of a value (readers end a value at either quote, so a
// value cannot add properties); the catalogue keeps the value unchanged. Order: one DOC record,
// then per stored page its PAG record and exactly NUM_CAMPOS CAM records.
//
// Property catalogue: a Collection of property items (PROPIEDAD, DESCRIPCION_PROPIEDAD, VALOR)
// under the upper-cased, trimmed name. Page collection: CAMPOS (CAM catalogues in order) and
// PROPIEDADES (the PAG catalogue). Page index: PAG catalogues of a file with SEEK, the 1-based
// byte position of the PAG line, pages whose ESPECIAL is exactly "NOIMPRIMIBLE" left out.
//
// Failures: the routines trap their failures, show the description in an information box
// titled with the routine's own name and answer false or nothing, as each says. Window thread.

#include "Collection.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class ClsProcesadorImpresion;
class clsFicFC_XML;

namespace B_FUN_IMAGEN {

// An open print file (the original's file number).
class FicheroImpresion {
public:
    QFile file;
};

// Adds one property item; a name already present is a failure (box "AgregarPropiedad"), the
// first item stays.
void AgregarPropiedad(Collection &p_col, const QString &p_strPropiedad, const QString &p_strDescripcion,
                      const QString &p_strValor);
Collection colPropiedadesDOC();
Collection colPropiedadesPAG();
Collection colPropiedadesCAM();
Collection colNuevaPagina();
// Appends a CAM catalogue filled from the arguments to the page's CAMPOS.
void AgregarCampo(Collection &p_colPagina, int32_t p_lngX, int32_t p_lngY, const QString &p_strValor,
                  const QString &p_strTipo, const QString &p_strPartidaContador, const QString &p_strPartidaNumero,
                  int32_t p_lngPartidaSecuencia, const QString &p_strPartidaTipo, const QString &p_strListaMarca,
                  const QString &p_strListaID, const QString &p_strListaTipo, const QString &p_strListaFtoComun);
// An unknown property shows "No se encontró la propiedad '<name>'." and reads as "" (let: no change).
QString strPropiedadObjeto(const Collection &p_col, const QString &p_strPropiedad);
void strPropiedadObjeto(Collection &p_col, const QString &p_strPropiedad, const QString &p_strValor);
// A page without PROPIEDADES shows "No se encontró la lista de propiedades de la página.".
QString strPropiedadPagina(const Collection &p_colPagina, const QString &p_strPropiedad);
void strPropiedadPagina(Collection &p_colPagina, const QString &p_strPropiedad, const QString &p_strValor);

// Creates or empties the file (0600), keeps it open and writes the DOC record. Nothing on failure.
std::unique_ptr<FicheroImpresion> booIniciarFicheroDOC(const QString &p_strRuta, const Collection &p_colDOC);
// Writes the page's PAG and CAM records (NUM_CAMPOS set first). False when the page lacks CAMPOS
// or PROPIEDADES, or a line could not be written (no line after it is written). A partida XML
// writer also receives the page.
bool booAgregarPagina(FicheroImpresion &p_fic, Collection &p_colPagina, clsFicFC_XML *p_objXML,
                      ClsProcesadorImpresion *p_objPi);
// One record line, written to the file (with CR LF) or appended to `p_colLineas` when given.
bool booGenerarRegistro(FicheroImpresion *p_fic, const QString &p_strTipo, const Collection &p_col,
                        Collection *p_colLineas);
// The line's text before its first colon (at position 2 or later), trimmed and upper-cased, and
// the rest; false (both empty) for a line without colon or starting with one.
bool booDescomponerRegistroImpresion(const QString &p_strLinea, QString &p_strTipo, QString &p_strResto);
// The NAME='value' pairs of the rest of a line (either quote opens and closes a value; a name
// given twice keeps its first value; an open value at the end is dropped).
std::optional<Collection> colObtenerValoresRegistro(const QString &p_strResto);
// The page index of a file; `p_colDOC` receives its (last) DOC record.
std::optional<Collection> colCargarIndicePaginas(const QString &p_strRuta, std::optional<Collection> &p_colDOC);
// The page starting at the index entry's SEEK.
std::optional<Collection> colCargarPagina_PorIndice(const QString &p_strRuta, const Collection &p_colEntrada);
// Loads one page from the file's position (a PAG line) up to the next PAG line, where it leaves
// the file. With an identifier, the extra field goes right after the first CAM of the page
// whose IDENTIFICATIVO equals it. Nothing when the count differs from NUM_CAMPOS.
std::optional<Collection> colCargarPagina(QFile &p_fic, const QString &p_strIdentificador,
                                          const std::optional<Collection> &p_colCampoExtra);

// Width and height coded in a barcode picture's name ("KVOBMPRBC_<code>_<width>_<height>.BMP",
// without regard to case). False, both 0, for any other name. Never shows anything.
bool booObtenerDimensionesImagen(const QString &p_strFichero, int32_t &p_lngAncho, int32_t &p_lngAlto);

}  // namespace B_FUN_IMAGEN
