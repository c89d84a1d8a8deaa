// The four calculator screens as data.
#include "shell/sections/section_screens.h"

#include "platform/cp866.h"

namespace tav {

namespace {

using D = Dimension;
using O = SectionOutline;

constexpr SectionScreen kRectangle = {
    .outline = {O::Box, {70, 50, 200, 240}, 0, 0, {0, 0}, 0, 0},
    .dimensions = {{{D::Vertical, 40, 51, 188, "h"}, {D::Horizontal, 71, 265, 128, "b"}}},
    .dimensionCount = 2,
    .extensionLines = {{{35, 50, 69, 50}, {35, 240, 69, 240}, {70, 241, 70, 270},
                        {200, 241, 200, 270}}},
    .extensionLineCount = 4,
    .texts = {"Прямоугольник"_cp, "A  = b*h", "Jx = (b*h^3)/12", "b  =", "h  =", "A  =",
              "Jx ="},
    .textCount = 7,
    .formulasX = kTextX,
    .fieldCount = 2,
    .areaY = 120,
    .inertiaY = 140,
    .resultArea = {420, 120, 640, 155}};

constexpr SectionScreen kCircle = {
    .outline = {O::Circles, {}, 130, 145, {95, 0}, 130, 145},
    .dimensions = {{{D::Horizontal, 35, 265, 190, "d"}, {}}},
    .dimensionCount = 1,
    .extensionLines = {{{35, 145, 35, 270}, {225, 145, 225, 270}, {}, {}}},
    .extensionLineCount = 2,
    .texts = {"Круг"_cp, "A  = PI*d^2/4", "Jx = (PI*d^4)/64", "d  =", "A  =", "Jx =", ""},
    .textCount = 6,
    .formulasX = kTextX,
    .fieldCount = 1,
    .areaY = 100,
    .inertiaY = 120,
    .resultArea = {420, 100, 640, 135}};

constexpr SectionScreen kThinRing = {
    .outline = {O::Circles, {}, 130, 145, {95, 75}, 206, 145},
    .dimensions = {{{D::Horizontal, 45, 265, 170, "D"}, {D::Thickness, 35, 145, 20, "t"}}},
    .dimensionCount = 2,
    .extensionLines = {{{45, 145, 45, 270}, {215, 145, 215, 270}, {}, {}}},
    .extensionLineCount = 2,
    .texts = {"Кольцо тонкое"_cp, "A  = PI*D*t", "Jx = (PI*t*D^3)/8", "D  =", "t  =", "A  =",
              "Jx ="},
    .textCount = 7,
    .formulasX = kTextX,
    .fieldCount = 2,
    .areaY = 120,
    .inertiaY = 140,
    .resultArea = {420, 120, 640, 155}};

constexpr SectionScreen kThickRing = {
    .outline = {O::Circles, {}, 130, 145, {95, 45}, 206, 145},
    .dimensions = {{{D::Horizontal, 35, 275, 190, "D"}, {D::Horizontal, 85, 253, 90, "d"}}},
    .dimensionCount = 2,
    .extensionLines = {{{35, 145, 35, 280}, {225, 145, 225, 280}, {85, 145, 85, 260},
                        {175, 145, 175, 260}}},
    .extensionLineCount = 4,
    .texts = {"Кольцо толстое"_cp, "A  = PI*(D^2-d^2)/4", "Jx = PI*(D^4-d^4)/64", "D  =",
              "d  =", "A  =", "Jx ="},
    .textCount = 7,
    .formulasX = 300,
    .fieldCount = 2,
    .areaY = 120,
    .inertiaY = 140,
    .resultArea = {420, 120, 640, 155}};

}  // namespace

const SectionScreen& SectionScreenOf(SectionShape shape) {
  switch (shape) {
    case SectionShape::Rectangle: return kRectangle;
    case SectionShape::Circle: return kCircle;
    case SectionShape::ThinRing: return kThinRing;
    case SectionShape::ThickRing: return kThickRing;
  }
  return kRectangle;
}

}  // namespace tav
