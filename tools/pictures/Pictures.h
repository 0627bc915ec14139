#pragma once
// The picture tool's one setting: the folder its pictures go to, named by QORVA_SCREENSHOT
// (checked by its main before any case runs).

#include <QString>

namespace pictures {

QString folder();

}  // namespace pictures
