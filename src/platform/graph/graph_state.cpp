// The graphics module's state, its defaults and the low-level pixel writes every
// drawing operation goes through.
#include "platform/graph/graph_state.h"

#include <algorithm>

namespace tav::graph {

GraphState& State() {
  static GraphState state;
  return state;
}

void ResetGraphState() {
  GraphState& s = State();
  const int mode = s.mode;
  static_cast<GraphSettings&>(s) = GraphSettings{};
  s.mode = mode;
  ClearPicture(s);
}

void ClearPicture(GraphState& s) { ClearRect(s, 0, 0, kGraphWidth - 1, kGraphHeight - 1); }

void ClearRect(GraphState& s, int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, kGraphWidth - 1), y2 = std::min(y2, kGraphHeight - 1);
  if (x1 > x2 || s.Blank()) return;
  for (int band = y1 / 8; band <= y2 / 8; ++band) {
    if (!((s.drawnBands >> band) & 1)) continue;
    const int top = std::max(y1, 8 * band), bottom = std::min(y2, 8 * band + 7);
    for (int y = top; y <= bottom; ++y) {
      auto* row = s.picture.data() + y * kGraphWidth;
      std::fill(row + x1, row + x2 + 1, std::uint8_t{0});
    }
    // The band is colour 0 now when its every row was cleared whole.
    if (x1 == 0 && x2 == kGraphWidth - 1 && top == 8 * band && bottom == 8 * band + 7)
      s.drawnBands &= ~(1ULL << band);
  }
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
  Drawn(s, y, y);
  auto* row = s.picture.data() + y * kGraphWidth;
  std::fill(row + x1, row + x2 + 1, static_cast<std::uint8_t>(color));
}

namespace {

// A line whose ends lie inside the picture: the same steps as TraceLine's, walked as an index
// into the picture that moves one pixel along the main axis per step and one across it when
// the offset grows.
void PlotInsideLine(GraphState& s, int x1, int y1, int x2, int y2, std::uint8_t colour,
                    std::uint16_t pattern) {
  Drawn(s, std::min(y1, y2), std::max(y1, y2));
  const long dx = x2 - x1, dy = y2 - y1;
  if (pattern == 0xFFFF && (dx == 0 || dy == 0)) {  // a solid row or column
    const long first = static_cast<long>(std::min(y1, y2)) * kGraphWidth + std::min(x1, x2);
    if (dy == 0) {
      std::fill_n(s.picture.begin() + first, std::labs(dx) + 1, colour);
      return;
    }
    for (long i = 0; i <= std::labs(dy); ++i)
      s.picture[static_cast<std::size_t>(first + i * kGraphWidth)] = colour;
    return;
  }
  const bool xMain = std::labs(dx) >= std::labs(dy);
  const long major = xMain ? std::labs(dx) : std::labs(dy);
  const long minor = xMain ? std::labs(dy) : std::labs(dx);
  const long xStep = dx < 0 ? -1 : 1, yStep = dy < 0 ? -kGraphWidth : kGraphWidth;
  const long along = xMain ? xStep : yStep, across = xMain ? yStep : xStep;
  const long divisor = 2 * std::max(major, 1L);
  long remainder = major == 0 ? 0 : major;  // (2·0·minor + major) % divisor
  long at = static_cast<long>(y1) * kGraphWidth + x1;
  for (long i = 0; i <= major; ++i) {
    if (pattern == 0xFFFF || (pattern & (0x8000u >> (i & 15))))
      s.picture[static_cast<std::size_t>(at)] = colour;
    at += along;
    remainder += 2 * minor;
    if (remainder >= divisor) {
      remainder -= divisor;
      at += across;
    }
  }
}

}  // namespace

void PlotLine(GraphState& s, const ClipRect& clip, int x1, int y1, int x2, int y2, int color,
              std::uint16_t pattern) {
  // Both ends inside the clip: so is every pixel between them, and none needs a test.
  if (std::min(x1, x2) >= clip.x1 && std::max(x1, x2) <= clip.x2 && std::min(y1, y2) >= clip.y1 &&
      std::max(y1, y2) <= clip.y2) {
    PlotInsideLine(s, x1, y1, x2, y2, static_cast<std::uint8_t>(color), pattern);
    return;
  }
  TraceLine(clip, x1, y1, x2, y2, pattern, [&s, &clip, color](long x, long y) {
    Plot(s, clip, static_cast<int>(x), static_cast<int>(y), color);
  });
}

}  // namespace tav::graph
