#pragma once
// Set-up pieces that several print-engine fixtures share: a writable copy of the built read
// database, the process's printer sent into a PDF file and put back afterwards, a file's bytes
// read back with a missing file told apart from an empty one, and a folder with a partida file.

#include "MessageBox.h"
#include "StorageEngine.h"
#include "SystemPrinter.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace sharedsetup {

// The built read database copied to `target` (writable by the owner) and opened; null, with the
// failure recorded, when either step fails.
inline std::unique_ptr<platform::Database> readDatabaseCopy(const QString &target)
{
    if (!QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), target)) {
        ADD_FAILURE() << "cannot copy the read database to " << target.toStdString();
        return nullptr;
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    platform::EngineError error;
    auto db = platform::Database::open(target, false, false, error);
    EXPECT_TRUE(db) << error.description.toStdString();
    return db;
}

// No printers installed; what is printed goes into `pdf`.
inline void printIntoFile(const QString &pdf)
{
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    printer.setPrinterList([] { return QStringList(); });
    printer.setOutputFile(pdf);
}

// The process's printer as the next test expects it: no document open, the system's printers,
// no output file, no chosen printer, portrait.
inline void resetPrinter()
{
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    printer.killDoc();
    printer.setOutputFile(QString());
    printer.setPrinterList({});
    printer.setPrinterName(QString());
    printer.setLandscape(false);
}

// The file's bytes, or "<missing>" when it cannot be read.
inline QByteArray bytesOrMissing(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A folder of the test's own holding the partida XML file that the test writes and reads back;
// the boxes shown are scripted.
class PartidasFileFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fichero = dir.filePath(QStringLiteral("partidas.xml"));
    }

    void escribir(const QByteArray &texto)
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }

    QByteArray leer() const { return bytesOrMissing(fichero); }

    QTemporaryDir dir;
    QString fichero;
    platform::ScopedMessageBox cajas;
};

}  // namespace sharedsetup
