// SPDX-License-Identifier: MIT
// The box styles of windows and menus (MenuRecord::BoxStyle, OpenWindow's
// last argument): a frame of one of DrawFrame's kinds, alone or with a
// shadow, or the menu bar.
#pragma once

#include <cstdint>

namespace kit {

enum BoxStyleValue : uint8_t {
  kNoBox = 0,
  kSingleBox = 1,  // DrawFrame's kinds 1 to 4
  kDoubleBox = 2,
  kDoubleSidesBox = 3,
  kDoubleTopBox = 4,
  kBarBox = 5,           // a bar along the top and a rule under the headings, shadowed
  kSingleShadowBox = 6,  // the frames again, each with a shadow
  kDoubleShadowBox = 7,
  kDoubleSidesShadowBox = 8,
  kDoubleTopShadowBox = 9,
};

// A shadowed frame's kind is its style less this.
inline constexpr uint8_t kShadowedBoxStyles = 5;

}  // namespace kit
