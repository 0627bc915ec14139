#pragma once
// clsSGBD: the worker behind the storage interface clsInterfazAlmacDAO36, private to this
// library. It holds no database of its own: every member takes the interface's open database
// (or nullptr when none is open, which is a failure of the member). It keeps the outcome of
// the last execution (number and text of its failure) and nothing else.
//
// Every member traps its failures: it shows the failure in an information box titled with its
// own label (see each member) and answers false, nothing or the empty text. A database that is
// not open is reported as "Se requiere un objeto".

#include "Collection.h"
#include "StorageEngine.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class clsSGBD {
public:
    clsSGBD();
    ~clsSGBD();
    clsSGBD(const clsSGBD &) = delete;
    clsSGBD &operator=(const clsSGBD &) = delete;

    // True exactly when the last execution failed on a duplicate key (3022).
    bool booClaveDuplicada() const;
    // Engine number and text of the last failed execution; 0 and "" once an execution starts.
    int32_t lngErrorEjecucion() const { return m_lngErrorEjecucion; }
    QString strErrorEjecucion() const { return m_strErrorEjecucion; }
    // Rows changed by the last successful execution (of a list: by all its statements).
    int32_t lngRegistrosAfectados() const { return m_lngRegistrosAfectados; }

    // Reads the rows of `p_strSQL`, or, when it is empty, of the SELECT DISTINCT built from the
    // field, table and order lists and `p_strWhere`, into `p_Datos` (emptied first): one
    // unkeyed row per record, each value the field's text trimmed ("" for Null), keyed by its
    // name when `p_booIndexar`. An empty field list is filled with the record set's field
    // names. `p_Parametros` are the values of the statement's "?" or ":name" places.
    // False when the statement could not be built or run, or a row failed (box titled
    // "booRecuperarDatos", "Consulta SQL" or "booObtenerValores '<field>'"); the rows read
    // before the failure stay.
    bool booRecuperarDatos_Extendida(platform::Database *p_Dtb, Collection &p_Campos, Collection &p_Tablas,
                                     const QString &p_strWhere, Collection &p_CamposOrdenacion,
                                     Collection &p_Datos, const QString &p_strSQL, bool p_booIndexar,
                                     const platform::Bindings &p_Parametros = {});
    // Reads the rows of `p_strSQL` one at a time without keeping them: each row's values (the
    // text trimmed, "" for Null, unkeyed in column order) are handed to `p_fila` in one
    // collection refilled for every row, so `p_fila` copies what it keeps; `p_fila` answering
    // false stops the reading. The statement is released before any box of the engine's is
    // shown ("Consulta SQL", then false); `p_fila`'s own failures are its caller's.
    bool booRecorrerDatos(platform::Database *p_Dtb, const QString &p_strSQL, const platform::Bindings &p_Parametros,
                          const std::function<bool(const Collection &p_Fila)> &p_fila);
    // The same without indexing.
    bool booRecuperarDatos(platform::Database *p_Dtb, Collection &p_Campos, Collection &p_Tablas,
                           const QString &p_strWhere, Collection &p_CamposOrdenacion, Collection &p_Datos,
                           const QString &p_strSQL, const platform::Bindings &p_Parametros = {});

    // "SELECT DISTINCT [A],[B] FROM [T] WHERE <p_strWhere> ORDER BY [A]", trimmed; the WHERE
    // and ORDER BY parts only when there is a condition or an order. The empty text when a
    // name cannot be written in brackets (box "Lista Campos") or any other step fails (box
    // "Construir SELECT").
    QString strConstruirSELECT(const Collection &p_Campos, const Collection &p_Tablas, const QString &p_strWhere,
                               const Collection &p_CamposOrdenacion);

    // Reads the current record of `p_Rst` into `p_Valores` (emptied first): for each name of
    // `p_Campos` the field's text trimmed, "" for Null, keyed by the name when `p_booIndexar`.
    // A name the record set lacks (or a key given twice) is shown titled
    // "booObtenerValores '<name>'"; that value and the later ones are "" and the answer is false.
    bool booObtenerValores_Extendida(const platform::Recordset &p_Rst, const Collection &p_Campos,
                                     Collection &p_Valores, bool p_booIndexar);
    bool booObtenerValores(const platform::Recordset &p_Rst, const Collection &p_Campos, Collection &p_Valores,
                           bool p_booIndexar);

    // Opens a snapshot record set on `p_strSQL` into `p_Rst`. A failure is shown titled
    // "Consulta SQL" and answers false.
    bool booConsulta(platform::Database *p_Dtb, const QString &p_strSQL, platform::Recordset &p_Rst,
                     const platform::Bindings &p_Parametros = {});

    // Opens the database file `p_strNombre` into `p_Dtb`. On failure, unless
    // `p_booSinMensajes`, asks Retry/Cancel (exclamation, titled "Base de Datos") with the
    // engine's description, and tries again for as long as the user answers Retry.
    // `p_Dtb` holds the new database on success and nothing on failure.
    bool booAbrirBaseDatos(std::unique_ptr<platform::Database> &p_Dtb, const QString &p_strNombre,
                           bool p_booExclusiva, bool p_booSoloLectura, bool p_booSinMensajes);

    // Checks that every table or stored query of the design list `p_Diseño`, and every field
    // of it, exists in the database; names may come in brackets. Consumes the list: each item
    // examined is removed, and the check stops at the first that fails (its message is titled
    // "Comprobación del diseño de la Base de Datos"). True when every item passed.
    bool booValidarDiseñoBaseDatos(platform::Database *p_Dtb, Collection &p_Diseño);

    // Executes one action statement, undone as a whole on failure. On failure keeps the engine's
    // number and text and, when `p_booMensajeError` and (`p_booMensajeSiDuplicado` or the
    // failure is not 3022), shows the text, a blank line and the statement in an information
    // box titled "Error de grabación en Base de Datos ". False on failure.
    bool booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                        platform::Database *p_Dtb, const platform::Bindings &p_Parametros = {});
    // The same, the box showing what `p_strSQLMostrado` answers for the statement (a statement
    // with bound values shows itself with the values written in it); asked only for the box.
    bool booEjecutarSQL(const QString &p_strSQL, const platform::Bindings &p_Parametros,
                        const std::function<QString()> &p_strSQLMostrado, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                        platform::Database *p_Dtb);

    // Executes the statements of `p_SQL` (texts, in order) in one transaction: either all of them
    // apply or none. With `p_booExigirRegistro`, an UPDATE or DELETE that changes no row fails
    // the list (3021). A failure is kept and shown as booEjecutarSQL does, naming the statement
    // that failed; the database is then as it was before the call.
    bool booEjecutarListaSQL(const Collection &p_SQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                             bool p_booExigirRegistro, platform::Database *p_Dtb);

    // Runs the stored query `p_strNombreQuery` with the parameters `p_colParametros` (keyed
    // collections with "PARAMETRO" and "VALOR") into `p_colResultado` (emptied first): one
    // unkeyed row per record, each value the field's text as stored ("" for Null), keyed by
    // the field's name. A failure is shown titled "booObtenerDatosQuery" and answers false.
    bool booObtenerDatosQuery(platform::Database *p_Dtb, const QString &p_strNombreQuery,
                              const Collection &p_colParametros, Collection &p_colResultado);

private:
    // "[A],[B]"; nothing (after a box titled "Lista Campos") for a name that cannot stand
    // between brackets.
    std::optional<QString> strListaCampos(const Collection &p_Lista);
    bool booComprobarTablaDiseño(platform::Database &p_Dtb, const Variant &p_Item);
    void registrarFallo(int p_lngNumero);
    void mostrarFalloEjecucion(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);

    int32_t m_lngErrorEjecucion = 0;
    QString m_strErrorEjecucion;
    int32_t m_lngRegistrosAfectados = 0;
};
