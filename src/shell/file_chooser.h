// The file chooser of the file commands: a typed name (ask mode) or a name picked from the
// data files of a directory (list mode).
#pragma once

#include <string>
#include <string_view>

namespace tav {

enum class ChooseMode { Ask, List };

// A name can be typed with at most this many characters; the list keeps names of this
// length whole and leaves longer ones out.
constexpr int kMaxTypedName = 27;
// The list shows at most this many names.
constexpr int kMaxListedNames = 300;

// 1 with the chosen name in name, 0 when cancelled (name unchanged). A typed name that does
// not end in ".dat" gets it, so that the analysis program and the list find the file.
int ChooseFile(std::string_view directory, std::string& name, ChooseMode mode);

// The typed text as a data file name: ".dat" appended unless it ends so (any letter case);
// empty when the text is blank.
std::string DataFileNameOf(std::string_view typed);

}  // namespace tav
