#pragma once
// The platform's per-user folders ("windows", "temp", "windows/system") and, when asked, the
// program folder ("program", created) moved into a test's own folder while the object lives;
// the earlier values come back when it goes.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <vector>

namespace testsupport {

class UserFolders {
public:
    explicit UserFolders(const QString &p_root, bool p_program = false)
    {
        const QDir root(p_root);
        move("QORVA_WINDOWS_DIR", root.filePath(QStringLiteral("windows")));
        move("QORVA_TEMP_DIR", root.filePath(QStringLiteral("temp")));
        move("QORVA_SYSTEM_DIR", root.filePath(QStringLiteral("windows/system")));
        if (p_program) {
            move("QORVA_PROGRAM_DIR", root.filePath(QStringLiteral("program")));
            QDir().mkpath(root.filePath(QStringLiteral("program")));
        }
    }
    ~UserFolders()
    {
        for (const auto &saved : m_saved) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }
    UserFolders(const UserFolders &) = delete;
    UserFolders &operator=(const UserFolders &) = delete;

private:
    void move(const char *p_name, const QString &p_folder)
    {
        m_saved.push_back({p_name, qgetenv(p_name), qEnvironmentVariableIsSet(p_name)});
        qputenv(p_name, p_folder.toUtf8());
    }

    struct Saved {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> m_saved;
};

}  // namespace testsupport
