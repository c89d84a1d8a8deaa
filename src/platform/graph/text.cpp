// Text in the five built-in fonts: font 0 the 8 x 8 bitmap, each dot a size x size block;
// fonts 1..4 stroked, scaled in the BGI steps of the size (4 the natural size). Vertical text
// is turned 90 degrees counter-clockwise and reads upwards; justification places the
// text's box as it stands on the screen.
#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graph/fonts.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace tav {

using graph::State;

namespace {

// A rational scale, rounding to the nearest pixel (halves upwards).
struct Scale {
  long num, den;
  int Apply(long v) const {
    const long n = 2 * v * num + den, d = 2 * den;
    return static_cast<int>(n >= 0 ? n / d : -((-n + d - 1) / d));
  }
};

// The size steps of a stroked font: 1 0.6, 2 2/3, 3 3/4, 4 natural, 5 4/3, 6 5/3, 7 2,
// 8 2.5, 9 3, 10 4; on from there by 2/5 per size.
Scale SizeStep(int size) {
  static constexpr long kSteps[11][2] = {{1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                         {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};
  if (size <= 10) return {kSteps[size][0], kSteps[size][1]};
  return {2L * size, 5};
}

const fonts::StrokeFont& StrokeFontOf(int font) {
  return fonts::kStrokeFonts[static_cast<std::size_t>(font - 1)];
}

// Pixels per stroke coordinate (a third of a Hershey unit) down the text at a font's natural
// size: the small font's capitals are 7 pixels high, the others' 21.
Scale StrokeScale(int font, int size) {
  const Scale step = SizeStep(size);
  const long natural = font == bgi::SmallFont ? 3 * fonts::kSubUnits : fonts::kSubUnits;
  return {step.num, step.den * natural};
}

// The same along the text: the layouts count in widths of "W" as if it were as wide as a
// capital is high (as in the 8 x 8 font), so each font is narrowed to make it so.
Scale StrokeWidthScale(int font, int size) {
  const Scale down = StrokeScale(font, size);
  if (font == bgi::DefaultFont) return down;
  const long capital = fonts::kBaseline - fonts::kCapTop;
  const long w =
      std::max<long>(capital, StrokeFontOf(font).glyphs[static_cast<unsigned char>('W')].advance);
  return {down.num * capital, down.den * w};
}

// A code the font has no glyph for takes the room of a blank.
const fonts::StrokeGlyph& GlyphOf(const fonts::StrokeFont& f, unsigned char c) {
  const auto& g = f.glyphs[c];
  return g.advance > 0 ? g : f.glyphs[static_cast<unsigned char>(' ')];
}

int CharWidth(int font, int size, unsigned char c) {
  if (font == bgi::DefaultFont) return 8 * size;
  return StrokeWidthScale(font, size).Apply(GlyphOf(StrokeFontOf(font), c).advance);
}

// A glyph as a font, size and direction draw it: the pixels it inks, relative to its origin
// on the screen, and its ink laid out horizontally, relative to its pen position. A stroke's
// pixels depend only on the difference of its ends, so the pixels of the strokes drawn at
// any origin are these pixels moved there: a glyph's strokes are traced once, not for every
// character drawn.
struct Glyph {
  std::vector<std::pair<int, int>> points;  // the pixels (dx, dy)
  std::vector<int> pixels;   // the same as offsets dy·640 + dx in the picture
  int x1 = 1, y1 = 1, x2 = 0, y2 = 0;  // the pixels' box (x2 < x1: none)
  TextBox ink{1, 1, 0, 0};   // the points' box, horizontal (x2 < x1: none)
  int advance = 0;           // the pen moves on by this
  bool made = false;
};

// The origin of the glyph at pen position pen: where (pen, 0) of the horizontal layout goes.
// Horizontal text moves the point (u, v) of a glyph by (u, v); vertical text turns it to
// (v, -u) from the origin.
std::pair<int, int> GlyphOrigin(int x0, int y0, int width, bool vertical, int pen) {
  return vertical ? std::pair{x0, y0 + width - 1 - pen} : std::pair{x0 + pen, y0};
}

Glyph MakeGlyph(int font, int size, bool vertical, unsigned char c) {
  // The inked pixels, turned as the text is, gathered where the last glyph's were.
  static std::vector<std::pair<int, int>> points;
  points.clear();
  Glyph g;
  g.made = true;
  g.advance = CharWidth(font, size, c);
  auto ink = [&g](int u, int v) {
    if (g.ink.x2 < g.ink.x1) g.ink = {u, v, u, v};
    g.ink = {std::min(g.ink.x1, u), std::min(g.ink.y1, v), std::max(g.ink.x2, u), std::max(g.ink.y2, v)};
  };
  auto turn = [vertical](int u, int v) { return vertical ? std::pair{v, -u} : std::pair{u, v}; };
  if (font == bgi::DefaultFont) {
    const auto& rows = fonts::kBitmapFont[c];
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 8; ++gx) {
        if (!((rows[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1)) continue;
        ink(gx * size, gy * size);
        ink(gx * size + size - 1, gy * size + size - 1);
        for (int dy = 0; dy < size; ++dy)
          for (int dx = 0; dx < size; ++dx) points.push_back(turn(gx * size + dx, gy * size + dy));
      }
  } else {
    const auto& f = StrokeFontOf(font);
    const auto& glyph = f.glyphs[c];
    const Scale across = StrokeWidthScale(font, size), down = StrokeScale(font, size);
    constexpr graph::ClipRect kUnclipped{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    bool penDown = false;
    std::pair<int, int> last{};
    for (std::size_t i = glyph.first; i < glyph.first + glyph.count; ++i) {
      const auto& pt = f.points[i];
      if (pt.x == fonts::kPenUp) {
        penDown = false;
        continue;
      }
      const int u = across.Apply(pt.x), v = down.Apply(pt.y - fonts::kCapTop);
      ink(u, v);
      const auto next = turn(u, v);
      if (penDown)
        graph::TraceLine(kUnclipped, last.first, last.second, next.first, next.second, 0xFFFF,
                         [](long x, long y) {
                           points.emplace_back(static_cast<int>(x), static_cast<int>(y));
                         });
      last = next;
      penDown = true;
    }
  }
  for (const auto& [x, y] : points) {
    if (g.x2 < g.x1) g.x1 = g.x2 = x, g.y1 = g.y2 = y;
    g.x1 = std::min(g.x1, x), g.y1 = std::min(g.y1, y);
    g.x2 = std::max(g.x2, x), g.y2 = std::max(g.y2, y);
  }
  // Strokes meet and cross: each pixel is kept once, at its first place (the order of the
  // pixels does not matter to the picture). The dots of the bitmap font never repeat.
  if (font != bgi::DefaultFont && !points.empty()) {
    const int width = g.x2 - g.x1 + 1;
    std::vector<bool> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(g.y2 - g.y1 + 1));
    std::size_t kept = 0;
    for (const auto& p : points) {
      const auto at = static_cast<std::size_t>((p.second - g.y1) * width + (p.first - g.x1));
      if (seen[at]) continue;
      seen[at] = true;
      points[kept++] = p;
    }
    points.resize(kept);
  }
  g.pixels.reserve(points.size());
  for (const auto& [x, y] : points) g.pixels.push_back(y * kGraphWidth + x);
  g.points.assign(points.begin(), points.end());
  return g;
}

// The glyphs of one font, size and direction, each made when first wanted.
class GlyphSet {
 public:
  GlyphSet(int font, int size, bool vertical) : font_(font), size_(size), vertical_(vertical) {}
  const Glyph& operator[](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    Glyph& g = glyphs_[c];
    if (!g.made) g = MakeGlyph(font_, size_, vertical_, c);
    return g;
  }

 private:
  int font_, size_;
  bool vertical_;
  std::array<Glyph, 256> glyphs_;
};

GlyphSet& GlyphsOf(int font, int size, bool vertical) {
  static std::array<std::unique_ptr<GlyphSet>, 5 * 21 * 2> sets;
  auto& set = sets[static_cast<std::size_t>((font * 21 + size) * 2 + (vertical ? 1 : 0))];
  if (!set) set = std::make_unique<GlyphSet>(font, size, vertical);
  return *set;
}

void DrawGlyph(graph::GraphState& s, const graph::ClipRect& clip, const Glyph& g, int ox, int oy) {
  if (g.x2 < g.x1) return;
  if (ox + g.x2 < clip.x1 || ox + g.x1 > clip.x2 || oy + g.y2 < clip.y1 || oy + g.y1 > clip.y2)
    return;
  if (graph::StampInside(s, clip, g.pixels, {g.x1, g.y1, g.x2, g.y2}, ox, oy, s.color)) return;
  for (const auto& [dx, dy] : g.points) graph::Plot(s, clip, ox + dx, oy + dy, s.color);
}

// The width and inked box of a text laid out horizontally from (0, 0), in the style in
// force, in one pass over its glyphs.
struct TextMeasure {
  int width;
  TextBox ink;
};

TextMeasure MeasureWith(const graph::GraphState& s, std::string_view text) {
  GlyphSet& glyphs = GlyphsOf(s.font, s.charSize, false);
  TextBox box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  int pen = 0;
  for (char ch : text) {
    const Glyph& glyph = glyphs[ch];
    const TextBox& g = glyph.ink;
    if (g.x1 <= g.x2) {
      box.x1 = std::min(box.x1, pen + g.x1), box.y1 = std::min(box.y1, g.y1);
      box.x2 = std::max(box.x2, pen + g.x2), box.y2 = std::max(box.y2, g.y2);
    }
    pen += glyph.advance;
  }
  if (box.x2 < box.x1) box = {1, 1, 0, 0};
  return {pen, box};
}

std::function<void(const DrawnText&)> textObserver;

}  // namespace

void SetTextStyle(int font, int direction, int size) {
  auto& s = State();
  if (font < bgi::DefaultFont || font > bgi::GothicFont) {
    graph::SetResult(bgi::grInvalidFontNum);
    font = bgi::DefaultFont;
  }
  s.font = font;
  s.direction = direction == bgi::VertDir ? bgi::VertDir : bgi::HorizDir;
  s.charSize = std::clamp(size, 1, 20);
}

void SetTextJustify(int horizontal, int vertical) {
  if (horizontal < bgi::LeftText || horizontal > bgi::RightText || vertical < bgi::BottomText ||
      vertical > bgi::TopText) {
    graph::SetResult(bgi::grError);
    return;
  }
  State().justifyH = horizontal;
  State().justifyV = vertical;
}

int TextWidth(std::string_view text) {
  const auto& s = State();
  // Every character of the 8 x 8 font is 8 dots wide.
  if (s.font == bgi::DefaultFont) return static_cast<int>(text.size()) * 8 * s.charSize;
  GlyphSet& glyphs = GlyphsOf(s.font, s.charSize, false);
  int width = 0;
  for (char c : text) width += glyphs[c].advance;
  return width;
}

TextBox TextCover(std::string_view text) {
  const auto& s = State();
  const int height = TextHeight(text);
  // The dots of the 8 x 8 font stay inside their cells, which the box holds already.
  if (s.font == bgi::DefaultFont) return {0, 0, TextWidth(text), height};
  const auto [width, ink] = MeasureWith(s, text);
  if (ink.x2 < ink.x1) return {0, 0, width, height};
  return {std::min(0, ink.x1), std::min(0, ink.y1), std::max(width, ink.x2), std::max(height, ink.y2)};
}

// The height of the font's capitals, whatever the text.
int TextHeight(std::string_view) {
  const auto& s = State();
  if (s.font == bgi::DefaultFont) return 8 * s.charSize;
  return StrokeScale(s.font, s.charSize).Apply(fonts::kBaseline - fonts::kCapTop);
}

TextBox TextExtent(std::string_view text) { return MeasureWith(State(), text).ink; }

void ObserveTexts(std::function<void(const DrawnText&)> observer) {
  textObserver = std::move(observer);
}

void OutTextXY(int x, int y, std::string_view text) {
  auto& s = State();
  const bool vertical = s.direction == bgi::VertDir;
  // Only vertical text and a text placed by its centre or right end need its width.
  const int width = vertical || s.justifyH != bgi::LeftText || textObserver ? TextWidth(text) : 0;
  const int height = TextHeight(text);
  const int boxW = vertical ? height : width, boxH = vertical ? width : height;
  x -= s.justifyH == bgi::CenterText ? boxW / 2 : s.justifyH == bgi::RightText ? boxW : 0;
  y -= s.justifyV == bgi::CenterText ? boxH / 2 : s.justifyV == bgi::BottomText ? boxH : 0;
  const int x0 = s.view.x1 + x, y0 = s.view.y1 + y;
  const auto clip = graph::CurrentClip();
  GlyphSet& glyphs = GlyphsOf(s.font, s.charSize, vertical);
  int pen = 0;
  for (char ch : text) {
    const Glyph& glyph = glyphs[ch];
    const auto [ox, oy] = GlyphOrigin(x0, y0, width, vertical, pen);
    DrawGlyph(s, clip, glyph, ox, oy);
    pen += glyph.advance;
  }
  if (!textObserver) return;
  const TextBox ink = MeasureWith(s, text).ink;
  if (ink.x2 < ink.x1) return;
  // The box's corners, turned as the text is.
  auto at = [&](int u, int v) {
    const auto [ox, oy] = GlyphOrigin(x0, y0, width, vertical, 0);
    return vertical ? std::pair{ox + v, oy - u} : std::pair{ox + u, oy + v};
  };
  const auto [ax, ay] = at(ink.x1, ink.y1);
  const auto [bx, by] = at(ink.x2, ink.y2);
  const TextBox box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
  const bool cut = box.x1 < clip.x1 || box.y1 < clip.y1 || box.x2 > clip.x2 || box.y2 > clip.y2;
  textObserver(DrawnText{std::string(text), box, cut});
}

}  // namespace tav
