// Renders a text-screen snapshot (NNNN.txt with its NNNN.attr) as a PNG picture, in the 8 x 8
// font of the graphics platform and the 16 colours of the PC, each glyph row shown twice
// (640 x 400, as the PC's text mode looked). For the pictures of the user guide.
//   text_snapshot_png SNAPSHOT.txt OUT.png
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/graph/fonts.h"
#include "platform/graph/graph.h"

namespace {

constexpr int kColumns = 80, kRows = 25, kCell = 8, kRowRepeat = 2;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  lines.resize(kRows);
  return lines;
}

// A snapshot line (UTF-8, codes below 32 as the PC's pictographs) back to its 80 codes.
std::vector<unsigned char> Codes(const std::string& line) {
  static const std::map<std::string, unsigned char> kUtf8 = [] {
    std::map<std::string, unsigned char> table;
    for (int c = 255; c >= 0; --c) table[tav::Cp866ToUtf8(std::string(1, static_cast<char>(c)), true)] = static_cast<unsigned char>(c);
    return table;
  }();
  std::vector<unsigned char> codes;
  for (std::size_t i = 0; i < line.size() && codes.size() < kColumns;) {
    const auto lead = static_cast<unsigned char>(line[i]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const auto it = kUtf8.find(line.substr(i, n));
    codes.push_back(it == kUtf8.end() ? '?' : it->second);
    i += n;
  }
  codes.resize(kColumns, ' ');
  return codes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SNAPSHOT.txt OUT.png\n", argv[0]);
    return 2;
  }
  const std::string txt = argv[1];
  const std::string attr = txt.substr(0, txt.size() - 4) + ".attr";
  const std::vector<std::string> text = Lines(ReadFile(txt)), attributes = Lines(ReadFile(attr));

  const int width = kColumns * kCell, height = kRows * kCell * kRowRepeat;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int row = 0; row < kRows; ++row) {
    const std::vector<unsigned char> codes = Codes(text[row]);
    for (int column = 0; column < kColumns; ++column) {
      const std::string hex = attributes[row].substr(static_cast<std::size_t>(column) * 2, 2);
      const int attribute = hex.size() == 2 ? std::stoi(hex, nullptr, 16) : 0x07;
      const std::uint32_t fg = tav::PaletteRgb(attribute & 15), bg = tav::PaletteRgb(attribute >> 4);
      const auto& glyph = tav::fonts::kBitmapFont[codes[column]];
      for (int y = 0; y < kCell * kRowRepeat; ++y)
        for (int x = 0; x < kCell; ++x) {
          const bool on = (glyph[y / kRowRepeat] >> (7 - x)) & 1;
          const std::uint32_t colour = on ? fg : bg;
          unsigned char* p = &rgb[((static_cast<std::size_t>(row) * kCell * kRowRepeat + y) * width +
                                   column * kCell + x) * 3];
          p[0] = static_cast<unsigned char>(colour >> 16);
          p[1] = static_cast<unsigned char>(colour >> 8);
          p[2] = static_cast<unsigned char>(colour);
        }
    }
  }

  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    std::fclose(out);
    return 1;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &rgb[static_cast<std::size_t>(y) * width * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
  return 0;
}
