// Lines, rectangles and the current position. A thick line (width 3) is three thin lines
// side by side, offset across the line's main direction.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace tav {

using graph::State;

namespace {

constexpr std::uint16_t kLinePatterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// The thin lines that make one line of the thickness: itself, or three side by side across
// its main direction.
template <class Thin>
void ThinLines(int thickness, int x1, int y1, int x2, int y2, Thin thin) {
  if (thickness != bgi::ThickWidth) {
    thin(x1, y1, x2, y2);
    return;
  }
  const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
  for (int d = -1; d <= 1; ++d) {
    const int ox = flat ? 0 : d, oy = flat ? d : 0;
    thin(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
  }
}

// A line between viewport points in the current colour, style and thickness.
void DrawLine(int x1, int y1, int x2, int y2) {
  auto& s = State();
  const auto clip = graph::CurrentClip();
  x1 += s.view.x1, x2 += s.view.x1, y1 += s.view.y1, y2 += s.view.y1;
  ThinLines(s.thickness, x1, y1, x2, y2, [&](int a, int b, int c, int d) {
    graph::PlotLine(s, clip, a, b, c, d, s.color, s.linePattern);
  });
}

// The pixels a figure's lines draw at the origin, as offsets in the picture. A line's pixels
// depend only on the difference of its ends (TraceLine), so at any point they are these moved
// there; where the figure's box lies inside the clip, every one of them is drawn.
struct FigureStamp {
  const FigureLine* lines;
  std::size_t count;
  std::uint16_t pattern;
  int thickness;
  std::vector<int> offsets;
  graph::ClipRect box;
};

const FigureStamp& StampOf(std::span<const FigureLine> lines, std::uint16_t pattern, int thickness) {
  static std::vector<FigureStamp> stamps;
  for (const FigureStamp& f : stamps)
    if (f.lines == lines.data() && f.count == lines.size() && f.pattern == pattern &&
        f.thickness == thickness)
      return f;
  constexpr graph::ClipRect kUnclipped{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
  std::vector<std::pair<int, int>> points;
  for (const FigureLine& l : lines)
    ThinLines(thickness, l.x1, l.y1, l.x2, l.y2, [&](int a, int b, int c, int d) {
      graph::TraceLine(kUnclipped, a, b, c, d, pattern, [&points](long x, long y) {
        points.emplace_back(static_cast<int>(x), static_cast<int>(y));
      });
    });
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  FigureStamp f{lines.data(), lines.size(), pattern, thickness, {}, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}};
  for (const auto& [x, y] : points) {
    f.offsets.push_back(y * kGraphWidth + x);
    f.box = {std::min(f.box.x1, x), std::min(f.box.y1, y), std::max(f.box.x2, x), std::max(f.box.y2, y)};
  }
  stamps.push_back(std::move(f));
  return stamps.back();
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

void DrawFigure(std::span<const FigureLine> lines, int x, int y) {
  auto& s = State();
  const FigureStamp& f = StampOf(lines, s.linePattern, s.thickness);
  const auto clip = graph::CurrentClip();
  const int ox = s.view.x1 + x, oy = s.view.y1 + y;
  if (f.offsets.empty() || graph::StampInside(s, clip, f.offsets, f.box, ox, oy, s.color)) return;
  for (const FigureLine& l : lines) DrawLine(x + l.x1, y + l.y1, x + l.x2, y + l.y2);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y1);
  DrawLine(x2, y1, x2, y2);
  DrawLine(x2, y2, x1, y2);
  DrawLine(x1, y2, x1, y1);
}

}  // namespace tav
