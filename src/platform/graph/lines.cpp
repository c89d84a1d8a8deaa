// Lines, rectangles and the current position. A thick line (width 3) is three thin lines
// side by side, offset across the line's main direction.
#include <cstdlib>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace tav {

using graph::State;

namespace {

constexpr std::uint16_t kLinePatterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// A line between viewport points in the current colour, style and thickness.
void DrawLine(int x1, int y1, int x2, int y2) {
  auto& s = State();
  const auto clip = graph::CurrentClip();
  x1 += s.view.x1, x2 += s.view.x1, y1 += s.view.y1, y2 += s.view.y1;
  if (s.thickness != bgi::ThickWidth) {
    graph::PlotLine(s, clip, x1, y1, x2, y2, s.color, s.linePattern);
    return;
  }
  const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
  for (int d = -1; d <= 1; ++d) {
    const int ox = flat ? 0 : d, oy = flat ? d : 0;
    graph::PlotLine(s, clip, x1 + ox, y1 + oy, x2 + ox, y2 + oy, s.color, s.linePattern);
  }
}

}  // namespace

void SetLineStyle(int style, unsigned pattern, int thickness) {
  auto& s = State();
  if (style < bgi::SolidLn || style > bgi::UserBitLn ||
      (thickness != bgi::NormWidth && thickness != bgi::ThickWidth)) {
    graph::SetResult(bgi::grError);
    return;
  }
  s.lineStyle = style;
  s.linePattern = style == bgi::UserBitLn ? static_cast<std::uint16_t>(pattern)
                                          : kLinePatterns[style];
  s.thickness = thickness;
}

void MoveTo(int x, int y) {
  State().x = x;
  State().y = y;
}
int GetX() { return State().x; }
int GetY() { return State().y; }

void Line(int x1, int y1, int x2, int y2) { DrawLine(x1, y1, x2, y2); }

void LineTo(int x, int y) {
  auto& s = State();
  DrawLine(s.x, s.y, x, y);
  s.x = x;
  s.y = y;
}

void Rectangle(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y1);
  DrawLine(x2, y1, x2, y2);
  DrawLine(x2, y2, x1, y2);
  DrawLine(x1, y2, x1, y1);
}

}  // namespace tav
