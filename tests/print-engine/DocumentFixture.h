#pragma once
// What the printed-form document tests share: their own folder with the per-user folders and the
// program folder moved into it (the file-mark key setting written there), a scripted message box,
// the run log switched on, and small file helpers; and the same with a copy of the read database.

#include "MessageBox.h"
#include "RunLog.h"
#include "SharedSetUp.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

class DocumentFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folders.emplace(m_root.path(), true);
        QDir().mkpath(path(QStringLiteral("windows")));
        ASSERT_TRUE(testsupport::writeFile(path(QStringLiteral("program/KVOMD5.INI")), "[MD5]\r\nClave=clave-de-prueba-tremora\r\n"));
        m_logWas = B_FUN_IMAGEN::booLogActivo;
        B_FUN_IMAGEN::booLogActivo = true;
    }
    void TearDown() override
    {
        B_FUN_IMAGEN::booLogActivo = m_logWas;
        m_folders.reset();
    }

    QString path(const QString &relative) const { return m_root.filePath(relative); }
    QString write(const QString &relative, const QByteArray &bytes) const
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        EXPECT_TRUE(testsupport::writeFile(full, bytes)) << full.toStdString();
        return full;
    }
    static QStringList lines(const std::optional<Collection> &log)
    {
        QStringList out;
        if (log)
            for (const auto &entry : *log)
                out << entry.value.toString();
        return out;
    }
    // A package's list of pairs (pictures: CODIGO, FICHERO; variables: NOMBRE, VALOR), one item
    // with the two keys a pair.
    static Collection items(const QList<std::pair<QString, QString>> &pairs, const QString &first, const QString &second)
    {
        Collection out;
        for (const auto &[a, b] : pairs) {
            Collection item;
            item.add(a, first);
            item.add(b, second);
            out.add(item);
        }
        return out;
    }
    static QStringList errorLines(const std::optional<Collection> &log)
    {
        return lines(log).filter(QRegularExpression(QStringLiteral("^\\[ERR\\]")));
    }
    // Every file below the test folder's temporary folder.
    QStringList temporaryFiles() const
    {
        QStringList out;
        // The run's own lock and list of leftovers live as long as the process: they are not work files.
        const QString records = path(QStringLiteral("temp/runs")) + u'/';
        QDirIterator it(path(QStringLiteral("temp")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString file = it.next(); !file.startsWith(records))
                out << file;
        return out;
    }

    QTemporaryDir m_root;
    std::optional<testsupport::UserFolders> m_folders;
    platform::ScopedMessageBox m_box;
    bool m_logWas = false;
};

// The document fixture with a writable copy of the read database in the test's folder.
class DocumentDatabaseFixture : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_dbPath = path(QStringLiteral("QORVAR10.MDB"));
        m_db = sharedsetup::readDatabaseCopy(m_dbPath);
        ASSERT_TRUE(m_db);
    }
    void TearDown() override
    {
        m_db.reset();
        DocumentFixture::TearDown();
    }

    QString m_dbPath;
    std::unique_ptr<platform::Database> m_db;
};
