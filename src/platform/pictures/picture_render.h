// SPDX-License-Identifier: MIT
// Pictures of a screen's cells for people who would rather look than run the
// program: colour text for a terminal or `less -R`, a self-contained web page,
// and a PNG image drawn with a bitmap font. Pure, except for reading the font.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/picture_writer.h"

namespace platform {

// The first `rows` rows (24 or 25) as lines for a terminal: the glyphs and
// colours the terminal host would show, blink as the terminal's blink, the
// colours reset at each line's end, then a line feed.
std::string AnsiPicture(const CellBuffer& cells, int rows, const TerminalLooks& looks);

// The first `rows` rows as a page that needs nothing else: inline style, no
// scripts; the VGA colours, blinking cells blink.
std::string HtmlPicture(const CellBuffer& cells, int rows, std::string_view title);

// An 8 x 16 bitmap per code page 437 code; in each row byte the most
// significant bit is the leftmost pixel.
struct GlyphFont {
  std::array<std::array<uint8_t, 16>, 256> Glyphs{};
};

// Where the Debian package `unifont` puts its font in hex form.
std::string DefaultFontPath();

// Reads a font in the hex form ("CODEPOINT:BITMAP" lines) and takes, for each
// code page 437 code, the glyph of its Unicode character. Every line must be
// well formed; each of the 256 glyphs must be there and 8 pixels wide. On
// failure `error` names the file, the line or the missing glyph, and `font`
// is left as it was.
bool LoadGlyphFont(const std::string& hex_path, GlyphFont& font, std::string& error);

constexpr int kGlyphWidth = 8, kGlyphHeight = 16;
constexpr int kPictureWidth = kDisplayColumns * kGlyphWidth;
constexpr int kPictureHeight = kDisplayRows * kGlyphHeight;

// The 25 rows as 640 x 400 colour numbers (0-15), a byte a pixel, row after
// row: the PNG picture's pixels and the window's. Blink draws the
// foreground steadily, as a paused screen shows it.
std::vector<uint8_t> PicturePixels(const CellBuffer& cells, const GlyphFont& font);

// The 25 rows as a PNG file of 640 x 400 pixels, a cell 8 x 16 in the VGA
// colours; blinking cells show their foreground steadily. Empty only when
// memory runs out.
std::string PngPicture(const CellBuffer& cells, const GlyphFont& font);

}  // namespace platform
