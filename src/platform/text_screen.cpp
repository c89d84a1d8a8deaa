// The one text screen of the program and its cell operations.
#include "platform/text_screen.h"

namespace tav {

TextScreen& Screen() {
  static TextScreen screen;
  return screen;
}

static bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

static std::size_t IndexOf(int column, int row) {
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

void PutCell(int column, int row, unsigned char ch, unsigned char attr) {
  if (OnScreen(column, row)) Screen().cells[IndexOf(column, row)] = Cell{ch, attr};
}

Cell GetCell(int column, int row) {
  return OnScreen(column, row) ? Screen().cells[IndexOf(column, row)] : Cell{};
}

void SetCursor(int column, int row) {
  Screen().cursorColumn = column;
  Screen().cursorRow = row;
}

void SetCursorShape(std::uint16_t shape) { Screen().cursorShape = shape; }

void CopyScreen(ScreenCopy& copy) {
  const auto& cells = Screen().cells;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    copy[2 * i] = cells[i].ch;
    copy[2 * i + 1] = cells[i].attr;
  }
}

void RestoreScreen(const ScreenCopy& copy) {
  auto& cells = Screen().cells;
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = Cell{copy[2 * i], copy[2 * i + 1]};
}

}  // namespace tav
