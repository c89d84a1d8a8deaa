// Colours: the drawing colour, the background and the 16-entry EGA palette.
#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace tav {

using graph::State;

void SetColor(int color) { State().color = color & 15; }
int GetColor() { return State().color; }

// Colour number 0 is the background: it shows what colour number `color` shows in the
// palette (colour 0 itself keeps black), as the EGA/VGA driver does it.
void SetBkColor(int color) {
  auto& s = State();
  s.bkColor = color & 15;
  s.palette[0] = s.bkColor == 0 ? 0 : s.palette[static_cast<std::size_t>(s.bkColor)];
}
int GetBkColor() { return State().bkColor; }

void SetPalette(int colorNum, int color) {
  if (colorNum < 0 || colorNum > 15 || color < 0 || color > 63) {
    graph::SetResult(bgi::grError);
    return;
  }
  State().palette[static_cast<std::size_t>(colorNum)] = static_cast<std::uint8_t>(color);
}

// EGA colour bits: 0 blue, 1 green, 2 red (two thirds), 3 blue, 4 green, 5 red (one third).
std::uint32_t PaletteRgb(int colorNum) {
  const unsigned ega = State().palette[static_cast<std::size_t>(colorNum & 15)];
  auto level = [ega](int strong, int weak) {
    return ((ega >> strong) & 1u) * 0xAAu + ((ega >> weak) & 1u) * 0x55u;
  };
  return (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
}

int GetMaxColor() { return 15; }

}  // namespace tav
