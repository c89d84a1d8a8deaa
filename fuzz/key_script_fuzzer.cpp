// The key-script parser: any text is either refused with std::invalid_argument or gives
// keys, and every key with a script name parses back from that name to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::vector<tav::KeyCode> keys;
  try {
    keys = tav::ParseKeyScript(script);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  for (tav::KeyCode key : keys) {
    const std::string name = tav::KeyName(key);
    if (name.empty()) continue;
    if (tav::ParseKeyScript(name) != std::vector<tav::KeyCode>{key}) std::abort();
  }
  return 0;
}
