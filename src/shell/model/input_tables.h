// The table screens of the five input tables, opened by Enter on their lines of the main
// screen.
#pragma once

#include "shell/model/general_data.h"
#include "shell/model/table_editor.h"

namespace tav {

// Table 1 (SupportTable) ... 5 (LoadTable): a warning when the table has no rows; else
// its window over the main screen, the rows from its swap file, the editor until Esc,
// the rows stored back and the status shown on the form.
void EditInputTable(int table, GeneralData& general, bool* modelSaved,
                    const TableKeyHandlers& handlers = {});

}  // namespace tav
