#pragma once
// clsInterfazAlmacDAO36: the storage interface, the one object through which the programs
// reach a database file. An instance stands for one database: it opens it (shared or
// exclusive, read-write or read-only, asking Retry/Cancel when a shared open fails), tests
// whether another user holds it, executes action statements (reporting a duplicate key as
// 3022), reads row sets, stored queries and code lists, checks a design list against it,
// and closes it. It owns the open database (`Dtb`) and its worker clsSGBD.
//
// Failures: no member throws. The members report through their result (false, nothing) and
// the boxes of the worker, each titled with the routine's label; the public members of this
// class show no box of their own except where said.
//
// Values that come from outside the program are bound: the members that take SQL text also
// take `platform::Bindings` for its "?" or ":name" places.

#include "Collection.h"
#include "StorageEngine.h"
#include "StorageReader.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class clsSGBD;

class clsInterfazAlmacDAO36 : public StorageReader {
public:
    clsInterfazAlmacDAO36();
    // Closes the database, if one is open.
    ~clsInterfazAlmacDAO36() override;
    clsInterfazAlmacDAO36(const clsInterfazAlmacDAO36 &) = delete;
    clsInterfazAlmacDAO36 &operator=(const clsInterfazAlmacDAO36 &) = delete;

    // The open database, or nullptr when none is open. Callers may run their own record sets
    // and statements on it; only the members below open and close it.
    platform::Database *Dtb() const { return m_Dtb.get(); }
    // Puts an already open database in the instance's keeping (closing the one it held).
    void setDtb(std::unique_ptr<platform::Database> p_Dtb);

    // Executes one action statement on `Dtb`. On failure the engine's number is kept (see
    // booClaveDuplicada) and, when `p_booMensajeError` and either `p_booMensajeSiDuplicado` or
    // the failure is not a duplicate key, the error text, a blank line and the statement are
    // shown titled "Error de grabación en Base de Datos ". False on failure; the database
    // stays open and as it was before the statement.
    bool booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    bool booEjecutarSQL(const QString &p_strSQL, const platform::Bindings &p_Parametros, bool p_booMensajeError,
                        bool p_booMensajeSiDuplicado);
    // The box shows what `p_strSQLMostrado` answers for the statement (its values written in
    // it); asked only for the box.
    bool booEjecutarSQL(const QString &p_strSQL, const platform::Bindings &p_Parametros,
                        const std::function<QString()> &p_strSQLMostrado, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    // Executes the statements of `p_SQL` (texts, in order: the statements of one save) in one
    // transaction, so that a failure leaves the database as it was. With `p_booExigirRegistro`
    // an UPDATE or DELETE that changes no row is a failure (3021, "No hay ningún registro
    // activo."). Failures are kept and shown as by booEjecutarSQL, with the failing statement.
    bool booEjecutarListaSQL(const Collection &p_SQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                             bool p_booExigirRegistro = true);
    // True when the last execution failed on a duplicate key (3022); false before any.
    bool booClaveDuplicada() const;
    // Rows changed by the last successful execution; 0 after a failure. Callers tell an UPDATE
    // or DELETE that found no row by it.
    int32_t lngRegistrosAfectados() const;
    // Engine number and text of the last failed execution (0 and "" after a success).
    int32_t lngErrorEjecucion() const;
    QString strErrorEjecucion() const;

    // Closes the current database, if any, and opens `p_strBD`. An exclusive open fails
    // silently; a shared one asks Retry/Cancel ("Base de Datos") with the engine's description
    // for as long as the user retries. On failure no database is held.
    bool booConectar(const QString &p_strBD, bool p_booExclusivo, bool p_booSoloLectura);
    // Tests whether `p_strBD` can be opened exclusively (it is not kept open). On failure asks
    // Retry/Cancel ("Base de Datos"), naming the path when another user holds the database
    // (3356). True when opened, or when the user cancelled on 3356; `p_booCancel` tells a
    // cancel.
    bool booModoExclusivo(const QString &p_strBD, bool &p_booCancel);

    // Loads one code list from `p_strTabla` and adds it to `p_Listas` under `p_strNombre`,
    // trimmed and upper-cased: one item per distinct row, a keyed collection of "CODIGO" (the
    // code upper-cased and trimmed; with `p_booCodigoNumerico` the number it begins with, so
    // "007" is "7"), "DES_CAS" and "DES_EUS", stored under "K_" + code, or "K_" + order value
    // when `p_booKeyOrden` (the rows then read in that order). False (and `p_Listas` unchanged)
    // when the list could not be built (box "Crear Lista") or its name is taken ("Agregar Lista").
    bool booAgregarLista(const QString &p_strNombre, const QString &p_strCampoCodigo, bool p_booCodigoNumerico,
                         const QString &p_strCampoDesCas, const QString &p_strCampoDesEus,
                         const QString &p_strCampoOrden, const QString &p_strTabla, Collection &p_Listas,
                         bool p_booKeyOrden);

    // Reads the rows of a SELECT into `p_Datos` (emptied first): one unkeyed row per record,
    // values as trimmed texts ("" for Null), keyed by field name when `p_booIndexar`.
    // False after a box ("Consulta SQL", or the row's own).
    bool booRecuperarDatosSQL(const QString &p_strSQL, Collection &p_Datos, bool p_booIndexar);
    bool booRecuperarDatosSQL(const QString &p_strSQL, const platform::Bindings &p_Parametros, Collection &p_Datos,
                              bool p_booIndexar);

    // Reads the rows of a SELECT one at a time into one refilled collection of trimmed texts,
    // as clsSGBD::booRecorrerDatos: for reads too large to hold as a collection of rows.
    bool booRecorrerDatosSQL(const QString &p_strSQL, const platform::Bindings &p_Parametros,
                             const std::function<bool(const Collection &p_Fila)> &p_fila);

    // Runs the stored query `p_strNombreQuery` with the parameters `p_colParametrosQuery` (keyed
    // collections with "PARAMETRO" and "VALOR") into `p_colResultado` (emptied first): rows of
    // untrimmed texts keyed by field name. False after a box titled "booObtenerDatosQuery".
    bool booObtenerDatosQuery(const QString &p_strNombreQuery, const Collection &p_colParametrosQuery,
                              Collection &p_colResultado);

    // See StorageReader. Condition values are bound, never pasted: a "NUMERICO" value must be a
    // number and a field name must be writable in brackets, or the read fails with a box
    // titled "Construir Where".
    bool booRecuperarDatos(Collection &p_Campos, Collection &p_Tablas, Collection &p_Opciones,
                           Collection &p_CamposOrdenacion, Collection &p_Datos) override;

    // Closes the database; nothing happens when none is open.
    void CerrarBD();

    // Checks the design list `p_Diseño` (items with "TABLA" and "CAMPOS", names in brackets)
    // against the database: a stored query stands for a table. Consumes the list. False after
    // the message naming what is missing ("Comprobación del diseño de la Base de Datos").
    bool booValidarDiseñoBaseDatos(Collection &p_Diseño);

    // Reads the rows of `p_strSQL` into `p_Col` (at most `p_lngMaximo` when above 0): each row
    // a keyed collection of untrimmed texts under the upper-cased field names. False after a
    // box titled "Consulta Base Datos".
    bool booCargarColeccion(Collection &p_Col, const QString &p_strSQL, int32_t p_lngMaximo);

private:
    // The WHERE text of the condition items, with a "?" for each value appended to
    // `p_Parametros`; nothing after a box titled "Construir Where".
    std::optional<QString> strConstruirWhere(const Collection &p_Opciones, platform::Bindings &p_Parametros);
    bool booCrearLista(Collection &p_Lista, const QString &p_strCampoCodigo, bool p_booCodigoNumerico,
                       const QString &p_strCampoDesCas, const QString &p_strCampoDesEus,
                       const QString &p_strCampoOrden, const QString &p_strTabla, bool p_booKeyOrden);

    std::unique_ptr<clsSGBD> m_objSGBD;
    std::unique_ptr<platform::Database> m_Dtb;
};
