#pragma once
// What every entity class of the declaration data model shares: the main program's shared
// objects, fresh instances, working data sets, reading and writing properties, generating
// one statement through a named SQL connection, loading a row through one, and the validation
// display.
//
// The entity classes hold no state; everything here works on what it is handed and on the
// shared objects of QORVA_MAIN. Helpers throw RunError (a missing shared object is 424, a
// missing property or key 5, a value of the wrong kind 13); the entity members trap them at
// their own edge with their label.
//
// The write scope, the import run, the held-back boxes and the description cache have a header
// each (Escritura.h, Lote.h, CajasRetenidas.h, Descripciones.h).

#include "Atrapar.h"
#include "Collection.h"
#include "Currency.h"
#include "MessageBox.h"
#include "RunError.h"
#include "SentenciaSQL.h"
#include "StorageEngine.h"

#include <QList>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
class clsgestorObjetos;
class clsGestorValidar349;
class clsGestorErrores;
class clsListaErrores;

namespace modelo {

// The shared objects; RunError 424 when the start-up has not made them.
clsgestorObjetos &objetos();
clsGestorConexSQL &conexiones();
clsInterfazAlmacDAO36 &escritura();
platform::Database &baseEscritura();
clsGestorValidar349 &validador();
clsGestorErrores &errores();
Collection lista(const QString &p_strNombre);
// A new list of the error manager (91 when it makes none).
std::shared_ptr<clsListaErrores> nuevaListaErrores();
// The error tree of a presentation or import manager (91 when it has none).
template <class Gestor> auto &arbolErrores(Gestor &p_Gestor)
{
    if (!p_Gestor.objArbolErrores)
        throw RunError::fromNumber(kErrObjectVariableNotSet);
    return *p_Gestor.objArbolErrores;
}

// One step of a trapping member: a failure thrown inside it is shown in an information box
// titled `p_strTitulo`; otherwise the step answers its own outcome (a failure that someone
// else has shown, or that shows nothing). True when the step ran through and succeeded.
template <class Paso> bool paso(const QString &p_strTitulo, Paso &&p_paso)
{
    bool resultado = false;
    helpers::atrapar(p_strTitulo, [&] { resultado = p_paso(); });
    return resultado;
}

// Empties the collection item by item and fills it with every property of the object at its
// default (the object manager's answer is not consulted).
void crear(const QString &p_strObjeto, Collection &p_Instancia);
// A working data set: the instances under their names (the same instances, not copies).
Collection conjunto(std::initializer_list<std::pair<QString, Collection>> p_Instancias);
// The instance a data set holds under a name; RunError 5 when absent, 424 when not a collection.
Collection instancia(const Collection &p_Datos, const QString &p_strNombre);

// Reading a property straight from an instance: its stored memory value.
QString texto(const Collection &p_Instancia, const QString &p_strPropiedad);
int32_t entero(const Collection &p_Instancia, const QString &p_strPropiedad);
Currency importe(const Collection &p_Instancia, const QString &p_strPropiedad);
// Writing through the object manager (its type rule and box on a mismatch).
void asignar(const QString &p_strObjeto, const QString &p_strPropiedad, const Variant &p_valor,
             Collection &p_Instancia);

enum class Sentencia { Insert, Update, Delete };
// Appends the connection's statements of that kind for the data set; false when the
// generator refused (it has shown why).
bool generar(Sentencia p_tipo, const QString &p_strConexion, const Collection &p_Datos, Collection &p_SQL);
// The one statement of that kind of a one-table connection, its values bound: the same text
// for every row, so the engine keeps it prepared. False when the generator refused (it has
// shown why) or the connection has not one table.
bool generar(Sentencia p_tipo, const QString &p_strConexion, const Collection &p_Datos, SentenciaSQL &p_Sentencia);
// Loads the row of the connection's key into the data set's instances (QORVA_MAIN's loader).
bool cargar(const QString &p_strConexion, Collection &p_Datos);

// Runs one statement on the write database: the storage interface's box as the flags say.
bool ejecutar(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
              const platform::Bindings &p_Parametros = {});
// The same for a statement with bound values; its box shows the statement with the values in it.
bool ejecutar(const SentenciaSQL &p_Sentencia, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
// True when the last failed statement met a duplicate key.
bool duplicado();
// Rows of a query on the write database with bound values, as trimmed texts; false when it
// could not be run (the storage interface has shown "Consulta SQL").
bool consultar(const QString &p_strSQL, const platform::Bindings &p_Parametros, Collection &p_Filas);

// The key of the data set's declaration as bound values: the declarant's NIF, the
// declaration's EJERCICIO, COD_PERIODO and SECUENCIA.
platform::Bindings claveDeclaracion(const Collection &p_Datos);

// A declaration's rows of a relation, read in one query: the fields of `p_strConexion` from
// the view `p_strVista`, filtered by the declaration's key and ordered by `p_strOrden`. Each
// row fills a fresh `p_strObjeto` instance through the connection (with the data set's
// "DECLARACION" and "DECLARANTE" beside it), then `p_completar` adds its descriptions, and
// it is appended to `p_Relacion`. The first row that fails stops the reading (false, the rows
// before it kept). `p_booLeida` tells whether the query ran (it has shown why not).
bool leerRelacion(const QString &p_strConexion, const QString &p_strObjeto, const QString &p_strVista,
                  const QString &p_strOrden, const Collection &p_Datos,
                  const std::function<bool(Collection &p_Instancia)> &p_completar, Collection &p_Relacion,
                  bool &p_booLeida);

// The description of a code in a code list of the language, upper-cased; "" when not listed.
QString descripcionPais(const QString &p_strCodigo, const QString &p_strIdioma);
QString descripcionClave(const QString &p_strCodigo, const QString &p_strIdioma);
QString descripcionPeriodo(const QString &p_strCodigo, const QString &p_strIdioma);

// "AVISO" for Castilian, "OHARRA" otherwise.
QString strTituloAviso(const QString &p_strIdioma);
// Shows a message of the message table with the information icon.
void mostrarMensaje(const QString &p_strTitulo, const QString &p_strGrupo, int32_t p_lngNumero,
                    const QString &p_strIdioma);
// The box of a change that found no row to change: the record is no longer stored.
void mostrarRegistroAusente(const QString &p_strIdioma);

// Stores one row of a one-table connection: a change first deletes the old row (only once its
// INSERT can be built, so the rollback can always put it back), then inserts the new one. A
// duplicate key shows ("VAL", 12) titled with p_lngMensajeDuplicado of group "CLS".
bool guardarFila(const QString &p_strConexion, Collection &p_DatosAnterior, Collection &p_DatosNuevo,
                 bool p_booNuevo, const std::function<bool(Collection &)> &p_eliminar, int32_t p_lngMensajeDuplicado,
                 const QString &p_strIdioma);

// A key for a set of values: equal for two lists of the same length exactly when the write
// database compares their texts equal (letters without case or accents).
QString claveComparable(std::initializer_list<QStringView> p_Valores);

// Adds the value to the set; false when it was there already (one look-up for both).
template <class T> bool anadirNuevo(QSet<T> &p_Conjunto, const T &p_Valor)
{
    const qsizetype antes = p_Conjunto.size();
    p_Conjunto.insert(p_Valor);
    return p_Conjunto.size() != antes;
}

}  // namespace modelo
