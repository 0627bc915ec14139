#pragma once
// clsgestorObjetos: the object manager. It loads the definition table that its caller names
// ("OBJETOS" for the main program, "MI_OBJETOS" for the print module) from an open database
// into one clsDefinicionObjeto per object (`Objetos`, in ascending order of object name) and
// an index of properties by box number (partida); then it answers questions about
// properties, creates, reads, writes and copies object instances, and gives the printed-form
// (MAC_IMP), file (MAC_FIC), box-table and XML views of an instance.
//
// An object instance (ValoresObjeto) is a Collection the caller owns: one item per property,
// keyed by CAMPO, holding a value of the property's memory type ("CUR" Currency, "LNG" 32-bit
// long, "BOO" bool, "STR" QString). A set of instances (ConjuntoObjetos) is a Collection of
// instances keyed by object name. The manager keeps no reference to either.
//
// Object and property names match without regard to case. The getters and RecuperarValor /
// AsignarValor cost a few hash lookups: nothing is parsed again once a property has been
// read without failure.
//
// Failures: every member except the version members, the partida lookups, lngNumObjetos,
// strNombreObjeto and the text dump traps its failures: it shows an information box titled
// with its own label (the definition's description for an error of the platform, one of the
// system's messages otherwise; a box without a title carries the library's name) and gives
// its fallback (false, 0, the empty text, nothing). Nothing is thrown to the caller.
//
// One thread: the manager and the definitions are used from the thread that loaded them.

#include "Collection.h"
#include "Variant.h"
#include "clsDefinicionObjeto.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <concepts>
#include <cstdint>
#include <optional>

namespace platform {
class Database;
}

class clsgestorObjetos {
public:
    clsgestorObjetos() = default;

    // The definitions: a Collection of clsDefinicionObjeto keyed by object name. Replacing it
    // changes what every member sees; the partida index is not rebuilt for it.
    Collection Objetos() const { return m_Objetos; }
    void setObjetos(const Collection &p_Objetos) { m_Objetos = p_Objetos; }

    // --- Instances ---------------------------------------------------------------------

    // Empties p_Lista and appends one entry per property in definition order: a Collection of
    // the texts "PROPIEDAD" (name in capitals), "DESCRIPCION" (in p_strIdioma) and "VALOR".
    // Always gives an empty Variant.
    Variant ListaValores(const QString &p_strObjeto, const Collection &p_Valores, Collection &p_Lista,
                         const QString &p_strIdioma);
    // Copies the instance's value of a property into p_valor, whose kind must be the property's
    // memory type (Currency for "CUR", bool for "BOO", QString for "STR", int32_t for "LNG";
    // any kind for a property of another type). On a kind mismatch, an unknown object or a
    // missing item, shows a box and leaves p_valor unchanged. Always answers false: the answer
    // is not a success flag.
    bool RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, Variant &p_valor,
                        const Collection &p_Objeto);
    // The same into a typed holder: RecuperarValor("DECLARACION", "IMPORTE", curImporte, inst).
    template <class T>
        requires(std::same_as<T, bool> || std::same_as<T, int16_t> || std::same_as<T, int32_t>
                 || std::same_as<T, Currency> || std::same_as<T, double> || std::same_as<T, DateValue>
                 || std::same_as<T, QString>)
    bool RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, T &p_valor,
                        const Collection &p_Objeto)
    {
        Variant valor(p_valor);
        RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_Objeto);
        if (const T *leido = valor.peek<T>())
            p_valor = *leido;
        return false;
    }
    // Replaces the instance's item of a property by p_valor when the instance holds the
    // property and p_valor's kind is the property's memory type (as RecuperarValor); else shows
    // a box and changes nothing. Never adds a property. Always answers false.
    bool AsignarValor(const QString &p_strObjeto, const QString &p_strPropiedad, const Variant &p_valor,
                      Collection &p_Objeto);
    // Empties p_Objeto and fills it with the defaults of the object's properties. An unknown
    // object leaves p_Objeto untouched. True when no failure was met.
    bool booCrearObjeto(const QString &p_strObjeto, Collection &p_Objeto);
    // True when the value is 0 ("CUR", "LNG") or blank ("STR"); never for "BOO".
    bool booVacio(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_Objeto);
    // True, with p_strKey = "K_" + CONTADOR, when the property has a counter; p_strKey is left
    // alone otherwise.
    bool booContador(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_Objeto,
                     QString &p_strKey);
    Variant varValorDefecto(const QString &p_strObjeto, const QString &p_strPropiedad);
    // True when the property is mandatory and its value is empty.
    bool booErrorDatoObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad,
                                 const Collection &p_Objeto);
    // booErrorDatoObligatorio of p_strPropiedades from p_posicion on, one after another with the
    // same boxes, p_posicion moved past each property as it is tested: true at the first that
    // answers true (the one at p_posicion - 1), false once none is left. The object is looked up
    // once for the walk (again for each property while the lookup fails, with its box).
    bool siguienteErrorDatoObligatorio(const QString &p_strObjeto, const QStringList &p_strPropiedades,
                                       qsizetype &p_posicion, const Collection &p_Objeto);
    // The mandatory mark of a property when it is known without a box (read before without
    // failure); nothing otherwise. Silent.
    std::optional<bool> obligatorioConocido(const QString &p_strObjeto, const QString &p_strPropiedad);

    // --- Attributes of a property (0, false or the empty text after a failure) -----------

    bool booAdmiteNegativo(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngContadorAlternativo(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoMemoria(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoExterno(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoSalida(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strModalidad(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTag(const QString &p_strObjeto, const QString &p_strPropiedad);
    bool booSubPartida(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngContador(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngPartida(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t intDecimales(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoDato(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngNumero(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngLongitudExterna(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngLongitudSalida(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strDescripcion(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strIdioma);

    int16_t VersionMajor() const { return 1; }
    int16_t VersionMinor() const { return 0; }
    int16_t VersionRevision() const { return 0; }
    QString VersionPath() const;  // the program folder, where the library's code lives

    // --- Loading and the definitions -----------------------------------------------------

    // Loads every object of table p_strTabla of p_Dtb (the database stays the caller's),
    // replacing whatever an earlier load left. False when a query failed, an object's rows
    // could not be loaded (a property name repeated within an object) or a box number
    // repeated anywhere in the table; what could be loaded stays usable. A table name with
    // "]" is refused, since it would change the statement.
    bool booCargarGestorObjetos(platform::Database &p_Dtb, const QString &p_strTabla);
    // Empties p_Lista and appends the object's CAMPO texts in ORDEN order; an unknown object
    // leaves p_Lista as it was.
    void ObtenerListaPropiedades(const QString &p_strObjeto, Collection &p_Lista);
    // Writes p_strRuta + "/KVO_" + p_strObjeto + ".TXT" (Windows-1252, CR LF): one line
    // "NAME=value" per property. Silent; stops at a property the instance lacks. An object
    // name that would leave the folder writes nothing.
    void MostrarValoresObjeto(const QString &p_strRuta, const Collection &p_Valores, const QString &p_strObjeto);
    // The object and property of a box number; false with both texts empty when none. Silent.
    bool booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, QString &p_strObjeto, QString &p_strPropiedad);
    bool booExisteNumeroPartida(int32_t p_lngPartida);

    // --- Views -----------------------------------------------------------------------------

    // Appends the printed-form texts of the instance under "K_" + counter (CONTADOR, or
    // CONTADOR_ALTERNATIVO when asked) to p_MAC_IMP, which is not emptied first. False when
    // the object is unknown or a key repeats.
    bool booObtenerMAC_IMP(const Collection &p_ValoresObjeto, const QString &p_strNombreObjeto, Collection &p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo, const QString &p_strIdioma);
    // As booObtenerMAC_IMP with the file texts; the flag is read as a Boolean (Empty is false).
    // Also false when a value could not be turned into its file text.
    bool booObtenerMAC_FIC(const Collection &p_ValoresObjeto, const QString &p_strNombreObjeto, Collection &p_MAC_FIC,
                           const Variant &p_booUtilizarContadorAlternativo);

    // --- Copies and sets of instances ------------------------------------------------------

    // Re-creates p_objDestino with the defaults and copies every property that p_ObjOrigen
    // holds. An instance copied onto itself is left as it is. False for an unknown object.
    bool booCopiarObjeto(const QString &p_strObjeto, const Collection &p_ObjOrigen, Collection &p_objDestino);
    // Adds a copy of the origin set's instance p_strObjeto to the destination set under that
    // name. False when the origin lacks it, the copy failed or the destination already has it.
    bool booAgregarObjeto_Col(const QString &p_strObjeto, const Collection &p_colObjetosOrigen,
                              Collection &p_colObjetosDestino);
    // Adds a new default instance of every defined object to p_colDestino under its name.
    bool booAgregarObjetos(Collection &p_colDestino);
    int32_t lngNumObjetos() const;
    // Name of the definition at a 1-based position; the empty text outside 1..lngNumObjetos.
    QString strNombreObjeto(int32_t p_lngNum) const;

    // --- XML variables and the box table -----------------------------------------------------

    // Entries {"CAMPO", "VAR_XML"} of the object's properties that name an XML variable, in
    // definition order; nothing after a failure.
    std::optional<Collection> colObtenerCamposVariableXML(const QString &p_strObjeto);
    // Writes "($" + declaration as "0000" + "$" + VAR_XML in capitals + "$)" into every text
    // property of the instance that names an XML variable.
    bool booAsignarVariablesXML(const QString &p_strObjeto, int32_t p_lngDeclaracion, Collection &p_colObjeto);
    // Appends one item {"PARTIDA", "VALOR"} under "K_" + box number per box with a value;
    // text-held properties only with p_booTexto.
    bool booObtenerTablaPartidas(const Collection &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                 Collection &p_TablaPartidas, bool p_booTexto);
    // Adds the box item of one property (not of a text-held one) to p_colPartidas.
    bool booAgregarItemTablaPartidas(int16_t p_lngPartida, const QString &p_strObjeto, const QString &p_strPropiedad,
                                     const Collection &p_colValoresObjeto, Collection &p_colPartidas);

private:
    clsDefinicionObjeto *definicion(const QString &p_strObjeto) const;
    clsDefinicionObjeto *definicionAvisando(const QString &p_strObjeto, const QString &p_strTitulo,
                                            bool p_booDosPasos = false) const;
    bool recuperar(const QString &p_strObjeto, const QString &p_strPropiedad, Variant &p_valor,
                   const Collection &p_Objeto);
    bool errorDatoObligatorio(clsDefinicionObjeto &p_Definicion, const QString &p_strObjeto,
                              const QString &p_strPropiedad, const Collection &p_Objeto, qsizetype p_posicion = -1);
    bool booCrearDefinicionObjeto(const QString &p_strObjeto, const Collection &p_Filas);
    bool booAgregarIndicePartida(int32_t p_lngPartida, const QString &p_strObjeto, const QString &p_strPropiedad);

    Collection m_Objetos;
    Collection m_colIndicePartidas;
    // definicion's answers by the exact name asked (every property read asks), kept while
    // m_Objetos is the collection they came from, unchanged.
    mutable QHash<QString, clsDefinicionObjeto *> m_porNombre;
    mutable Collection m_porNombreDe;
    mutable Collection::ChangeCounts m_porNombreCambios;
    // The last of them asked for, under its name's own letters; valid as m_porNombre is.
    mutable QString m_ultimoNombre;
    mutable clsDefinicionObjeto *m_ultima = nullptr;
};
