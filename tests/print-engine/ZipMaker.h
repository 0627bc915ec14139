#pragma once
// Writes zip archives with any entry names (folders, "..", none at all), which our own writer
// refuses to make, through Python's zipfile module.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace zipmaker {

// Entries as name, content pairs.
inline bool write(const QString &archive, const QList<std::pair<QString, QByteArray>> &entries)
{
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("import sys, zipfile\n"
                                    "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                    "for i in range(2, len(sys.argv), 2):\n"
                                    "    z.writestr(sys.argv[i], bytes.fromhex(sys.argv[i + 1]))\n"
                                    "z.close()\n"),
                     archive};
    for (const auto &[name, content] : entries)
        args << name << QString::fromLatin1(content.toHex());
    return QProcess::execute(QStringLiteral("/usr/bin/python3"), args) == 0;
}

}  // namespace zipmaker
