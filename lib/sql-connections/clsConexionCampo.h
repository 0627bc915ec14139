#pragma once
// clsConexionCampo: one field of a table of a named SQL connection, loaded from one row of
// INTERFACES_BAS: the field's name, whether it is part of the table's key, the object and
// property whose value it holds, and its base type ("TXT", "NUM" or "FEC"). Immutable once
// loaded. Private to the connection manager.

#include "Collection.h"
#include "SqlTexto.h"

#include <QString>
#include <optional>

class clsgestorObjetos;

class clsConexionCampo {
public:
    QString strTipo() const { return m_strTipo; }
    QString strObjeto() const { return m_strObjeto; }
    QString strPropiedad() const { return m_strPropiedad; }
    bool booClave() const { return m_booClave; }

    // The SQL literal of the field's value in the set of instances `p_Datos` (instances keyed
    // by object name): NULL for a value whose database form is empty (zero, the empty text, a
    // date that is not one), an unquoted number for a plain number under "NUM", otherwise a
    // text between single quotes with inner quotes doubled ("FEC" as "YYYY-MM-DD").
    // Nothing, after a box titled "strValorBAS", when the set lacks the object, the instance
    // lacks the property or the value cannot be converted: a statement must not write NULL
    // over a value it could not read.
    std::optional<QString> strValorBAS(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos) const;
    // The same value before it is written: its literal is strValorBAS, and it binds as one.
    // `p_booRecordado`: the property's length as remembered (lngNumero below).
    std::optional<sqltexto::ValorSQL> valorBAS(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                                               bool p_booRecordado = false) const;
    // valorBAS in two steps, for a statement that reads many fields of one instance: the
    // field's instance in the set (nothing, after the same box, when absent), then the value
    // from that instance.
    std::optional<Collection> instancia(const Collection &p_Datos) const;
    std::optional<sqltexto::ValorSQL> valorDe(const Collection &p_Instancia, clsgestorObjetos &p_GestorObjetos,
                                              bool p_booRecordado) const;

    // The property's length and memory type as the object manager answers them, remembered
    // from the first answer that came without a box (one with a box is asked again, so the box
    // shows again). Only the table that owns the field uses them: it forgets them when the
    // manager's definitions change (olvidarAtributos).
    int32_t lngNumero(clsgestorObjetos &p_GestorObjetos) const;
    QString strTipoMemoria(clsgestorObjetos &p_GestorObjetos) const;
    void olvidarAtributos() const
    {
        m_lngNumero.reset();
        m_strTipoMemoria.reset();
    }

    // "[NAME]".
    QString strNombreSQL() const { return u'[' + m_strNombre + u']'; }
    QString strNombre() const { return m_strNombre; }

    // Loads the field from a row holding, by position, CAMPO, CLAVE, OBJETO, PROPIEDAD and
    // TIPO_BAS (each trimmed and put in capitals; CLAVE "S" marks a key field). A type other
    // than TXT, NUM and FEC, or a name that cannot stand between brackets, is refused with a
    // box titled "Carga de Campo"; any other failure is shown titled "Cargar Propiedades".
    bool booCargarPropiedades(const QString &p_strConexion, const QString &p_strTabla, const Collection &p_Fila);

private:
    QString m_strNombre;
    bool m_booClave = false;
    QString m_strObjeto;
    QString m_strPropiedad;
    QString m_strTipo;
    bool m_booNumero = false;  // m_strTipo is "NUM"
    bool m_booFecha = false;   // m_strTipo is "FEC"
    QString m_strConexion;
    QString m_strTabla;
    mutable std::optional<int32_t> m_lngNumero;
    mutable std::optional<QString> m_strTipoMemoria;
};
