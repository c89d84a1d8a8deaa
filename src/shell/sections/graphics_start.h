// GraphicsStart: graphics mode for a calculator, with the adapter detected.
#pragma once

namespace tav {

// False, after ShowGraphicsError, when graphics cannot start.
bool GraphicsStart();

// The library's text for the error and a request for a key, written where the DOS program's
// standard output went: on the text screen at the cursor, scrolling at the bottom. Waits for
// the key.
void ShowGraphicsError(int error);

}  // namespace tav
