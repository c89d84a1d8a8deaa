// The F10 menu of the main screen.
#pragma once

#include "shell/shell_state.h"

namespace tav {

// Runs the menu from the item chosen last; the chosen command runs and the menu closes.
// True when the command was Exit and the program is to end.
bool RunMainMenu(ShellState& state);

}  // namespace tav
