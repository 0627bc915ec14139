/*
 * Makes the database file of a test in its temporary folder, opens it, and turns an engine failure
 * into a plain number that a test can compare.
 */
#include "StorageFixture.h"

using platform::Database;
using platform::EngineError;
using platform::EngineException;

void StorageTest::SetUp() { ASSERT_TRUE(m_folder.isValid()); }

std::unique_ptr<Database> StorageTest::createDatabase(const QString &script, const QString &name)
{
    EngineError error;
    {
        // This connection closes at the end of the block, so the one returned has read the schema
        // from the file rather than made it.
        std::unique_ptr<Database> created = Database::create(path(name), error);
        EXPECT_TRUE(created) << error.description.toStdString();
        if (!created)
            return nullptr;
        created->executeScript(script);
    }
    std::unique_ptr<Database> database = Database::open(path(name), false, false, error);
    EXPECT_TRUE(database) << error.description.toStdString();
    return database;
}

std::unique_ptr<Database> StorageTest::openDatabase(const QString &name, bool exclusive, bool readOnly, EngineError &error)
{
    return Database::open(path(name), exclusive, readOnly, error);
}

int engineNumberOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EngineException &failure) {
        // Every expected failure in the tests passes here, so each is also checked for a matching
        // number and a description. Other exceptions are not caught.
        EXPECT_EQ(failure.number(), failure.error().number);
        EXPECT_FALSE(failure.description().isEmpty());
        return failure.number();
    }
    return 0;
}
