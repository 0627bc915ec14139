#pragma once
// The end of the session: on Linux the desktop (or a terminal's Ctrl+C, or `kill`) asks a
// program to end with SIGTERM or SIGINT, where other systems send their end-of-session message.
// onEndRequest catches both: the signal handler only writes a byte to a pipe, and the callback
// runs in the main thread's event loop, however often the signal comes.
//
// Call once the QApplication exists, from the main thread. Later calls replace the callback.
// Answers false when the pipe or the handlers could not be set (the signals then end the
// program as before).

#include <functional>

namespace platform {

bool onEndRequest(std::function<void()> p_callback);

}  // namespace platform
