// Lines, thick lines, circles, clipping at the viewport, colours and the palette.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "graph_fixture.h"

namespace tav {
namespace {

using Primitives = GraphTest;

TEST_F(Primitives, LineHitsBothEndsAndFollowsTheSlope) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{10, 10, 30, 15},  {30, 15, 10, 10}, {5, 40, 8, 100}, {100, 100, 60, 130},
               {200, 50, 200, 10}, {0, 7, 639, 7},   {50, 50, 50, 50}, {300, 300, 340, 260}};
  for (const Case& c : cases) {
    ClearDevice();
    SetColor(bgi::Yellow);
    Line(c.x1, c.y1, c.x2, c.y2);
    const PixelSet pixels = PixelsOf(bgi::Yellow);
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    EXPECT_TRUE(pixels.count({c.x1, c.y1}));
    EXPECT_TRUE(pixels.count({c.x2, c.y2}));
    const int dx = c.x2 - c.x1, dy = c.y2 - c.y1;
    // One pixel per step along the main direction, each within half a pixel of the line.
    EXPECT_EQ(static_cast<int>(pixels.size()), std::max(std::abs(dx), std::abs(dy)) + 1);
    const int steps = std::max({std::abs(dx), std::abs(dy), 1});
    for (auto [x, y] : pixels) {
      const double offset = std::abs(dy * (x - c.x1) - dx * (y - c.y1)) / double(steps);
      EXPECT_LE(offset, 0.5) << x << "," << y;
    }
  }
}

TEST_F(Primitives, LinesReachingFarOffTheScreenDrawTheirVisiblePart) {
  Line(-1000000, 240, 1000000, 240);
  Line(-30000, -30000, 30000, 30000);
  Line(700, 10, 900, 400);  // wholly outside
  Line(-2000000000, 5, 2000000000, 5);
  const PixelSet pixels = PixelsOf();
  for (int x = 0; x <= 639; ++x) EXPECT_TRUE(pixels.count({x, 240}));
  for (int i = 0; i <= 479; ++i) EXPECT_TRUE(pixels.count({i, i}));
  EXPECT_EQ(pixels.size(), 640u + 480u + 640u - 2u);  // the diagonal crosses both rows
}

// Every pixel of a line, one by one: step i along the main axis moves
// floor((2·i·minor + major) / (2·major)) across it; bit 15 - i % 16 of the pattern says
// whether it is drawn; then the clip.
PixelSet ReferenceLine(int x1, int y1, int x2, int y2, unsigned pattern, int cx1, int cy1,
                       int cx2, int cy2) {
  PixelSet set;
  const long dx = x2 - x1, dy = y2 - y1;
  const bool xMain = std::labs(dx) >= std::labs(dy);
  const long major = std::max(std::labs(dx), std::labs(dy)), minor = std::min(std::labs(dx), std::labs(dy));
  for (long i = 0; i <= major; ++i) {
    if (!(pattern & (0x8000u >> (i % 16)))) continue;
    const long across = major == 0 ? 0 : (2 * i * minor + major) / (2 * major);
    const long x = xMain ? x1 + (dx < 0 ? -i : i) : x1 + (dx < 0 ? -across : across);
    const long y = xMain ? y1 + (dy < 0 ? -across : across) : y1 + (dy < 0 ? -i : i);
    if (x >= cx1 && x <= cx2 && y >= cy1 && y <= cy2) set.insert({int(x), int(y)});
  }
  return set;
}

// Lines wholly inside, partly outside and wholly outside the viewport, in every style: the
// same pixels as the one-by-one stepping.
TEST_F(Primitives, LinesArePixelForPixelTheStepping) {
  std::srand(18);
  const unsigned patterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8, 0x8001};
  for (int n = 0; n < 400; ++n) {
    const int spread = n % 3 == 0 ? 40 : n % 3 == 1 ? 700 : 3000;
    auto coordinate = [spread](int centre) { return centre + std::rand() % (2 * spread + 1) - spread; };
    const int x1 = coordinate(320), y1 = coordinate(240);
    const int x2 = n % 7 == 1 ? x1 : coordinate(320), y2 = n % 7 == 0 ? y1 : coordinate(240);  // rows, columns
    const unsigned pattern = patterns[n % 5];
    const bool clipped = n % 2 == 1;
    ClearDevice();
    if (clipped) SetViewPort(50, 40, 600, 450, true);
    SetLineStyle(pattern == 0x8001 ? bgi::UserBitLn : int(n % 5), pattern, bgi::NormWidth);
    Line(x1, y1, x2, y2);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    // Viewport coordinates to the screen's.
    const int ox = clipped ? 50 : 0, oy = clipped ? 40 : 0;
    const PixelSet expected =
        clipped ? ReferenceLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, pattern, 50, 40, 600, 450)
                : ReferenceLine(x1, y1, x2, y2, pattern, 0, 0, 639, 479);
    ASSERT_EQ(PixelsOf(), expected) << x1 << "," << y1 << " - " << x2 << "," << y2 << " pattern "
                                    << pattern << (clipped ? " clipped" : "");
  }
}

// A symbol drawn at points inside, across and outside the clip, with the viewport moved, in
// every style and both thicknesses: the pixels of its lines drawn one by one.
constexpr FigureLine kFigure[] = {{0, 0, -26, 0}, {0, 0, -12, -3}, {0, 0, -12, 3}, {-12, -3, -12, 3},
                                  {0, -20, 0, 20}, {5, 17, 9, 40},  {3, 3, 3, 3}};

TEST_F(Primitives, FiguresArePixelForPixelTheirLines) {
  const struct {
    int x, y;
  } points[] = {{100, 100}, {20, 30}, {3, 200}, {630, 470}, {-30, 10}, {300, -50}, {700, 500}};
  for (bool viewport : {false, true})
    for (int style = bgi::SolidLn; style <= bgi::UserBitLn; ++style)
      for (int thickness : {bgi::NormWidth, bgi::ThickWidth})
        for (const auto& p : points) {
          auto draw = [&](bool asFigure) {
            ClearDevice();
            if (viewport) SetViewPort(15, 25, 500, 400, true);
            SetLineStyle(style, 0x8421, thickness);
            SetColor(bgi::LightCyan);
            if (asFigure)
              DrawFigure(kFigure, p.x, p.y);
            else
              for (const FigureLine& l : kFigure) Line(p.x + l.x1, p.y + l.y1, p.x + l.x2, p.y + l.y2);
            SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
            return PixelsOf(bgi::LightCyan);
          };
          const PixelSet lines = draw(false);
          ASSERT_EQ(draw(true), lines) << p.x << "," << p.y << " style " << style << " thickness "
                                       << thickness << (viewport ? " in a viewport" : "");
        }
  SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
}

// Clearing skips a picture known to be blank: every way of drawing must make it known drawn.
TEST_F(Primitives, EveryDrawingIsClearedAgain) {
  std::vector<std::uint8_t> image(ImageSize(0, 0, 9, 9));
  SetColor(bgi::Yellow);
  Bar(0, 0, 9, 9);
  GetImage(0, 0, 9, 9, image);
  const std::function<void()> drawings[] = {
      [] { Line(10, 10, 50, 30); },
      [] { Line(-100, 10, 50, 300); },  // clipped
      [] { PutPixel(5, 5, bgi::Red); },
      [] { Circle(100, 100, 20); },
      [] { Bar(30, 30, 60, 60); },
      [] { Rectangle(10, 10, 20, 20); },
      [] { FloodFill(5, 5, bgi::White); },
      [] { OutTextXY(100, 100, "Text"); },
      [] { OutTextXY(635, 100, "Text"); },  // clipped
      [] { DrawFigure(kFigure, 100, 100); },
      [] { DrawFigure(kFigure, 2, 2); },  // clipped
      [&image] { PutImage(200, 200, image, bgi::CopyPut); },
  };
  int n = 0;
  for (const auto& draw : drawings) {
    SCOPED_TRACE(n++);
    for (int clearing = 0; clearing < 3; ++clearing) {
      ClearDevice();
      ASSERT_TRUE(ViewPortIsClear());
      SetColor(bgi::Yellow);
      draw();
      ASSERT_FALSE(ViewPortIsClear());
      if (clearing == 0) ClearDevice();
      if (clearing == 1) ClearViewPort();
      if (clearing == 2) SetGraphMode(GetGraphMode());
      EXPECT_TRUE(PixelsOf().empty());
    }
  }
  // A viewport cleared leaves what is drawn outside it, and is cleared again after it.
  ClearDevice();
  Line(0, 0, 639, 479);
  SetViewPort(100, 100, 200, 200, true);
  ClearViewPort();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  EXPECT_FALSE(PixelsOf().empty());
  ClearViewPort();
  EXPECT_TRUE(PixelsOf().empty());
  // Rows across the screen cleared in part of a band of rows: the band's other rows stay.
  Line(0, 0, 479, 479);
  SetViewPort(0, 100, GetMaxX(), 104, true);
  ClearViewPort();
  EXPECT_TRUE(ViewPortIsClear());
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  const PixelSet left = PixelsOf();
  EXPECT_TRUE(left.count({99, 99}) && left.count({105, 105}) && !left.count({102, 102}));
  EXPECT_EQ(left.size(), 480u - 5u);
  ClearViewPort();
  EXPECT_TRUE(PixelsOf().empty());
}

TEST_F(Primitives, ThickLinesAreThreePixelsAcrossTheirMainDirection) {
  SetLineStyle(bgi::SolidLn, 0, bgi::ThickWidth);
  Line(10, 50, 60, 50);   // flat: rows 49..51
  Line(100, 10, 103, 60);  // steep: columns widened
  const PixelSet pixels = PixelsOf();
  for (int x = 10; x <= 60; ++x)
    for (int y : {49, 50, 51}) EXPECT_TRUE(pixels.count({x, y})) << x << "," << y;
  EXPECT_FALSE(pixels.count({30, 48}));
  EXPECT_FALSE(pixels.count({30, 52}));
  for (int y = 10; y <= 60; ++y) {
    int across = 0;
    for (int x = 95; x <= 110; ++x) across += static_cast<int>(pixels.count({x, y}));
    EXPECT_EQ(across, 3) << y;
  }
  SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  ClearDevice();
  Line(10, 50, 60, 50);
  EXPECT_EQ(PixelsOf().size(), 51u);
}

TEST_F(Primitives, CircleIsSymmetricAndRound) {
  for (int r : {1, 2, 3, 20, 95}) {
    ClearDevice();
    Circle(200, 200, r);
    const PixelSet pixels = PixelsOf();
    SCOPED_TRACE(r);
    for (auto [x, y] : pixels) {
      const int dx = x - 200, dy = y - 200;
      for (auto [mx, my] : {std::pair{dx, -dy}, {-dx, dy}, {dy, dx}, {-dy, -dx}})
        EXPECT_TRUE(pixels.count({200 + mx, 200 + my})) << dx << "," << dy;
      EXPECT_LT(std::abs(std::hypot(dx, dy) - r), 1.0);
    }
    for (auto [x, y] : {std::pair{200 + r, 200}, {200 - r, 200}, {200, 200 - r}, {200, 200 + r}})
      EXPECT_TRUE(pixels.count({x, y}));
  }
}

TEST_F(Primitives, ThickCircleIsARingOfThreePixels) {
  SetLineStyle(bgi::SolidLn, 0, bgi::ThickWidth);
  Circle(100, 100, 20);
  const PixelSet pixels = PixelsOf();
  for (int r : {19, 20, 21}) {
    EXPECT_TRUE(pixels.count({100 + r, 100}));
    EXPECT_TRUE(pixels.count({100, 100 - r}));
  }
  for (auto [x, y] : pixels) EXPECT_LT(std::abs(std::hypot(x - 100, y - 100) - 20), 2.0);
}

TEST_F(Primitives, DrawingIsRelativeToTheViewportAndClippedAtIt) {
  SetViewPort(100, 100, 199, 149, true);
  Line(-50, 25, 300, 25);
  Rectangle(90, -10, 120, 10);
  Circle(0, 0, 10);
  PutPixel(0, 0, bgi::Red);
  EXPECT_EQ(GetPixel(0, 0), bgi::Red);
  const PixelSet pixels = PixelsOf();
  const Box b = BoundsOf(pixels);
  EXPECT_GE(b.x1, 100);
  EXPECT_LE(b.x2, 199);
  EXPECT_GE(b.y1, 100);
  EXPECT_LE(b.y2, 149);
  for (int x = 100; x <= 199; ++x) EXPECT_TRUE(pixels.count({x, 125}));
  EXPECT_TRUE(pixels.count({190, 110}));  // the rectangle's visible corner side

  SetViewPort(100, 100, 199, 149, false);  // unclipped: the line runs on
  Line(-50, 30, 300, 30);
  EXPECT_EQ(GetPixel(-50, 30), bgi::White);
  EXPECT_EQ(GetPixel(300, 30), bgi::White);

  SetViewPort(100, 100, 199, 149, true);
  ClearViewPort();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  EXPECT_EQ(GetPixel(150, 130), 0);
  EXPECT_EQ(GetPixel(50, 130), bgi::White);  // outside the cleared viewport
}

TEST_F(Primitives, PaletteAndBackground) {
  EXPECT_EQ(PaletteRgb(bgi::Brown), 0xAA5500u);
  EXPECT_EQ(PaletteRgb(bgi::DarkGray), 0x555555u);
  EXPECT_EQ(PaletteRgb(bgi::White), 0xFFFFFFu);
  SetPalette(8, 0);
  EXPECT_EQ(PaletteRgb(8), 0x000000u);
  SetBkColor(bgi::Blue);
  EXPECT_EQ(GetBkColor(), bgi::Blue);
  EXPECT_EQ(PaletteRgb(0), 0x0000AAu);  // the background shows blue
  SetBkColor(bgi::LightGray);
  EXPECT_EQ(PaletteRgb(0), 0xAAAAAAu);
  SetBkColor(bgi::Black);
  EXPECT_EQ(PaletteRgb(0), 0u);
  SetColor(bgi::LightCyan);
  EXPECT_EQ(GetColor(), bgi::LightCyan);
  SetPalette(16, 0);
  EXPECT_EQ(GraphResult(), bgi::grError);
}

}  // namespace
}  // namespace tav
