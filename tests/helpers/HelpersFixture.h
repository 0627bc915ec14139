#pragma once
// What the helper tests share: the platform's per-user folders moved into a temporary folder
// of the test, a scripted message box, and small file helpers.

#include "Collection.h"
#include "MessageBox.h"
#include "QtPrinters.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class HelpersFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *name : {"QORVA_WINDOWS_DIR", "QORVA_TEMP_DIR", "QORVA_SYSTEM_DIR"})
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("QORVA_WINDOWS_DIR", path("windows").toUtf8());
        qputenv("QORVA_TEMP_DIR", path("temp").toUtf8());
        qputenv("QORVA_SYSTEM_DIR", path("windows/system").toUtf8());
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

    // A path inside the test's own folder.
    QString path(const QString &relative) const { return m_root.filePath(relative); }

    static void write(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    static QByteArray read(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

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
    struct Saved {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> m_saved;
};

inline QStringList texts(const Collection &collection)
{
    QStringList result;
    for (const auto &entry : collection)
        result << entry.value.toString();
    return result;
}
