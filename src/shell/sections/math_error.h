// MathErrorHandler: what the user sees when a calculation's result is not a finite number.
#pragma once

#include "platform/text_screen.h"

namespace tav {

// Leaves graphics mode, puts the text screen back from copy, shows the error window with its
// three lines until a key, and closes it. The section menu then starts the calculator anew.
void MathErrorHandler(const ScreenCopy& copy);

}  // namespace tav
