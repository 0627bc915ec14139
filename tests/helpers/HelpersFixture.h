/*
 * Gives each test its own temporary folder, redirects the per-user folders into it, and records
 * the message boxes shown. Tests create files under that folder and compare box titles in the
 * order they appeared. A derived fixture that overrides SetUp must call this one first, because
 * the redirection starts there; TearDown ends it while the folder still exists.
 */
#pragma once
// What the helper tests share: the platform's per-user folders moved into a temporary folder
// of the test, a scripted message box, and small file helpers.

#include "Collection.h"
#include "MessageBox.h"
#include "QtPrinters.h"
#include "UserFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

class HelpersFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folders.emplace(m_root.path());
    }
    void TearDown() override { m_folders.reset(); }

    // A path inside the test's own folder.
    QString path(const QString &relative) const { return m_root.filePath(relative); }

    static void write(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        // A failure here leaves only this function; the calling test is marked failed but runs on.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    static QByteArray read(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Repeatable filler: with seed 0 it starts 0, 7, 14 and repeats after 251 bytes.
    static QByteArray bytes(int count, int seed = 0)
    {
        QByteArray result(count, '\0');
        for (int index = 0; index < count; ++index)
            result[index] = char((index * 7 + seed) % 251);
        return result;
    }

    QStringList titles() const
    {
        QStringList result;
        for (const auto &shown : m_box.box().shown())
            result << shown.title;
        return result;
    }

    QTemporaryDir m_root;
    mutable platform::ScopedMessageBox m_box;

private:
    std::optional<testsupport::UserFolders> m_folders;
};

inline QStringList texts(const Collection &collection)
{
    QStringList result;
    for (const auto &entry : collection)
        result << entry.value.toString();
    return result;
}
