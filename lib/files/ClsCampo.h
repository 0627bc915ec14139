#pragma once
// ClsCampo: one field of a record format, read from one row of a format definition table.
//
// A field knows its place in the record (start position, real width, and for a field of a
// repeating table its row length), its type code with the formatting kind, prefix and suffix
// the code carries, its default value and display attributes. It formats values into its
// complete content in the record (never through a number: a value that does not fit is
// rejected, never cut, except text), reads and writes its content in a record, adds its entry
// to the record views, and checks its content.
//
// Formatting rejects a value by putting the kind's filler in the field and the kind's message
// in the message argument; callers test the message for emptiness. Every routine traps its own
// failures: an information box titled with its label, then it goes on (see each member).
// A field is owned by its format or repeating table; it is read-only once loaded, except for
// the start positions, which the loading sets once.

#include "Collection.h"
#include "Idioma.h"

#include <QString>
#include <cstdint>

class clsInformeErrores;

// Why composition could not give a field its content: the value its type refused, or a
// mandatory value that is missing. Only the first fault of a record is kept.
struct FieldFault {
    bool present = false;
    QString field;
    QString value;
    QString message;
    void note(const QString &fieldName, const QString &faultValue, const QString &faultMessage);
};

// What every item of a format answers: "CAMPO" for a field, "TABLA" for a repeating table.
class ElementoFormato : public ObjectBase {
public:
    virtual QString strTipoObjeto() const = 0;
};

class ClsCampo : public ElementoFormato {
public:
    // The formatting kinds of the type codes.
    enum class Kind { Txt, Num, NumSigned, NumN, Dec3Signed, Dec3Unsigned, Cent, CentSigned, Cent3, Cent3Signed };

    ClsCampo() = default;

    // Properties, as the format definition row gave them.
    const QString &strNombreCampo() const { return m_nombre; }
    const QString &strTipoCampo() const { return m_tipo; }
    const QString &strTipoVisor() const { return m_tipoVisor; }
    int16_t intLongCampo() const { return m_longitud; }
    const QString &strCampoCiego() const { return m_valorDefecto; }
    const QString &strCampoDescripcion() const { return m_descripcion; }
    // The heading shown to the user: in Basque the definition's DES_EUS when it gives one
    // (a table without that column gives none), else the Castilian DESCRIPCION.
    const QString &strCampoDescripcion(const Idioma &p_Idioma) const
    {
        return p_Idioma.booEuskera() && !m_descripcionEus.isEmpty() ? m_descripcionEus : m_descripcion;
    }
    const QString &strObjeto() const { return m_objeto; }
    const QString &strPropiedad() const { return m_propiedad; }
    int32_t lngContador() const { return m_contador; }
    // The field's key in the MAC view: "K_" + counter.
    const QString &strClaveMac() const { return m_claveMac; }
    bool booDefineTipo() const { return m_defineTipo; }
    bool booObligatorio() const { return m_obligatorio; }
    QString strTipoObjeto() const override { return QStringLiteral("CAMPO"); }
    // Real width in the record: declared length plus the prefix and suffix of the type code.
    int32_t lngLongRealCampo() const { return m_longitud + m_afijos; }
    bool enTabla() const { return m_enTabla; }
    // Whether the type code is in the catalogue (kind() shows a box for one that is not).
    bool booTipoConocido() const { return m_catalogue >= 0; }

    // Reads a format definition row (items keyed by upper-cased column name). A missing column
    // is shown ("No se pudo recuperar la propiedad ...") and read as empty; a value that cannot
    // be stored (a LONGITUD beyond 16 bits, a CONTADOR beyond 32) is shown under
    // "Asignar Propiedades" and makes the answer false. The two texts serve only in messages.
    bool booAsignarPropiedades(const Collection &p_Datos, const QString &p_strFormato,
                               const QString &p_strTablaBD);
    // Stores the start position (of row 1 inside a table) and advances p_lngInicial by the real
    // width. Inside a table a row length of 0 is refused with a box (false).
    bool booAgregar_LngIni_Campos(bool p_booTrue, int32_t &p_lngInicial, int32_t p_lngLongitudFila);
    // 1-based start of the field in a row; a row below 1 of a table field shows a box and
    // gives 0. lngPosicionFinal is the position just after the field.
    int32_t lngPosicionInicial(int32_t p_lngFila) const;
    int32_t lngPosicionFinal(int32_t p_lngFila) const;

    // Type codes and formatting.
    static void ObtenerListaTipos(Collection &p_Datos);
    QString strPrefijoCampo() const;
    QString strSufijoCampo() const;
    // The kind's name ("FTO_TXT" ...); a code outside the catalogue shows a box each time and
    // is handled as text.
    QString strTipoFormateo() const;
    Kind kind() const { return m_catalogue >= 0 ? m_kind : kindDesconocido(); }
    QString strValorDefecto() const;
    // The complete field content: prefix, value part of the declared length, suffix. A rejected
    // value leaves the filler and puts the kind's message into p_strMensaje, shown when
    // p_booMostrar (title "Formatear Valor Fichero").
    QString strFormatearValorFichero(const QString &p_strValor, bool p_booMostrar, QString &p_strMensaje) const;
    bool booFormatearValorTexto(const QString &value, QString &output) const;
    bool booFormatearValorNumerico(const QString &value, bool withSign, QString &output) const;
    bool booFormatearValorN(const QString &value, QString &output) const;
    bool booFormatearValorDecimal(const QString &value, int16_t decimals, QString &output, bool withSign,
                                  bool implied) const;
    static bool booDescomponerNumero(const QString &number, QChar separator, QString &sign,
                                     QString &integerDigits, QString &decimalDigits);
    static QString strQuitarCerosIzquierda(const QString &digits);
    static QString strQuitarCerosDerecha(const QString &digits);
    static bool booEsNumerico(QStringView text);
    static bool booSoloDigitos(QStringView text) { return booEsNumerico(text); }
    static bool booEsEnteroConSigno(QStringView text);
    static bool booEsNumeroN(QStringView text);
    static bool booEsDecimalConSigno(QStringView text, int16_t decimals);
    static bool booEsDecimalSinSigno(QStringView text, int16_t decimals);

    // Raw content of the field in a record (row 0 outside tables), fewer characters or none
    // when the record ends sooner.
    QString strExtraerValor(const QString &p_strRegistro, int16_t p_intFila) const;
    // The same characters as a view into the record, for a caller that only looks at them.
    QStringView vistaValor(QStringView p_registro, int16_t p_intFila) const;
    // Writes the formatted value in place; the record keeps its other characters. True also
    // when the value was rejected (then p_strMensajeError is set); false after a failure.
    bool BooAsignarValor(QString &p_strRegistro, const QString &p_strValor, int16_t p_intFila,
                         bool p_booMostrarMensaje, QString &p_strMensajeError) const;

    // Display attributes: the comma-ended words of TIPO_VISOR, upper-cased, keyed by themselves.
    void ObtenerAtributosTipoVisor(Collection &p_Datos) const;
    static bool booTieneAtributo(const Collection &attributes, const QString &word);
    // False when the attributes hold FILLER, OCULTO or IMPORTACION_OCULTO.
    bool booImportable() const;

    // Record views: this field's entry for a row.
    bool booCargar_Maestro(const QString &p_strRegistro, int32_t p_intFila, Collection &p_Maestro,
                           const QString &p_strMa) const;
    // The views by their codes ("MAO", "MAP", "MAC", exactly); any other code adds nothing.
    enum class Vista { MAO, MAP, MAC, Ninguna };
    static Vista vistaDe(const QString &p_strMa);
    // The same with the view's code read once for a whole record.
    bool booCargar_Maestro(const QString &p_strRegistro, int32_t p_intFila, Collection &p_Maestro,
                           Vista p_vista) const;
    bool booLlenarColeccion(const QString &p_strRegistro, int32_t p_intFila, Collection &p_Datos) const;
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, int32_t p_intFila, Collection &p_Datos) const;
    // False only for a mandatory field whose value is the empty text (blanks pass).
    bool booCumpleObligatorio(const QString &value) const { return !m_obligatorio || !value.isEmpty(); }

    // Composition: the field's complete content from a data collection. Missing values take the
    // default with the boxes of each lookup; `fault`, when given, receives a rejected value or a
    // missing mandatory value.
    QString strValorFichero_PorObjetoyPropiedad(const Collection &p_Datos, FieldFault *fault = nullptr) const;
    QString strValorFichero_PorContador(const Collection &p_Datos, FieldFault *fault = nullptr) const;
    QString strValorFichero_Col(const Collection &p_Datos, int16_t p_intPosicion, FieldFault *fault = nullptr) const;
    QString strValorFichero_ValDefect(FieldFault *fault = nullptr) const;
    QString strValorFichero_PorNombre(const Collection &p_Datos, FieldFault *fault = nullptr) const;

    // Checks the field's content in a row: mandatory, prefix, suffix, content by kind. Each
    // failed check appends one text to p_Errores and, with a report, adds a note.
    bool booVerificarRegistro(const QString &p_strRegistro, int32_t p_lngFila, Collection &p_Errores,
                              clsInformeErrores *p_objInforme, bool p_booValidarNum) const;

    // Descriptions (grids, reports, listings).
    // Appends the grid line: eleven values joined by tabs.
    void PropiedadesGrid(Collection &p_Lineas) const;
    // The 99-character summary line.
    QString strResumenPropiedades() const;
    // Appends the 85-character report line of a row (0 outside tables) under a field number.
    void ObtenerInforme(int16_t p_intFila, Collection &p_Datos, int16_t p_intNumCampo) const;
    // Appends values 2 to 13 of the field's description, the heading (value 9) in p_Idioma;
    // answers the empty text.
    QString ObtenerDatosCampo(int16_t p_intNumCampo, int16_t p_intFila, Collection &p_colDatos,
                              const Idioma &p_Idioma = Idioma()) const;
    // Appends the field's lines of a master listing from a MAO view, which it consumes (the
    // first value of the object's collection goes after its line).
    bool booLstbox_Maestro(Collection &p_Datos, Collection &p_colLst, QString &p_strObjeto) const;

private:
    QString mandatoryMessage() const;
    QString rejectionMessage(Kind kind, const QString &value) const;
    // The mandatory rule of composition: a box, and the fault noted, when it fails.
    bool mandatoryMet(const QString &value, FieldFault *fault) const;
    QString finishContent(const QString &value, FieldFault *fault) const;
    void setType(const QString &code);
    Kind kindDesconocido() const;

    QString m_nombre;
    QString m_tipo = QStringLiteral(" ");
    int m_catalogue = -1;  // index of the type code in the catalogue, -1 when unknown
    // Taken from the catalogue with the code: every record reads them for every field.
    Kind m_kind = Kind::Txt;
    int32_t m_afijos = 0;  // length of the code's prefix and suffix
    bool m_tipoNum = false;  // the code is exactly "NUM"
    QString m_tipoVisor;
    int16_t m_longitud = 0;
    QString m_valorDefecto;
    QString m_descripcion;
    QString m_descripcionEus;  // trimmed; empty when the definition has none
    QString m_objeto;
    QString m_propiedad;
    int32_t m_contador = 0;
    QString m_claveMac;  // "K_" + counter
    bool m_defineTipo = false;
    bool m_obligatorio = false;
    bool m_enTabla = false;
    int32_t m_longitudFila = 0;
    int32_t m_inicio = 0;
};
