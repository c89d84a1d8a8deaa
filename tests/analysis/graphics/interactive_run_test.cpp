// The run's own screens on the graphics screen: progress of clearing the matrix, the
// calculation prompt, the residual warning.
#include <gtest/gtest.h>

#include "analysis/graphics/interactive_run.h"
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
  EXPECT_EQ(PixelsInBox(480, y0, 480 + 3 * 8 - 1, y0 + 8), 0);  // "   10": three blanks
  EXPECT_GT(PixelsInBox(480 + 3 * 8, y0, 480 + 5 * 8, y0 + 8), 0);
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
