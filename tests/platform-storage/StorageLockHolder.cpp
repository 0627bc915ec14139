// storage_lock_holder <path> <shared|exclusive|writer>: opens a database as another user
// would. Prints "open" and keeps the database until its standard input closes, or prints
// "refused <engine number>" and ends with status 3. A writer opens shared and at once
// takes the write lock without waiting ("busy <engine number>" when another user has it).
#include "StorageEngine.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    platform::EngineError error;
    const bool exclusive = qstrcmp(argv[2], "exclusive") == 0;
    std::unique_ptr<platform::Database> database =
        platform::Database::open(QString::fromLocal8Bit(argv[1]), exclusive, false, error);
    if (!database) {
        std::printf("refused %d\n", error.number);
        std::fflush(stdout);
        return 3;
    }
    std::unique_ptr<platform::Transaction> transaction;
    if (qstrcmp(argv[2], "writer") == 0) {
        database->setBusyTimeout(0);
        try {
            transaction = std::make_unique<platform::Transaction>(*database);
        } catch (const platform::EngineException &failure) {
            std::printf("busy %d\n", failure.number());
            std::fflush(stdout);
            return 3;
        }
    }
    std::printf("open\n");
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
