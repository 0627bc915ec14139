#pragma once
// What the tests of the write database share: the databases the build put in the program
// folder, copied into a folder of the test's own, and a few rows to build fixtures from.

#include "MessageBox.h"
#include "StorageEngine.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class WriteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Copies a database of the program folder into the test's folder, under its own name or
    // `target`; the copy's path.
    QString copyOf(const QString &name, const QString &target = QString());
    // Runs one statement on the copy of the empty write database: the engine's error number,
    // 0 when it ran.
    int run(const QString &sql, const platform::Bindings &values = {});
    // The first column of every row of a query, as text.
    QStringList column(const QString &sql, const platform::Bindings &values = {}) const;
    int count(const QString &table, const QString &condition = QStringLiteral("1=1")) const;
    // Every row of a query as "a|b|c" texts.
    static QStringList rows(const platform::Database &database, const QString &sql);
    QStringList rows(const QString &sql) const { return rows(*m_db, sql); }
    // The details of SQLite's query plan for a statement, one line per step; parameters
    // stay unbound. Empty when the statement does not prepare.
    static QStringList queryPlan(const platform::Database &database, const QString &sql);
    // Whether a statement prepares on a database; `why` receives SQLite's message when not.
    static bool prepares(const platform::Database &database, const QString &sql, QString &why);

    // Fixture rows. Each asserts that its insert ran.
    void person(const QString &nif, const QString &name);
    void declarant(const QString &nif, const QString &name, const QString &representative = QString());
    void declaration(const QString &nif, int exercise, const QString &period, int sequence,
                     const Variant &substitutive = Variant::null());
    void operation(const QString &nif, int exercise, const QString &period, int sequence, const QString &country,
                   const QString &number, const QString &key, const QString &name, const QString &amount);
    // A rectification whose rectified side is the declared one unless given.
    void rectification(const QString &nif, int exercise, const QString &period, int sequence, const QString &country,
                       const QString &number, const QString &key, const QString &name, const QString &countryR,
                       const QString &numberR, const QString &keyR, const QString &nameR);
    void counterparty(const QString &nif, const QString &number, const QString &country, const QString &name);

    QTemporaryDir m_dir;
    platform::ScopedMessageBox m_box;
    std::unique_ptr<platform::Database> m_db;  // the copy of QORVAW10VB.MDB
};
