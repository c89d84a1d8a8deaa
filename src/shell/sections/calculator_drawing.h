// The calculator's picture: the screen with its key line, the section hatched, the axes,
// the dimensions, the extension lines and the texts.
#pragma once

#include <string_view>

#include "shell/sections/section_screens.h"

namespace tav {

// Viewport, background, font and lines of a calculator; the message goes at the bottom and
// drawing is then clipped above it.
void CalculatorScreen(std::string_view message);

// An arrowed dimension line in black with its label; colour 14 and text size 1 afterwards.
void DimensionLine(int x, int y, int length, Dimension::Kind direction,
                   std::string_view label);
// Arrows pointing inwards from outside at a size too small for arrows inside, with a leader
// to the label.
void ThicknessMark(int x, int y, int size, std::string_view label);

// The whole picture of one calculator, fields empty; leaves colour 8 and the 8 x 8 font at
// size 2 for the fields.
void DrawCalculator(const SectionScreen& screen);

}  // namespace tav
