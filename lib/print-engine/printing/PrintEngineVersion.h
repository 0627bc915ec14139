#pragma once
// The print engine library's own version, written into every print file (VERSION_LIBRERIA).
inline constexpr int kVersionLibreriaMayor = 1;
inline constexpr int kVersionLibreriaMenor = 0;
inline constexpr int kVersionLibreriaRevision = 0;
