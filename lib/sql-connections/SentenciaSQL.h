#pragma once
// One statement of a table built by the connection manager, its values apart: the text
// names the table and the fields and holds a parameter for each value, so that it is the
// same for every row of one table, kind and shape and the engine can keep it prepared; the
// values are bound to it and store exactly what the same statement with literals stores.
// strLiteral is that statement, as the failure boxes show it.

#include "SqlTexto.h"
#include "StorageEngine.h"

#include <QString>
#include <QStringList>
#include <vector>

class SentenciaSQL {
public:
    const QString &strTexto() const { return m_strTexto; }
    const platform::Bindings &valores() const { return m_valores; }
    QString strLiteral() const;

private:
    friend class clsConexionTabla;

    QString m_strTexto;
    platform::Bindings m_valores;
    QStringList m_piezas;                         // the text around the values, one more than them
    std::vector<sqltexto::ValorSQL> m_literales;  // the values, in the order of the text
};
