// The interactive program's screens at the points of the analysis run: the name prompt,
// the memory window, the settings and graphics start, the progress display, the model
// preview, hinges and loads as they are read, the calculation prompt, the residual warning,
// the influence-line scale and the diagrams.
#pragma once

#include "analysis/analysis_run.h"

namespace tav {

RunHooks InteractiveHooks();

// Leaves graphics mode if it is on (error paths and the end of the run).
void LeaveGraphics();

// The exit code of a run whose graphics window the user closed: 0 once the report is
// complete (the diagrams end as with Esc), else 1 (as Esc at the calculation prompt).
int WindowClosedExitCode();

}  // namespace tav
