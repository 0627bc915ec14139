#pragma once
// Read databases for the error tests: small SQLite files in a temporary folder with the three
// tables the error manager reads, and a manager loaded from one of them. Message boxes are
// scripted for the whole test.

#include "MessageBox.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class clsGestorErrores;

namespace errortest {

// The tables of the standard fixture, as SQL (tables without keys, so that tests can add
// the duplicates the loaders must refuse). Codes: 10 and 11 grave, 20 warning, 30 message,
// 9999 the stand-in for undefined errors. Objects: DECLARANTE (order 1; fields NIF 1,
// NOMBRE 2) and OPERACION (order 2; fields IMPORTE 1, NIF_OPERADOR 2).
QString standardTables();
// The three tables, empty.
extern const char *const kEmptyTables;

// Builds a database file from a script; returns its path.
QString createDatabase(const QString &path, const QString &script);

class ErrorTest : public ::testing::Test {
protected:
    // A database file in the test's folder built from `script`.
    QString database(const QString &script, const QString &fileName = QStringLiteral("lectura.mdb"));
    // A manager set up as the main program does, initialised from `path`; `loaded` receives
    // booInicializar's answer.
    std::shared_ptr<clsGestorErrores> manager(const QString &path, bool *loaded = nullptr);
    // A manager loaded from the standard tables; the boxes of the load are cleared.
    std::shared_ptr<clsGestorErrores> standardManager();

    QStringList titles();

    QTemporaryDir m_folder;
    platform::ScopedMessageBox m_boxes;
};

}  // namespace errortest
