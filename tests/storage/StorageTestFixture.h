#pragma once
// What the storage interface tests share: a temporary folder, the scripted message box, a
// small database file of people, and a second process that holds a database open.

#include "MessageBox.h"
#include "StorageEngine.h"
#include "StorageErrors.h"
#include "clsInterfazAlmacDAO36.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A database held by another process for as long as the object lives.
class OtherUser {
public:
    // mode "shared" or "exclusive". False when the other process could not open it.
    bool hold(const QString &path, const QString &mode);
    ~OtherUser();

private:
    QProcess m_process;
};

class StorageInterfaceTest : public ::testing::Test {
protected:
    // A Retry/Cancel box that nobody scripted answers Cancel, so that no test loops.
    void SetUp() override { box().setDefaultAnswer(platform::MsgAnswer::Cancel); }

    // PERSONAS(NIF key, NOMBRE, EDAD) with the rows ('A1', '  Ana  ', 30), ('B2', NULL, NULL),
    // ('C3', 'O''Brien', 41); the view LST_PERSONAS (NIF, NOMBRE); the stored query
    // PERSONAS_POR_EDAD (parameter edad: NIF and NOMBRE of the people of that age or older).
    QString createPeopleDatabase(const QString &name = QStringLiteral("PERSONAS.MDB"));
    // A new database file made of `script`.
    QString createDatabase(const QString &name, const QString &script);
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Rows of the table as "value|value" texts, in key order: what the file really holds.
    QStringList rowsOf(const QString &databasePath, const QString &sql);
    // Opens `path` shared and read-write in `storage`, failing the test otherwise.
    void connect(clsInterfazAlmacDAO36 &storage, const QString &path, bool readOnly = false);

    platform::ScriptedMessageBox &box() { return m_box.box(); }

    QTemporaryDir m_dir;
    platform::ScopedMessageBox m_box;
};

// Texts of a row set: each row's values joined by "|", rows joined by ";".
QString rowsText(const Collection &rows);
