// The state of the graphics module shared by its drawing files: the picture, the palette
// and the drawing settings that the BGI operations set and read.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graph/graph.h"

namespace tav::graph {

using Picture = std::array<std::uint8_t, kGraphWidth * kGraphHeight>;

// The EGA/VGA power-on palette: colour number -> EGA colour (rgbRGB).
constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                          56, 57, 58, 59, 60, 61, 62, 63};

struct GraphState {
  Picture picture{};                             // colour numbers, row by row
  std::array<std::uint8_t, 16> palette = kDefaultPalette;  // EGA colour of each colour number
  int result = bgi::grOk;
  int mode = bgi::VGAHi;
  ViewPort view{0, 0, kGraphWidth - 1, kGraphHeight - 1, true};
  int color = bgi::White;
  int bkColor = bgi::Black;
  int x = 0, y = 0;  // current position, viewport-relative
  int lineStyle = bgi::SolidLn;
  std::uint16_t linePattern = 0xFFFF;
  int thickness = bgi::NormWidth;
  int fillPattern = bgi::SolidFill;
  int fillColor = bgi::White;
  int font = bgi::DefaultFont;
  int direction = bgi::HorizDir;
  int charSize = 1;
  int justifyH = bgi::LeftText;
  int justifyV = bgi::TopText;
};

GraphState& State();
// The defaults that InitGraph and SetGraphMode set: whole-screen viewport, white on black,
// the standard palette, solid thin lines, solid white fill, the 8 x 8 font at size 1.
void ResetGraphState();
void SetResult(int code);

// The area drawing is clipped to, in screen coordinates.
struct ClipRect {
  int x1, y1, x2, y2;
};
ClipRect CurrentClip();

// Screen-coordinate pixel writes, clipped to rect.
inline void Plot(GraphState& s, const ClipRect& clip, int x, int y, int color) {
  if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2) return;
  s.picture[static_cast<std::size_t>(y * kGraphWidth + x)] = static_cast<std::uint8_t>(color);
}
// A horizontal run from x1 to x2 (in order) of one colour, clipped.
void PlotRun(GraphState& s, const ClipRect& clip, int x1, int x2, int y, int color);

// A thin line from one screen point to another, both ends included; bit 15 of the pattern
// goes to the first pixel.
void PlotLine(GraphState& s, const ClipRect& clip, int x1, int y1, int x2, int y2, int color,
              std::uint16_t pattern);

}  // namespace tav::graph
