#pragma once
// What the general services tests share: the per-user folders and the program folder moved
// into the test's own temporary folder, a scripted message box, small file helpers.

#include "MessageBox.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

class ServicesFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *name : {"QORVA_WINDOWS_DIR", "QORVA_TEMP_DIR", "QORVA_SYSTEM_DIR", "QORVA_PROGRAM_DIR"})
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("QORVA_WINDOWS_DIR", path("windows").toUtf8());
        qputenv("QORVA_TEMP_DIR", path("temp").toUtf8());
        qputenv("QORVA_SYSTEM_DIR", path("windows/system").toUtf8());
        qputenv("QORVA_PROGRAM_DIR", path("program").toUtf8());
        QDir().mkpath(path("program"));
    }

    void TearDown() override
    {
        for (const auto &saved : m_saved) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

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
    struct Saved {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QTemporaryDir m_root;
    std::vector<Saved> m_saved;
};
