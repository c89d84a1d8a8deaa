// TableEditor: the grid editor of every input table and of the polygon table. It works on
// an opened TableBuffer, shows at most 14 rows from line 8, moves a cell cursor, lets the
// user type a cell, copies rows and enters section results, until Esc.
#pragma once

#include "shell/model/general_data.h"
#include "shell/model/record_store.h"
#include "shell/model/section_result.h"

namespace tav {

// What F1 and F2 call: help and the section menu live in libraries built on this one, so
// the caller hands them in. A null entry makes its key do nothing.
struct TableKeyHandlers {
  void (*showHelp)(int topic) = nullptr;
  // True when the SectionResult is to be entered into the current row; the menu's own F1
  // gets showHelp.
  bool (*sectionMenu)(SectionResult& result, void (*showHelp)(int topic)) = nullptr;
};

// Runs until Esc and returns the table's status. With a ModelSaved flag, every edit and
// every accepted function key clears it.
TableStatus EditTable(TableBuffer& buffer, int helpTopic, bool* modelSaved,
                      const TableKeyHandlers& handlers = {});

// The frame: five header lines from the window line, the row line for each visible row,
// the bottom line; each padded to the first header line's width.
void DrawTableFrame(TableBuffer& buffer, int windowColumn, int windowLine,
                    const std::array<std::string_view, 7>& frameLines);
// Rows first .. first + count - 1 from line 8; the marked row yellow on cyan.
void DrawTableRows(const TableBuffer& buffer, int firstRow, int count);

}  // namespace tav
