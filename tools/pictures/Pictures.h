#pragma once
// qorva_pictures: takes a picture of every window of the program in both languages into the
// folder named by QORVA_SCREENSHOT, with text files of captions beside them (a display without
// a window manager draws no title bars). Not a test: scripts/pictures.sh runs it under Xvfb.

#include <QString>

namespace pictures {

// The folder named by QORVA_SCREENSHOT, made when missing; without it the tool stops (exit
// code 2) before taking any picture.
QString folder();

}  // namespace pictures
