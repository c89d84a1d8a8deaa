// Saved images of screen rectangles, stored as a 16-colour planar screen holds them: a head
// of width - 1, height - 1 (16-bit, low byte first) and 2 reserved bytes, then per row the
// four bit planes of ceil(width / 8) bytes, bit 7 the leftmost pixel.
#include <algorithm>
#include <cstdlib>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace tav {

using graph::State;

namespace {

constexpr unsigned kHead = 6;

unsigned PlanarSize(int width, int height) {
  return kHead + 4u * static_cast<unsigned>((width + 7) / 8) * static_cast<unsigned>(height);
}

}  // namespace

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  return PlanarSize(std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
}

void GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> image) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  if (width > 0x10000 || height > 0x10000 || image.size() < PlanarSize(width, height)) {
    graph::SetResult(bgi::grError);
    return;
  }
  std::fill(image.begin(), image.begin() + PlanarSize(width, height), 0);
  image[0] = static_cast<std::uint8_t>(width - 1);
  image[1] = static_cast<std::uint8_t>((width - 1) >> 8);
  image[2] = static_cast<std::uint8_t>(height - 1);
  image[3] = static_cast<std::uint8_t>((height - 1) >> 8);
  const int rowBytes = (width + 7) / 8;
  for (int r = 0; r < height; ++r) {
    std::uint8_t* row = image.data() + kHead + 4 * rowBytes * r;
    for (int c = 0; c < width; ++c) {
      const int pixel = GetPixel(x1 + c, y1 + r);
      for (int plane = 0; plane < 4; ++plane)
        if (pixel & (1 << plane))
          row[plane * rowBytes + c / 8] |= static_cast<std::uint8_t>(0x80 >> (c & 7));
    }
  }
}

void PutImage(int x, int y, std::span<const std::uint8_t> image, int op) {
  if (image.size() < kHead || op < bgi::CopyPut || op > bgi::NotPut) {
    graph::SetResult(bgi::grError);
    return;
  }
  const int width = (image[0] | image[1] << 8) + 1, height = (image[2] | image[3] << 8) + 1;
  if (image.size() < PlanarSize(width, height)) {
    graph::SetResult(bgi::grError);
    return;
  }
  auto& s = State();
  const auto clip = graph::CurrentClip();
  const int rowBytes = (width + 7) / 8;
  graph::Drawn(s, s.view.y1 + y, s.view.y1 + y + height - 1);
  for (int r = 0; r < height; ++r) {
    const int sy = s.view.y1 + y + r;
    if (sy < clip.y1 || sy > clip.y2) continue;
    const std::uint8_t* row = image.data() + kHead + 4 * rowBytes * r;
    for (int c = 0; c < width; ++c) {
      const int sx = s.view.x1 + x + c;
      if (sx < clip.x1 || sx > clip.x2) continue;
      int value = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (row[plane * rowBytes + c / 8] & (0x80 >> (c & 7))) value |= 1 << plane;
      auto& pixel = s.picture[static_cast<std::size_t>(sy * kGraphWidth + sx)];
      switch (op) {
        case bgi::CopyPut: pixel = static_cast<std::uint8_t>(value); break;
        case bgi::XORPut: pixel ^= static_cast<std::uint8_t>(value); break;
        case bgi::OrPut: pixel |= static_cast<std::uint8_t>(value); break;
        case bgi::AndPut: pixel &= static_cast<std::uint8_t>(value); break;
        default: pixel = static_cast<std::uint8_t>(~value & 15); break;
      }
    }
  }
}

}  // namespace tav
