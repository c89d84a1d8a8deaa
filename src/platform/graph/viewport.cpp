// The viewport (origin and clipping of every drawing operation), single pixels and clearing.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace tav {

using graph::State;

int GetMaxX() { return kGraphWidth - 1; }
int GetMaxY() { return kGraphHeight - 1; }

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x2 > GetMaxX() || y2 > GetMaxY() || x1 > x2 || y1 > y2) {
    graph::SetResult(bgi::grError);
    return;
  }
  auto& s = State();
  s.view = {x1, y1, x2, y2, clip};
  s.x = s.y = 0;
}

ViewPort GetViewSettings() { return State().view; }

void ClearViewPort() {
  auto& s = State();
  graph::ClearRect(s, s.view.x1, s.view.y1, s.view.x2, s.view.y2);
  s.x = s.y = 0;
}

bool ViewPortIsClear() {
  const auto& s = State();
  if (s.Blank()) return true;
  static constexpr std::array<std::uint8_t, kGraphWidth> kClearRow{};
  const auto width = static_cast<std::size_t>(s.view.x2 - s.view.x1 + 1);
  for (int y = s.view.y1; y <= s.view.y2; ++y)
    if (s.RowDrawn(y) && std::memcmp(s.picture.data() + y * kGraphWidth + s.view.x1, kClearRow.data(), width) != 0)
      return false;
  return true;
}

void ClearDevice() {
  auto& s = State();
  graph::ClearPicture(s);
  s.x = s.y = 0;
}

void PutPixel(int x, int y, int color) {
  auto& s = State();
  graph::Plot(s, graph::CurrentClip(), s.view.x1 + x, s.view.y1 + y, color & 15);
}

int GetPixel(int x, int y) {
  const auto& s = State();
  x += s.view.x1;
  y += s.view.y1;
  if (x < 0 || x >= kGraphWidth || y < 0 || y >= kGraphHeight) return 0;
  return s.picture[static_cast<std::size_t>(y * kGraphWidth + x)];
}

}  // namespace tav
