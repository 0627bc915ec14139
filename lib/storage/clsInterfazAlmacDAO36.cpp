/*
 * Owns at most one open database and lends it to a clsSGBD object, which runs the statements and
 * the reads. booConectar or setDtb supplies the database and CerrarBD drops it; in between, most
 * methods just add the borrowed pointer to the caller's arguments. Reads by conditions first pass
 * through strConstruirWhere, which produces text with "?" markers and, in step with it, the values
 * to bind. The code lists are built on that same read: booAgregarLista calls booCrearLista, which
 * calls booRecuperarDatos.
 */
#include "clsInterfazAlmacDAO36.h"

#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "MessageBox.h"
#include "StorageSupport.h"
#include "clsSGBD.h"

#include <cmath>
#include <limits>

using helpers::reportFailure;
using storage::comoColeccion;
using storage::descripcionDe;
using storage::listaTextos;
using helpers::trimBlanks;
using helpers::upperTrim;
using platform::Bindings;
using platform::Database;


clsInterfazAlmacDAO36::clsInterfazAlmacDAO36() : m_objSGBD(std::make_unique<clsSGBD>()) {}

clsInterfazAlmacDAO36::~clsInterfazAlmacDAO36()
{
    // Closes the database while m_objSGBD still exists, whatever the order in which the members
    // are declared.
    m_Dtb.reset();
}

// Takes ownership. The database held before is destroyed by the assignment, so pointers to it end
// here; a null argument leaves the instance without one.
void clsInterfazAlmacDAO36::setDtb(std::unique_ptr<Database> p_Dtb)
{
    m_Dtb = std::move(p_Dtb);
}

// m_Dtb.get() is null while no database is open; this class does not check it here but leaves that
// case to clsSGBD.
bool clsInterfazAlmacDAO36::booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado)
{
    return m_objSGBD->booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, m_Dtb.get());
}

bool clsInterfazAlmacDAO36::booEjecutarSQL(const QString &p_strSQL, const Bindings &p_Parametros,
                                           bool p_booMensajeError, bool p_booMensajeSiDuplicado)
{
    return m_objSGBD->booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, m_Dtb.get(),
                                     p_Parametros);
}

// The text to show comes as a function, so it need not be built unless clsSGBD calls for it.
bool clsInterfazAlmacDAO36::booEjecutarSQL(const QString &p_strSQL, const Bindings &p_Parametros,
                                           const std::function<QString()> &p_strSQLMostrado,
                                           bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado)
{
    return m_objSGBD->booEjecutarSQL(p_strSQL, p_Parametros, p_strSQLMostrado, p_booMensajeError,
                                     p_booMensajeSiDuplicado, m_Dtb.get());
}

bool clsInterfazAlmacDAO36::booEjecutarListaSQL(const Collection &p_SQL, bool p_booMensajeError,
                                                bool p_booMensajeSiDuplicado, bool p_booExigirRegistro)
{
    return m_objSGBD->booEjecutarListaSQL(p_SQL, p_booMensajeError, p_booMensajeSiDuplicado, p_booExigirRegistro,
                                          m_Dtb.get());
}

// This and the three accessors below read state kept in m_objSGBD. Closing or replacing the
// database here does not reset that object.
bool clsInterfazAlmacDAO36::booClaveDuplicada() const
{
    return m_objSGBD->booClaveDuplicada();
}

int32_t clsInterfazAlmacDAO36::lngRegistrosAfectados() const
{
    return m_objSGBD->lngRegistrosAfectados();
}

int32_t clsInterfazAlmacDAO36::lngErrorEjecucion() const
{
    return m_objSGBD->lngErrorEjecucion();
}

QString clsInterfazAlmacDAO36::strErrorEjecucion() const
{
    return m_objSGBD->strErrorEjecucion();
}

bool clsInterfazAlmacDAO36::booConectar(const QString &p_strBD, bool p_booExclusivo, bool p_booSoloLectura)
{
    // An exclusive open is a probe of whether the database is free: it fails silently.
    const bool sinMensajes = p_booExclusivo;
    // The database held so far is closed whether or not the new one opens, and the instance
    // never keeps a closed database.
    m_Dtb.reset();
    // m_Dtb goes in as the owning pointer, not as its get(), so that the opened database can be
    // placed in it.
    return m_objSGBD->booAbrirBaseDatos(m_Dtb, p_strBD, p_booExclusivo, p_booSoloLectura, sinMensajes);
}

// Tries to open the database until it succeeds or the user gives up, and needs both results to be
// read. Opened: true, with `p_booCancel` false. Given up while another user holds it: true, with
// `p_booCancel` true. Given up after any other error: false, with `p_booCancel` true. A true
// answer alone therefore does not mean that the database is free. m_Dtb is not touched.
bool clsInterfazAlmacDAO36::booModoExclusivo(const QString &p_strBD, bool &p_booCancel)
{
    p_booCancel = false;
    for (;;) {
        // Declared inside the loop, so each attempt starts with a fresh error and the message
        // describes the latest failure.
        platform::EngineError error;
        if (Database::open(p_strBD, true, true, error))
            return true;  // released at once: nothing stays open
        const bool enUso = error.number == platform::kEngineDatabaseInUse;
        const QString texto = enUso ? QStringLiteral("No se ha podido abrir la base de datos ") +
                                          QStringLiteral("\r\n") + p_strBD + QStringLiteral("\r\n") +
                                          QStringLiteral("porque está siendo utilizada por otro usuario")
                                    : error.description;
        const platform::MsgAnswer respuesta =
            platform::messageBox().show(QStringLiteral("Base de Datos"), texto, platform::MsgIcon::Exclamation,
                                        platform::MsgButtons::RetryCancel);
        // Anything but Retry counts as giving up, including whatever answer the box gives when it
        // is closed.
        if (respuesta != platform::MsgAnswer::Retry) {
            p_booCancel = true;
            return enUso;
        }
    }
}

bool clsInterfazAlmacDAO36::booAgregarLista(const QString &p_strNombre, const QString &p_strCampoCodigo,
                                            bool p_booCodigoNumerico, const QString &p_strCampoDesCas,
                                            const QString &p_strCampoDesEus, const QString &p_strCampoOrden,
                                            const QString &p_strTabla, Collection &p_Listas, bool p_booKeyOrden)
{
    try {
        // The list is built apart and added only when complete, so a failed read leaves `p_Listas`
        // as it was. The inner call has shown its own box by then, hence the plain false.
        Collection lista;
        if (!booCrearLista(lista, p_strCampoCodigo, p_booCodigoNumerico, p_strCampoDesCas, p_strCampoDesEus,
                           p_strCampoOrden, p_strTabla, p_booKeyOrden))
            return false;
        p_Listas.add(Variant(lista), upperTrim(p_strNombre));
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Agregar Lista"), descripcionDe(error));
        return false;
    }
}

// Reads code, two descriptions and order field, and makes of each row an item with CODIGO, DES_CAS
// and DES_EUS. A failure part of the way leaves in `p_Lista` the items added before it.
bool clsInterfazAlmacDAO36::booCrearLista(Collection &p_Lista, const QString &p_strCampoCodigo,
                                          bool p_booCodigoNumerico, const QString &p_strCampoDesCas,
                                          const QString &p_strCampoDesEus, const QString &p_strCampoOrden,
                                          const QString &p_strTabla, bool p_booKeyOrden)
{
    try {
        p_Lista.clear();
        // This order fixes the positions 1 to 4 by which the loop below reads each row; change
        // both together.
        Collection campos = listaTextos({p_strCampoCodigo, p_strCampoDesCas, p_strCampoDesEus, p_strCampoOrden});
        Collection tablas = listaTextos({p_strTabla});
        Collection opciones;
        Collection ordenacion = p_booKeyOrden ? listaTextos({p_strCampoOrden}) : Collection();
        Collection filas;
        if (!booRecuperarDatos(campos, tablas, opciones, ordenacion, filas))
            return false;
        for (const auto &entrada : filas) {
            const Collection fila = comoColeccion(entrada.value);
            QString codigo = upperTrim(fila.item(1).toString());
            // Passing through a number gives equal codes one spelling: "007" becomes 7 and is kept
            // as "7". Val reads a blank code as 0.
            if (p_booCodigoNumerico)
                codigo = trimBlanks(doubleToText(Val(codigo)));
            Collection elemento;
            elemento.add(Variant(codigo), QStringLiteral("CODIGO"));
            elemento.add(Variant(trimBlanks(fila.item(2).toString())), QStringLiteral("DES_CAS"));
            elemento.add(Variant(trimBlanks(fila.item(3).toString())), QStringLiteral("DES_EUS"));
            // The key follows the order field or the code. With code "7" and order "3" the item is
            // found under "K_3" when `p_booKeyOrden` is true and under "K_7" otherwise; CODIGO is
            // "7" in both cases.
            const QString clave = p_booKeyOrden ? trimBlanks(fila.item(4).toString()) : codigo;
            p_Lista.add(Variant(elemento), QStringLiteral("K_") + clave);
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Crear Lista"), descripcionDe(error));
        return false;
    }
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const QString &p_strSQL, Collection &p_Datos, bool p_booIndexar)
{
    return booRecuperarDatosSQL(p_strSQL, Bindings(), p_Datos, p_booIndexar);
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const QString &p_strSQL, const Bindings &p_Parametros,
                                                 Collection &p_Datos, bool p_booIndexar)
{
    // These three stay empty because `p_strSQL` already carries the whole statement.
    Collection campos;
    Collection tablas;
    Collection ordenacion;
    return m_objSGBD->booRecuperarDatos_Extendida(m_Dtb.get(), campos, tablas, QString(), ordenacion, p_Datos,
                                                  p_strSQL, p_booIndexar, p_Parametros);
}

// Hands over the rows through `p_fila` instead of filling a collection, which suits reads too
// large to keep. What its bool answer leads to is decided in clsSGBD.
bool clsInterfazAlmacDAO36::booRecorrerDatosSQL(const QString &p_strSQL, const Bindings &p_Parametros,
                                                const std::function<bool(const Collection &p_Fila)> &p_fila)
{
    return m_objSGBD->booRecorrerDatos(m_Dtb.get(), p_strSQL, p_Parametros, p_fila);
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(const QString &p_strNombreQuery,
                                                 const Collection &p_colParametrosQuery, Collection &p_colResultado)
{
    return m_objSGBD->booObtenerDatosQuery(m_Dtb.get(), p_strNombreQuery, p_colParametrosQuery, p_colResultado);
}

bool clsInterfazAlmacDAO36::booRecuperarDatos(Collection &p_Campos, Collection &p_Tablas, Collection &p_Opciones,
                                              Collection &p_CamposOrdenacion, Collection &p_Datos)
{
    try {
        // Emptied first: a refused condition must not leave the caller's earlier rows behind.
        p_Datos.clear();
        Bindings parametros;
        // An empty text and no text differ: "" means no conditions and reads every row, while
        // nullopt means a refused condition, already shown in a box, and stops the read.
        const std::optional<QString> where = strConstruirWhere(p_Opciones, parametros);
        if (!where)
            return false;
        return m_objSGBD->booRecuperarDatos(m_Dtb.get(), p_Campos, p_Tablas, *where, p_CamposOrdenacion, p_Datos,
                                            QString(), parametros);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Recuperar Datos"), descripcionDe(error));
        return false;
    }
}

// Builds the conditions joined by AND, with one "?" and one bound value for each, in the same
// order. ANIO as NUMERICO with 2005 and NOMBRE as text with "Ana" give "[ANIO]=? AND [NOMBRE]=?"
// with 2005 and "Ana" bound. After a refusal `p_Parametros` may already hold the values of earlier
// conditions, so the caller must drop it.
std::optional<QString> clsInterfazAlmacDAO36::strConstruirWhere(const Collection &p_Opciones, Bindings &p_Parametros)
{
    const QString titulo = QStringLiteral("Construir Where");
    try {
        QStringList condiciones;
        for (const auto &entrada : p_Opciones) {
            const Collection condicion = comoColeccion(entrada.value);
            const QString campo = condicion.item(QStringLiteral("CAMPO")).toString();
            const QString tipo = condicion.item(QStringLiteral("TIPO")).toString();
            const Variant valor = condicion.item(QStringLiteral("VALOR"));
            // A field name cannot be bound as a parameter and is written into the text, where a
            // bracket of its own would end or upset the quoting.
            if (campo.contains(u'[') || campo.contains(u']')) {
                reportFailure(titulo, storage::textoIdioma("El nombre '%1' no puede escribirse entre corchetes.",
                                                           "'%1' izena ezin da kortxete artean idatzi.")
                                          .arg(campo));
                return std::nullopt;
            }
            if (upperTrim(tipo) == QLatin1String("NUMERICO")) {
                const std::optional<double> numero = valor.toDouble();
                // Infinity and NaN are refused along with values that are no number.
                if (!numero || !std::isfinite(*numero)) {
                    reportFailure(titulo,
                                  storage::textoIdioma("El valor '%1' de la condición sobre el campo '%2' no es un "
                                                       "número.",
                                                       "'%2' eremuaren baldintzako '%1' balioa ez da zenbaki bat.")
                                      .arg(valor.toString(), campo));
                    return std::nullopt;
                }
                // A whole number goes as an integer, so that it also matches a code kept as text.
                const bool entero = *numero == std::floor(*numero) &&
                                    std::fabs(*numero) <= double(std::numeric_limits<int32_t>::max());
                // The test of range comes before the cast, since converting a double that int32_t
                // cannot hold is undefined. 2005 is bound as an integer; 7.5 and 2147483648 stay
                // doubles.
                p_Parametros.add(entero ? Variant(int32_t(*numero)) : Variant(*numero));
            } else {
                // Any TIPO other than NUMERICO lands here, and the text is bound as it is, without
                // trimming.
                p_Parametros.add(Variant(valor.toString()));
            }
            condiciones << u'[' + campo + QStringLiteral("]=?");
        }
        return condiciones.join(QStringLiteral(" AND "));
    } catch (const std::exception &error) {
        reportFailure(titulo, descripcionDe(error));
        return std::nullopt;
    }
}

// Harmless when nothing is open, so it may be called twice. Afterwards the methods that lend the
// database pass a null pointer until the next booConectar or setDtb.
void clsInterfazAlmacDAO36::CerrarBD()
{
    m_Dtb.reset();
}

bool clsInterfazAlmacDAO36::booValidarDiseñoBaseDatos(Collection &p_Diseño)
{
    return m_objSGBD->booValidarDiseñoBaseDatos(m_Dtb.get(), p_Diseño);
}

bool clsInterfazAlmacDAO36::booCargarColeccion(Collection &p_Col, const QString &p_strSQL, int32_t p_lngMaximo)
{
    // The call below needs a reference, and dereferencing an empty m_Dtb would be undefined, so
    // this method refuses that case itself. The collection is emptied too, so that rows of an
    // earlier query are not taken for an answer.
    if (!m_Dtb) {
        p_Col.clear();
        reportFailure(QStringLiteral("Consulta Base Datos"), RunError::standardDescription(kErrObjectRequired));
        return false;
    }
    return KVG_BAS::booConsultaDAO(*m_Dtb, p_Col, p_strSQL, p_lngMaximo, QString(), false, false);
}
