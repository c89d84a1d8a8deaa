// Entering and leaving graphics mode off-screen, the registrations, error texts, and the
// PNG snapshots taken before key reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/cp866.h"
#include "platform/graph/graph.h"
#include "platform/graphics_hooks.h"
#include "platform/keys.h"
#include "platform/session.h"
#include "png_picture.h"

namespace tav {
namespace {

TEST(GraphMode, InitGraphDetectsVgaAndSetsTheDefaults) {
  StartHeadlessSession({});
  int driver = bgi::Detect, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), bgi::grOk);
  EXPECT_EQ(driver, bgi::VGA);
  EXPECT_EQ(mode, bgi::VGAHi);
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(GetColor(), bgi::White);
  EXPECT_EQ(GetPixel(5, 5), 0);
  EXPECT_TRUE(InGraphicsMode());
  EXPECT_NE(CurrentGraphicsBackEnd(), nullptr);

  SetColor(bgi::Red);
  Line(0, 0, 10, 0);
  RestoreCrtMode();
  EXPECT_FALSE(InGraphicsMode());
  EXPECT_EQ(CurrentGraphicsBackEnd(), nullptr);
  SetGraphMode(bgi::VGAHi);
  EXPECT_EQ(GraphResult(), bgi::grOk);
  EXPECT_TRUE(InGraphicsMode());
  EXPECT_EQ(GetPixel(5, 0), 0);  // cleared, defaults again
  EXPECT_EQ(GetColor(), bgi::White);
  CloseGraph();
  EXPECT_EQ(CurrentGraphicsBackEnd(), nullptr);
  SetGraphMode(bgi::VGAHi);
  EXPECT_EQ(GraphResult(), bgi::grNoInitGraph);
  EndSession();
}

TEST(GraphMode, BadDriverOrModeIsAnError) {
  int driver = 4, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), bgi::grInvalidDriver);
  EXPECT_FALSE(InGraphicsMode());
  driver = bgi::VGA, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), bgi::grInvalidMode);
  EXPECT_EQ(GraphResult(), bgi::grOk);  // read once
}

TEST(GraphMode, ErrorTexts) {
  EXPECT_EQ(GraphErrorMsg(bgi::grOk), "No error");
  EXPECT_EQ(GraphErrorMsg(bgi::grNotDetected), "Graphics hardware not detected");
  EXPECT_EQ(GraphErrorMsg(bgi::grInvalidFontNum), "Invalid font number");
  EXPECT_EQ(GraphErrorMsg(-99), "Graphics error");
}

TEST(GraphMode, RegistrationOfTheBuiltInDriverAndFonts) {
  EXPECT_EQ(RegisterBuiltInGraphics(), "");
  EXPECT_EQ(RegisterBGIdriver(bgi::VGA), bgi::VGA);
  EXPECT_LT(RegisterBGIdriver(1), 0);
  for (int font : {bgi::SmallFont, bgi::SansSerifFont, bgi::TriplexFont, bgi::GothicFont})
    EXPECT_EQ(RegisterBGIfont(font), font);
  EXPECT_LT(RegisterBGIfont(0), 0);
  EXPECT_LT(RegisterBGIfont(5), 0);
}

TEST(GraphMode, SnapshotsBeforeKeyReadsArePalettePictures) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tav_graph_shots";
  std::filesystem::remove_all(dir);
  SessionOptions options;
  options.headless = true;
  options.snapshotsDir = dir.string();
  StartSession(options, {key::Enter, key::F4});
  int driver = bgi::Detect, mode = 0;
  InitGraph(driver, mode, "");
  SetBkColor(bgi::Blue);
  SetFillStyle(bgi::SolidFill, bgi::Yellow);
  Bar(100, 50, 199, 99);
  SetPalette(8, 0);
  PutPixel(639, 479, 8);
  EXPECT_EQ(ReadKey(), key::Enter);
  EXPECT_EQ(ReadKey(), key::F4);
  EXPECT_THROW(ReadKey(), KeyScriptExhausted);
  CloseGraph();
  EndSession();

  const test_files::Picture png = test_files::ReadPicture(dir / "0001.png");
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 480);
  EXPECT_EQ(png.At(0, 0), 0x0000AAu);      // background: blue
  EXPECT_EQ(png.At(150, 75), 0xFFFF55u);   // yellow
  EXPECT_EQ(png.At(639, 479), 0x000000u);  // colour 8 made black
  EXPECT_TRUE(std::filesystem::exists(dir / "0002.png"));
  std::filesystem::remove_all(dir);
}

TEST(GraphMode, SnapshotIntoAMissingFolderFails) {
  EXPECT_FALSE(WriteGraphSnapshot("/nonexistent-folder/x.png"));
}

TEST(GraphMode, TonesStayOffWhenMutedOrHeadless) {
  StartHeadlessSession({});
  EXPECT_FALSE(StartTones());
  StopTones();
  EndSession();
}

}  // namespace
}  // namespace tav
