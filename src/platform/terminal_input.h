// Decoding of the bytes a terminal sends for keys, by a table of our own (one row per byte
// sequence): ncurses' decoding changes with TERM, this does not. No I/O: bytes and the time
// since the last one came in, a key or "wait for more" out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace tav {

// How long a lone Esc waits for the rest of a sequence.
constexpr int kLoneEscapeDelay_ms = 25;

enum class InputStatus {
  Found,       // key, from the first length bytes
  Incomplete,  // the bytes may be the start of a key: read more, or decide after the delay
  NotAKey,     // the first length bytes mean nothing to the programs: drop them
};

struct InputResult {
  InputStatus status;
  KeyCode key = 0;
  std::size_t length = 0;
};

// The first key of bytes; elapsed_ms is the time since the last of them arrived. UTF-8
// characters come as their code page 866 codes, ESC before a character as Alt.
InputResult DecodeTerminalInput(std::string_view bytes, int elapsed_ms);

// The escape sequences of the table, modifier templates expanded.
struct InputSequence {
  std::string bytes;
  KeyCode key;
};
const std::vector<InputSequence>& InputSequences();

}  // namespace tav
