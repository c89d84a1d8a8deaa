// Shared by the pixel tests: graphics mode off-screen, and pixel sets to compare.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/graph/graph.h"

namespace tav {

class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = bgi::Detect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), bgi::grOk);
  }
  void TearDown() override { CloseGraph(); }
};

using PixelSet = std::set<std::pair<int, int>>;

// Screen pixels of colour `color` (any non-zero colour with -1), in a part of the screen.
inline PixelSet PixelsOf(int color = -1, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
  PixelSet set;
  const ViewPort saved = GetViewSettings();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const int p = GetPixel(x, y);
      if (color < 0 ? p != 0 : p == color) set.insert({x, y});
    }
  SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
  return set;
}

struct Box {
  int x1, y1, x2, y2;
};
inline Box BoundsOf(const PixelSet& set) {
  Box b{1 << 20, 1 << 20, -1, -1};
  for (auto [x, y] : set) {
    b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
    b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
  }
  return b;
}

}  // namespace tav
