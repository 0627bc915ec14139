#pragma once

namespace platform {

class Database;

// Scope guard of a transaction: rolls back on destruction unless commit() ran. Nested
// guards on one database become savepoints of the outer transaction. The outermost one
// takes the write lock at once on a writable database, so that two users wait for each
// other (busy timeout) instead of failing half-way. When SQLite ends the transaction by
// itself (Database::transactionEnded), no statement runs until the guards end, a new guard
// cannot be opened, commit() throws kEngineTransactionEnded and so does rollback(): nothing
// of the transaction is kept.
class Transaction {
public:
    explicit Transaction(Database &database);
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    ~Transaction();
    void commit();  // throws on failure (the transaction is then rolled back)
    void rollback();  // throws kEngineTransactionEnded when SQLite had already undone it

private:
    void end();

    Database &m_database;
    int m_depth = 0;  // of its savepoint; 0 for the outermost, which began the transaction
    bool m_open = true;
};

}  // namespace platform
