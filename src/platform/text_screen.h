// The PC text screen: 80 x 25 cells of a code page 866 character and an attribute byte
// (low nibble foreground, high nibble background), the cursor position and shape.
// Everything the programs show is written here; back ends only present it.
#pragma once

#include <array>
#include <cstdint>

namespace tav {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = 0x07;
};

constexpr std::uint16_t kCursorNormal = 0x0607;
constexpr std::uint16_t kCursorInsert = 0x0507;
constexpr std::uint16_t kCursorHidden = 0x7777;

struct TextScreen {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  int cursorColumn = 1;  // 1..80
  int cursorRow = 1;     // 1..25
  std::uint16_t cursorShape = kCursorNormal;
};

// A copy of the whole screen as video memory holds it: 4000 bytes, character then attribute.
using ScreenCopy = std::array<unsigned char, kScreenColumns * kScreenRows * 2>;

// The one screen of the program.
TextScreen& Screen();

// Cells by column and row from 1; positions off the screen are ignored (reads give a blank).
void PutCell(int column, int row, unsigned char ch, unsigned char attr);
Cell GetCell(int column, int row);
void SetCursor(int column, int row);
void SetCursorShape(std::uint16_t shape);

void CopyScreen(ScreenCopy& copy);
void RestoreScreen(const ScreenCopy& copy);

}  // namespace tav
