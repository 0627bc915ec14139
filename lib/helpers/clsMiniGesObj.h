#pragma once
// clsMiniGesObj: a small object manager filled by calls. A caller defines object kinds with
// typed properties ("STR" text, "CUR" currency, "LNG" 32-bit integer, "BOO" Boolean), then
// creates value collections filled with the defaults and reads and writes single values with a
// check of the property's type. It also keeps, per property, a database field, the separator
// that encloses its value in SQL, a list of possible values and a mandatory flag.
//
// Definitions (colObjetos) belong to the manager; value collections and error lists belong to
// the caller. Object and property names are stored upper-cased and trimmed; the operations
// that normalise their arguments say so, the others (strObjetoTabla to
// booValidarDatosObligatorios) use them as given, so they find another letter case but not
// surrounding blanks.
//
// Every operation traps its failures: the description in an information box titled with the
// operation's label ("Agregar Objeto", "Property get strValor", ...), the explanatory message
// after it where the operation has one, and false or the empty value of its type as result.
//
// Two libraries describe the class with small differences, chosen at construction:
//  - Rules::FormLibraries (presentation manager, screen manager, main program, backup): a
//    Boolean default converts as the system converts text to a truth value ("True", "False",
//    numbers; an empty text is false, anything else is refused), and an empty separator
//    becomes "'" and is written back to the caller's variable;
//  - Rules::EngineLibrary (print engine): a Boolean default is true for "S" or "X" (any case,
//    blanks around) and false for anything else, and an empty separator stays empty.
// Under both, the separator "SIN_DEFINIR" means none given: "'" for "STR" and "BOO", the empty
// text for "CUR" and "LNG" under the engine rules, "'" under the form rules.

#include "Collection.h"
#include "Currency.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <optional>

class clsMiniGesObj {
public:
    enum class Rules { FormLibraries, EngineLibrary };

    // The separator argument that means "none given".
    static inline const QString kSinDefinir = QStringLiteral("SIN_DEFINIR");

    explicit clsMiniGesObj(Rules rules = Rules::FormLibraries);

    // The definitions, keyed by object name, in the order defined (read and replace).
    Collection colObjetos;

    // Defines an object kind (name normalised) with an empty property list. A name already
    // defined, in any case or with blanks, is refused and the first definition stays.
    bool booAgregarObjeto(const QString &p_strNombre, const QString &p_strDescripcion,
                          const QString &p_strTabla = {});

    // Defines a property of an object kind (names normalised, description trimmed, type code
    // upper-cased and trimmed, default converted to the type). An empty `p_strCampoBD` becomes
    // the property name and is written back; the separator follows the rules above.
    bool booAgregarPropiedad(const QString &p_strObjeto, const QString &p_strPropiedad,
                             const QString &p_strDescripcion, const QString &p_strTipo,
                             bool p_booObligatorio, const QString &p_strValorDefecto,
                             QString &p_strCampoBD, QString &p_strSeparadorBD);
    bool booAgregarPropiedad(const QString &p_strObjeto, const QString &p_strPropiedad,
                             const QString &p_strDescripcion, const QString &p_strTipo,
                             bool p_booObligatorio, const QString &p_strValorDefecto,
                             const QString &p_strCampoBD = {}, const QString &p_strSeparadorBD = kSinDefinir);

    QString strTipoString() const { return QStringLiteral("STR"); }
    QString strTipoCurrency() const { return QStringLiteral("CUR"); }
    QString strTipoLong() const { return QStringLiteral("LNG"); }
    QString strTipoBoolean() const { return QStringLiteral("BOO"); }

    // Empties `p_colValores` and fills it with the object's defaults in definition order.
    bool booCrearObjeto(const QString &p_strObjeto, Collection &p_colValores);

    // Typed writers (names normalised): the property's item is removed and the new value
    // appended at the end. Nothing is stored when the type differs or the item is missing.
    void booValor(Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                  bool p_booValor);
    void strValor(Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                  const QString &p_strValor);
    void curValor(Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                  Currency p_curValor);
    void lngValor(Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                  int32_t p_lngValor);

    // Typed readers (names normalised): the empty value of the type (false, "", 0) on failure.
    bool booValor(const Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad) const;
    QString strValor(const Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad) const;
    Currency curValor(const Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad) const;
    int32_t lngValor(const Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad) const;

    // The value's text for an SQL statement, without separator: "STR" trimmed, numbers plain
    // ("-12", "12.5"), "BOO" "S" or "". Names normalised.
    QString strValorSQL(const Collection &p_colValores, const QString &p_strObjeto,
                        const QString &p_strPropiedad) const;

    QString strObjetoTabla(const QString &p_strObjeto) const;
    // A new collection of the object's property names in definition order, without keys.
    Collection colPropiedades(const QString &p_strObjeto) const;
    // `p_strPropiedad`: a property name, or a position (from 1) in definition order.
    QString strPropiedadDescripcion(const QString &p_strObjeto, const Variant &p_strPropiedad) const;
    QString strPropiedadValorDefecto(const QString &p_strObjeto, const Variant &p_strPropiedad) const;
    QString strPropiedadCampoBD(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    QString strPropiedadSeparadorBD(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    bool booPropiedadObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    QString strPropiedadTipo(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    // The property's own list of possible values (what is added to it stays); nothing for an
    // unknown object or property.
    std::optional<Collection> colValoresPosibles(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    bool booAgregarValorPosible(const QString &p_strObjeto, const QString &p_strPropiedad,
                                const QString &p_strCodigo, const QString &p_strDescripcion);

    // Empties `p_colErrores` and adds a "Falta dato obligatorio." entry for every mandatory
    // value that is missing: a "STR" of blanks, a "LNG" or "CUR" of 0 ("BOO" never misses).
    bool booValidarDatosObligatorios(const QString &p_strObjeto, const Collection &p_colValores,
                                     Collection &p_colErrores) const;
    // Appends an entry with "CAMPO", "DESCRIPCION" and "ERROR".
    void AgregarError(const QString &p_strCampo, const QString &p_strDescripcionCampo, const QString &p_strError,
                      Collection &p_colErrores) const;
    // Shows one entry: "Campo: " + its description (when there is one), then "Error: " + its error.
    void MostrarError(const QString &p_strTitulo, const Collection &p_colError) const;

private:
    bool booTipoCorrecto(const QString &object, const QString &property, const QString &typeCode) const;
    // The property definition, or nothing after showing the failure under `title`.
    std::optional<Collection> propertyDefinition(const QString &object, const Variant &property,
                                                 const QString &title) const;
    QString propertyText(const QString &object, const Variant &property, const QString &item,
                         const QString &title) const;
    bool storeValue(Collection &values, const QString &object, const QString &property, const QString &typeCode,
                    const Variant &value, const char *label);
    // readValue converted to the reader's type; the empty value of the type on failure.
    template <class T>
    T readAs(const Collection &values, const QString &object, const QString &property, const QString &typeCode,
             const char *label, std::optional<T> (Variant::*convert)(int *) const) const;
    std::optional<Variant> readValue(const Collection &values, const QString &object, const QString &property,
                                     const QString &typeCode, const char *label) const;

    Rules m_rules;
};
