#pragma once
// clsConexion: one named SQL connection: its tables, in the order of the rows of
// INTERFACES_BAS (by table name), each with its fields. Immutable once loaded. Private to the
// connection manager, which reaches it by name.

#include "Collection.h"
#include "clsConexionTabla.h"

#include <QString>
#include <memory>
#include <vector>

class clsgestorObjetos;

class clsConexion {
public:
    // Kinds of statement of booGenerarSQL.
    enum TipoSentencia { kInsert = 1, kUpdate = 2, kDelete = 3, kSelect = 4 };

    // strNombreCampoBas of the first table.
    QString strNombreCampoBas(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    QString strNombre() const { return m_strNombre; }

    // Loads the connection from its rows (TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS by
    // position), which are consumed: one table per run of rows with the same TABLA (trimmed,
    // in capitals). False (box titled "Carga de Conexion" or the table's own) when a table
    // fails or is named twice.
    bool booCargarConexion(const QString &p_strNombre, Collection &p_Filas);

    // Appends to `p_Sentencias` one statement of kind `p_intTipo` per table, in table order,
    // its values bound. False at the first table that fails, the statements of the tables
    // before it staying appended.
    bool booGenerarSentencias(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                              std::vector<SentenciaSQL> &p_Sentencias, int p_intTipo) const;

    // Appends the design items of the tables that `p_colTablasExternas` does not name.
    void DiseñoBaseDatos(Collection &p_Lista, const Collection &p_colTablasExternas) const;

    // The consultation and the row transfer work on a connection of exactly one table; any
    // other shows a box titled "Desarrollo" and answers false (`p_strSQL` left as it was).
    bool booGenerarCONSULTA(const Collection &p_Valores, const Collection &p_CamposOrden,
                            const Collection &p_CamposWhere, clsgestorObjetos &p_GestorObjetos,
                            QString &p_strSQL) const;
    bool booBAS_MEM(const Collection &p_BAS, Collection &p_MEM, clsgestorObjetos &p_GestorObjetos) const;

    int intNumeroTablas() const { return int(m_colTablas.size()); }
    // The fields of the first table (empty for a connection without tables).
    QStringList CamposBas() const;

private:
    QString m_strNombre;
    std::vector<std::unique_ptr<clsConexionTabla>> m_colTablas;
};
