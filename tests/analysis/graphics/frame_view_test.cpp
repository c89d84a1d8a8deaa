// The frame view: the mapping, the symbols at the mapped pixels, clipping far outside the
// 16-bit range, the preview's keys.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/graphics/frame_view.h"
#include "graphics_test_support.h"
#include "platform/keys.h"

namespace tav {
namespace {

using FrameView = GraphicsModeTest;

// A beam from (0, 0) to (4, 0) and a column up to (0, 3).
AnalysisModel Beam() { return SmallModel({{0, 0}, {4, 0}, {0, 3}}, {{{1, 2, 1}}, {{1, 3, 2}}}); }

TEST_F(FrameView, FitUsesTheTighterDirectionAndTheDefaultOffsets) {
  FitFrame(Beam());
  // sx = (639 - 126) / 4 = 128.25, sy = (479 - 94) / 3 = 128.33: the width decides.
  EXPECT_DOUBLE_EQ(Fit().FitScale, 128.25);
  EXPECT_EQ(ScreenX(0), 63 + 63);
  EXPECT_EQ(ScreenX(4), 513 + 126);
  EXPECT_EQ(ScreenY(3), 47 + 47);
  EXPECT_EQ(ScreenY(0), 385 + 94);  // 128.25·3 = 384.75 rounds to 385
}

TEST_F(FrameView, NodesOnOneLineAreFittedByTheOtherDirection) {
  FitFrame(SmallModel({{2, 0}, {2, 5}}, {{{1, 2, 1}}}));
  EXPECT_DOUBLE_EQ(Fit().FitScale, (479.0 - 94) / 5);
  FitFrame(SmallModel({{0, 1}, {8, 1}}, {{{1, 2, 1}}}));
  EXPECT_DOUBLE_EQ(Fit().FitScale, (639.0 - 126) / 8);
}

TEST_F(FrameView, FarPointsAreClippedNotWrapped) {
  FitFrame(Beam());
  Settings().UserScale = 1000;  // node 2 lies near x = 513000
  EXPECT_EQ(ScreenX(4), 32767);
  Settings().FrameOffsetX = -1000000;
  EXPECT_EQ(ScreenX(0), -32768);
  // A line from a point on the screen to one far right keeps its direction: it stays on its
  // row instead of wrapping back across the screen.
  Settings().UserScale = 1;
  Settings().FrameOffsetX = 63;
  ClearViewPort();
  ClippedLine(100, 200, 1e7, 200);
  EXPECT_TRUE(Lit(639, 200));
  EXPECT_FALSE(Lit(99, 200));
  ClippedLine(100, 300, 1e7, 300 + 1e7);  // 45 degrees down to the right
  EXPECT_TRUE(Lit(200, 400));
  EXPECT_FALSE(Lit(200, 300));
}

TEST_F(FrameView, PixelsRoundHalfAwayFromZeroWithinTheRange) {
  const struct {
    double v;
    int pixel;
  } cases[] = {{7, 7},          {-7, -7},          {2.5, 3},           {-2.5, -3},
               {-0.0, 0},       {0.49999999999999994, 0}, {-7.5, -8},  {32767, 32767},
               {32767.4, 32767}, {32767.5, 32767}, {-32768, -32768},    {-32768.6, -32768},
               {1e9, 32767},    {-1e9, -32768},    {std::nan(""), 0},   {1e300, 32767}};
  for (const auto& c : cases) EXPECT_EQ(RoundPixel(c.v), c.pixel) << c.v;
}

TEST_F(FrameView, SupportsHingesAndLoadsStandAtTheMappedNodes) {
  AnalysisModel m = Beam();
  m.prescribedCount = 3;
  m.prescribedDof[1] = 1;  // node 1 along X
  m.prescribedDof[2] = 5;  // node 2 along Y
  m.prescribedDof[3] = 9;  // node 3 rotation
  m.nodalVector[7] = Real48(-5.0L);    // node 3: Px < 0
  m.nodalVector[6] = Real48(2.0L);     // node 2: Mz > 0
  m.nodalVector[9] = Real48(0.0005L);  // node 3: too small for a moment symbol
  FitFrame(m);
  DrawModel(m);
  const int x1 = ScreenX(0), y1 = ScreenY(0), x2 = ScreenX(4), x3 = ScreenX(0), y3 = ScreenY(3);
  // Node squares: around Ni of each element and the last element's Nj.
  EXPECT_TRUE(Lit(x1 - 2, y1 - 2));
  EXPECT_TRUE(Lit(x3 - 2, y3 - 2) && Lit(x3 + 2, y3 + 2));
  // Support along X at node 1: circles at x and x+9, bars at x+12 and x+14.
  EXPECT_TRUE(Lit(x1 + 12, y1 - 3) && Lit(x1 + 14, y1 - 3));
  EXPECT_FALSE(Lit(x1 + 13, y1 - 3));
  // Support along Y at node 2: its upper circle 9 below the node is off the screen, the
  // circle at the node is not.
  EXPECT_TRUE(Lit(x2 - 3, y1));
  // Fixed node 3: the hatched square's corners.
  EXPECT_TRUE(Lit(x3 - 9, y3 - 9) && Lit(x3 + 9, y3 + 9));
  // Px < 0 at node 3: shaft to the right, head base at x + 12.
  EXPECT_TRUE(Lit(x3 + 20, y3) && Lit(x3 + 12, y3 - 3) && Lit(x3 + 12, y3 + 3));
  EXPECT_FALSE(Lit(x3 - 20, y3));
  // Mz > 0 at node 2: the bar up to 20 above, the top arm to the left.
  EXPECT_TRUE(Lit(x2, y1 - 20) && Lit(x2 - 14, y1 - 20) && Lit(x2 - 7, y1 - 20));
  // 0.0005 draws nothing; no "M=" or "P=" label without setup.tav.
  EXPECT_FALSE(Lit(x3 - 14, y3 - 20));
  EXPECT_EQ(PixelsInBox(x3 + 63, y3 + 47, x3 + 90, y3 + 60), 0);
  // Node numbers at the label offset.
  EXPECT_GT(PixelsInBox(x3 + 8, y3 + 8, x3 + 16, y3 + 20), 0);

  ClearViewPort();
  DrawHinges(m, ElementType::kHingedAtBothEnds, 1, 2);  // thick circles of radius 2 at both ends
  EXPECT_TRUE(Lit(x1 + 2, y1) && Lit(x2 - 2, y1));
  ClearViewPort();
  DrawHinges(m, ElementType::kRigid, 1, 2);
  DrawHinges(m, ElementType::kSpring, 1, 2);
  EXPECT_EQ(PixelsInBox(0, 0, 639, 479), 0);
}

TEST_F(FrameView, DistributedLoadTicksFollowTheElementLength) {
  // FitScale 100 through the margins: 1 unit long elements get 8 ticks, 10 units 50.
  AnalysisModel m = SmallModel({{0, 0}, {1, 0}, {0, 1}}, {{{1, 2, 1}}});
  Settings().MarginX = 0;
  Settings().FrameOffsetX = 0;
  Settings().MarginY = 0;
  Settings().FrameOffsetY = 100;
  FitFrame(m);
  Fit().FitScale = 100;
  DrawDistributedLoad(m, 1, -2, 0);  // qy < 0: 12 pixels above the element
  const int y = ScreenY(0);
  EXPECT_TRUE(Lit(50, y - 12));
  int ticks = 0;
  for (int x = 1; x < 100; ++x) ticks += Lit(x, y - 6);
  EXPECT_EQ(ticks, 7);
  ClearViewPort();
  DrawDistributedLoad(m, 1, 2, 0);  // qy > 0: below
  EXPECT_TRUE(Lit(50, y + 12));
  EXPECT_FALSE(Lit(50, y - 12));
}

TEST_F(FrameView, PreviewMovesAndZoomsUntilEnter) {
  const AnalysisModel m = Beam();
  FitFrame(m);
  // The step: 20, then "-" 14; "+" 21.
  StartHeadlessSession({'-', key::ShiftF4, '+', key::ShiftF3, key::AltEquals, key::F1, key::Enter});
  ModelPreview(m);
  EXPECT_EQ(Settings().FrameOffsetX, 63 + 14);
  EXPECT_EQ(Settings().FrameOffsetY, 47 + 21);
  EXPECT_DOUBLE_EQ(Settings().UserScale, 1.025);
}

// Enter leaves the frame as drawn on a cleared screen: whatever stood on the screen before
// the preview is gone, and the picture is the one a preview started on a cleared screen
// shows, after a move too.
TEST_F(FrameView, EnterLeavesTheFrameDrawnOnAClearedScreen) {
  const AnalysisModel m = Beam();
  FitFrame(m);
  for (const std::vector<KeyCode>& keys :
       {std::vector<KeyCode>{key::Enter}, std::vector<KeyCode>{key::ShiftF1, key::Enter}}) {
    const GraphicsSettings start = Settings();
    ClearViewPort();
    StartHeadlessSession(keys);
    ModelPreview(m);
    const std::vector<int> fromClear = ScreenRows();
    Settings() = start;
    ClearViewPort();
    PutPixel(600, 5, bgi::Yellow);  // far from the frame and its texts
    StartHeadlessSession(keys);
    ModelPreview(m);
    EXPECT_EQ(GetPixel(600, 5), 0);
    EXPECT_TRUE(ScreenRows() == fromClear);
    Settings() = start;
  }
}

TEST_F(FrameView, ZoomStopsAtItsLimits) {
  const AnalysisModel m = Beam();
  FitFrame(m);
  Settings().UserScale = 1e-6;
  StartHeadlessSession({key::AltMinus, key::Enter});
  ModelPreview(m);
  EXPECT_DOUBLE_EQ(Settings().UserScale, 1e-6);
  Settings().UserScale = 1000;
  StartHeadlessSession({key::AltEquals, key::Enter});
  ModelPreview(m);
  EXPECT_DOUBLE_EQ(Settings().UserScale, 1000);
}

}  // namespace
}  // namespace tav
