// SPDX-License-Identifier: MIT
// The cells as a PNG image, drawn with the bitmap font and written by libpng
// into memory. The image has a palette of the 16 VGA colours, 4 bits a pixel:
// every pixel is one of those colours, so the colour numbers are kept as they
// are, two to a byte, and the image is a sixth of an RGB one before
// compression, which then has half as much to do.
#include <png.h>

#include <csetjmp>
#include <new>
#include <vector>

#include "platform/pictures/picture_render.h"
#include "platform/vga_colours.h"

namespace platform {

namespace {

constexpr int kWidth = kPictureWidth, kHeight = kPictureHeight;

constexpr int kRowBytes = kWidth / 2;

// Two pixels a byte, the left one in the high half, as a 4-bit palette image
// keeps them.
std::vector<uint8_t> Packed(const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> packed(pixels.size() / 2);
  for (size_t i = 0; i < packed.size(); ++i) {
    packed[i] = static_cast<uint8_t>(pixels[2 * i] << 4 | pixels[2 * i + 1]);
  }
  return packed;
}

void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  try {
    out->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    // No exception may cross libpng's C frames; its own error exit jumps back.
    png_error(png, "out of memory");
  }
}

void FlushNothing(png_structp) {}

// libpng reports errors by a long jump back to here; everything that lives
// across it is made before the jump is set up.
bool Encode(std::vector<png_bytep>& rows, const std::vector<png_color>& palette, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, kWidth, kHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // Palette images compress best unfiltered. A screen's picture repeats
  // the same glyph rows so often that the longest searches for matches
  // (levels 8 and 9) take most of the command's time for a file 2-7 %
  // smaller; level 7 searches far less and still comes out smaller than the
  // 8-bit image at level 9.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 7);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string PngPicture(const CellBuffer& cells, const GlyphFont& font) {
  std::vector<uint8_t> pixels = Packed(PicturePixels(cells, font));
  std::vector<png_bytep> rows(kHeight);
  for (int y = 0; y < kHeight; ++y) rows[y] = &pixels[static_cast<size_t>(y) * kRowBytes];
  std::vector<png_color> palette(16);
  for (int c = 0; c < 16; ++c) {
    const uint32_t rgb = VgaColour(c);
    palette[c] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                  static_cast<png_byte>(rgb)};
  }
  std::string out;
  if (!Encode(rows, palette, out)) return {};
  return out;
}

}  // namespace platform
