/*
 * Writes and reads RGBA images as PNG files and compares two such images pixel by pixel. Both file
 * functions report failure through the returned string, where an empty one means success, so
 * nothing is thrown for a bad file. Writing uses libpng's row interface and its jump-based errors,
 * reading its simplified one.
 */
#include "engine/platform/screenshot/png_image.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <png.h>

namespace hd::platform {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::string writePng(const std::filesystem::path& file, const RgbaImage& image) {
  // The size test keeps every row pointer taken from `at` below inside `pixels`: a 2x3 image must
  // hold exactly 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
    return "cannot write " + file.string() + ": the image is empty";
  File f(std::fopen(file.c_str(), "wb"));
  if (!f) return "cannot write " + file.string() + ": the file cannot be created";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // `info` is also null when `png` is, so one test covers both allocations.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "cannot write " + file.string() + ": out of memory";
  }
  // libpng reports an encoding error by jumping back here, so this must stand before the first
  // call that writes.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot write " + file.string() + ": the PNG encoder failed";
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, image.at(0, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, and the closer drops the result of `fclose`, so a
  // full disk has to be caught here.
  if (std::fflush(f.get()) != 0) return "cannot write " + file.string() + ": the disk refused the data";
  return {};
}

std::string readPng(const std::filesystem::path& file, RgbaImage& out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, file.c_str()))
    return "cannot read " + file.string() + ": " + img.message;
  img.format = PNG_FORMAT_RGBA;
  out.width = int(img.width);
  out.height = int(img.height);
  out.pixels.assign(PNG_IMAGE_SIZE(img), 0);
  // A row stride of 0 means tightly packed rows from the top, the layout `RgbaImage` uses.
  if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr)) {
    std::string why = img.message;
    png_image_free(&img);
    return "cannot read " + file.string() + ": " + why;
  }
  return {};
}

ImageDifference compareImages(const RgbaImage& expected, const RgbaImage& actual, int channelTolerance) {
  ImageDifference d;
  d.sameSize = expected.width == actual.width && expected.height == actual.height &&
               expected.pixels.size() == actual.pixels.size();
  // With unequal sizes the counts stay 0 and the map empty, so check `sameSize` before reading
  // them.
  if (!d.sameSize) return d;
  d.map = expected;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      const std::uint8_t* e = expected.at(x, y);
      const std::uint8_t* a = actual.at(x, y);
      int worst = 0;
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(e[c]) - int(a[c])));
      d.largestDelta = std::max(d.largestDelta, worst);
      std::uint8_t* m = &d.map.pixels[(std::size_t(y) * std::size_t(expected.width) + std::size_t(x)) * 4];
      if (worst > channelTolerance) {
        ++d.differingPixels;
        m[0] = 255, m[1] = 0, m[2] = 0, m[3] = 255;
      } else {
        // Lifts each colour into 160..245 (0 gives 160, 255 gives 160 + 85), which fits a byte and
        // leaves pure red to the differing pixels.
        for (int c = 0; c < 3; ++c) m[c] = std::uint8_t(160 + m[c] / 3);
      }
    }
  return d;
}

}  // namespace hd::platform
