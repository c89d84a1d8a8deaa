// Handing the machine over to another program and taking it back: the analysis program on
// the current model, and the command interpreter.
#pragma once

#include <string>
#include <vector>

#include "platform/text_screen.h"
#include "shell/shell_state.h"

namespace tav {

// The one copy of the text screen kept while another program (or the section calculator)
// has the screen.
ScreenCopy& SavedScreen();

// The key script a headless shell gives the analysis program (--child-keys); without one
// the child runs as --batch.
void SetChildKeyScript(std::string path);

// TAV.ovl in the current directory, else beside the running TAV; empty when neither has it.
// A copy found only along PATH does not count.
std::string FindAnalysisProgram();

// The arguments of the analysis program for a data stem: in a headless shell the child runs
// headless too (its key script or --batch, snapshots in DIR/ovlK for run K).
std::vector<std::string> AnalysisArguments(const std::string& dataStem, int run);

// Checks and saves the model, then runs the analysis program on it and waits; the screen
// comes back as it was left.
void RunAnalysis(ShellState& state);
// The command interpreter until the user leaves it with EXIT.
void DosShell();

}  // namespace tav
