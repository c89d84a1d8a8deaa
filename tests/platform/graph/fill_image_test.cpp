// Bars and flood fill in the fill styles, and saved images put back with copy and
// exclusive-or.
#include <cmath>
#include <vector>

#include "graph_fixture.h"

namespace tav {
namespace {

using Fills = GraphTest;

TEST_F(Fills, BarFillsWithoutBorderAndEmptyFillClearsToTheBackground) {
  SetFillStyle(bgi::SolidFill, bgi::Red);
  Bar(10, 10, 20, 15);
  EXPECT_EQ(PixelsOf(bgi::Red).size(), 11u * 6u);
  SetFillStyle(bgi::EmptyFill, bgi::Red);
  Bar(15, 12, 40, 40);  // corners in either order
  EXPECT_EQ(GetPixel(15, 12), 0);
  EXPECT_EQ(GetPixel(10, 10), bgi::Red);
  EXPECT_EQ(PixelsOf(bgi::Red).size(), 11u * 6u - 6u * 4u);
}

TEST_F(Fills, SlashHatchingRunsUpToTheRightAlignedToTheScreen) {
  SetFillStyle(bgi::SlashFill, bgi::Cyan);
  Bar(0, 0, 63, 63);
  for (int y = 1; y < 63; ++y) {
    int set = 0;
    for (int x = 0; x < 63; ++x) {
      const int p = GetPixel(x, y);
      ASSERT_TRUE(p == bgi::Cyan || p == 0);
      // Each hatch pixel continues up and to the right.
      EXPECT_EQ(p, GetPixel(x + 1, y - 1)) << x << "," << y;
      set += p == bgi::Cyan;
    }
    EXPECT_GT(set, 63 / 4);
    EXPECT_LT(set, 63 / 2);
  }
  // A bar elsewhere shows the same hatching at the same screen pixels.
  Bar(200, 203, 231, 230);
  for (int y = 203; y <= 230; ++y)
    for (int x = 200; x <= 231; ++x) EXPECT_EQ(GetPixel(x, y), GetPixel(x & 7, y & 7));
}

TEST_F(Fills, FloodFillStopsAtTheBorderColour) {
  SetColor(bgi::Yellow);
  Rectangle(50, 50, 150, 100);
  SetColor(bgi::Green);
  Line(60, 60, 90, 90);  // another colour inside is painted over
  SetFillStyle(bgi::SolidFill, bgi::Red);
  FloodFill(100, 75, bgi::Yellow);
  for (int y = 51; y < 100; ++y)
    for (int x = 51; x < 150; ++x) ASSERT_EQ(GetPixel(x, y), bgi::Red) << x << "," << y;
  EXPECT_EQ(PixelsOf(bgi::Yellow).size(), 2u * 101u + 2u * 49u);
  EXPECT_EQ(GetPixel(49, 75), 0);
  EXPECT_EQ(GetPixel(151, 75), 0);
  EXPECT_EQ(GetPixel(100, 101), 0);
  FloodFill(50, 50, bgi::Yellow);  // a seed on the border fills nothing
  EXPECT_EQ(GetPixel(49, 49), 0);
}

TEST_F(Fills, HatchedFloodFillInsideACircleDoesNotLeak) {
  // The section calculator's circle: outlined in yellow, hatched in cyan from its centre.
  SetColor(bgi::Yellow);
  Circle(130, 145, 95);
  SetFillStyle(bgi::SlashFill, bgi::Cyan);
  FloodFill(130, 145, bgi::Yellow);
  const PixelSet cyan = PixelsOf(bgi::Cyan);
  EXPECT_GT(cyan.size(), 3000u);  // about 3/8 of the disc's 28 000 pixels
  EXPECT_LT(cyan.size(), 15000u);
  for (auto [x, y] : cyan) ASSERT_LT(std::hypot(x - 130, y - 145), 95.0);
  EXPECT_EQ(PixelsOf(bgi::Yellow).size(), [] {
    ClearDevice();
    SetColor(bgi::Yellow);
    Circle(130, 145, 95);
    return PixelsOf(bgi::Yellow).size();
  }());
}

TEST_F(Fills, FloodFillStaysInTheViewport) {
  SetViewPort(10, 10, 59, 39, true);
  SetFillStyle(bgi::SolidFill, bgi::Blue);
  FloodFill(5, 5, bgi::White);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  EXPECT_EQ(PixelsOf(bgi::Blue).size(), 50u * 30u);
  EXPECT_EQ(BoundsOf(PixelsOf(bgi::Blue)).x2, 59);
}

using Images = GraphTest;

TEST_F(Images, SizeCountsFourBitPlanesOfWholeBytesPerRow) {
  EXPECT_EQ(ImageSize(0, 0, 7, 0), 6u + 4u);
  EXPECT_EQ(ImageSize(0, 0, 8, 0), 6u + 8u);
  EXPECT_EQ(ImageSize(10, 20, 19, 24), 6u + 4u * 2u * 5u);
  EXPECT_EQ(ImageSize(19, 24, 10, 20), ImageSize(10, 20, 19, 24));
  // The whole-frame view's number box in the 8x8 font at size 5: 240 x 50 is over 6000.
  EXPECT_GT(ImageSize(0, 0, 239, 49), 6000u);
  EXPECT_LE(ImageSize(0, 0, 191, 39), 6000u);
}

TEST_F(Images, ExclusiveOrTwiceRestoresThePicture) {
  for (int i = 0; i < 16; ++i) {
    SetColor(i);
    Line(0, 10 + i, 200, 40 + 3 * i);
  }
  SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
  SetColor(bgi::LightGreen);
  OutTextXY(30, 30, "12.50");
  const PixelSet before = PixelsOf();
  std::vector<std::uint8_t> pixelsBefore;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 260; ++x) pixelsBefore.push_back(static_cast<std::uint8_t>(GetPixel(x, y)));

  std::vector<std::uint8_t> image(ImageSize(25, 28, 120, 50));
  GetImage(25, 28, 120, 50, image);
  ASSERT_EQ(GraphResult(), bgi::grOk);
  PutImage(45, 33, image, bgi::XORPut);  // moved by 20, 5 as the number moves
  EXPECT_NE(PixelsOf(), before);
  PutImage(45, 33, image, bgi::XORPut);
  std::vector<std::uint8_t> pixelsAfter;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 260; ++x) pixelsAfter.push_back(static_cast<std::uint8_t>(GetPixel(x, y)));
  EXPECT_EQ(pixelsAfter, pixelsBefore);

  PutImage(25, 28, image, bgi::XORPut);  // onto itself: all background
  for (int y = 28; y <= 50; ++y)
    for (int x = 25; x <= 120; ++x) ASSERT_EQ(GetPixel(x, y), 0);
  PutImage(300, 300, image, bgi::CopyPut);
  for (int y = 0; y <= 22; ++y)
    for (int x = 0; x <= 95; ++x)
      ASSERT_EQ(GetPixel(300 + x, 300 + y), pixelsBefore[static_cast<std::size_t>((28 + y) * 260 + 25 + x)]);
}

TEST_F(Images, ShortBufferIsRefused) {
  Line(0, 0, 10, 10);
  std::vector<std::uint8_t> image(ImageSize(0, 0, 10, 10) - 1, 0xAB);
  GetImage(0, 0, 10, 10, image);
  EXPECT_EQ(GraphResult(), bgi::grError);
  EXPECT_EQ(image[0], 0xAB);
  std::vector<std::uint8_t> whole(ImageSize(0, 0, 10, 10));
  GetImage(0, 0, 10, 10, whole);
  whole.pop_back();
  PutImage(100, 100, whole, bgi::CopyPut);
  EXPECT_EQ(GraphResult(), bgi::grError);
  EXPECT_EQ(GetPixel(100, 100), 0);
}

TEST_F(Images, PutImageIsClippedAtTheViewport) {
  SetFillStyle(bgi::SolidFill, bgi::Red);
  Bar(0, 0, 19, 19);
  std::vector<std::uint8_t> image(ImageSize(0, 0, 19, 19));
  GetImage(0, 0, 19, 19, image);
  SetViewPort(100, 100, 109, 109, true);
  PutImage(-5, -5, image, bgi::CopyPut);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  const Box b = BoundsOf(PixelsOf(bgi::Red));
  EXPECT_EQ(PixelsOf(bgi::Red).size(), 400u + 100u);
  EXPECT_EQ(b.x2, 109);
  EXPECT_EQ(GetPixel(95, 95), 0);
}

}  // namespace
}  // namespace tav
