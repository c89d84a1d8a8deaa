// The picture as a PNG file: 640 x 480, 4 bits per pixel, the 16 colours of the palette.
#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/snapshots.h"

namespace tav {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; nothing with a destructor lives across setjmp here.
bool WritePng(std::FILE* file, const graph::GraphState& s) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kGraphWidth, kGraphHeight, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = PaletteRgb(i);
    palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                  static_cast<png_byte>(rgb)};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_byte row[kGraphWidth / 2];
  for (int y = 0; y < kGraphHeight; ++y) {
    const std::uint8_t* pixels = s.picture.data() + y * kGraphWidth;
    for (int x = 0; x < kGraphWidth / 2; ++x)
      row[x] = static_cast<png_byte>((pixels[2 * x] & 15) << 4 | (pixels[2 * x + 1] & 15));
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteGraphSnapshot(const std::string& pngPath) {
  const std::string part = SnapshotPartPath(pngPath);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(part.c_str(), "wb"));
  if (!file) return false;
  const bool written = WritePng(file.get(), graph::State());
  return PutSnapshotInPlace(part, pngPath, std::fclose(file.release()) == 0 && written);
}

}  // namespace tav
