// SectionMenu: the choice of a section shape from the stiffness table (F2), and the
// calculator the user picks.
#pragma once

#include "shell/model/section_result.h"

namespace tav {

// Runs the menu and the chosen calculator. True when A and J of result are to be entered
// into the table row; the caller sets result to zeros before. F1 in the menu and in the
// polygon table calls showHelp (none: F1 does nothing). The text screen comes back as it
// was, the cursor hidden.
bool RunSectionMenu(SectionResult& result, void (*showHelp)(int topic));

}  // namespace tav
