#pragma once
// The run-time error numbers that only the print module throws, by name beside those of
// RunError.h (their descriptions are the standard "Error n").
#include "RunError.h"

enum VbErrorNumberMore : int {
    kErrDivisionByZero = 11,
    kErrObjectVariableNotSet = 91,
    kErrControlArrayElementMissing = 340,
    kErrPrinter = 482,
};
