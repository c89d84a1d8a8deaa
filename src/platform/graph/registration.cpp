// Registration of the built-in driver and fonts, and the failure line of each registration
// that the analysis program shows before it ends.
#include <array>

#include "platform/cp866.h"
#include "platform/graph/fonts.h"
#include "platform/graph/graph.h"

namespace tav {

namespace {

constexpr int kDriverItem = -1;

struct Registration {
  int item;  // kDriverItem, or a font number
  std::string_view failure;
};

// In the order they are registered.
constexpr std::array<Registration, 5> kRegistrations = {{
    {kDriverItem, "Ошибка при регистрации EVAVGA "_cp},
    {bgi::SmallFont, "Ошибка при регистрации Litt_Fnt "_cp},
    {bgi::SansSerifFont, "Ошибка при регистрации SanSerif "_cp},
    {bgi::TriplexFont, "Ошибка при регистрации Triplex "_cp},
    {bgi::GothicFont, "Ошибка при регистрации Gott_Fnt "_cp},
}};

}  // namespace

int RegisterBGIdriver(int driver) {
  return driver == bgi::VGA ? driver : bgi::grInvalidDriver;
}

// A stroked font is usable when its compiled-in table holds the glyphs of the capitals.
int RegisterBGIfont(int font) {
  if (font < bgi::TriplexFont || font > bgi::GothicFont) return bgi::grInvalidFontNum;
  const auto& f = fonts::kStrokeFonts[static_cast<std::size_t>(font - 1)];
  if (f.glyphs == nullptr || f.points == nullptr || f.pointCount == 0) return bgi::grInvalidFont;
  for (int c : {0x48, 0x57, 0x80, 0x9F})  // H W А Я
    if (f.glyphs[c].advance <= 0 || f.glyphs[c].count == 0) return bgi::grInvalidFont;
  return font;
}

std::string_view RegisterBuiltInGraphics() {
  for (const Registration& r : kRegistrations) {
    const int result =
        r.item == kDriverItem ? RegisterBGIdriver(bgi::VGA) : RegisterBGIfont(r.item);
    if (result < 0) return r.failure;
  }
  return {};
}

}  // namespace tav
