#pragma once
// clsConversorFormatos: turns the field values of one printed form (an XRP file, read by
// clsParserXML) into its print records: one DOC record, then per page its PAG record and the CAM
// records of its filled fields, through four definition files of the form:
//   DOCS.TXT  the document (RP_ASOCIADO: the record type of its lines in FXML.TXT)
//   PAGS.TXT  its pages in order (ID_PAGINA, FIC_CAS/FIC_EUS, DES_CAS/DES_EUS, NUM_HOJA, ORIENTACION)
//   CPOS.TXT  the printable fields of each page (PX, PY, TIPO, CONTADORPARTIDA and the print
//             field's own columns), one run of lines per page
//   FXML.TXT  the XML name of each field counter (CONTADOR, NOMBRE_TELVORA, BILING "S" when the
//             name takes "_" + the language code)
// Each is a ";" file with a header line, read in Windows-1252, filtered by the model (or the
// record type) without regard to case or blanks. Nothing is cached between calls.
//
// Records: the print-record lines of B_FUN_IMAGEN, into the caller's collection or, without one,
// into a UTF-8 text file (CR LF). FECHA and HORA are written "YYYY/MM/DD" and "HH:MM:SS" whatever
// the locale. A field not found in the XRP data gives no CAM record, a log line and (unless
// booOmitirMsgCampoNoEncontrado) an information box; the conversion goes on.
//
// Failures are lines of the caller's run log (B_FUN_IMAGEN); the "No se encuentra" lines and
// the loader's texts are added to the collection the caller gives whatever the log switch.

#include "Collection.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class clsConversorFormatos {
public:
    bool booOmitirMsgCampoNoEncontrado = false;

    // Converts every page and writes the RIM XML file (<IMPRESOS>, <REG NAME='1'>, one
    // <SUBREG ORDEN='i'> per record). The definition files are looked for in
    // p_strCarpetaFicherosDefinicion.
    bool booGenerarXML_RIM(const QString &p_strFicXRP, const QString &p_strCarpetaFicherosDefinicion,
                           const QString &p_strFicResultado, const QString &p_strCodigoAplicacion,
                           const QString &p_strVersionAplicacion, const QString &p_strModelo, const QString &p_strIdioma,
                           std::optional<Collection> &p_colInforme, bool &p_booFaltaAlgunDato);

    // Converts the pages (only the first when p_booOnline is false) into p_colRegsRIM, or, when
    // it is null, into the file p_strFicRIM (a new temporary "KVO" file when empty).
    bool booXRP_to_RIM(const QString &p_strFicXRP, const QString &p_strFic_DOCS, const QString &p_strFic_PAGS,
                       const QString &p_strFic_CPOS, const QString &p_strFic_FXML, QString &p_strFicRIM,
                       const QString &p_strCodigoAplicacion, const QString &p_strVersionAplicacion,
                       const QString &p_strModelo, const QString &p_strIdioma, bool p_booOnline,
                       Collection *p_colRegsRIM, std::optional<Collection> &p_colErrores,
                       bool &p_booErrorFaltaAlgunDato);

    // The clock of FECHA and HORA (tests set a fixed one; empty: the system's).
    static void setClock(std::function<QDateTime()> p_clock);

private:
    bool booObtenerValorXRP(int64_t p_lngContador, const Collection &p_colFXML, const Collection &p_colXRP,
                            const QString &p_strIdioma, QString &p_strValor, std::optional<Collection> &p_colErrores);
    bool booGenerarFicRIM_XML(const QString &p_strFichero, const Collection &p_colRegistros,
                              std::optional<Collection> &p_colErrores);
};
