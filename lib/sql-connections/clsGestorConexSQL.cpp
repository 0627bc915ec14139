/*
 * Groups rows of field definitions into connections, keeps them in load order beside an index by
 * upper-cased name, and hands each request on to the connection that a name selects.
 * booCargarConexiones must run first: until then every lookup by name finds nothing. The
 * generators of literal text pass through booGenerarLiterales to booGenerarSentencias, so bound
 * and literal statements come from the same code. The operations that load, build or write catch
 * exceptions at this level and turn them into a box titled for the operation.
 */
#include "clsGestorConexSQL.h"

#include "GrupoFilas.h"
#include "HelperSupport.h"
#include "SqlTexto.h"
#include "StorageSupport.h"
#include "StorageReader.h"

#include <algorithm>

using helpers::reportFailure;
using helpers::upperTrim;


// The order of the columns is part of the contract, because the unkeyed rows are read by position
// further down. Sorting by CONEXION first keeps the rows of a connection adjacent, as the grouping
// in booCargarConexiones needs. The options and the external tables start empty.
clsGestorConexSQL::clsGestorConexSQL()
    : m_CARGA_Conexiones_Campos(storage::listaTextos(
          {"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"})),
      m_CARGA_Conexiones_Tablas(storage::listaTextos({"INTERFACES_BAS"})),
      m_CARGA_Conexiones_Campos_Orden(storage::listaTextos({"CONEXION", "TABLA", "CAMPO"}))
{
}

clsGestorConexSQL::~clsGestorConexSQL() = default;

namespace {

// A plain ASCII name without small letters is its own upper case.
bool booMayusculasASCII(const QString &p_strNombre)
{
    // A letter outside ASCII makes the answer false even when it is a capital: "VENTAS_1" passes,
    // while "Ventas" and "ESPAÑA" do not. A false answer only costs the caller a toUpper.
    return std::none_of(p_strNombre.cbegin(), p_strNombre.cend(),
                        [](QChar p_c) { return p_c.unicode() >= 0x80 || (p_c >= u'a' && p_c <= u'z'); });
}

}  // namespace

// Gives a borrowed pointer, or nullptr for an unknown name. It is valid until the next
// booCargarConexiones, which destroys the connections.
const clsConexion *clsGestorConexSQL::conexion(const QString &p_strNombre) const
{
    // The index holds upper-cased names, so a name that is already in capitals is used as it
    // stands, without a conversion. Blanks are not trimmed: " VENTAS" does not find "VENTAS".
    const auto encontrada =
        m_indiceConexiones.constFind(booMayusculasASCII(p_strNombre) ? p_strNombre : p_strNombre.toUpper());
    return encontrada == m_indiceConexiones.constEnd() ? nullptr : m_colConexiones[*encontrada].get();
}

bool clsGestorConexSQL::booCargarConexiones(StorageReader &p_InterfazAlmacenamiento)
{
    bool fallo = false;
    try {
        // List and index are emptied together, since the index stores positions in the list.
        m_colConexiones.clear();
        m_indiceConexiones.clear();
        Collection filas;
        fallo = !p_InterfazAlmacenamiento.booRecuperarDatos(m_CARGA_Conexiones_Campos, m_CARGA_Conexiones_Tablas,
                                                            m_CARGA_Conexiones_Opciones,
                                                            m_CARGA_Conexiones_Campos_Orden, filas);
        // Each turn relies on colTomarGrupo taking the rows of the group out of `filas`; that is
        // what ends the loop. No rows at all is a successful load without connections.
        while (!fallo && !filas.isEmpty()) {
            QString nombre;
            Collection grupo = colTomarGrupo(filas, nombre);
            auto nueva = std::make_unique<clsConexion>();
            if (!nueva->booCargarConexion(nombre, grupo)) {
                fallo = true;
                break;
            }
            const QString clave = nueva->strNombre().toUpper();
            // QHash::insert would silently replace the position of an earlier connection, so a
            // repeated name is stopped here. The throw goes to the catch below, which shows the
            // box and makes the answer false.
            if (m_indiceConexiones.contains(clave))
                throw RunError::fromNumber(kErrDuplicateKey);
            // The size before the push_back is the position that the new connection is about to
            // take: 0 for the first, 1 for the second.
            m_indiceConexiones.insert(clave, m_colConexiones.size());
            m_colConexiones.push_back(std::move(nueva));
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Cargar Conexiones"), storage::descripcionDe(error));
        fallo = true;
    }
    return !fallo;
}

bool clsGestorConexSQL::booGenerarSentencias(const QString &p_strConexion, const Collection &p_Datos,
                                             clsgestorObjetos &p_GestorObjetos,
                                             std::vector<SentenciaSQL> &p_Sentencias, int p_intTipo)
{
    // This title serves only the catch below; an unknown connection is reported under "Generar
    // SQL" whatever the kind.
    QString titulo;
    switch (p_intTipo) {
    case clsConexion::kInsert: titulo = QStringLiteral("Generar INSERT"); break;
    case clsConexion::kUpdate: titulo = QStringLiteral("Generar UPDATE"); break;
    case clsConexion::kDelete: titulo = QStringLiteral("Generar DELETE"); break;
    // Any other value takes the SELECT title, but `p_intTipo` itself is passed on unchanged.
    default: titulo = QStringLiteral("Generar SELECT"); break;
    }
    try {
        const clsConexion *encontrada = conexion(p_strConexion);
        if (!encontrada) {
            reportFailure(QStringLiteral("Generar SQL"), sqltexto::strConexionDesconocida(p_strConexion));
            return false;
        }
        return encontrada->booGenerarSentencias(p_Datos, p_GestorObjetos, p_Sentencias, p_intTipo);
    } catch (const std::exception &error) {
        reportFailure(titulo, storage::descripcionDe(error));
        return false;
    }
}

// Builds the bound statements first and then appends the literal text of each to `p_SQL`, which is
// not emptied. With an unknown connection the vector stays empty and nothing is appended.
bool clsGestorConexSQL::booGenerarLiterales(const QString &p_strConexion, const Collection &p_Datos,
                                            clsgestorObjetos &p_GestorObjetos, Collection &p_SQL, int p_intTipo)
{
    std::vector<SentenciaSQL> sentencias;
    const bool correcto = booGenerarSentencias(p_strConexion, p_Datos, p_GestorObjetos, sentencias, p_intTipo);
    // The statements of the tables before a failed one stay appended.
    for (const SentenciaSQL &sentencia : sentencias)
        p_SQL.add(Variant(sentencia.strLiteral()));
    return correcto;
}

// The four generators from here on differ only in the kind they pass on.
bool clsGestorConexSQL::booGenerarINSERT(const QString &p_strConexion, const Collection &p_Datos,
                                         clsgestorObjetos &p_GestorObjetos, Collection &p_SQL)
{
    return booGenerarLiterales(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kInsert);
}

bool clsGestorConexSQL::booGenerarSELECT(const QString &p_strConexion, const Collection &p_Datos,
                                         clsgestorObjetos &p_GestorObjetos, Collection &p_SQL)
{
    return booGenerarLiterales(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kSelect);
}

bool clsGestorConexSQL::booGenerarUPDATE(const QString &p_strConexion, const Collection &p_Datos,
                                         clsgestorObjetos &p_GestorObjetos, Collection &p_SQL)
{
    return booGenerarLiterales(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kUpdate);
}

bool clsGestorConexSQL::booGenerarDELETE(const QString &p_strConexion, const Collection &p_Datos,
                                         clsgestorObjetos &p_GestorObjetos, Collection &p_SQL)
{
    return booGenerarLiterales(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kDelete);
}

// With an unknown connection `p_strSQL` is left as the caller had it.
bool clsGestorConexSQL::booGenerarCONSULTA(const QString &p_strConexion, const Collection &p_Valores,
                                           const Collection &p_CamposOrden, const Collection &p_CamposWhere,
                                           clsgestorObjetos &p_GestorObjetos, QString &p_strSQL)
{
    const QString titulo = QStringLiteral("Generar CONSULTA");
    try {
        const clsConexion *encontrada = conexion(p_strConexion);
        if (!encontrada) {
            reportFailure(titulo, sqltexto::strConexionDesconocida(p_strConexion));
            return false;
        }
        return encontrada->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL);
    } catch (const std::exception &error) {
        reportFailure(titulo, storage::descripcionDe(error));
        return false;
    }
}

// There is no answer to test: after a failure the list may hold just the tables added before it,
// and the box is the only sign.
void clsGestorConexSQL::DiseñoBaseDatos(Collection &p_Lista)
{
    try {
        p_Lista.clear();
        for (const auto &conexionCargada : m_colConexiones)
            conexionCargada->DiseñoBaseDatos(p_Lista, m_colTablasExternas);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Diseño Base Datos"), storage::descripcionDe(error));
    }
}

bool clsGestorConexSQL::booBAS_MEM(const QString &p_strConexion, const Collection &p_BAS, Collection &p_MEM,
                                   clsgestorObjetos &p_GestorObjetos)
{
    const QString titulo = QStringLiteral("BAS->MEM");
    try {
        // Unlike the other lookups this one also trims, so " ventas " finds "VENTAS".
        const clsConexion *encontrada = conexion(upperTrim(p_strConexion));
        if (!encontrada) {
            reportFailure(titulo, sqltexto::strConexionDesconocida(p_strConexion));
            return false;
        }
        return encontrada->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
    } catch (const std::exception &error) {
        reportFailure(titulo, storage::descripcionDe(error));
        return false;
    }
}

QString clsGestorConexSQL::strNombreCampoBas(const QString &p_strConexion, const QString &p_strObjeto,
                                             const QString &p_strPropiedad) const
{
    const clsConexion *encontrada = conexion(p_strConexion);
    return encontrada ? encontrada->strNombreCampoBas(p_strObjeto, p_strPropiedad) : QString();
}

QStringList clsGestorConexSQL::CamposBas(const QString &p_strConexion) const
{
    const clsConexion *encontrada = conexion(p_strConexion);
    // The order of a row is defined by a single table, so with none or with two there is no list
    // of fields to give.
    if (!encontrada || encontrada->intNumeroTablas() != 1)
        return {};
    return encontrada->CamposBas();
}
