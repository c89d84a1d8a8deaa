// TableLayout: the constant description of one editable table (its place on the screen,
// columns, keys, frame and colours), from which its TableBuffer is opened.
#pragma once

#include <array>
#include <string_view>

#include "platform/keys.h"

namespace tav {

constexpr int kRowCells = 6;        // the number column and up to five data columns
constexpr int kTableWindowLine = 3; // every table's frame starts on line 3
constexpr int kTableMaxRows = 14;   // rows a table window shows
constexpr int kMaxAcceptedKeys = 10;

struct TableLayout {
  int windowColumn = 1;
  std::array<int, kRowCells> columnPositions{};  // left border of each column
  std::array<int, kRowCells> columnWidths{};     // text width of each column
  int firstColumn = 0;
  int lastColumn = 1;
  std::array<KeyCode, kMaxAcceptedKeys + 1> acceptedKeys{};  // ended by 0
  std::array<std::string_view, 7> frameLines{};  // five header lines, row line, bottom line
  int helpTopic = 0;
  unsigned char normalColor = 0x70;
  unsigned char highlightColor = 0x4E;
  int maxRows = kTableMaxRows;
};

}  // namespace tav
