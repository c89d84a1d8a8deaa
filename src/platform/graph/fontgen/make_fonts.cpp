// Build-time tool: turns the installed font data into the compiled-in font tables.
//   make_fonts OUT.cpp Cyr_a8x8.psf.gz rowmant.jhf rowmans.jhf futuram.jhf gothiceng.jhf
//              cyrilc_1.jhf cyrillic.jhf
// Font 0 is the PSF1 bitmap font (glyph index = code page 866 code). Fonts 1..4 take their
// Latin half from one Hershey file each and share the Cyrillic letters of the two Cyrillic
// files. Fails, naming the code, when a letter, digit or punctuation mark has no glyph.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSub = 3;  // thirds of a Hershey unit, as fonts.h says

struct Point {
  int x, y;
  bool penUp;
};

// A Hershey glyph in its own coordinates: left and right edge, strokes.
struct Hershey {
  int left = 0, right = 0;
  std::vector<Point> points;
};

// The same in output coordinates (thirds, x from the left edge).
struct Glyph {
  int advance = 0;
  std::vector<Point> points;
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "make_fonts: " << message << '\n';
  std::exit(1);
}

std::vector<unsigned char> ReadGzip(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) Fail("cannot open " + path);
  std::vector<unsigned char> data;
  unsigned char buffer[4096];
  int n;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
  if (n < 0) Fail("cannot read " + path);
  gzclose(f);
  return data;
}

// PSF version 1: magic 36 04, mode, height; then 256 (or 512) glyphs of height bytes.
std::vector<std::vector<unsigned char>> ReadPsf1(const std::string& path) {
  const auto data = ReadGzip(path);
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) Fail(path + " is not a PSF1 font");
  const int height = data[3];
  if (height != 8) Fail(path + " is not an 8 x 8 font");
  if (data.size() < 4 + 256u * 8) Fail(path + " is too short");
  std::vector<std::vector<unsigned char>> glyphs(256);
  for (int c = 0; c < 256; ++c)
    glyphs[c].assign(data.begin() + 4 + c * 8, data.begin() + 4 + c * 8 + 8);
  return glyphs;
}

// A .jhf file: 96 glyphs for ASCII 32..127 in line order. Each line: 5 columns of number,
// 3 of vertex count (the edge pair included), then pairs of letters offset by 'R';
// " R" lifts the pen. A glyph may continue on following lines.
std::vector<Hershey> ReadJhf(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail("cannot open " + path);
  std::vector<Hershey> glyphs;
  std::string line, record;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    record = line;
    if (record.size() < 10) Fail(path + ": short line");
    const int count = std::atoi(record.substr(5, 3).c_str());
    while (static_cast<int>(record.size()) < 8 + 2 * count && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      record += line;
    }
    if (static_cast<int>(record.size()) < 8 + 2 * count) Fail(path + ": truncated glyph");
    Hershey g;
    g.left = record[8] - 'R';
    g.right = record[9] - 'R';
    for (int i = 1; i < count; ++i) {
      const char a = record[8 + 2 * i], b = record[9 + 2 * i];
      if (a == ' ' && b == 'R')
        g.points.push_back({0, 0, true});
      else
        g.points.push_back({a - 'R', b - 'R', false});
    }
    glyphs.push_back(std::move(g));
  }
  if (glyphs.size() != 96) Fail(path + ": expected 96 glyphs");
  return glyphs;
}

const Hershey& At(const std::vector<Hershey>& file, char c) {
  return file[static_cast<unsigned char>(c) - 32];
}

Glyph Convert(const Hershey& h) {
  Glyph g;
  g.advance = (h.right - h.left) * kSub;
  for (const Point& p : h.points)
    g.points.push_back(p.penUp ? p : Point{(p.x - h.left) * kSub, p.y * kSub, false});
  return g;
}

// э: the capital Э scaled to the x-height (-5), about the baseline (+9): factor 2/3.
Glyph ScaleToXHeight(const Hershey& h) {
  Glyph g;
  g.advance = (h.right - h.left) * 2;
  for (const Point& p : h.points)
    g.points.push_back(p.penUp ? p : Point{(p.x - h.left) * 2, 2 * p.y + 9, false});
  return g;
}

// Ё, ё: Е, е with two dots (small diamonds, as the Hershey full stop) above the letter.
Glyph WithDiaeresis(const Hershey& h, int dotY) {
  Glyph g = Convert(h);
  int minX = 1 << 20, maxX = -(1 << 20);
  for (const Point& p : g.points)
    if (!p.penUp) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  const int centre = (minX + maxX) / 2;
  for (int dx : {-3 * kSub, 3 * kSub}) {
    const int x = centre + dx, y = dotY * kSub;
    if (!g.points.empty()) g.points.push_back({0, 0, true});
    for (auto [ox, oy] : {std::pair{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {0, -1}})
      g.points.push_back({x + ox * kSub, y + oy * kSub, false});
  }
  return g;
}

bool HasStrokes(const Glyph& g) {
  for (const Point& p : g.points)
    if (!p.penUp) return true;
  return false;
}

// Letters, digits and punctuation marks that every font must draw.
bool Required(int c) {
  return (c >= 0x21 && c <= 0x7E) || (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

std::vector<Glyph> BuildStrokeFont(const std::vector<Hershey>& latin,
                                   const std::vector<Hershey>& cyr1,
                                   const std::vector<Hershey>& cyr) {
  std::vector<Glyph> font(256);
  for (int c = 0x20; c <= 0x7E; ++c) font[c] = Convert(latin[c - 32]);
  for (int i = 0; i < 26; ++i) {
    font[0x80 + i] = Convert(At(cyr1, static_cast<char>('A' + i)));  // А..Щ
    font[i < 16 ? 0xA0 + i : 0xE0 + i - 16] = Convert(At(cyr1, static_cast<char>('a' + i)));
  }
  const char capitals[] = "]$_CU^";  // Ъ Ы Ь Э Ю Я
  for (int i = 0; i < 6; ++i) font[0x9A + i] = Convert(At(cyr, capitals[i]));
  const std::pair<int, char> small[] = {{0xEA, '|'}, {0xEB, '&'}, {0xEC, '~'}, {0xEE, 'u'},
                                        {0xEF, '}'}};  // ъ ы ь ю я
  for (auto [code, c] : small) font[code] = Convert(At(cyr, c));
  font[0xED] = ScaleToXHeight(At(cyr, 'C'));        // э
  font[0xF0] = WithDiaeresis(At(cyr1, 'F'), -15);  // Ё
  font[0xF1] = WithDiaeresis(At(cyr1, 'f'), -8);   // ё
  return font;
}

void WriteStrokeFont(std::ostream& out, const std::string& id, const std::vector<Glyph>& font) {
  std::ostringstream glyphs, points;
  std::size_t index = 0;
  for (int c = 0; c < 256; ++c) {
    const Glyph& g = font[c];
    glyphs << "  {" << g.advance << ", " << index << ", " << g.points.size() << "},\n";
    for (const Point& p : g.points) {
      if (p.penUp)
        points << "  {kPenUp, 0},\n";
      else
        points << "  {" << p.x << ", " << p.y << "},\n";
    }
    index += g.points.size();
  }
  out << "const StrokeGlyph " << id << "Glyphs[256] = {\n" << glyphs.str() << "};\n";
  out << "const StrokePoint " << id << "Points[] = {\n" << points.str() << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9) Fail("usage: make_fonts OUT.cpp FONT.psf.gz LATIN1..4.jhf CYRILC_1.jhf CYRILLIC.jhf");
  const auto bitmap = ReadPsf1(argv[2]);
  const auto cyr1 = ReadJhf(argv[7]);
  const auto cyr = ReadJhf(argv[8]);
  const char* ids[] = {"kTriplex", "kSmall", "kSansSerif", "kGothic"};
  const char* names[] = {"Triplex", "Small", "SansSerif", "Gothic"};

  std::ostringstream out;
  out << "// Generated by make_fonts from the installed font data; do not edit.\n"
         "#include \"platform/graph/fonts.h\"\n\nnamespace tav::fonts {\nnamespace {\n\n";
  for (int f = 0; f < 4; ++f) {
    const auto latin = ReadJhf(argv[3 + f]);
    const auto font = BuildStrokeFont(latin, cyr1, cyr);
    for (int c = 0; c < 256; ++c)
      if (Required(c) && !HasStrokes(font[c]))
        Fail(std::string(names[f]) + ": no glyph for code " + std::to_string(c));
    WriteStrokeFont(out, ids[f], font);
  }
  out << "}  // namespace\n\nconst std::array<std::array<std::uint8_t, 8>, 256> kBitmapFont = {{\n";
  for (int c = 0; c < 256; ++c) {
    out << "  {{";
    for (int r = 0; r < 8; ++r) out << (r ? ", " : "") << static_cast<int>(bitmap[c][r]);
    out << "}},\n";
  }
  out << "}};\n\nconst std::array<StrokeFont, 4> kStrokeFonts = {{\n";
  for (int f = 0; f < 4; ++f)
    out << "  {\"" << names[f] << "\", " << ids[f] << "Glyphs, " << ids[f] << "Points, sizeof "
        << ids[f] << "Points / sizeof " << ids[f] << "Points[0]},\n";
  out << "}};\n\n}  // namespace tav::fonts\n";

  // Written through a temporary name so that a failed run leaves no half file behind.
  const std::string path = argv[1], temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary);
    file << out.str();
    if (!file) Fail("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot write " + path);
  return 0;
}
