// Filled areas: Bar and FloodFill in the fill pattern and colour. Patterns are 8 x 8 bits
// aligned to the screen; a clear bit paints the background (colour 0).
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace tav {

using graph::State;

namespace {

using Pattern = std::array<std::uint8_t, 8>;  // rows, bit 7 the leftmost pixel

constexpr std::array<Pattern, 12> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // ---
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light ///
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // /// thick
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // \\\ thick
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // light \\\ .
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // +++
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // xxx
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
}};

// Pixels x1..x2 of row y in the fill: the pattern's row gives the colours of 8 pixels that
// repeat along it. The callers mark the row drawn.
void FillRun(graph::GraphState& s, int x1, int x2, int y) {
  auto* row = s.picture.data() + y * kGraphWidth;
  const auto& rows = kFillPatterns[static_cast<std::size_t>(s.fillPattern)];
  const unsigned bits = rows[static_cast<std::size_t>(y & 7)];
  const auto colour = static_cast<std::uint8_t>(s.fillColor);
  if (bits == 0 || bits == 0xFF) {
    std::fill(row + x1, row + x2 + 1, bits ? colour : std::uint8_t{0});
    return;
  }
  std::uint8_t cycle[8];
  for (int k = 0; k < 8; ++k) cycle[k] = (bits >> (7 - k)) & 1 ? colour : std::uint8_t{0};
  for (int x = x1; x <= x2; ++x) row[x] = cycle[x & 7];
}

}  // namespace

void SetFillStyle(int pattern, int color) {
  if (pattern < bgi::EmptyFill || pattern > bgi::CloseDotFill) {
    graph::SetResult(bgi::grError);
    return;
  }
  State().fillPattern = pattern;
  State().fillColor = color & 15;
}

void Bar(int x1, int y1, int x2, int y2) {
  auto& s = State();
  const auto clip = graph::CurrentClip();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1 + s.view.x1, clip.x1);
  x2 = std::min(x2 + s.view.x1, clip.x2);
  y1 = std::max(y1 + s.view.y1, clip.y1);
  y2 = std::min(y2 + s.view.y1, clip.y2);
  if (x1 > x2) return;
  graph::Drawn(s, y1, y2);
  for (int y = y1; y <= y2; ++y) FillRun(s, x1, x2, y);
}

// A scan-line fill of the 4-connected area of pixels that are not the border colour. A mask
// of visited pixels keeps a pattern's own pixels (which may have any colour) from being
// entered twice.
void FloodFill(int x, int y, int border) {
  auto& s = State();
  const auto clip = graph::CurrentClip();
  x += s.view.x1;
  y += s.view.y1;
  border &= 15;
  if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2) return;
  std::vector<std::uint8_t> visited(s.picture.size(), 0);
  auto open = [&](int px, int py) {
    const auto i = static_cast<std::size_t>(py * kGraphWidth + px);
    return !visited[i] && s.picture[i] != border;
  };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > clip.x1 && open(left - 1, sy)) --left;
    while (right < clip.x2 && open(right + 1, sy)) ++right;
    std::fill(visited.begin() + sy * kGraphWidth + left,
              visited.begin() + sy * kGraphWidth + right + 1, 1);
    graph::Drawn(s, sy, sy);
    FillRun(s, left, right, sy);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < clip.y1 || ny > clip.y2) continue;
      for (int nx = left; nx <= right; ++nx)
        if (open(nx, ny) && (nx == left || !open(nx - 1, ny))) seeds.emplace_back(nx, ny);
    }
  }
}

}  // namespace tav
