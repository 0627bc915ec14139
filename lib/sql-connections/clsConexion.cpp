/*
 * Keeps the tables of one connection and passes each request on to them. Loading consumes the
 * definition rows and builds the tables; the other methods are const and only read them. Statement
 * generation runs through the tables in order, the consultation and the row transfer demand
 * exactly one table, and the field name lookups ask the first. Before a load there are no tables,
 * so the lookups answer empty and the single-table calls refuse.
 */
#include "clsConexion.h"

#include "GrupoFilas.h"
#include "HelperSupport.h"
#include "SqlTexto.h"
#include "StorageSupport.h"

using helpers::reportFailure;
using helpers::upperTrim;

QString clsConexion::strNombreCampoBas(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    // front() on an empty vector is undefined behaviour, so a connection without tables answers an
    // empty name.
    if (m_colTablas.empty())
        return {};
    return m_colTablas.front()->strNombreCampoBas(p_strObjeto, p_strPropiedad);
}

bool clsConexion::booCargarConexion(const QString &p_strNombre, Collection &p_Filas)
{
    try {
        // Empties the connection first, so a reload replaces the old tables. After a failure the
        // tables loaded so far remain and the rows already taken are gone from `p_Filas`, so a
        // false result leaves a partial connection.
        m_colTablas.clear();
        m_strNombre = p_strNombre;
        while (!p_Filas.isEmpty()) {
            QString tabla;
            Collection grupo = colTomarGrupo(p_Filas, tabla);
            // Groups are runs of adjacent rows: the tables A, A, B, A give the groups A, B and A,
            // and the third is refused here as a duplicate key, which the catch below shows.
            for (const auto &existente : m_colTablas) {
                if (existente->strNombre().compare(tabla, Qt::CaseInsensitive) == 0)
                    throw RunError::fromNumber(kErrDuplicateKey);
            }
            auto nueva = std::make_unique<clsConexionTabla>();
            if (!nueva->booCargarTabla(m_strNombre, tabla, grupo))
                return false;
            // Added only once its load has succeeded, so the list never holds a half-loaded table.
            m_colTablas.push_back(std::move(nueva));
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Carga de Conexion"), storage::descripcionDe(error));
        return false;
    }
}

bool clsConexion::booGenerarSentencias(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                                       std::vector<SentenciaSQL> &p_Sentencias, int p_intTipo) const
{
    try {
        // The kind is translated before the loop, so an unknown number fails before any statement
        // is appended, even for a connection without tables.
        clsConexionTabla::Sentencia tipo;
        switch (p_intTipo) {
        case kInsert: tipo = clsConexionTabla::Sentencia::Insert; break;
        case kUpdate: tipo = clsConexionTabla::Sentencia::Update; break;
        case kDelete: tipo = clsConexionTabla::Sentencia::Delete; break;
        case kSelect: tipo = clsConexionTabla::Sentencia::Select; break;
        default: throw RunError::fromNumber(kErrInvalidProcedureCall);
        }
        for (const auto &tabla : m_colTablas) {
            // Generated in its place; a failed one is taken out again.
            if (!tabla->booGenerarSentencia(tipo, p_Datos, p_GestorObjetos, p_Sentencias.emplace_back())) {
                // Removes just the element added for this table; what the caller's vector held
                // before and the statements of earlier tables stay.
                p_Sentencias.pop_back();
                return false;
            }
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Generar SQL"), storage::descripcionDe(error));
        return false;
    }
}

void clsConexion::DiseñoBaseDatos(Collection &p_Lista, const Collection &p_colTablasExternas) const
{
    for (const auto &tabla : m_colTablas) {
        bool externa = false;
        for (const auto &entrada : p_colTablasExternas) {
            // Brackets the entry to compare it with the table's SQL name: " clientes " becomes
            // "[CLIENTES]".
            if (u'[' + upperTrim(entrada.value.toString()) + u']' == tabla->strNombreSQL())
                externa = true;
        }
        if (!externa)
            tabla->DiseñoBaseDatos(p_Lista);
    }
}

bool clsConexion::booGenerarCONSULTA(const Collection &p_Valores, const Collection &p_CamposOrden,
                                     const Collection &p_CamposWhere, clsgestorObjetos &p_GestorObjetos,
                                     QString &p_strSQL) const
{
    // Refuses zero tables as well as several, which also makes the front() below valid.
    if (m_colTablas.size() != 1) {
        reportFailure(QStringLiteral("Desarrollo"),
                      QStringLiteral("Solo pueden efectuarse consultas sobre conexiones con una sola tabla."));
        return false;
    }
    return m_colTablas.front()->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos,
                                                   p_strSQL);
}

bool clsConexion::booBAS_MEM(const Collection &p_BAS, Collection &p_MEM, clsgestorObjetos &p_GestorObjetos) const
{
    if (m_colTablas.size() != 1) {
        reportFailure(QStringLiteral("Desarrollo"),
                      QStringLiteral("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla."));
        return false;
    }
    // The table does the transfer and its answer is returned unchanged.
    return m_colTablas.front()->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
}

QStringList clsConexion::CamposBas() const
{
    return m_colTablas.empty() ? QStringList() : m_colTablas.front()->CamposBas();
}
