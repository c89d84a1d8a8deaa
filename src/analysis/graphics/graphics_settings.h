// GraphicsSettings: the settings of the diagram graphics for one run, their defaults, the
// reading of setup.tav, the settings dialogue with graphics start (SetUpGraphics), and the
// two small drawing operations of the run's messages (StatusText, ClearBar).
#pragma once

#include <string>
#include <string_view>

#include "platform/graph/graph.h"

namespace tav {

struct GraphicsSettings {
  bool Monochrome = false;
  int BackgroundColor = 1;
  int LineColor = 11;
  int HighlightColor = 10;
  int FontNumber = 0;
  int FontSize = 1;
  int NumberLineX = 12, NumberLineY = 390;
  int NumberWidth = 6;
  int NumberDecimals = 2;
  int IntervalCount = 4;
  int FrameOffsetX = 0, FrameOffsetY = 0;  // the margins once the screen size is known
  double UserScale = 1.0;
  int LoadTickSpacing = 12;
  int NodeLabelDX = 8, NodeLabelDY = 8;
  int MomentLabelDX = 0, MomentLabelDY = 0;  // margins
  int ForceLabelDX = 0, ForceLabelDY = 0;    // margins
  bool InfluenceLines = false;
  bool SettingsLoaded = false;
  int MarginX = 0, MarginY = 0;
  // Line 23 of setup.tav, which may be missing: 1 writes the calculation note DATA/NAME.html.
  bool HtmlReport = false;
};

// The settings of this run (the views change them with their keys).
GraphicsSettings& Settings();

// Reads the 22 values of setup.tav (code page 866 bytes). Complete and every value within its
// line's range: the fields, SettingsLoaded and the margins are set and true is returned.
// A file that ends early, holds a non-number or a value out of range changes nothing.
// An optional 23rd value 1 sets HtmlReport; anything else there leaves it off.
bool ReadSetupText(std::string_view text, GraphicsSettings& settings);

// The dialogue and graphics start. kContinueRun (from the run) on success, else the exit
// code: 0 after Esc at the background colour, 1 when graphics cannot be started.
int SetUpGraphics(long bandBytes, long largestFreeBlock);

// Clears a bar of the text's size at (x, y), and as far as its glyphs reach beyond it, and
// draws the text there in colour; the drawing colour is restored.
void StatusText(int x, int y, std::string_view text, int colour);
// The bar StatusText clears for the text at (x, y); every pixel it draws lies inside it.
TextBox StatusTextBar(int x, int y, std::string_view text);
// Clears the rectangle to the background.
void ClearBar(int x1, int y1, int x2, int y2);

// The user's font as the text style (a font number outside 0..4 as font 0, the size held
// within 1..20).
void UseUserFont();
// A setting as a colour number of the 16.
int ColourOf(int setting);

}  // namespace tav
