// The built-in fonts as compiled-in tables, generated at build time from Debian's console-data
// (the 8 x 8 bitmap font) and hershey-fonts-data (the four stroked fonts, code page 866).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tav::fonts {

// Stroke coordinates are in thirds of a Hershey unit, so that derived glyphs (э scaled from Э)
// keep exact integer points. x runs from the glyph's left edge, y downwards with capitals
// from kCapTop to the baseline kBaseline.
constexpr int kSubUnits = 3;
constexpr int kCapTop = -12 * kSubUnits;
constexpr int kBaseline = 9 * kSubUnits;
constexpr std::int16_t kPenUp = INT16_MIN;

struct StrokePoint {
  std::int16_t x;
  std::int16_t y;  // x == kPenUp lifts the pen
};

struct StrokeGlyph {
  std::int16_t advance;  // pen advance after the glyph; 0: the code has no glyph
  std::uint32_t first;   // index of its first point
  std::uint16_t count;   // number of points, pen-ups included
};

struct StrokeFont {
  const char* name;
  const StrokeGlyph* glyphs;  // 256, by code page 866 code
  const StrokePoint* points;
  std::size_t pointCount;
};

// Glyph rows of the 8 x 8 font, top row first, bit 7 the leftmost pixel.
extern const std::array<std::array<std::uint8_t, 8>, 256> kBitmapFont;
// Fonts 1..4: triplex, small, sans-serif, gothic (index = font number - 1).
extern const std::array<StrokeFont, 4> kStrokeFonts;

}  // namespace tav::fonts
