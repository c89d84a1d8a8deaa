// The state of the graphics module shared by its drawing files: the picture, the palette
// and the drawing settings that the BGI operations set and read.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/graph/graph.h"

namespace tav::graph {

using Picture = std::array<std::uint8_t, kGraphWidth * kGraphHeight>;

// The EGA/VGA power-on palette: colour number -> EGA colour (rgbRGB).
constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                          56, 57, 58, 59, 60, 61, 62, 63};

// The drawing settings, which InitGraph and SetGraphMode set back to these defaults.
struct GraphSettings {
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

struct GraphState : GraphSettings {
  Picture picture{};  // colour numbers, row by row
  // The bands of 8 rows (bit y / 8) that may hold a pixel other than colour 0: clearing skips
  // the others, so that clearing again costs only what was drawn since, and the pages of rows
  // nothing is drawn on stay untouched. Every write to the picture marks its rows (Drawn).
  std::uint64_t drawnBands = 0;
  static_assert(kGraphHeight <= 8 * 64);

  bool Blank() const { return drawnBands == 0; }
  bool RowDrawn(int row) const { return (drawnBands >> (row / 8)) & 1; }
};

// To be called by every write to the picture, with the rows it writes.
inline void Drawn(GraphState& s, int y1, int y2) {
  if (y2 < 0 || y1 >= kGraphHeight || y1 > y2) return;
  const int first = std::max(y1, 0) / 8, last = std::min(y2, kGraphHeight - 1) / 8;
  s.drawnBands |= (~0ULL >> (63 - last)) & (~0ULL << first);
}

GraphState& State();
// The defaults that InitGraph and SetGraphMode set: whole-screen viewport, white on black,
// the standard palette, solid thin lines, solid white fill, the 8 x 8 font at size 1, and a
// cleared picture.
void ResetGraphState();
// Every pixel colour 0.
void ClearPicture(GraphState& s);
// The pixels x1..x2 of rows y1..y2 colour 0 (within the picture).
void ClearRect(GraphState& s, int x1, int y1, int x2, int y2);
void SetResult(int code);

// The area drawing is clipped to, in screen coordinates.
struct ClipRect {
  int x1, y1, x2, y2;
};
ClipRect CurrentClip();

// Screen-coordinate pixel writes, clipped to rect.
inline void Plot(GraphState& s, const ClipRect& clip, int x, int y, int color) {
  if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2) return;
  s.drawnBands |= 1ULL << (y / 8);
  s.picture[static_cast<std::size_t>(y * kGraphWidth + x)] = static_cast<std::uint8_t>(color);
}
// Pixels traced once and drawn at many places: their offsets in the picture from an origin,
// and their box relative to it. Draws them at (ox, oy) when the whole box lies inside clip;
// false, with nothing drawn, otherwise.
inline bool StampInside(GraphState& s, const ClipRect& clip, std::span<const int> offsets,
                        const ClipRect& box, int ox, int oy, int color) {
  if (ox + box.x1 < clip.x1 || ox + box.x2 > clip.x2 || oy + box.y1 < clip.y1 ||
      oy + box.y2 > clip.y2)
    return false;
  Drawn(s, oy + box.y1, oy + box.y2);
  const long base = static_cast<long>(oy) * kGraphWidth + ox;
  for (int offset : offsets)
    s.picture[static_cast<std::size_t>(base + offset)] = static_cast<std::uint8_t>(color);
  return true;
}
// A horizontal run from x1 to x2 (in order) of one colour, clipped.
void PlotRun(GraphState& s, const ClipRect& clip, int x1, int x2, int y, int color);

// A thin line from one screen point to another, both ends included; bit 15 of the pattern
// goes to the first pixel.
void PlotLine(GraphState& s, const ClipRect& clip, int x1, int y1, int x2, int y2, int color,
              std::uint16_t pattern);

// The pixels of that line, handed to put(x, y) in order from the first end: Bresenham's line
// in closed form, step i along the main axis moving round(i·minor/major) across it (halves
// away from the start). Only the steps inside the clip's span of the main axis are visited,
// so a line reaching far off the screen costs no more than a visible one; put still gets
// pixels beyond the clip's other axis. Ends beyond ±2^24 (undefined for the callers' 16-bit
// coordinates) are held there.
template <class Put>
void TraceLine(const ClipRect& clip, int x1, int y1, int x2, int y2, std::uint16_t pattern,
               Put put) {
  constexpr long kLimit = 1L << 24;
  const long ax = std::clamp<long>(x1, -kLimit, kLimit), ay = std::clamp<long>(y1, -kLimit, kLimit);
  const long bx = std::clamp<long>(x2, -kLimit, kLimit), by = std::clamp<long>(y2, -kLimit, kLimit);
  const long dx = bx - ax, dy = by - ay;
  const bool xMain = std::labs(dx) >= std::labs(dy);
  const long major = xMain ? std::labs(dx) : std::labs(dy);
  const long minor = xMain ? std::labs(dy) : std::labs(dx);
  const long start = xMain ? ax : ay, across = xMain ? ay : ax;
  const long step = (xMain ? dx : dy) < 0 ? -1 : 1, side = (xMain ? dy : dx) < 0 ? -1 : 1;
  const long low = xMain ? clip.x1 : clip.y1, high = xMain ? clip.x2 : clip.y2;
  long first = step > 0 ? low - start : start - high;
  long last = step > 0 ? high - start : start - low;
  first = std::max(first, 0L);
  last = std::min(last, major);
  if (first > last) return;
  // offset(i) = (2·i·minor + major) / (2·major), rounded down, kept as quotient and remainder:
  // each step adds 2·minor <= 2·major, so the quotient grows by at most one.
  const long divisor = 2 * std::max(major, 1L);
  long offset = major == 0 ? 0 : (2 * first * minor + major) / divisor;
  long remainder = major == 0 ? 0 : (2 * first * minor + major) % divisor;
  for (long i = first; i <= last; ++i) {
    if (pattern & (0x8000u >> (i & 15))) {
      const long m = start + step * i, n = across + side * offset;
      if (xMain)
        put(m, n);
      else
        put(n, m);
    }
    remainder += 2 * minor;
    if (remainder >= divisor) {
      remainder -= divisor;
      ++offset;
    }
  }
}

}  // namespace tav::graph
