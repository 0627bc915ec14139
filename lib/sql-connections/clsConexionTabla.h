#pragma once
// clsConexionTabla: one table of a named SQL connection and its fields, in the order of the
// rows of INTERFACES_BAS (by field name): the order of the columns of every statement built
// here and of the values of a row read back. Immutable once loaded. Private to the
// connection manager.
//
// The statements name the table and the fields in brackets and write each value as the
// field renders it (clsConexionCampo::strValorBAS): quoted text with doubled quotes, a plain
// number, or NULL. A key field whose value is NULL is refused: "WHERE [K]=NULL" selects
// nothing, so the statement would change nothing and still count as done.
//
// Every operation traps its failures: a box titled with its label ("Generar Insert",
// "Generar Update", "Generar Select", "Generar Delete", "Generar CONSULTA", "BAS->MEM",
// "Diseño Base Datos", "Cargar Tabla") and false.

#include "Collection.h"
#include "SentenciaSQL.h"
#include "clsConexionCampo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class clsDefinicionObjeto;
class clsgestorObjetos;

class clsConexionTabla {
public:
    // The name of the first field that holds property `p_strPropiedad` of object `p_strObjeto`
    // (both compared exactly, letter case included), without brackets; "" when none.
    QString strNombreCampoBas(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    QString strNombre() const { return m_strNombre; }
    QString strNombreSQL() const { return u'[' + m_strNombre + u']'; }
    // The names of the fields, without brackets, in the order of the statements and of a row.
    QStringList CamposBas() const;

    // Loads the table's fields from its rows (CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS by
    // position), which are consumed. A field refused or named twice (letter case ignored)
    // stops the load with false.
    bool booCargarTabla(const QString &p_strConexion, const QString &p_strTabla, Collection &p_Filas);

    // "INSERT INTO [T] ([A], [B]) VALUES (7, 'x')".
    bool booGenerarINSERT(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const;
    // "UPDATE [T] SET [B]='x', [C]=NULL WHERE [A]=7": key fields in the condition.
    bool booGenerarUPDATE(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const;
    // "SELECT [A], [B] FROM [T] WHERE [A]=7": only the key fields' values are read.
    bool booGenerarSELECT(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const;
    // "DELETE FROM [T] WHERE [A]=7": only the key fields' values are read.
    bool booGenerarDELETE(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const;

    // Kinds of statement.
    enum class Sentencia { Insert, Update, Select, Delete };
    // The statement of that kind with its values bound (same failures and boxes as the
    // generators above, which give its strLiteral).
    bool booGenerarSentencia(Sentencia p_sentencia, const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                             SentenciaSQL &p_Sentencia) const;

    // Writes the i-th value of the row `p_BAS` into the property of the i-th field, in the
    // instance of `p_MEM` under the field's object, converted to the property's memory type.
    // False when the row is short, an instance is missing or a value does not convert; the
    // fields before it have been written.
    bool booBAS_MEM(const Collection &p_BAS, Collection &p_MEM, clsgestorObjetos &p_GestorObjetos) const;

    // "SELECT DISTINCT [A], [B] FROM [T] WHERE A = 7 ORDER BY B ASC": conditions
    // {"CAMPO", "OPERADOR"} on fields of the table, each compared with the field's value in
    // `p_Valores` ("=" or "<>" with an empty value become IS NULL / IS NOT NULL); ordering
    // entries are field names (ascending) or {"CAMPO", "TIPO_ORDEN"}. Field names must be the
    // table's, operators one of = <> < > <= >= LIKE, directions ASC or DESC.
    bool booGenerarCONSULTA(const Collection &p_Valores, const Collection &p_CamposOrden,
                            const Collection &p_CamposWhere, clsgestorObjetos &p_GestorObjetos,
                            QString &p_strSQL) const;

    // Appends {"TABLA": "[T]", "CAMPOS": ["[A]", "[B]"]} to the design list.
    void DiseñoBaseDatos(Collection &p_Lista) const;

private:
    // The text of a kind of statement around its values, the field of each value in the
    // order of the text, and by field its value's place there (kFuera when it has none).
    // Worked out once per table and kind.
    static constexpr size_t kFuera = size_t(-1);
    struct Forma {
        QStringList piezas;
        std::vector<size_t> campos;
        std::vector<size_t> posiciones;
    };

    static QString strAgregarALista(const QString &p_strLista, const QString &p_strElemento,
                                    const QString &p_strSeparador);
    static QString strTitulo(Sentencia p_sentencia);
    const Forma &forma(Sentencia p_sentencia) const;
    bool booGenerarLiteral(Sentencia p_sentencia, const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                           QString &p_strSQL) const;
    QStringList CamposSQL() const;
    // Makes the fields forget the attributes they remember when the object manager, its
    // definitions or the property rows of one of the table's objects are not the ones they
    // were read from.
    void comprobarAtributos(clsgestorObjetos &p_GestorObjetos) const;
    // The text with parameters for a shape: which values stand as decimals.
    QString strTextoEnlazado(Sentencia p_sentencia, const Forma &p_Forma,
                             std::span<const sqltexto::Enlace> p_Enlaces) const;
    // The field named `p_strNombre` (letter case ignored), or nullptr.
    const clsConexionCampo *campo(const QString &p_strNombre) const;
    // "The table ... has no field ...", in the language of the boxes.
    QString strCampoAusente(const QString &p_strCampo) const;

    QString m_strNombre;
    QString m_strConexion;
    std::vector<std::unique_ptr<clsConexionCampo>> m_colCamposTabla;
    QStringList m_objetos;               // the objects the fields read, each once
    std::vector<size_t> m_objetoDeCampo;  // by field: its object's position in m_objetos
    mutable std::array<std::optional<Forma>, 4> m_formas;
    mutable QHash<quint64, QString> m_textosEnlazados;  // by kind and shape

    // What the fields' remembered attributes were read from.
    struct Definicion {
        std::shared_ptr<clsDefinicionObjeto> definicion;
        Collection propiedades;
        Collection::ChangeCounts cambios;
    };
    struct Sello {
        const clsgestorObjetos *gestor = nullptr;
        Collection definiciones;
        Collection::ChangeCounts cambios;
        std::vector<Definicion> objetos;
    };
    mutable std::optional<Sello> m_sello;
    // The instance each object was last read from, as it stood then, and the values its fields
    // gave without a box: the declarant's and the declaration's instances stay the same for
    // every row of a declaration. Forgotten with the fields' attributes.
    struct InstanciaLeida {
        Collection instancia;
        Collection::ChangeCounts cambios;
    };
    mutable std::vector<std::optional<InstanciaLeida>> m_instanciasLeidas;  // by position in m_objetos
    mutable std::vector<std::optional<sqltexto::ValorSQL>> m_valoresLeidos;  // by field
};
