#pragma once
// clsGestorConexSQL: the SQL connection manager. It loads the named SQL connections of the
// definition table INTERFACES_BAS (one row per mapped field: connection, table, field, key
// flag, object, property and base type) through a storage interface's booRecuperarDatos, and
// turns a connection and a set of object instances into INSERT, UPDATE, SELECT and DELETE
// statements (one per table, in table order), a consultation query, or back: a row read into
// the instances. It also lists every table and field that the connections use, for the design
// check of the write database. It owns its connections; it holds no database and keeps
// nothing of the collections handed to it.
//
// The statements are texts for the storage interface to execute, values written as literals:
// text between single quotes with inner quotes doubled, plain numbers bare, empty values as
// NULL. What cannot be written safely or truly is refused rather than written: a value the
// instances lack, a key field without value, an unknown field or operator in a consultation.
//
// Failures: every operation traps its failures, shows them in an information box titled with
// its label ("Cargar Conexiones", "Generar INSERT", "Generar SQL", "Generar CONSULTA",
// "BAS->MEM", "Diseño Base Datos" and the inner ones) and answers false; nothing is thrown.
// strNombreCampoBas is silent.

#include "Collection.h"
#include "clsConexion.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class StorageReader;
class clsgestorObjetos;

class clsGestorConexSQL {
public:
    // Creates the five variables with their start values and no connections.
    clsGestorConexSQL();
    ~clsGestorConexSQL();
    clsGestorConexSQL(const clsGestorConexSQL &) = delete;
    clsGestorConexSQL &operator=(const clsGestorConexSQL &) = delete;

    // Names of tables that the design list leaves out (empty at creation).
    Collection colTablasExternas() const { return m_colTablasExternas; }
    void setColTablasExternas(const Collection &p_col) { m_colTablasExternas = p_col; }
    // What booCargarConexiones reads: the columns CONEXION, TABLA, CAMPO, CLAVE, OBJETO,
    // PROPIEDAD, TIPO_BAS of the table INTERFACES_BAS, ordered by CONEXION, TABLA, CAMPO, with
    // no conditions. A caller may replace them before loading.
    Collection CARGA_Conexiones_Campos() const { return m_CARGA_Conexiones_Campos; }
    void setCARGA_Conexiones_Campos(const Collection &p_col) { m_CARGA_Conexiones_Campos = p_col; }
    Collection CARGA_Conexiones_Tablas() const { return m_CARGA_Conexiones_Tablas; }
    void setCARGA_Conexiones_Tablas(const Collection &p_col) { m_CARGA_Conexiones_Tablas = p_col; }
    Collection CARGA_Conexiones_Campos_Orden() const { return m_CARGA_Conexiones_Campos_Orden; }
    void setCARGA_Conexiones_Campos_Orden(const Collection &p_col) { m_CARGA_Conexiones_Campos_Orden = p_col; }
    Collection CARGA_Conexiones_Opciones() const { return m_CARGA_Conexiones_Opciones; }
    void setCARGA_Conexiones_Opciones(const Collection &p_col) { m_CARGA_Conexiones_Opciones = p_col; }

    // Discards every connection and loads them again from the rows that
    // `p_InterfazAlmacenamiento` reads. Each run of consecutive rows with the same CONEXION
    // (trimmed, in capitals) is one connection. False when the read failed or a connection
    // could not be built; the connections completed before it stay loaded.
    bool booCargarConexiones(StorageReader &p_InterfazAlmacenamiento);

    // The consultation of a one-table connection (see clsConexionTabla::booGenerarCONSULTA)
    // into `p_strSQL`. The connection is looked up by `p_strConexion` as given, letter case
    // ignored.
    bool booGenerarCONSULTA(const QString &p_strConexion, const Collection &p_Valores, const Collection &p_CamposOrden,
                            const Collection &p_CamposWhere, clsgestorObjetos &p_GestorObjetos, QString &p_strSQL);
    // Append one statement per table of the connection (looked up by `p_strConexion` as given,
    // letter case ignored) to `p_SQL`, built from the set of instances `p_Datos`. False when
    // the connection is unknown (nothing appended) or a table failed (the statements of the
    // tables before it stay appended).
    bool booGenerarINSERT(const QString &p_strConexion, const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                          Collection &p_SQL);
    bool booGenerarSELECT(const QString &p_strConexion, const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                          Collection &p_SQL);
    bool booGenerarUPDATE(const QString &p_strConexion, const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                          Collection &p_SQL);
    bool booGenerarDELETE(const QString &p_strConexion, const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                          Collection &p_SQL);
    // The statements of those four (`p_intTipo` a clsConexion::TipoSentencia) with their values
    // bound: the same statements, failures and boxes; each one's strLiteral is what the
    // generator above appends. A caller that stores many rows runs one text again and again.
    bool booGenerarSentencias(const QString &p_strConexion, const Collection &p_Datos,
                              clsgestorObjetos &p_GestorObjetos, std::vector<SentenciaSQL> &p_Sentencias,
                              int p_intTipo);

    // Empties `p_Lista` and fills it with one item per table of every connection, in load
    // order, except the external tables: {"TABLA": "[T]", "CAMPOS": ["[A]", ...]}.
    void DiseñoBaseDatos(Collection &p_Lista);

    // Writes the values of the row `p_BAS` (texts in the table's field order, as the
    // connection's SELECT reads them) into the instances of `p_MEM`. The connection is looked
    // up by `p_strConexion` trimmed and in capitals, and must have one table.
    bool booBAS_MEM(const QString &p_strConexion, const Collection &p_BAS, Collection &p_MEM,
                    clsgestorObjetos &p_GestorObjetos);

    // The field of the connection's first table that holds the property (object and property
    // compared exactly: pass them in capitals), without brackets; "" when there is none or the
    // connection is unknown.
    QString strNombreCampoBas(const QString &p_strConexion, const QString &p_strObjeto,
                              const QString &p_strPropiedad) const;

    // The fields of the connection's one table, without brackets, in the order in which its
    // SELECT reads them and booBAS_MEM takes a row's values: a reader of many rows selects
    // them itself. Empty when the connection is unknown or has not exactly one table. Silent.
    QStringList CamposBas(const QString &p_strConexion) const;

private:
    const clsConexion *conexion(const QString &p_strNombre) const;
    bool booGenerarLiterales(const QString &p_strConexion, const Collection &p_Datos,
                             clsgestorObjetos &p_GestorObjetos, Collection &p_SQL, int p_intTipo);

    Collection m_colTablasExternas;
    Collection m_CARGA_Conexiones_Campos;
    Collection m_CARGA_Conexiones_Tablas;
    Collection m_CARGA_Conexiones_Campos_Orden;
    Collection m_CARGA_Conexiones_Opciones;

    std::vector<std::unique_ptr<clsConexion>> m_colConexiones;
    QHash<QString, size_t> m_indiceConexiones;  // upper-cased name -> position
};
