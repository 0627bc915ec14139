#pragma once
// The FTP server's side of library M349 V0100 for the XML package tests: its definition files,
// and its library package holding the form pictures and those files, each coded with the
// own-order alphabet.

#include "ConversionFixture.h"
#include "TestSupport.h"
#include "ZipMaker.h"
#include "clsB64.h"

#include <QDir>

namespace serverlibrary {

// Writes the library below the server's folder, the pictures (name, bytes) first in the package.
// False when a file could not be written.
inline bool write(const QString &server, const QList<std::pair<QString, QByteArray>> &pictures)
{
    using namespace conversionfixture;
    const QString folder = server + QStringLiteral("/M349/V0100/");
    QDir().mkpath(folder);
    QList<std::pair<QString, QByteArray>> entries = pictures;
    for (const auto &definition : {std::pair(QStringLiteral("DOCS.TXT"), kDocs), std::pair(QStringLiteral("PAGS.TXT"), kPags),
                                   std::pair(QStringLiteral("CPOS.TXT"), kCpos), std::pair(QStringLiteral("FXML.TXT"), kFxml)}) {
        if (!testsupport::writeFile(folder + definition.first, definition.second))
            return false;
        entries << definition;
    }
    clsB64 coder;
    for (auto &[name, bytes] : entries) {
        QByteArray coded;
        coder.booCodificarBytes(bytes, coded, true);
        bytes = coded;
    }
    return zipmaker::write(server + QStringLiteral("/M349/M349_V0100.KVL"), entries);
}

}  // namespace serverlibrary
