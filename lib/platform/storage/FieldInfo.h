#pragma once

#include <QString>

namespace platform {

// One column of a table, view or stored query.
struct FieldInfo {
    QString name;          // as declared
    QString declaredType;  // as declared, upper-cased ("TEXT(50)", "LONG"); "" for expressions
    int size = 0;          // n of TEXT(n), else 0
    bool required = false; // NOT NULL
    bool key = false;      // part of the primary key
};

}  // namespace platform
