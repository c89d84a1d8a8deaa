// The text screen: cells by column and row, the video-memory copy.
#include <gtest/gtest.h>

#include "platform/session.h"
#include "platform/text_screen.h"

namespace tav {
namespace {

TEST(TextScreen, CellsAreWrittenAndReadBackOffScreenIgnored) {
  StartHeadlessSession({});
  PutCell(1, 1, 'A', 0x1F);
  PutCell(80, 25, 0xC9, 0x4E);
  for (auto [c, r] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) PutCell(c, r, 'X', 0x70);
  EXPECT_EQ(GetCell(1, 1).ch, 'A');
  EXPECT_EQ(GetCell(1, 1).attr, 0x1F);
  EXPECT_EQ(GetCell(80, 25).ch, 0xC9);
  EXPECT_EQ(GetCell(81, 25).ch, ' ');
  EXPECT_EQ(GetCell(81, 25).attr, 0x07);
  int changed = 0;
  for (const Cell& cell : Screen().cells) changed += cell.ch != ' ';
  EXPECT_EQ(changed, 2);
}

TEST(TextScreen, CopyHasVideoMemoryLayoutAndRestores) {
  StartHeadlessSession({});
  PutCell(3, 2, 'Z', 0x5A);
  ScreenCopy copy;
  CopyScreen(copy);
  // Cell (c,r) at offset (r-1)*160 + (c-1)*2: character, then attribute.
  EXPECT_EQ(copy[160 + 4], 'Z');
  EXPECT_EQ(copy[160 + 5], 0x5A);
  PutCell(3, 2, 'Q', 0x07);
  PutCell(10, 10, 'W', 0x07);
  RestoreScreen(copy);
  EXPECT_EQ(GetCell(3, 2).ch, 'Z');
  EXPECT_EQ(GetCell(10, 10).ch, ' ');
}

TEST(TextScreen, CursorPositionAndShape) {
  StartHeadlessSession({});
  EXPECT_EQ(Screen().cursorShape, kCursorNormal);
  SetCursor(12, 7);
  SetCursorShape(kCursorHidden);
  EXPECT_EQ(Screen().cursorColumn, 12);
  EXPECT_EQ(Screen().cursorRow, 7);
  EXPECT_EQ(Screen().cursorShape, 0x7777);
}

}  // namespace
}  // namespace tav
