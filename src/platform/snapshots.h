// Snapshots of the visible screen for scripted runs: text as UTF-8 through the glyph table,
// attributes as hex digits, graphics as PNG through the graphics back end.
#pragma once

#include <string>

#include "platform/text_screen.h"

namespace tav {

// 25 lines of 80 characters, UTF-8, each ending in LF; codes 0-31 shown as the PC's glyphs.
std::string ScreenText(const TextScreen& screen);
// 25 lines of 80 two-digit upper-case hex attributes (160 characters), each ending in LF.
std::string ScreenAttributes(const TextScreen& screen);

// DIR/NNNN.ext, NNNN from 0001.
std::string SnapshotPath(const std::string& dir, int number, const char* extension);

// Snapshots are written under a hidden name beside their own (DIR/.NNNN.ext.part) and then
// renamed, so that a reader watching DIR never sees half a file.
std::string SnapshotPartPath(const std::string& path);
// Renames partPath to path when written; otherwise removes it. True when in place.
bool PutSnapshotInPlace(const std::string& partPath, const std::string& path, bool written);

// Writes DIR/NNNN.txt and DIR/NNNN.attr of the screen; false when a file cannot be written.
bool WriteTextSnapshot(const std::string& dir, int number, const TextScreen& screen);

}  // namespace tav
