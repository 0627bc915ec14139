#pragma once
// clsDefinicionObjeto: the definition of one object of the definition table ("OBJETOS" in
// the main program, "MI_OBJETOS" in the print module). It owns the object's property rows,
// in ORDEN order, each exactly as the query service returned it (every column as text under
// its upper-case name), and answers every question about a property, creates instances with
// the defaults, and formats an instance's values for the printed form, the file and the box
// table. Definitions are made by clsgestorObjetos when it loads; callers reach them through
// its `Objetos` (the screen manager calls strDescripcion by name).
//
// Property names are matched without regard to case and otherwise exactly. Each getter trims
// and upper-cases the column it reads (strDescripcion excepted) and converts it; the answer
// of a getter that met no failure is kept, so that the getters cost one lookup after the first
// call (they run for every property of every record of a presentation). Failures are trapped:
// an information box titled with the operation's title (see the .cpp), then the fallback
// (0, false or the empty text). A failure is shown again on every call: it is never kept.
//
// The rows are read as they were loaded; to change them, replace the whole collection with
// setPropiedades.

#include "Collection.h"
#include "Variant.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class clsDefinicionObjeto : public ObjectBase {
public:
    // The memory types an instance holds; Otro is any other TIPO (no item, no kind test).
    enum class TipoMemoria { Otro, CUR, LNG, BOO, STR };

    clsDefinicionObjeto() = default;

    QString strNombre() const { return m_strNombre; }
    void setStrNombre(const QString &p_strNombre) { m_strNombre = p_strNombre; }
    // The property rows, keyed by CAMPO as stored, in ORDEN order.
    Collection Propiedades() const { return m_Propiedades; }
    void setPropiedades(const Collection &p_Propiedades);

    // Empties p_Objeto and fills it with one item per property of a memory type of the four,
    // in ORDEN order, holding the property's default. A property of another type gets no
    // item (box "Propiedad de tipo desconocido", result not affected). False when a default
    // could not be formed or an item could not be added.
    bool booCrearObjeto(Collection &p_Objeto);
    // Adds a row under its CAMPO; false (box "Cargar Propiedad") for a repeated or empty CAMPO
    // or a row without one.
    bool booCargarPropiedad(const Collection &p_Fila);

    int32_t lngNumero(const QString &p_strPropiedad);
    int32_t lngLongitudExterna(const QString &p_strPropiedad);
    int32_t lngLongitudSalida(const QString &p_strPropiedad);
    int32_t lngContador(const QString &p_strPropiedad);
    int32_t lngContadorAlternativo(const QString &p_strPropiedad);
    QString strTipoMemoria(const QString &p_strPropiedad);
    QString strTipoDato(const QString &p_strPropiedad);
    QString strTipoExterno(const QString &p_strPropiedad);
    QString strTipoSalida(const QString &p_strPropiedad);
    QString strModalidad(const QString &p_strPropiedad);
    QString strTag(const QString &p_strPropiedad);
    // CAMPO, trimmed and upper-cased, of the row at a 1-based position.
    QString strPropiedad(int16_t p_intPosicion);
    bool booObligatorio(const QString &p_strPropiedad);
    bool booAdmiteNegativo(const QString &p_strPropiedad);
    // DES_EUS for the language "E" (trimmed, any case), else DES_CAS; as stored.
    QString strDescripcion(const QString &p_strPropiedad, const QString &p_strIdioma);
    // The default of the property in its memory type: currency, long, Boolean or text;
    // the empty text for another type or after a failure.
    Variant varValorDefecto(const QString &p_strPropiedad);
    // Empties p_Lista and appends CAMPO of every row, as stored, in ORDEN order, without keys.
    void ObtenerListaPropiedades(Collection &p_Lista);
    int32_t lngPartida(const QString &p_strPropiedad);
    bool booSubPartida(const QString &p_strPropiedad);

    // The texts of one value for the printed form (PAN), the file (FIC) and the box table,
    // chosen by TIPO_DATO. p_booCorrecto becomes false when the text could not be formed
    // (missing item, a value that cannot be read, a data type the view does not handle).
    QString strValorPAN(const QString &p_strPropiedad, const Collection &p_Valores, const QString &p_strIdioma,
                        bool *p_booCorrecto = nullptr);
    QString strValorFIC(const QString &p_strPropiedad, const Collection &p_Valores, bool *p_booCorrecto = nullptr);
    QString strValorTablaPartidas(const QString &p_strPropiedad, const Collection &p_Valores, bool p_booTexto,
                                  bool *p_booCorrecto = nullptr);
    // Appends the printed-form texts of every property with a counter (CONTADOR, or
    // CONTADOR_ALTERNATIVO when asked) under "K_" + counter. False when a key repeats.
    bool booObtenerMAC_IMP(const Collection &p_Valores, Collection &p_MAC_IMP, bool p_booUtilizarContadorAlternativo,
                           const QString &p_strIdioma);
    // As booObtenerMAC_IMP with the file texts; also false when a value could not be formed,
    // so that no file is written with a made-up value.
    bool booObtenerMAC_FIC(const Collection &p_Valores, Collection &p_MAC_FIC, bool p_booUtilizarContadorAlternativo);
    // Appends one item {"PARTIDA", "VALOR"} per box number with a value; text-held properties
    // only with p_booTexto.
    bool booObtenerTablaPartidas(const Collection &p_Valores, Collection &p_TablaPartidas, bool p_booTexto);
    // Adds {"PARTIDA", "VALOR"} under "K_" + number when the number is 1 or more and the text is
    // not empty; false when the number is already in the table.
    bool booAgregarItemTablaPartidas(int32_t p_lngPartida, const QString &p_strValor, Collection &p_TablaPartidas);
    int16_t intDecimales(const QString &p_strPropiedad);

    // For the manager: the memory type of a property as one of the four (Otro for any other,
    // for an unknown property, after strTipoMemoria's own box) and its text.
    TipoMemoria tipoMemoria(const QString &p_strPropiedad, QString *p_strTipo = nullptr);
    // For the manager's mandatory-data test: its answer when the property's mark and memory
    // type are kept and the instance holds an item of that type, so that no box can be due;
    // nullopt otherwise, and the caller asks step by step. A caller walking the rows in their
    // order gives the row's 0-based position, checked against the name before it is trusted.
    std::optional<bool> errorObligatorioSinAviso(const QString &p_strPropiedad, const Collection &p_Objeto,
                                                 qsizetype p_posicion = -1);
    // The property's mandatory mark when it was read before without failure; nothing otherwise.
    // Silent.
    std::optional<bool> obligatorioConocido(const QString &p_strPropiedad);
    // The property's memory type when it was read before without failure; nothing otherwise.
    // Silent.
    std::optional<TipoMemoria> tipoMemoriaConocido(const QString &p_strPropiedad);
    int numeroPropiedades() const { return m_Propiedades.count(); }

private:
    // One property row and the answers of its getters, kept once they met no failure.
    struct Propiedad {
        Collection fila;
        QString clave;   // the row's key
        QString campo;   // as stored
        QString nombre;  // trimmed and upper-cased
        std::optional<int32_t> numero, longitudExterna, longitudSalida, contador, contadorAlternativo, partida;
        std::optional<int16_t> decimales;
        std::optional<QString> tipoMemoria, tipoDato, tipoExterno, tipoSalida, modalidad, tag;
        std::optional<QString> descripcionCas, descripcionEus;
        std::optional<bool> obligatorio, admiteNegativo, subPartida;
        std::optional<Variant> valorDefecto;
        TipoMemoria tipo = TipoMemoria::Otro;  // meaningful once tipoMemoria is kept
    };
    enum class Vista { PAN, FIC, TablaPartidas };

    // The row of a property; p_posicion, when given, is where it is expected (see
    // errorObligatorioSinAviso).
    Propiedad *buscar(const QString &p_strPropiedad, qsizetype p_posicion = -1);
    // Builds the index again when the rows changed behind the definition's back.
    void alDia();
    void indexar();
    QString texto(const QString &p_strPropiedad, std::optional<QString> Propiedad::*p_campo, const char *p_columna,
                  const QString &p_strTitulo);
    int32_t numeroLeido(const QString &p_strPropiedad, std::optional<int32_t> Propiedad::*p_campo,
                        const char *p_columna, const QString &p_strTitulo);
    int32_t numeroContador(const QString &p_strPropiedad, std::optional<int32_t> Propiedad::*p_campo,
                           const char *p_columna);
    bool marca(const QString &p_strPropiedad, std::optional<bool> Propiedad::*p_campo, const char *p_columna,
               const QString &p_strMarca, const QString &p_strTitulo);
    Variant valorDefecto(const QString &p_strPropiedad);
    QString valorTexto(Vista p_vista, const QString &p_strPropiedad, const Collection &p_Valores,
                       const QString &p_strIdioma, bool p_booTexto, bool *p_booCorrecto);
    bool obtenerMAC(Vista p_vista, const Collection &p_Valores, Collection &p_MAC, bool p_booAlternativo,
                    const QString &p_strIdioma);

    QString m_strNombre;
    Collection m_Propiedades;
    std::vector<Propiedad> m_lista;  // in the order of m_Propiedades
    QHash<CollectionData::FoldedKey, int> m_indice;  // CAMPO without regard to case -> position in m_lista
    QHash<QString, int> m_exacto;  // the names asked as they were written -> position in m_lista
    // The rows m_lista was built from, and how often they had changed then.
    Collection m_indexadoDe;
    Collection::ChangeCounts m_indexadoCambios;
    // The items of a new instance, kept once one was created without a box: every later one is
    // a copy of them. Dropped with the index.
    std::optional<std::vector<Collection::Entry>> m_prototipo;
};
