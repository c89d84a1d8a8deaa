// Text output and line input on the graphics screen of the calculators: the current colour,
// font and fill of the graphics library, 8 x 8 font at size 2 (16 pixels a character).
#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"

namespace tav {

// Formats like printf into a buffer of 140 characters and draws the text at (x, y).
void GraphPrintAt(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Edits text in overwrite mode on the bar (x, y)-(640, y + 15), painted in the current fill
// on every pass; the position starts behind the text. Ends with Enter or Esc and returns it.
// Characters are taken when they are in allowed, their code is 32..241 and the text is
// shorter than maximum. No cursor is drawn.
KeyCode GraphEditLine(int x, int y, std::string& text, std::string_view allowed,
                      std::size_t maximum);

}  // namespace tav
