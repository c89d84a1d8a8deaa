// The names of keys in key scripts, and the BIOS codes behind the extended keys.
#pragma once

#include <string>
#include <vector>

#include "platform/keys.h"

namespace tav {

struct NamedKey {
  std::string name;  // script notation: "Enter", "S-F1", "A-c", "C-Home"
  KeyCode code;
};

// Every key with a name, each code once. Printable characters have no row: a script types
// them as themselves ("7", N, "Да").
const std::vector<NamedKey>& NamedKeys();

// The BIOS codes of an extended key alone and with Shift, Ctrl and Alt (0 where the PC
// gives none).
struct BiosKey {
  const char* name;  // "F1", "Home"
  KeyCode normal, shift, ctrl, alt;
};
const std::vector<BiosKey>& BiosKeys();
const BiosKey* FindBiosKey(const std::string& name);

// Alt with a character: the Latin letter or digit of the key, or a Cyrillic letter of code
// page 866 by its place on the Russian layout (Alt+с is Alt+C, 302); 0 where there is none.
KeyCode AltKeyOf(int cp866Char);

}  // namespace tav
