// The state of the running session, shared by the platform's own files (not for callers).
#pragma once

#include <deque>
#include <string>

#include "platform/keys.h"
#include "platform/session.h"

namespace tav::detail {

struct SessionState {
  bool headless = true;        // no session started behaves as an empty headless one
  bool terminal = false;       // the terminal back end is in use
  std::deque<KeyCode> script;  // keys still to be typed
  SessionOptions options;
  int snapshotCount = 0;
  bool snapshotFailed = false;
};

SessionState& Session();

// Shows what is visible: the graphics window in graphics mode, else the text screen on the
// terminal; nothing in headless runs.
void PresentVisible();

}  // namespace tav::detail
