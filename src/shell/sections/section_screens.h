// The layout of each calculator screen: the section's outline, its dimensions, extension
// lines, texts, fields and where the results stand. Pixels of the 640-pixel-wide screen.
#pragma once

#include <array>
#include <string_view>

#include "shell/sections/section_formulas.h"

namespace tav {

struct PixelLine {
  int x1, y1, x2, y2;
};

struct PixelBox {
  int x1, y1, x2, y2;
};

// A dimension: an arrowed line between two extension lines, or the thickness mark for a size
// too small for arrows inside.
struct Dimension {
  enum Kind { Horizontal, Vertical, Thickness } kind;
  int x, y, length;  // the thickness mark's length is its size
  std::string_view label;
};

// The outline: a rectangle, or one or two circles about a common centre, hatched by a
// flood fill from the seed.
struct SectionOutline {
  enum Kind { Box, Circles } kind;
  PixelBox box;               // Box
  int centreX, centreY;       // Circles
  std::array<int, 2> radii;   // 0: no second circle
  int seedX, seedY;
};

struct SectionScreen {
  SectionOutline outline;
  std::array<Dimension, 2> dimensions;
  int dimensionCount;
  std::array<PixelLine, 4> extensionLines;
  int extensionLineCount;
  // Title, the two formulas, then the labels of the fields and of the results.
  std::array<std::string_view, 7> texts;
  int textCount;
  int formulasX;  // x of the first three texts; the rest stand at x 350
  int fieldCount;
  int areaY, inertiaY;  // results at x 420
  PixelBox resultArea;  // cleared before the results are shown
};

const SectionScreen& SectionScreenOf(SectionShape shape);

// Fields and results.
constexpr int kFieldX = 420;
constexpr int kFieldBarRight = 635;
constexpr int kTextX = 350;
constexpr int kTextY[7] = {15, 35, 55, 80, 100, 120, 140};
constexpr int FieldY(int field) { return 80 + 20 * field; }

}  // namespace tav
