// SPDX-License-Identifier: MIT
#include "support/png_decode.h"

#include <png.h>

namespace testkit {

uint32_t DecodedPng::At(int x, int y) const {
  // The caller must keep x and y inside the picture. With Width 10, pixel (2, 1) starts at byte (1
  // * 10 + 2) * 3 = 36.
  const uint8_t* p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
  return (p[0] << 16) | (p[1] << 8) | p[2];
}

DecodedPng DecodePng(const std::string& file) {
  DecodedPng d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, file.data(), file.size())) {
    image.format = PNG_FORMAT_RGB;
    d.Rgb.resize(PNG_IMAGE_SIZE(image));
    d.Ok = png_image_finish_read(&image, nullptr, d.Rgb.data(), 0, nullptr);
  }
  // Ok is still false if either libpng step failed; the message is copied out before the image is
  // freed.
  if (!d.Ok) {
    d.Error = image.message;
    d.Rgb.clear();
    png_image_free(&image);
    return d;
  }
  d.Width = image.width;
  d.Height = image.height;
  return d;
}

}  // namespace testkit
