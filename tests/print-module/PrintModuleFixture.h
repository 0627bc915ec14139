#pragma once
// What the print module's tests share: the per-user folders moved into the test's own
// temporary folder, a scripted message box, the built read database and small file helpers.
#include "CodePage.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "UserFolders.h"
#include "clsDeclaracion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

class PrintModuleFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folders.emplace(m_root.path());
    }
    void TearDown() override { m_folders.reset(); }

    QString path(const QString &relative) const { return m_root.filePath(relative); }
    static void write(const QString &file, const QByteArray &bytes) { ASSERT_TRUE(testsupport::writeFile(file, bytes)); }
    static QByteArray read(const QString &file) { return testsupport::readFile(file); }
    // The lines of a Windows-1252 file, each without its CR LF.
    static QStringList lines(const QString &file)
    {
        QStringList result = platform::fromAnsi(read(file)).split(QStringLiteral("\r\n"));
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }

    // The read database the build made, opened shared and read-only.
    static platform::Database &readDatabase()
    {
        static std::unique_ptr<platform::Database> database = [] {
            platform::EngineError error;
            auto opened = platform::Database::open(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true, error);
            EXPECT_TRUE(opened) << error.description.toStdString();
            return opened;
        }();
        return *database;
    }
    // A database of the test's own, built from the statements given.
    std::unique_ptr<platform::Database> ownDatabase(const QString &sql)
    {
        platform::EngineError error;
        auto database = platform::Database::create(path(QStringLiteral("own-%1.db").arg(++m_databases)), error);
        EXPECT_TRUE(database);
        if (database && !sql.isEmpty())
            database->executeScript(sql);
        return database;
    }

    QTemporaryDir m_root;
    std::optional<testsupport::UserFolders> m_folders;
    platform::ScopedMessageBox m_box;
    int m_databases = 0;
};
