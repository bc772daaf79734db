// SPDX-License-Identifier: MIT
// The PC's sixteen colours as the VGA shows them, which the terminal's
// picture writer, the pictures and the window all draw with.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The standard VGA colour of a colour number 0..15, as 0xRRGGBB.
constexpr uint32_t VgaColour(int colour) {
  return kVgaPalette[static_cast<size_t>(colour & 15)];
}

}  // namespace platform
