// SPDX-License-Identifier: MIT
// A PNG file read back with libpng, for the tests that look at pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct DecodedPng {
  bool Ok = false;
  std::string Error;  // libpng's message when not Ok
  unsigned Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;  // 3 bytes a pixel, row after row

  uint32_t At(int x, int y) const;  // 0xRRGGBB
};

DecodedPng DecodePng(const std::string& file);

}  // namespace testkit
