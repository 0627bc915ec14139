#pragma once
// A fresh database file in a temporary folder for each test.

#include "StorageEngine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override;
    QString path(const QString &name = QStringLiteral("TEST.MDB")) const { return m_folder.filePath(name); }
    // Creates the file with the script and returns it opened shared for writing.
    std::unique_ptr<platform::Database> createDatabase(const QString &script,
                                                       const QString &name = QStringLiteral("TEST.MDB"));
    std::unique_ptr<platform::Database> openDatabase(const QString &name, bool exclusive, bool readOnly,
                                                     platform::EngineError &error);

private:
    QTemporaryDir m_folder;
};

// The engine number of the failure that the call throws, 0 when it does not throw.
int engineNumberOf(const std::function<void()> &call);
