#pragma once
// A table or column name of the program's own constants as an SQL identifier: always quoted,
// inner quotes doubled, so that no name can change what a statement does.
#include <QString>

namespace gmi {

QString nombreSql(const QString &name);

}  // namespace gmi
