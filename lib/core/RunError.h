#pragma once
// A run-time failure carrying the error number and description that the trapping
// operation reports (6 overflow, 9 subscript out of range, 13 type mismatch,
// 94 invalid use of Null, 457 duplicate key in a collection, engine numbers ...).
// Thrown inside a library; every trapping operation catches it at its own edge.

#include <QString>
#include <stdexcept>

enum VbErrorNumber : int {
    kErrNone = 0,
    kErrInvalidProcedureCall = 5,
    kErrOverflow = 6,
    kErrOutOfMemory = 7,
    kErrSubscriptOutOfRange = 9,
    kErrTypeMismatch = 13,
    kErrFileNotFound = 53,
    kErrDiskFull = 61,
    kErrInputPastEnd = 62,
    kErrPermissionDenied = 70,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
    kErrObjectRequired = 424,
    kErrInvalidUseOfNull = 94,
    kErrDuplicateKey = 457,
    kErrDivisionByZero = 11,
    kErrOutOfStackSpace = 28,
    kErrDeviceIO = 57,
    kErrDiskNotReady = 71,
    kErrObjectVariableNotSet = 91,
    kErrControlArrayElementMissing = 340,
    kErrPrinter = 482,
    kErrListIndexOutOfBounds = 35600,
    kErrListKeyNotUnique = 35602,
};

class RunError : public std::runtime_error {
public:
    RunError(int number, const QString &description);
    int number() const { return m_number; }
    const QString &description() const { return m_description; }

    // The standard description of a run-time error number, in Castilian.
    static QString standardDescription(int number);
    static RunError fromNumber(int number) { return RunError(number, standardDescription(number)); }
    // What a trapped failure tells the user: a RunError's description, else the exception's text.
    static QString describe(const std::exception &error);

private:
    int m_number;
    QString m_description;
};
