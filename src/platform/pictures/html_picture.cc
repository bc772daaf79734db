// SPDX-License-Identifier: MIT
// The cells as a web page that stands alone: one style sheet inside it, the
// VGA colours as classes, a span for each run of cells in one attribute.
#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/pictures/picture_render.h"
#include "platform/vga_colours.h"

namespace platform {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

std::string Hex(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// The colours come from the one VGA table the terminal host uses too.
std::string ColourRules() {
  std::string css;
  for (int c = 0; c < 16; ++c)
    css += ".f" + std::to_string(c) + "{color:" + Hex(VgaColour(c)) + "}\n";
  for (int c = 0; c < 8; ++c)
    css += ".b" + std::to_string(c) + "{background:" + Hex(VgaColour(c)) + "}\n";
  return css;
}

// The rows are as high as the font's own lines, as in a terminal: the
// backgrounds meet row to row and the box characters, drawn for that, join.
// A blinking run hides its glyphs half the time, as the PC display does.
std::string StyleSheet() {
  return "body{margin:0;padding:16px;background:#333}\n"
         ".screen{display:inline-block;margin:0;font:16px \"DejaVu Sans Mono\","
         "\"Liberation Mono\",monospace;line-height:normal;white-space:pre}\n"
         ".k{animation:blink 1s step-end infinite}\n"
         "@keyframes blink{50%{color:transparent}}\n"
         "@media (prefers-reduced-motion:reduce){.k{animation:none}}\n" +
         ColourRules();
}

std::string SpanStart(uint8_t attribute) {
  std::string s = "<span class=\"f" + std::to_string(attribute & 15) + " b" +
                  std::to_string((attribute >> 4) & 7);
  if (attribute & 128) s += " k";
  return s + "\">";
}

}  // namespace

std::string HtmlPicture(const CellBuffer& cells, int rows, std::string_view title) {
  rows = std::clamp(rows, 0, kDisplayRows);
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  AppendEscaped(out, title);
  out += "</title>\n<style>\n" + StyleSheet() + "</style>\n</head>\n<body>\n<pre class=\"screen\">";
  for (int row = 0; row < rows; ++row) {
    const ScreenCell* line = &cells[row * kDisplayColumns];
    for (int col = 0; col < kDisplayColumns;) {
      out += SpanStart(line[col].Attribute);
      int end = col;
      for (; end < kDisplayColumns && line[end].Attribute == line[col].Attribute; ++end)
        AppendEscaped(out, Cp437GlyphUtf8(line[end].Character));
      out += "</span>";
      col = end;
    }
    out += '\n';
  }
  out += "</pre>\n</body>\n</html>\n";
  return out;
}

}  // namespace platform
