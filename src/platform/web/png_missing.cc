// SPDX-License-Identifier: MIT
// A page has no libpng: show --png is the command line's, not the page's.
#include "platform/pictures/picture_render.h"

namespace platform {

std::string PngPicture(const CellBuffer& /*cells*/, const GlyphFont& /*font*/) {
  return std::string();
}

}  // namespace platform
