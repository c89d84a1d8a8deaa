// GraphicsSettings, setup.tav, StatusText and ClearBar.
#include "analysis/graphics/graphics_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "common/data_words.h"
#include "platform/graph/graph.h"

namespace tav {

GraphicsSettings& Settings() {
  static GraphicsSettings settings;
  return settings;
}

namespace {

// What a line of setup.tav holds.
enum class SetupKind { Byte, Word, Integer, Real };

struct SetupLine {
  SetupKind kind;
  int GraphicsSettings::*field;  // nullptr: read and not used, or the colour flag
};

constexpr std::array<SetupLine, 22> kSetupLines = {{
    {SetupKind::Byte, nullptr},  // colour flag: 0 is Monochrome
    {SetupKind::Word, &GraphicsSettings::BackgroundColor},
    {SetupKind::Word, &GraphicsSettings::LineColor},
    {SetupKind::Word, &GraphicsSettings::HighlightColor},
    {SetupKind::Integer, nullptr},  // read and not used
    {SetupKind::Integer, &GraphicsSettings::FontNumber},
    {SetupKind::Integer, &GraphicsSettings::FontSize},
    {SetupKind::Integer, &GraphicsSettings::NumberLineX},
    {SetupKind::Integer, &GraphicsSettings::NumberLineY},
    {SetupKind::Integer, &GraphicsSettings::NumberWidth},
    {SetupKind::Integer, &GraphicsSettings::NumberDecimals},
    {SetupKind::Integer, &GraphicsSettings::IntervalCount},
    {SetupKind::Integer, &GraphicsSettings::FrameOffsetX},
    {SetupKind::Integer, &GraphicsSettings::FrameOffsetY},
    {SetupKind::Real, nullptr},  // UserScale
    {SetupKind::Word, &GraphicsSettings::LoadTickSpacing},
    {SetupKind::Integer, &GraphicsSettings::NodeLabelDX},
    {SetupKind::Integer, &GraphicsSettings::NodeLabelDY},
    {SetupKind::Integer, &GraphicsSettings::MomentLabelDX},
    {SetupKind::Integer, &GraphicsSettings::MomentLabelDY},
    {SetupKind::Integer, &GraphicsSettings::ForceLabelDX},
    {SetupKind::Integer, &GraphicsSettings::ForceLabelDY},
}};

// A cursor over the file: the next word, then the rest of its line is skipped.
struct SetupReader {
  std::string_view text;
  std::size_t at = 0;
  int line = 1;

  std::optional<std::string_view> NextWord() {
    const std::string_view word = tav::NextWord(text, at, line);
    if (word.empty()) return std::nullopt;
    SkipRestOfLine(text, at, line);
    return word;
  }
};

// Integers and reals follow the data file's word grammar.
std::optional<long> ParseInteger(std::string_view w) {
  if (!IsIntegerWord(w)) return std::nullopt;
  const long value = IntegerWordValue(w);
  if (value > 1000000 || value < -1000000) return std::nullopt;  // beyond every range
  return value;
}

std::optional<double> ParseReal(std::string_view w) {
  if (!IsRealWord(w)) return std::nullopt;
  const double v = RealWordValue<double>(w);
  if (!(std::abs(v) < 1.7e38)) return std::nullopt;  // the 6-byte real's range
  return v;
}

}  // namespace

bool ReadSetupText(std::string_view text, GraphicsSettings& settings) {
  GraphicsSettings read = settings;
  SetupReader reader{text};
  for (std::size_t line = 0; line < kSetupLines.size(); ++line) {
    const SetupLine& what = kSetupLines[line];
    const std::optional<std::string_view> word = reader.NextWord();
    if (!word) return false;
    if (what.kind == SetupKind::Real) {
      const std::optional<double> v = ParseReal(*word);
      if (!v) return false;
      read.UserScale = *v;
      continue;
    }
    const std::optional<long> v = ParseInteger(*word);
    if (!v) return false;
    const long lowest = what.kind == SetupKind::Integer ? -32768 : 0;
    const long highest = what.kind == SetupKind::Byte ? 255
                         : what.kind == SetupKind::Word ? 65535
                                                        : 32767;
    if (*v < lowest || *v > highest) return false;
    if (line == 0) read.Monochrome = *v == 0;
    if (what.field) read.*what.field = static_cast<int>(*v);
  }
  // Files written before the 23rd line existed may carry anything after the 22nd value.
  const std::optional<std::string_view> html = reader.NextWord();
  read.HtmlReport = html && ParseInteger(*html) == 1L;
  read.SettingsLoaded = true;
  read.MarginX = read.FrameOffsetX;
  read.MarginY = read.FrameOffsetY;
  settings = read;
  return true;
}

TextBox StatusTextBar(int x, int y, std::string_view text) {
  // The bar also takes in whatever the glyphs reach beyond it, so that no part of an
  // earlier text at this place stays.
  const TextBox cover = TextCover(text);
  return {x + cover.x1, y + cover.y1, x + cover.x2, y + cover.y2};
}

void StatusText(int x, int y, std::string_view text, int colour) {
  const int previous = GetColor();
  const TextBox bar = StatusTextBar(x, y, text);
  ClearBar(bar.x1, bar.y1, bar.x2, bar.y2);
  SetColor(colour);
  OutTextXY(x, y, text);
  SetColor(previous);
}

void ClearBar(int x1, int y1, int x2, int y2) { Bar(x1, y1, x2, y2); }

void UseUserFont() {
  const GraphicsSettings& s = Settings();
  const int font = s.FontNumber >= bgi::DefaultFont && s.FontNumber <= bgi::GothicFont
                       ? s.FontNumber
                       : bgi::DefaultFont;
  SetTextStyle(font, bgi::HorizDir, std::clamp(s.FontSize, 1, 20));
}

int ColourOf(int setting) { return setting & 15; }

}  // namespace tav
