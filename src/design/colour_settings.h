// SPDX-License-Identifier: MIT
// The chosen screen and text colours: names for the generated source, numbers
// for the redisplay.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kit/bounded_string.h"

namespace design {

struct ColourSettings {
  kit::Text255 ScreenColourName;
  kit::Text255 TextColourName;
  uint8_t RedisplayFore = 0;
  uint8_t RedisplayBack = 0;
};

// The sixteen colours by number, named as in ColourNames.
enum Colour : uint8_t {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGray,
  kDarkGray,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};
// A foreground colour plus this blinks.
inline constexpr uint8_t kBlink = 128;

// The names written into the generated source, by colour number.
inline constexpr std::array<std::string_view, 16> ColourNames = {
    "Black",    "Blue",         "Green",    "Cyan",      "Red",        "Magenta",
    "Brown",    "LightGray",    "DarkGray", "LightBlue", "LightGreen", "LightCyan",
    "LightRed", "LightMagenta", "Yellow",   "White"};
static_assert(ColourNames[kLightGray] == "LightGray" && ColourNames[kWhite] == "White");

// The menu topics, by colour number.
inline constexpr std::array<std::string_view, 16> kColourTopics = {
    "Black",     "Blue",          "Green",     "Cyan",        "Red",         "Magenta",
    "Brown",     "Light Gray",    "Dark Gray", "Light Blue",  "Light Green", "Light Cyan",
    "Light Red", "Light Magenta", "Yellow",    "Bright White"};

}  // namespace design
