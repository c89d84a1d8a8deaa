// The run's own screens on the graphics screen: progress of clearing the matrix, the
// calculation prompt, the residual warning.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/graphics/interactive_run.h"
#include "analysis/report_format.h"
#include "analysis/report_texts.h"
#include "graphics_test_support.h"
#include "platform/keys.h"

namespace tav {
namespace {

using RunScreens = GraphicsModeTest;

TEST_F(RunScreens, ClearingProgressShowsEveryTenthIndex) {
  const RunHooks hooks = InteractiveHooks();
  const int y0 = 479 - 2 * 8;  // font 0: "W" 8 wide, "H" 8 high
  hooks.clearingMatrix(0);
  EXPECT_GT(PixelsInBox(1, y0, 200, y0 + 8), 0);         // " Подождите минутку ..."
  EXPECT_GT(PixelsInBox(240, y0, 470, y0 + 8), 0);       // "Распределяю динам. память ... "
  EXPECT_EQ(PixelsInBox(480, y0, 639, y0 + 8), 0);       // fewer than 10 entries: no number
  hooks.clearingMatrix(10);
  const AnalysisModel rigid = SmallModel({{0, 0}, {1, 0}}, {{1, 2, 0}});
  hooks.elementRead(rigid, 1);  // draws nothing of its own; the count stands before it
  EXPECT_EQ(PixelsInBox(480, y0, 480 + 3 * 8 - 1, y0 + 8), 0);  // "   10": three blanks
  EXPECT_GT(PixelsInBox(480 + 3 * 8, y0, 480 + 5 * 8, y0 + 8), 0);
}

// The counts that follow each other leave the picture as drawing every one of them does, in
// every font and in sizes where the number reaches beyond the counter's bar, whichever hook
// comes next.
TEST_F(RunScreens, ClearingProgressLeavesThePictureOfItsLastCount) {
  const RunHooks hooks = InteractiveHooks();
  const AnalysisModel rigid = SmallModel({{0, 0}, {1, 0}}, {{1, 2, 0}});
  struct Style {
    int font, size;
  } styles[] = {{bgi::DefaultFont, 1}, {bgi::DefaultFont, 3}, {bgi::TriplexFont, 1},
                {bgi::SmallFont, 4},   {bgi::SansSerifFont, 2}, {bgi::GothicFont, 7},
                {bgi::TriplexFont, 10}};
  for (const Style& st : styles) {
    for (long last : {10L, 1230L, 99990L}) {
      SCOPED_TRACE(::testing::Message() << "font " << st.font << " size " << st.size << " to "
                                        << last);
      SetTextStyle(st.font, bgi::HorizDir, st.size);
      ClearViewPort();
      const int y0 = GetMaxY() - 2 * TextHeight("H"), w = TextWidth("W");
      StatusText(1, y0, text::kWait, ColourOf(Settings().LineColor));
      StatusText(30 * w, y0, text::kAllocating, ColourOf(Settings().LineColor));
      for (long i = 10; i <= last; i += i < 200 ? 10 : 990) {
        ClearBar(60 * w, y0, 65 * w, GetMaxY());
        StatusText(60 * w, y0, FormatInt(i, 5), ColourOf(Settings().LineColor));
      }
      const std::vector<int> expected = ScreenRows(GetMaxY() - 160);

      ClearViewPort();
      hooks.clearingMatrix(0);
      for (long i = 10; i <= last; i += i < 200 ? 10 : 990) hooks.clearingMatrix(i);
      hooks.elementRead(rigid, 1);
      EXPECT_TRUE(ScreenRows(GetMaxY() - 160) == expected);
    }
  }
}

TEST_F(RunScreens, CalculationPromptTakesOnlyEscAndF4) {
  const RunHooks hooks = InteractiveHooks();
  StartHeadlessSession({'x', key::Enter, key::F4});
  EXPECT_TRUE(hooks.calculationPrompt());
  EXPECT_EQ(PixelsInBox(0, 479 - 24, 639, 479), 0);  // F4 clears the prompt's bar
  StartHeadlessSession({key::F5, key::Esc});
  EXPECT_FALSE(hooks.calculationPrompt());
  EXPECT_GT(PixelsInBox(10, 479 - 16, 300, 479), 0);
}

TEST_F(RunScreens, ResidualWarningStandsInTheMiddle) {
  StartHeadlessSession({key::Space});
  InteractiveHooks().residualFailure();
  EXPECT_GT(PixelsInBox(10, 239, 200, 247), 0);
  EXPECT_GT(PixelsInBox(10, 255, 400, 263), 0);
}

}  // namespace
}  // namespace tav
