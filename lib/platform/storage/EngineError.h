#pragma once
// The engine's error numbers and the outcome of an operation that reports instead of throwing
// (StorageEngine.h says what fails how; StorageErrors.h gives the descriptions).

#include <QString>

namespace platform {

// Engine error numbers that callers test. Descriptions are in StorageErrors.h.
enum EngineErrorNumber : int {
    kEngineOk = 0,
    kEngineOutOfMemory = 7,
    kEngineReservedError = 3000,        // anything not mapped: the description carries SQLite's text
    kEngineNoCurrentRecord = 3021,
    kEngineCannotUpdateReadOnly = 3027,  // write on a read-only database or a view
    kEngineDuplicateKey = 3022,
    kEngineFileNotFound = 3024,
    kEngineDiskFull = 3026,
    kEngineTableExists = 3010,
    kEngineTransactionEnded = 3034,     // SQLite ended a guarded transaction by itself (disk full, I/O error)
    kEngineDiskOrNetworkError = 3043,
    kEngineCorruptDatabase = 3049,
    kEngineCannotOpenFile = 3051,       // no permission to open the file
    kEngineNullInKey = 3058,
    kEngineOperationCancelled = 3059,
    kEngineTooFewParameters = 3061,     // unknown name in a statement, or a parameter without value
    kEngineCannotExecuteSelect = 3065,  // execute() given a statement that returns rows
    kEngineSyntaxError = 3075,
    kEngineTableNotFound = 3078,
    kEngineAmbiguousField = 3079,
    kEngineUndefinedFunction = 3085,
    kEngineUnknownFieldInInsert = 3127,
    kEngineInvalidStatement = 3129,     // empty or not a statement
    kEngineCharactersAfterEnd = 3142,   // more than one statement where one is expected
    kEngineFieldTooSmall = 3163,
    kEngineRecordDeleted = 3167,
    kEngineRelatedRecordsExist = 3200,  // deleting or changing a row that others refer to
    kEngineRelatedRecordRequired = 3201,  // a row referring to a parent that is not there
    kEngineDatabaseExists = 3204,       // create() on a path that exists
    kEngineRecordLocked = 3260,         // busy beyond the busy timeout
    kEngineTableLocked = 3262,
    kEngineInvalidOperation = 3219,     // openRecordset() given a statement that changes data
    kEngineItemNotFound = 3265,         // unknown field, query or parameter name
    kEngineFieldRequired = 3314,        // NOT NULL on a non-key column
    kEngineValidationRule = 3317,       // CHECK constraint
    kEngineUnrecognizedFormat = 3343,   // not a database file
    kEngineValueCountMismatch = 3346,
    kEngineNumericOverflow = 3349,
    kEngineDatabaseInUse = 3356,        // held by another user (exclusive open refused or refusing)
    kEngineIndexExists = 3375,
    kEngineTypeMismatch = 3464,
};

// Outcome of an operation that reports instead of throwing. number 0 = success.
struct EngineError {
    int number = kEngineOk;
    QString description;  // Castilian, for the user
    QString detail;       // SQLite's own message, for diagnosis; may be empty
    bool failed() const { return number != kEngineOk; }
    void clear() { *this = EngineError(); }
};

}  // namespace platform
