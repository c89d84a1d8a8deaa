// Shared by the diagram-graphics tests: a small model, graphics mode off-screen with the
// settings of a run without setup.tav, and pixel look-ups.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "analysis/analysis_model.h"
#include "analysis/graphics/graphics_settings.h"
#include "platform/graph/graph.h"
#include "platform/session.h"

namespace tav {

// Nodes (x, y) and elements (ni, nj, type); lengths computed.
inline AnalysisModel SmallModel(std::initializer_list<std::pair<double, double>> nodes,
                                std::initializer_list<std::array<int, 3>> elements) {
  AnalysisModel m;
  for (const auto& [x, y] : nodes) {
    ++m.nn;
    m.nodeX[m.nn] = Real48(x);
    m.nodeY[m.nn] = Real48(y);
  }
  m.equationCount = static_cast<std::int16_t>(3 * m.nn);
  m.modulus = Real48(1.0L);
  for (const auto& el : elements) {
    ++m.ne;
    m.elemNi[m.ne] = static_cast<std::int16_t>(el[0]);
    m.elemNj[m.ne] = static_cast<std::int16_t>(el[1]);
    m.elemType[m.ne] = static_cast<ElementType>(el[2]);
    m.elemArea[m.ne] = Real48(1.0L);
    m.elemInertia[m.ne] = Real48(1.0L);
    const long double dx = m.nodeX[el[1]] - m.nodeX[el[0]], dy = m.nodeY[el[1]] - m.nodeY[el[0]];
    m.elemLength[m.ne] = Real48(std::sqrt(dx * dx + dy * dy));
  }
  return m;
}

// Graphics mode as SetUpGraphics leaves it with the default settings.
class GraphicsModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessSession({});
    int driver = bgi::Detect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), bgi::grOk);
    GraphicsSettings& s = Settings();
    s = GraphicsSettings{};
    s.MarginX = s.FrameOffsetX = s.MomentLabelDX = s.ForceLabelDX = GetMaxX() / 10;
    s.MarginY = s.FrameOffsetY = s.MomentLabelDY = s.ForceLabelDY = GetMaxY() / 10;
    SetColor(s.LineColor);
    SetFillStyle(bgi::EmptyFill, 0);
    ClearViewPort();
  }
  void TearDown() override { CloseGraph(); }
};

inline bool Lit(int x, int y) { return GetPixel(x, y) != 0; }

}  // namespace tav

namespace tav {
// The colours of the screen's rows from fromY down, row by row.
inline std::vector<int> ScreenRows(int fromY = 0) {
  std::vector<int> p;
  for (int y = fromY; y <= GetMaxY(); ++y)
    for (int x = 0; x <= GetMaxX(); ++x) p.push_back(GetPixel(x, y));
  return p;
}

inline int PixelsInBox(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += Lit(x, y);
  return n;
}
}  // namespace tav
