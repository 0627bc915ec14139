#pragma once
// The words of a zip failure for the user, in the user's language: what went wrong and the
// entry or file concerned. One text per kind of platform::zip::ZipFailure.

#include "ZipArchive.h"

#include <QString>

namespace helpers {

// The empty text for no failure.
QString strDescripcionFalloZip(const platform::zip::ZipFailure &failure);

}  // namespace helpers
