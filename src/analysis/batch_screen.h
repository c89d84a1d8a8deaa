// The run without a screen (--batch): the calculation is started at once, no picture is
// drawn, and every message that would wait for a key goes to standard error.
#pragma once

#include "analysis/analysis_run.h"

namespace tav {

RunHooks BatchHooks();

// Writes code page 866 text and a line end to standard error as UTF-8.
void WriteToStandardError(const std::string& text);

}  // namespace tav
