// A PNG snapshot read back as 0xRRGGBB pixels, for checks of what a picture shows.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tav::test_files {

struct Picture {
  // Outside the picture, or for a picture that could not be read: no colour of the palette,
  // so that every check of a colour fails plainly.
  static constexpr std::uint32_t kNone = 0xFF000000;

  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;

  std::uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kNone;
    const std::uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
    return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  }
};

// An empty picture when the file cannot be read.
inline Picture ReadPicture(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return {};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

}  // namespace tav::test_files
