#pragma once
// The words of a zip failure for the user, in the user's language: what went wrong and the
// entry or file concerned. One text per kind of platform::zip::ZipFailure.

#include "ZipArchive.h"

#include <QString>

namespace platform::zip {

// The empty text for no failure.
QString strDescripcionFalloZip(const ZipFailure &failure);

}  // namespace platform::zip
