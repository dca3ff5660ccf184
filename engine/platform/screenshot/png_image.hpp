#pragma once
// RGBA images as PNG files: screenshots (F12 and --screenshot) and the golden images the
// image tests compare them with.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hd::platform {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // rows from the top, 4 bytes a pixel

  const std::uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
};

// Each returns "" or what went wrong, naming the file.
std::string writePng(const std::filesystem::path& file, const RgbaImage& image);
std::string readPng(const std::filesystem::path& file, RgbaImage& out);

struct ImageDifference {
  bool sameSize = false;
  std::size_t differingPixels = 0;  // pixels with a channel further apart than the tolerance
  int largestDelta = 0;             // over every channel of every pixel
  // Red where pixels differ beyond the tolerance, the expected image faded elsewhere.
  RgbaImage map;
};
ImageDifference compareImages(const RgbaImage& expected, const RgbaImage& actual, int channelTolerance);

}  // namespace hd::platform
