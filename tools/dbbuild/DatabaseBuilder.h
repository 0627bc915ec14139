#pragma once
// Builds a database file from its text form (see data/README.md):
//   schema/*.sql        CREATE TABLE / VIEW / INDEX statements, files in name order
//   rows/<TABLE>.tsv    UTF-8, first line the column names, fields separated by tabs,
//                       \N for NULL, escapes \t \n \r and a doubled backslash.
//   queries/<NAME>.sql  a stored query with parameters; first line "-- PARAMETERS: a, b"
// Every fault in the text (bad SQL, a declared type or collation outside the storage
// conventions, an unknown table or column, a wrong number of fields, a value that does
// not fit its column, a duplicate key, a missing related row) fails the build with the
// file and line. The output is written to a temporary file beside it and renamed over
// it only when everything succeeded, so a failed build leaves the previous file as it was.

#include <QString>
#include <QStringList>

class DatabaseBuilder {
public:
    DatabaseBuilder(QString sourceFolder, QString outputPath);
    // true when the database was built and put in place; else errors() says why.
    bool build();
    // "file:line: message" texts, in the order found.
    const QStringList &errors() const { return m_errors; }

private:
    struct Impl;
    QString m_sourceFolder;
    QString m_outputPath;
    QStringList m_errors;
};
