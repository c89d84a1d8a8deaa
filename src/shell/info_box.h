// The information box: the current data file, its results report, the free memory.
#pragma once

#include "shell/shell_state.h"

namespace tav {

// Shows the box until any key, which does nothing else.
void ShowInfo(const ShellState& state);

}  // namespace tav
