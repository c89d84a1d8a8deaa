// The viewer of the data file and of the results report, with printing, and the view
// submenu that chooses between them.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell_state.h"

namespace tav {

constexpr int kViewLineLength = 99;  // a longer line is shown as several
constexpr int kMaxViewLines = 3100;  // the rest of a longer file is not shown

// The lines of a text file as the viewer holds them: CR LF read as LF, each line cut into
// pieces of kViewLineLength characters, at most kMaxViewLines pieces.
std::vector<std::string> ReadViewLines(std::FILE* file);

// Shows the file in the full-width viewer until Esc; F7 prints it whole. The list is built on
// the first call and kept: its sideways shift stays from one viewing to the next.
void ViewFile(ScrollList& list, std::string_view dosPath, std::string_view caption);
// The submenu of main menu item 5: the data file, the results report, or nothing.
void RunViewMenu(ShellState& state);

}  // namespace tav
