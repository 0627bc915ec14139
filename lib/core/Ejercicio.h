#pragma once
// The exercise this edition of both programs works on: the main program's titles and checks and
// the print module's titles name it, so that a new edition changes it in one place.

namespace qorva {

inline constexpr int kEjercicio = 2011;

}  // namespace qorva
