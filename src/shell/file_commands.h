// The commands that manage the current data file: Open, New, Save, Save as and Exit, from
// the menu and from F3, F2 and Esc on the main screen.
#pragma once

#include <string>
#include <string_view>

#include "shell/shell_state.h"

namespace tav {

// The path of a model that has no file yet.
inline constexpr std::string_view kNoNamePath = "DATA\\NONAME.dat";

// DataName, DataPath and ResultPath for a data file name in DATA.
void SetDataName(ShellState& state, std::string_view name);
// DataPath without its final ".dat": the argument of the analysis program.
std::string DataStem(const ShellState& state);

// Picks a data file and loads it; the current model and its name stay when it cannot be read.
void CmdOpen(ShellState& state);
// Offers to save unsaved data, then starts an empty, unnamed model.
void CmdNew(ShellState& state);
// Writes the model to DataPath (asking a name for an unnamed model): 1 saved, 0 not.
int CmdSave(ShellState& state);
// Writes the model under a name asked for.
void CmdSaveAs(ShellState& state);
// Offers to save unsaved complete data, then gives the screen back: true when the program
// is to end, false when the user cancelled.
bool CmdExit(ShellState& state);

// Replaces the file at dosPath by bytes: written beside it and renamed into place, so that
// a failed write leaves the old file as it was. False when any step failed (nothing changed).
bool ReplaceFile(std::string_view dosPath, std::string_view bytes);

}  // namespace tav
