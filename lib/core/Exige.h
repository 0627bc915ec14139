#pragma once
// QORVA_EXIGE(condition, what): a contract that stays checked in every build, the one we ship
// and test included (assert and Q_ASSERT are compiled out there). For a caller's mistake only:
// a precondition a comment states, an invariant of our own code. Breaking one is a programming
// fault, so the program stops at once: file, line, the condition and `what` (a short literal
// naming the contract) go to stderr, then abort(). The world's failures (a missing file, a
// locked database, bad input) are never checked with it: they answer false or an error.
// The condition is evaluated once; it costs what it says, so keep it cheap.

namespace core {
[[noreturn]] void contratoIncumplido(const char *p_strFichero, int p_intLinea, const char *p_strCondicion,
                                     const char *p_strQue) noexcept;
}  // namespace core

#define QORVA_EXIGE(condicion, que)                                                                                \
    (static_cast<bool>(condicion) ? static_cast<void>(0)                                                           \
                                  : ::core::contratoIncumplido(__FILE__, __LINE__, #condicion, que))
