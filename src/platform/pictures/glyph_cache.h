// SPDX-License-Identifier: MIT
// The 256 glyphs last read from a font, kept in a small file of the user's
// cache folder, so that the next picture need not read the whole font again.
// The file is the user's own and private, replaced whole, and taken only for
// the very font file it was made from, unchanged since; anything else about
// it and the font is read again.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/pictures/picture_render.h"

namespace platform {

// `$XDG_CACHE_HOME/screen-designer/glyphs` (or under `$HOME/.cache`); empty
// where neither names an absolute folder.
std::string GlyphCachePath();

// The glyphs kept for the font at `font_path` whose file `font` describes
// (fstat), when the cache holds them; false leaves `glyphs` alone.
bool ReadGlyphCache(const std::string& cache_path, const std::string& font_path,
                    const struct stat& font, GlyphFont& glyphs);

// Keeps the glyphs for next time; where the cache folder cannot be made or
// used, nothing is kept.
void WriteGlyphCache(const std::string& cache_path, const std::string& font_path,
                     const struct stat& font, const GlyphFont& glyphs);

}  // namespace platform
