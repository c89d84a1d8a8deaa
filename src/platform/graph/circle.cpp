// Circles by the midpoint algorithm (the screen's pixels are square). Thick circles widen
// each point across the curve: vertically near the top and bottom, horizontally at the sides.
#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace tav {

using graph::State;

void Circle(int cx, int cy, int radius) {
  auto& s = State();
  const auto clip = graph::CurrentClip();
  cx += s.view.x1;
  cy += s.view.y1;
  const int w = s.thickness == bgi::ThickWidth ? 1 : 0;
  // (dx, dy) with |dx| <= |dy| lies near the top or bottom; its mirror (dy, dx) at a side.
  auto plot = [&](int dx, int dy) {
    for (int d = -w; d <= w; ++d) {
      graph::Plot(s, clip, cx + dx, cy + dy + d, s.color);
      graph::Plot(s, clip, cx + dy + d, cy + dx, s.color);
    }
  };
  if (radius < 0) return;
  int x = 0, y = radius, decision = 1 - radius;
  while (x <= y) {
    for (int sx : {x, -x})
      for (int sy : {y, -y}) plot(sx, sy);
    if (decision < 0) {
      decision += 2 * x + 3;
    } else {
      decision += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

}  // namespace tav
