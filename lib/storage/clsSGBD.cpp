/*
 * Carries out the work on a database that the caller opens and lends as a pointer: reading rows
 * into collections, executing action statements and checking a design list. A read passes from
 * strConstruirSELECT (or a ready statement) to booConsulta and then, record by record, to
 * booObtenerValores. `abierta` turns a null pointer into a RunError inside the member's own try
 * block, so a closed database is reported like an engine failure. The two execution members share
 * the number, text and row count of the last execution: they reset them first, and registrarFallo
 * must fill them before mostrarFalloEjecucion or booClaveDuplicada is asked.
 */
#include "clsSGBD.h"

#include "HelperSupport.h"
#include "MessageBox.h"
#include "StorageErrors.h"
#include "StorageSupport.h"

using helpers::reportFailure;
using storage::comoColeccion;
using storage::descripcionDe;
using helpers::trimBlanks;
using platform::Bindings;
using platform::Database;
using platform::Recordset;

namespace {

const QString kTituloDiseño = QStringLiteral("Comprobación del diseño de la Base de Datos");
const QString kTituloGrabacion = QStringLiteral("Error de grabación en Base de Datos ");

// The number to record for a failure. An exception that is not a RunError, such as std::bad_alloc,
// is recorded as out of memory and its own text is lost, because registrarFallo derives the text
// from the number alone.
int numeroDe(const std::exception &p_error)
{
    if (const auto *run = dynamic_cast<const RunError *>(&p_error))
        return run->number();
    return platform::kEngineOutOfMemory;
}

// The database of a member, or the failure of a member called with none open.
Database &abierta(Database *p_Dtb)
{
    if (!p_Dtb)
        throw RunError::fromNumber(kErrObjectRequired);
    return *p_Dtb;
}

// A design list names tables and fields in brackets; the database knows them without.
QString sinCorchetes(const QString &p_strNombre)
{
    // Blanks go both outside and inside the brackets: " [ CODIGO ] " gives "CODIGO", and a name
    // without brackets is just trimmed. One pair is removed, so "[[A]]" gives "[A]".
    QString nombre = trimBlanks(p_strNombre);
    if (nombre.size() >= 2 && nombre.startsWith(u'[') && nombre.endsWith(u']'))
        nombre = trimBlanks(nombre.mid(1, nombre.size() - 2));
    return nombre;
}

}  // namespace

clsSGBD::clsSGBD() = default;
clsSGBD::~clsSGBD() = default;

bool clsSGBD::booClaveDuplicada() const
{
    return m_lngErrorEjecucion == platform::kEngineDuplicateKey;
}

// A non-empty `p_strSQL` wins: tables, condition and order are then not looked at, and `p_Campos`
// merely picks the fields to copy. On a failure halfway, `p_Datos` keeps the rows read before it,
// so callers must go by the result and not by the row count.
bool clsSGBD::booRecuperarDatos_Extendida(Database *p_Dtb, Collection &p_Campos, Collection &p_Tablas,
                                          const QString &p_strWhere, Collection &p_CamposOrdenacion,
                                          Collection &p_Datos, const QString &p_strSQL, bool p_booIndexar,
                                          const Bindings &p_Parametros)
{
    bool correcto = true;
    try {
        p_Datos.clear();
        const QString sql =
            p_strSQL.isEmpty() ? strConstruirSELECT(p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion) : p_strSQL;
        // A built statement has at least its SELECT words, so empty text means that
        // strConstruirSELECT failed and has already shown its box.
        if (sql.isEmpty())
            return false;
        Recordset registros;
        if (!booConsulta(p_Dtb, sql, registros, p_Parametros))
            return false;
        while (correcto && !registros.eof()) {
            // With no fields named, the first record supplies them all. The names stay in the
            // caller's collection, so reusing it for another statement asks for these same fields;
            // when there are no rows it stays empty.
            if (p_Campos.isEmpty()) {
                for (const QString &nombre : registros.fieldNames())
                    p_Campos.add(Variant(nombre));
            }
            Collection fila;
            if (booObtenerValores(registros, p_Campos, fila, p_booIndexar))
                p_Datos.add(Variant(fila));
            else
                correcto = false;
            registros.moveNext();
        }
        registros.close();
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("booRecuperarDatos"), descripcionDe(error));
        correcto = false;
    }
    return correcto;
}

// Hands each row to `p_fila` until the rows end or it answers false; both count as success, and
// false here means that a box was shown. The same collection is refilled for every row, so a
// callback that wants to keep a row must copy it.
bool clsSGBD::booRecorrerDatos(Database *p_Dtb, const QString &p_strSQL, const Bindings &p_Parametros,
                               const std::function<bool(const Collection &p_Fila)> &p_fila)
{
    std::optional<platform::RowReader> lector;
    Collection fila;
    // Only the engine's steps are trapped here: a failure of p_fila belongs to its caller.
    const auto leer = [&](const auto &p_paso) {
        try {
            p_paso();
            return true;
        } catch (const std::exception &error) {
            lector.reset();  // the box must not keep the read lock
            reportFailure(QStringLiteral("Consulta SQL"), descripcionDe(error));
            return false;
        }
    };
    if (!leer([&] { lector.emplace(abierta(p_Dtb).read(p_strSQL, p_Parametros)); }))
        return false;
    const int columnas = lector->fieldCount();
    fila.reserve(columnas);
    for (;;) {
        bool hayFila = false;
        const bool leida = leer([&] {
            // `hayFila` is also part of the loop condition, so no column is read once the reader
            // has passed the last row.
            hayFila = lector->next();
            for (int columna = 0; hayFila && columna < columnas; ++columna) {
                Variant valor(lector->isNull(columna) ? QString() : trimBlanks(lector->text(columna)));
                // Positions count from 1. For the first row there is nothing to replace, so each
                // value is added; from the second row on, the value in that position is
                // overwritten and the collection does not grow.
                if (!fila.replaceAt(columna + 1, valor))
                    fila.add(valor);
            }
        });
        if (!leida)
            return false;
        if (!hayFila || !p_fila(fila))
            return true;
    }
}

bool clsSGBD::booRecuperarDatos(Database *p_Dtb, Collection &p_Campos, Collection &p_Tablas, const QString &p_strWhere,
                                Collection &p_CamposOrdenacion, Collection &p_Datos, const QString &p_strSQL,
                                const Bindings &p_Parametros)
{
    return booRecuperarDatos_Extendida(p_Dtb, p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion, p_Datos, p_strSQL,
                                       false, p_Parametros);
}

// Fields CODIGO and NOMBRE of table T, with condition "[A]=?" and order CODIGO, give "SELECT
// DISTINCT [CODIGO],[NOMBRE] FROM [T] WHERE [A]=? ORDER BY [CODIGO]". DISTINCT merges records that
// are equal in all the chosen fields. The condition is pasted as it comes, so its values should
// already be "?" places with their bindings handed to the read. Empty text means failure, with the
// box already shown.
QString clsSGBD::strConstruirSELECT(const Collection &p_Campos, const Collection &p_Tablas, const QString &p_strWhere,
                                    const Collection &p_CamposOrdenacion)
{
    try {
        const std::optional<QString> campos = strListaCampos(p_Campos);
        if (!campos)
            return {};
        const std::optional<QString> tablas = strListaCampos(p_Tablas);
        if (!tablas)
            return {};
        // An empty order list gives empty text, not nullopt, so having no order is not taken for a
        // failure; the ORDER BY words are then left out below.
        const std::optional<QString> orden = strListaCampos(p_CamposOrdenacion);
        if (!orden)
            return {};
        const QString where = trimBlanks(p_strWhere).isEmpty() ? QString() : QStringLiteral("WHERE ") + p_strWhere;
        const QString orderBy = p_CamposOrdenacion.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + *orden;
        return trimBlanks(QStringLiteral("SELECT DISTINCT ") + *campos + u' ' + QStringLiteral("FROM ") + *tablas +
                          u' ' + where + u' ' + orderBy);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Construir SELECT"), descripcionDe(error));
        return {};
    }
}

// Names "A" and "B" become "[A],[B]". Nothing means a failure already shown in a box, while an
// empty list gives empty text. Each entry is bracketed whole, so callers pass bare names, not
// expressions or names already in brackets.
std::optional<QString> clsSGBD::strListaCampos(const Collection &p_Lista)
{
    try {
        QStringList nombres;
        for (const auto &entrada : p_Lista) {
            const QString nombre = entrada.value.toString();
            // A bracket inside the name would end the bracketed name early and let the rest
            // of it be read as SQL.
            if (nombre.contains(u'[') || nombre.contains(u']')) {
                reportFailure(QStringLiteral("Lista Campos"),
                              storage::textoIdioma("El nombre '%1' no puede escribirse entre corchetes.",
                                                   "'%1' izena ezin da kortxete artean idatzi.")
                                  .arg(nombre));
                return std::nullopt;
            }
            nombres << u'[' + nombre + u']';
        }
        return nombres.join(u',');
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Lista Campos"), descripcionDe(error));
        return std::nullopt;
    }
}

bool clsSGBD::booObtenerValores_Extendida(const Recordset &p_Rst, const Collection &p_Campos, Collection &p_Valores,
                                          bool p_booIndexar)
{
    bool correcto = true;
    p_Valores.clear();
    p_Valores.reserve(p_Campos.count());
    for (const auto &entrada : p_Campos) {
        const QString nombre = entrada.value.toString();
        try {
            QString valor;
            // After the first failure the remaining fields are no longer read and get empty text,
            // so one bad row shows one box and not one per field. The failing field itself adds no
            // value, which shifts the later positions: a row answered with false must be dropped,
            // as booRecuperarDatos_Extendida does.
            if (correcto) {
                const int indice = p_Rst.fieldIndex(nombre);
                // A missing field is thrown rather than returned, so that the catch below reports
                // it with the field's name in the title.
                if (indice < 0)
                    throw platform::EngineException(platform::engineError(platform::kEngineItemNotFound, nombre));
                valor = p_Rst.isNull(indice) ? QString() : trimBlanks(p_Rst.text(indice));
            }
            if (p_booIndexar)
                p_Valores.add(Variant(valor), nombre);
            else
                p_Valores.add(Variant(valor));
        } catch (const std::exception &error) {
            if (correcto)
                reportFailure(QStringLiteral("booObtenerValores '") + nombre + u'\'', descripcionDe(error));
            correcto = false;
        }
    }
    return correcto;
}

bool clsSGBD::booObtenerValores(const Recordset &p_Rst, const Collection &p_Campos, Collection &p_Valores,
                                bool p_booIndexar)
{
    return booObtenerValores_Extendida(p_Rst, p_Campos, p_Valores, p_booIndexar);
}

bool clsSGBD::booConsulta(Database *p_Dtb, const QString &p_strSQL, Recordset &p_Rst, const Bindings &p_Parametros)
{
    try {
        p_Rst = abierta(p_Dtb).openRecordset(p_strSQL, p_Parametros);
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Consulta SQL"), descripcionDe(error));
        return false;
    }
}

bool clsSGBD::booAbrirBaseDatos(std::unique_ptr<Database> &p_Dtb, const QString &p_strNombre, bool p_booExclusiva,
                                bool p_booSoloLectura, bool p_booSinMensajes)
{
    // The database held so far is closed before the new one is opened, so an exclusive open of the
    // same file does not meet the caller's own connection, and every failure leaves the pointer
    // null.
    p_Dtb.reset();
    for (;;) {
        platform::EngineError error;
        std::unique_ptr<Database> abiertaAhora = Database::open(p_strNombre, p_booExclusiva, p_booSoloLectura, error);
        if (abiertaAhora) {
            p_Dtb = std::move(abiertaAhora);
            return true;
        }
        if (p_booSinMensajes)
            return false;
        const platform::MsgAnswer respuesta =
            platform::messageBox().show(QStringLiteral("Base de Datos"), error.description,
                                        platform::MsgIcon::Exclamation, platform::MsgButtons::RetryCancel);
        // Any answer but Retry ends the loop, and each retry makes a fresh attempt with its own
        // error text.
        if (respuesta != platform::MsgAnswer::Retry)
            return false;
    }
}

bool clsSGBD::booValidarDiseñoBaseDatos(Database *p_Dtb, Collection &p_Diseño)
{
    bool correcto = true;
    try {
        Database &baseDatos = abierta(p_Dtb);
        while (correcto && !p_Diseño.isEmpty()) {
            // The item is copied before it is removed. On a failure the list therefore holds just
            // the items after the failing one.
            const Variant elemento = p_Diseño.item(1);
            p_Diseño.removeAt(1);
            correcto = booComprobarTablaDiseño(baseDatos, elemento);
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Validación del diseño de la base de datos"), descripcionDe(error));
        correcto = false;
    }
    return correcto;
}

bool clsSGBD::booComprobarTablaDiseño(Database &p_Dtb, const Variant &p_Item)
{
    try {
        const Collection elemento = comoColeccion(p_Item);
        const QString nombre = elemento.item(QStringLiteral("TABLA")).toString();
        const QString nombreBase = sinCorchetes(nombre);
        QString clase;
        // Tables are tried first, so a name that answers to both counts as a table. `clase` serves
        // only the wording of the missing field message; the fields are read the same way for
        // both.
        if (p_Dtb.hasTable(nombreBase)) {
            clase = QStringLiteral("Tabla");
        } else if (p_Dtb.hasQuery(nombreBase)) {
            clase = QStringLiteral("consulta");
        } else {
            reportFailure(kTituloDiseño,
                          QStringLiteral("No existe la tabla ni la consulta '") + nombre +
                              QStringLiteral("' en la base de datos."));
            return false;
        }
        // The table's fields are read once, not once for each field the design names.
        QStringList existentes;
        for (const platform::FieldInfo &info : p_Dtb.fields(nombreBase))
            existentes << info.name;
        Collection campos = comoColeccion(elemento.item(QStringLiteral("CAMPOS")));
        while (!campos.isEmpty()) {
            const QString campo = campos.item(1).toString();
            campos.removeAt(1);
            // The design's "[codigo]" matches a field CODIGO: brackets and case do not count, but
            // the message shows the name as the design wrote it.
            if (!existentes.contains(sinCorchetes(campo), Qt::CaseInsensitive)) {
                reportFailure(kTituloDiseño, QStringLiteral("No existe el campo '") + campo + QStringLiteral("' en la ") +
                                                 clase + QStringLiteral(" '") + nombre +
                                                 QStringLiteral("' de la base de datos."));
                return false;
            }
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Keeps number and text together. The engine's text comes first; a number for which it has none,
// as can happen with a RunError raised by the program, takes the standard description.
void clsSGBD::registrarFallo(int p_lngNumero)
{
    m_lngErrorEjecucion = p_lngNumero;
    m_strErrorEjecucion = platform::engineErrorText(p_lngNumero);
    if (m_strErrorEjecucion.isEmpty())
        m_strErrorEjecucion = RunError::standardDescription(p_lngNumero);
}

// With `p_booMensajeError` true and `p_booMensajeSiDuplicado` false, a duplicate key stays silent
// and any other failure is shown; with `p_booMensajeError` false nothing is shown. The failure
// must be registered before this call, since both the test and the text read the recorded values.
void clsSGBD::mostrarFalloEjecucion(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado)
{
    if (p_booMensajeError && (p_booMensajeSiDuplicado || !booClaveDuplicada()))
        reportFailure(kTituloGrabacion, m_strErrorEjecucion + QStringLiteral("\r\n\r\n") + p_strSQL);
}

bool clsSGBD::booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                             Database *p_Dtb, const Bindings &p_Parametros)
{
    return booEjecutarSQL(
        p_strSQL, p_Parametros, [&] { return p_strSQL; }, p_booMensajeError, p_booMensajeSiDuplicado, p_Dtb);
}

bool clsSGBD::booEjecutarSQL(const QString &p_strSQL, const Bindings &p_Parametros,
                             const std::function<QString()> &p_strSQLMostrado, bool p_booMensajeError, bool p_booMensajeSiDuplicado, Database *p_Dtb)
{
    m_lngErrorEjecucion = 0;
    m_strErrorEjecucion.clear();
    m_lngRegistrosAfectados = 0;
    try {
        m_lngRegistrosAfectados = abierta(p_Dtb).execute(p_strSQL, p_Parametros);
        return true;
    } catch (const std::exception &error) {
        registrarFallo(numeroDe(error));
        // The test of mostrarFalloEjecucion is repeated here so that `p_strSQLMostrado` is not
        // called when no box will appear.
        if (p_booMensajeError && (p_booMensajeSiDuplicado || !booClaveDuplicada()))
            mostrarFalloEjecucion(p_strSQLMostrado(), p_booMensajeError, p_booMensajeSiDuplicado);
        return false;
    }
}

bool clsSGBD::booEjecutarListaSQL(const Collection &p_SQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                                  bool p_booExigirRegistro, Database *p_Dtb)
{
    m_lngErrorEjecucion = 0;
    m_strErrorEjecucion.clear();
    m_lngRegistrosAfectados = 0;
    // Declared outside the try block so that the box can name the statement that failed. It is
    // still empty if the failure comes before the first statement.
    QString sentencia;
    try {
        Database &baseDatos = abierta(p_Dtb);
        // An exception destroys this object before the catch block runs, so the uncommitted
        // transaction has ended by the time the box waits for the user.
        platform::Transaction transaccion(baseDatos);
        int32_t cambiados = 0;
        for (const auto &entrada : p_SQL) {
            sentencia = entrada.value.toString();
            const int filas = baseDatos.execute(sentencia);
            // Zero rows is accepted for other kinds of statement, such as an INSERT from a SELECT
            // that finds nothing.
            if (filas == 0 && p_booExigirRegistro) {
                // An UPDATE or DELETE that finds no row by its key saved or removed nothing:
                // the record is not what the caller believes it is.
                const platform::StatementKind clase = platform::statementKindOf(sentencia);
                if (clase == platform::StatementKind::Update || clase == platform::StatementKind::Delete)
                    throw platform::EngineException(platform::engineError(platform::kEngineNoCurrentRecord));
            }
            cambiados += filas;
        }
        // Checks deferred to the end fail here: the box names the commit, not the last statement.
        sentencia = QStringLiteral("COMMIT");
        transaccion.commit();
        // Published after the commit: statements changing 1 and 3 rows report 4, but if a later
        // one or the commit fails the count stays 0, matching a database left unchanged. An empty
        // list succeeds with 0.
        m_lngRegistrosAfectados = cambiados;
        return true;
    } catch (const std::exception &error) {
        registrarFallo(numeroDe(error));
        mostrarFalloEjecucion(sentencia, p_booMensajeError, p_booMensajeSiDuplicado);
        return false;
    }
}

bool clsSGBD::booObtenerDatosQuery(Database *p_Dtb, const QString &p_strNombreQuery, const Collection &p_colParametros,
                                   Collection &p_colResultado)
{
    // Emptied first, so that a failed lookup does not leave earlier rows to pass for the answer.
    p_colResultado.clear();
    try {
        platform::QueryDef consulta = abierta(p_Dtb).queryDef(p_strNombreQuery);
        for (const auto &entrada : p_colParametros) {
            const Collection parametro = comoColeccion(entrada.value);
            // The value is passed on as a Variant, not turned into text first. All parameters must
            // be set before the record set is opened below.
            consulta.setParameter(parametro.item(QStringLiteral("PARAMETRO")).toString(),
                                  parametro.item(QStringLiteral("VALOR")));
        }
        Recordset registros = consulta.openRecordset();
        if (registros.recordCount() > 0) {
            while (!registros.eof()) {
                Collection fila;
                for (int indice = 0; indice < registros.fieldCount(); ++indice) {
                    const QString valor = registros.isNull(indice) ? QString() : registros.text(indice);
                    fila.add(Variant(valor), registros.fieldName(indice));
                }
                // Rows are added as they are read, so a failure on a later record returns false
                // with the earlier rows still in `p_colResultado`.
                p_colResultado.add(Variant(fila));
                registros.moveNext();
            }
        }
        registros.close();
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("booObtenerDatosQuery"), descripcionDe(error));
        return false;
    }
}
