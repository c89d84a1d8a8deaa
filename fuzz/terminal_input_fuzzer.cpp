// The terminal input decoder, used as the terminal back end uses it: the first byte is the
// time since the last byte came, the rest is what the terminal sent. Every result must lie
// within the bytes, and once the lone-Esc delay has passed every byte must be consumed:
// bytes held back for ever would swallow every key typed after them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/terminal_input.h"

namespace {

// Decodes all of pending as the back end does; false when the decoder holds bytes back.
bool Drain(std::string pending, int elapsed_ms) {
  while (!pending.empty()) {
    const tav::InputResult r = tav::DecodeTerminalInput(pending, elapsed_ms);
    if (r.status == tav::InputStatus::Incomplete) return false;
    if (r.length == 0 || r.length > pending.size()) std::abort();
    pending.erase(0, r.length);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  Drain(bytes, data[0]);
  if (!Drain(bytes, tav::kLoneEscapeDelay_ms)) std::abort();
  return 0;
}
