// The graphics module's state, its defaults and the low-level pixel writes every
// drawing operation goes through.
#include "platform/graph/graph_state.h"

#include <algorithm>

namespace tav::graph {

namespace {
// The EGA/VGA power-on palette: colour number -> EGA colour (rgbRGB).
constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                          56, 57, 58, 59, 60, 61, 62, 63};
}  // namespace

GraphState& State() {
  static GraphState state;
  return state;
}

void ResetGraphState() {
  GraphState& s = State();
  const int mode = s.mode;
  s = GraphState{};
  s.mode = mode;
  s.palette = kDefaultPalette;
}

void SetResult(int code) { State().result = code; }

ClipRect CurrentClip() {
  const ViewPort& v = State().view;
  if (!v.clip) return {0, 0, kGraphWidth - 1, kGraphHeight - 1};
  return {std::max(v.x1, 0), std::max(v.y1, 0), std::min(v.x2, kGraphWidth - 1),
          std::min(v.y2, kGraphHeight - 1)};
}

void PlotRun(GraphState& s, const ClipRect& clip, int x1, int x2, int y, int color) {
  if (y < clip.y1 || y > clip.y2) return;
  x1 = std::max(x1, clip.x1);
  x2 = std::min(x2, clip.x2);
  if (x1 > x2) return;
  auto* row = s.picture.data() + y * kGraphWidth;
  std::fill(row + x1, row + x2 + 1, static_cast<std::uint8_t>(color));
}

void PlotLine(GraphState& s, const ClipRect& clip, int x1, int y1, int x2, int y2, int color,
              std::uint16_t pattern) {
  // Integer Bresenham over all octants; the pattern's bit 15 goes to the first pixel.
  const int dx = x2 > x1 ? x2 - x1 : x1 - x2, sx = x1 < x2 ? 1 : -1;
  const int dy = y2 > y1 ? y1 - y2 : y2 - y1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (int i = 0;; ++i) {
    if (pattern & (0x8000u >> (i & 15))) Plot(s, clip, x1, y1, color);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

}  // namespace tav::graph
