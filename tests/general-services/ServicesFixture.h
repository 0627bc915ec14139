#pragma once
// What the general services tests share: the per-user folders and the program folder moved
// into the test's own temporary folder, a scripted message box, small file helpers.

#include "MessageBox.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

class ServicesFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folders.emplace(m_root.path(), true);
    }
    void TearDown() override { m_folders.reset(); }

    QString path(const QString &relative) const { return m_root.filePath(relative); }

    static void write(const QString &file, const QByteArray &bytes) { ASSERT_TRUE(testsupport::writeFile(file, bytes)); }
    static QByteArray read(const QString &file) { return testsupport::readFile(file); }

    static QByteArray randomBytes(qsizetype count, quint32 seed)
    {
        QRandomGenerator generator(seed);
        QByteArray result(count, Qt::Uninitialized);
        for (qsizetype index = 0; index < count; ++index)
            result[index] = char(generator.bounded(256));
        return result;
    }

    platform::ScopedMessageBox m_box;

private:
    QTemporaryDir m_root;
    std::optional<testsupport::UserFolders> m_folders;
};
