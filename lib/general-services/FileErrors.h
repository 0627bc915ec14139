#pragma once
// The failure numbers the general services store in their intError for files that cannot be
// opened or written (the standard run-time numbers, whose texts RunError gives).

#include <QFileDevice>

namespace generalservices {

// 53 missing file, 76 missing folder, 70 no permission, 75 any other failure to open.
int openErrorNumber(const QFileDevice &file);
// 61 disk full, 70 no permission, 75 any other failure to write.
int writeErrorNumber(const QFileDevice &file);

}  // namespace generalservices
