#pragma once
// What the print engine's tests share: the per-user folders moved into the test's own folder, a
// scripted message box, a copy of the built read database with the test document PRB added, the
// PRB form pictures, a fixed clock for the print file, and builders of page data.

#include "ClsProcesadorImpresion.h"
#include "Collection.h"
#include "F_PROCESADOR_DOC.h"
#include "MessageBox.h"
#include "SharedSetUp.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class PrintEngineFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folders.emplace(m_root.path());
        F_PROCESADOR_DOC::setClock([] { return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 41)); });
        m_dbPath = m_root.filePath(QStringLiteral("QORVAR10.MDB"));
        m_db = sharedsetup::readDatabaseCopy(m_dbPath);
        ASSERT_TRUE(m_db);
        m_db->executeScript(QString::fromUtf8(testsupport::readFile(dataFile(QStringLiteral("PRB.sql")))));
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::black);
        ASSERT_TRUE(logo.save(path(QStringLiteral("LOGO.BMP")), "BMP"));
        ASSERT_TRUE(logo.save(path(QStringLiteral("KVOBMPRBC_X_100_200.BMP")), "BMP"));
        ASSERT_TRUE(logo.save(path(QStringLiteral("KVOBMPRBC_A1_2000_800.BMP")), "BMP"));
    }

    void TearDown() override
    {
        F_PROCESADOR_DOC::setClock({});
        m_db.reset();
        m_folders.reset();
    }

    static QString dataFile(const QString &name)
    {
        return testsupport::sourceDir() + QStringLiteral("/tests/print-engine/data/") + name;
    }
    static QString wmfFolder() { return dataFile(QStringLiteral("_WMF")); }
    QString path(const QString &relative) const { return m_root.filePath(relative); }

    // A parent processor initialised on the PRB document.
    std::unique_ptr<ClsProcesadorImpresion> parent(const QString &language = QStringLiteral("C"), int32_t revision = 0)
    {
        auto processor = std::make_unique<ClsProcesadorImpresion>();
        EXPECT_TRUE(processor->booIniciar(*m_db, language, QStringLiteral("PRB"), wmfFolder(), QStringLiteral("ZHM61510"), 1, 2,
                                          revision))
            << texts().join(QStringLiteral(" | ")).toStdString();
        return processor;
    }

    // Values of every field of page PRB01: counter n holds "V<n>", pictures and the fields that
    // a test names hold what it asks.
    Collection pageData() const
    {
        Collection data;
        for (int counter = 1; counter <= 60; ++counter)
            data.add(QStringLiteral("V%1").arg(counter), QStringLiteral("K_%1").arg(counter));
        data.replace(QStringLiteral("K_10"), path(QStringLiteral("LOGO.BMP")));
        data.replace(QStringLiteral("K_11"), path(QStringLiteral("KVOBMPRBC_A1_2000_800.BMP")));
        return data;
    }

    // List data of page PRB02: `simpleLines` lines in L1, and one L2 element per entry of
    // `detailLines` with that many lines.
    static Collection listData(int simpleLines, const QList<int> &detailLines)
    {
        Collection lists;
        Collection simple;
        Collection lines;
        for (int line = 1; line <= simpleLines; ++line) {
            Collection values;
            values.add(QStringLiteral("S%1").arg(line), QStringLiteral("K_70"));
            values.add(QStringLiteral("%1,00").arg(line), QStringLiteral("K_71"));
            lines.add(Variant(values));
        }
        Collection totals;
        totals.add(QStringLiteral("T1"), QStringLiteral("K_72"));
        simple.add(Variant(lines), QStringLiteral("DATOS"));
        simple.add(Variant(totals), QStringLiteral("TOTALES"));
        lists.add(Variant(simple), QStringLiteral("L1"));
        Collection detail;
        int element = 0;
        for (int count : detailLines) {
            ++element;
            Collection elementLines;
            for (int line = 1; line <= count; ++line) {
                Collection values;
                values.add(QStringLiteral("D%1.%2").arg(element).arg(line), QStringLiteral("K_80"));
                values.add(QStringLiteral("%1").arg(line), QStringLiteral("K_81"));
                elementLines.add(Variant(values));
            }
            Collection elementTotals;
            elementTotals.add(QStringLiteral("E%1").arg(element), QStringLiteral("K_82"));
            Collection item;
            item.add(Variant(elementLines), QStringLiteral("DATOS"));
            item.add(Variant(elementTotals), QStringLiteral("TOTALES"));
            detail.add(Variant(item));
        }
        lists.add(Variant(detail), QStringLiteral("L2"));
        return lists;
    }

    static Collection values(std::initializer_list<std::pair<int, const char *>> items)
    {
        Collection data;
        for (const auto &[counter, value] : items)
            data.add(QString::fromUtf8(value), QStringLiteral("K_%1").arg(counter));
        return data;
    }

    QStringList texts() const { return m_box.box().texts(); }
    QStringList titles() const
    {
        QStringList result;
        for (const auto &shown : m_box.box().shown())
            result << shown.title;
        return result;
    }
    void clearBoxes() { m_box.box().clear(); }

    static QStringList fileLines(const QString &file)
    {
        QString text = QString::fromUtf8(testsupport::readFile(file));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QTemporaryDir m_root;
    std::optional<testsupport::UserFolders> m_folders;
    mutable platform::ScopedMessageBox m_box;
    QString m_dbPath;
    std::unique_ptr<platform::Database> m_db;
};

// The engine fixture with no printers installed and what is printed going into "out.pdf" of the
// test's folder; the process's printer put back afterwards.
class PrintIntoFileFixture : public PrintEngineFixture {
protected:
    void SetUp() override
    {
        PrintEngineFixture::SetUp();
        sharedsetup::printIntoFile(path(QStringLiteral("out.pdf")));
    }
    void TearDown() override
    {
        sharedsetup::resetPrinter();
        PrintEngineFixture::TearDown();
    }
};
