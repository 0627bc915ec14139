#pragma once

#include "FieldInfo.h"
#include "Recordset.h"
#include "Variant.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class Database;

// A stored query looked up by name. Parameterless stored queries are views; the others are
// rows of MSysQueryDefs (name, SQL, parameter names). The Database must outlive it.
class QueryDef {
public:
    QString name() const { return m_name; }
    QString sql() const { return m_sql; }
    QStringList parameterNames() const { return m_parameterNames; }
    // Sets a parameter by name (without case, with or without ":"); throws
    // kEngineItemNotFound for a name the query does not have.
    void setParameter(const QString &name, const Variant &value);
    Variant parameter(const QString &name) const;  // Empty until set
    // The query's rows. A parameter left unset throws kEngineTooFewParameters.
    Recordset openRecordset() const;
    std::vector<FieldInfo> fields() const;

private:
    friend class Database;
    QueryDef(const Database *database, QString name, QString sql, QStringList parameterNames);
    const Database *m_database;
    QString m_name;
    QString m_sql;
    QStringList m_parameterNames;
    std::vector<Variant> m_values;
};

}  // namespace platform
