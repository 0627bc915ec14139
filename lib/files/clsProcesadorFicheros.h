#pragma once
// clsProcesadorFicheros: the file processor's facade. A caller creates one per format
// definition table, loads it once (booFormatos_Cargar) and then works with its formats:
// identifies records, takes them apart into record views (MAO, MAP, MAC, COL,
// CamposValoresCOL), reads and writes single fields, composes records from views, verifies and
// corrects them, and writes lines to text files.
//
// Messages are the system's Castilian texts, shown through the platform's message-box
// service. Operations trap their failures: a box titled with the operation's label, then the
// failure result (false, the empty text, 0). Forwarding members answer what they forward to.
//
// Composition produces no record (the empty text) when a value is refused by its field's
// type, a mandatory value is missing, or the built length differs from the format's; the
// reason stays in lastCompositionFault() until the next composition.
//
// colFormatos() is the facade's own collection, handed out by reference: valid while the
// facade lives. One thread.

#include "ClsFormato.h"
#include "Collection.h"
#include "Currency.h"
#include "clsInformeErrores.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class Database;
}

// Why the last composition gave no record.
struct RecordFault {
    bool present = false;
    QString format;
    QString field;    // empty when the record as a whole was refused
    QString value;
    QString message;
};

class clsProcesadorFicheros {
public:
    clsProcesadorFicheros();

    QString strSeparador = QStringLiteral("|");  // kept for callers; not read here

    // --- formats
    // Drops the formats held and loads every format of table p_strTablaBD. False when any
    // step failed or any row was left out (the formats read stay; then no positions are set).
    bool booFormatos_Cargar(platform::Database &p_Dtb, const QString &p_strTablaBD);
    bool booAgregarFormato(const QString &p_strFormato);
    // Name of the format at a 1-based place; Empty when there is none.
    Variant strNombreFormato(int16_t p_intFormato) const;
    // The name of the first format that identifies the record, "" when none does.
    QString strFormato(const QString &p_strReg) const;
    // That format itself; null when none does.
    const ClsFormato *formatoDe(const QString &p_strReg) const { return objFormato(p_strReg); }
    Collection colFormatos() const { return m_formatos; }

    // --- field types
    QString strCUR_FIC(Currency p_curValor, int16_t p_intDecimal, const QString &p_strSeparadorDecimales,
                       bool p_booConsigno) const;
    QString strLNG_FIC(int32_t p_lngValor) const;
    QString strBOO_FIC_SN(bool p_booValor) const;
    QString strBOO_FIC_X(bool p_booValor) const;
    void ListaTiposDeCampo(Collection &p_Datos) const;

    // --- decomposition and field access
    int32_t lngLongitudCampo(const QString &p_strFormato, const QString &p_strTabla, const QString &p_strCampo) const;
    int32_t lngContadorCampo(const QString &p_strFormato, const QString &p_strCampo) const;
    bool booFTO_COL(const QString &p_strRegistro, Collection &p_Datos) const;
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, Collection &p_Datos, const QString &p_strFormato) const;
    bool booFTO_MAO(const QString &p_strRegistro, Collection &p_Datos, QString &p_strFormato) const;
    bool booFTO_MAC(const QString &p_strRegistro, Collection &p_Datos, QString &p_strFormato) const;
    bool booFTO_MAP(const QString &p_strRegistro, Collection &p_Datos) const;
    QString strFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                                int16_t p_intNumFila, const QString &p_strFormato = QString()) const;
    bool booFTO_AsignarValor(QString &p_strRegistro, const QString &p_strValor, const QString &p_strNombreCampo,
                             const QString &p_strTabla, int16_t p_intNumFila, const QString &p_strFormato,
                             bool p_booMostrarMensajeError, QString &p_strMensajeError) const;
    int32_t lngNumFilasTabla(const QString &p_strFormato, const QString &p_strTabla) const;
    // Typed readings of a field of an identified record: "." is the decimal point whatever
    // the user's locale; a text that is not a number gives a box and 0.
    int32_t lngFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                                int16_t p_intNumFila) const;
    bool booFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                             int16_t p_intNumFila) const;
    // With p_booImporte not zero the amount is in hundredths (divided by 100).
    Currency curFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                                 int16_t p_intNumFila, Currency p_booImporte) const;
    Currency curFTO_ExtraerCampoDecimal(const QString &p_strRegistro, const QString &p_strNombre,
                                        const QString &p_strTabla, int16_t p_intNumFila) const;

    // --- verification and correction
    bool booVerificarRegistro(const QString &p_strRegistro, Collection &p_Errores, bool p_booValidarNum) const;
    bool booVerificarRegistro_Extendida(const QString &p_strRegistro, Collection &p_Errores,
                                        QString &p_strFormato) const;
    bool booFTO_Validar(const QString &p_strRegistro, Collection &p_Errores, bool p_booValidarNum) const;
    bool booFTO_Validar_Extendida(const QString &p_strRegistro, Collection &p_Errores, QString &p_strFormato,
                                  bool p_booValidarNum) const;
    bool booFTO_VerificarRegistro(const QString &p_strRegistro, Collection &p_Errores,
                                  const QString &p_strFormato) const;
    // The record with every correctable error replaced by the field's default content; the
    // record itself when nothing was corrected; the empty text for an unknown format.
    QString strCorregirErroresFormato(const QString &p_strRegistro, const QString &p_strFormato,
                                      Collection &p_colModificaciones) const;
    // strCorregirErroresFormato, the record becoming the corrected one when there is one, then
    // booVerificarRegistro_Extendida of it. When the correction's own check found nothing and
    // could show no box, that check is the answer: the record is not checked twice. The
    // warnings of the corrections are worded as p_Texto says.
    bool booCorregirYVerificar(QString &p_strRegistro, QString &p_strFormato, Collection &p_colModificaciones,
                               Collection &p_Errores, const TextoCorreccion &p_Texto = {}) const;

    // --- composition
    QString strGenerarRegistro(const QString &p_strRegistro, const Collection &p_Datos);
    QString strGenerarRegistroValDefecto(const QString &p_strTipo);
    QString strMAVAC_FTO(const QString &p_strTipo);
    QString strMAO_FTO(const QString &p_strTipo, const Collection &p_Datos);
    QString strMAC_FTO(const QString &p_strTipo, const Collection &p_Datos);
    QString strCOL_FTO(const QString &p_strTipo, const Collection &p_Datos);
    const RecordFault &lastCompositionFault() const { return m_fault; }

    // --- text files
    // Writes one line per item, Windows-1252, each ended by CR LF (the last one without when
    // p_booSinSaltoL). The file is replaced only once every line was written; a failure (no
    // access, an item that is not text, a character Windows-1252 cannot hold) gives a box
    // titled "COL_FXT", false, and leaves an existing file as it was.
    bool booCOL_FTX(const QString &p_strFichero, const Collection &p_Datos, bool p_booSinSaltoL) const;
    bool booGenerarFichero(const QString &p_strFichero, const Collection &p_Datos) const;

    // --- printed lines: one print job open across calls until p_booFinalizarImpreso; a line
    // in "Courier New" 8, a new page when it does not fit (helpers::SystemPrinter).
    bool booCOL_IMP(const Collection &p_Datos, bool p_booFinalizarImpreso) const;
    bool booGenerarImpreso(const Collection &p_Datos, bool p_booFinalizarImpreso) const;
    // The report of the named format, or of every format when the name is empty: one print job
    // per format; one file holding them all.
    bool booFormato_A_Impresora(const QString &p_strFormato) const;
    bool booFormato_A_Fichero(const QString &p_strFormato, const QString &p_strFichero) const;

    // --- separated records and data files
    // Splits at the separator (tab, line feed and carriage return dropped first; an empty
    // separator splits at them); values trimmed; padded with empty texts up to p_intCampos.
    bool booFSP_COL(const QString &p_strRegistro, Collection &p_Datos, const QString &p_strSeparador,
                    int16_t p_intCampos) const;
    bool booDescomponerRegistro(const QString &p_strRegistro, Collection &p_Datos, const QString &p_strSeparador,
                                int16_t p_intCampos) const;
    bool booDescomponerRegistroDatos(const QString &p_strRegistro, Collection &p_Datos) const;
    // Reads a data file of "INI", data and "FIR" records into the container: for each record
    // the section check accepts, a rule, "    Formato: " + its first value, a rule and its COL view.
    void TratarFicheroDatos(const QString &p_strFichero, Collection &p_Contenedor) const;

    // --- editing in memory
    bool booBorrarFormato(const QString &p_strFormato);
    bool booModificarFormato(const QString &p_strViejo, const QString &p_strNuevo);
    void ColeccionFormato(Collection &p_Datos) const;
    void InsertarCampoVacio(const QString &p_strFormato, const QString &p_strCampo);

    // --- descriptions
    bool booGridCampos_Formato(const QString &p_strFormato, Collection &p_Lista) const;
    void ResumenFormatos(Collection &p_Lista) const;
    bool booLstbox_Maestro_For(const QString &p_strFor, Collection &p_Maestro, Collection &p_colList) const;
    // The format's description rows, 13 values per field; each heading (value 9) in p_Idioma.
    Variant ObtenerDatosFormato(const QString &p_strFormato, Collection &p_Datos,
                                const Idioma &p_Idioma = Idioma()) const;
    bool booFormat_Con_Sin_Tabla(Collection &p_Datos) const;

private:
    bool booObtenerInforme(const QString &p_strFormato, Collection &p_Datos) const;
    // The named format for a description: a missing one is shown twice under `title`.
    const ClsFormato *describedFormat(const QString &name, const QString &title) const;
    ClsFormato *objFormato(const QString &p_strRegistro) const;
    // The formats in order, as identification tries them; taken again when they changed.
    const std::vector<ClsFormato *> &formatosEnOrden() const;
    // The format stored under the name exactly as given; throws when there is none.
    ClsFormato &formatNamed(const QString &name) const;
    QString compose(const QString &p_strTipo, const Collection &p_Datos, const QString &mode, const QString &title);
    // The correction; p_limpio tells whether its check passed without an error or a box.
    QString corregir(const QString &p_strRegistro, const QString &p_strFormato, Collection &p_colModificaciones,
                     bool &p_limpio, const TextoCorreccion &p_Texto = {}) const;
    QString trimmedField(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                         int16_t p_intNumFila) const;

    Collection m_formatos;
    // The formats found by name so far, under the name exactly as asked for, and the
    // collection's change count they were found at. A file has a handful of formats, which
    // its lines name by turns: a short list compared name by name, without hashing.
    mutable std::vector<std::pair<QString, ClsFormato *>> m_formatosPorNombre;
    mutable quint64 m_formatosTomados = 0;
    mutable std::vector<ClsFormato *> m_enOrden;
    mutable std::optional<quint64> m_enOrdenTomados;
    RecordFault m_fault;
};
