// The main-screen loop: the highlight over the twelve fields of the general-data form,
// typing the values, the comment editor, and the keys of the commands.
#pragma once

#include "shell/shell_state.h"

namespace tav {

// Where the highlight of a field (0 ... 11) lies and its attribute when not current.
struct FieldHighlight {
  int column;
  int row;
  int cells;
  unsigned char normalAttribute;
};
FieldHighlight HighlightOf(int field);

// Runs until the user leaves the program; the screen is then given back.
void RunMainScreen(ShellState& state);

}  // namespace tav
