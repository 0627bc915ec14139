/*
 * Quotes an SQL name: a"b comes out as "a""b".
 */
#include "NombreSql.h"

namespace gmi {

QString nombreSql(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace gmi
