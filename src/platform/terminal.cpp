// The terminal back end on ncursesw.
#include "platform/terminal.h"

namespace tav::detail {

bool StartTerminal(std::string* errorText) {
  if (errorText) *errorText = "the terminal back end is not available yet; use --headless";
  return false;
}
void StopTerminal() {}
void PresentTerminal(const TextScreen&) {}
KeyCode TerminalReadKey(const TextScreen&) { return key::Esc; }
bool TerminalKeyWaiting() { return false; }
void FlushTerminalKeys() {}
void SuspendTerminalMode() {}
void ResumeTerminalMode() {}

}  // namespace tav::detail
