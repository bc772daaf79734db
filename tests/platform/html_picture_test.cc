// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pictures/picture_render.h"

using namespace platform;

namespace {

// Attribute 7 is light grey on black, so cells a test leaves alone come out in the classes f7 and
// b0.
CellBuffer Blank(uint8_t attribute = 7) {
  CellBuffer cells;
  cells.fill(ScreenCell{32, attribute});
  return cells;
}

// Columns and rows count from 1, while the buffer is flat and counts from 0: column 79 of row 2 is
// cell 80 + 78 = 158. Nothing wraps or clips, so text running past the last column goes on in the
// next row.
void Put(CellBuffer& cells, int col, int row, std::string_view text, uint8_t attribute) {
  for (char c : text)
    cells[(row - 1) * kDisplayColumns + col++ - 1] = {static_cast<uint8_t>(c), attribute};
}

// The rows inside the page's one preformatted block.
std::vector<std::string> ScreenRows(const std::string& page) {
  const std::string open = "<pre class=\"screen\">";
  size_t start = page.find(open);
  size_t end = page.find("</pre>");
  EXPECT_NE(start, std::string::npos);
  EXPECT_NE(end, std::string::npos);
  std::vector<std::string> rows;
  // EXPECT_NE lets the function run on, so it must stop here before a missing marker's npos enters
  // the arithmetic below.
  if (start == std::string::npos || end == std::string::npos) return rows;
  std::string body = page.substr(start + open.size(), end - start - open.size());
  // A row counts only when a line feed ends it; text after the last one is dropped, so the row
  // counts in the tests also check that the final row is ended.
  for (size_t at = 0, next; (next = body.find('\n', at)) != std::string::npos; at = next + 1)
    rows.push_back(body.substr(at, next - at));
  return rows;
}

TEST(HtmlPicture, EachRowIsARunOfSpansOnePerColour) {
  CellBuffer cells = Blank();
  Put(cells, 1, 1, "Hi", 0x1E);
  // 0xCF splits into foreground 15, background 4 and the blink bit. The two letters fill columns
  // 79 and 80, leaving 78 blanks before them and no span after.
  Put(cells, 79, 2, "ok", 0xCF);
  const std::string page = HtmlPicture(cells, 24, "t");
  std::vector<std::string> rows = ScreenRows(page);
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[0], "<span class=\"f14 b1\">Hi</span><span class=\"f7 b0\">" +
                         std::string(78, ' ') + "</span>");
  // Blinking white on red: the background's bits 4-6, the blink bit apart.
  EXPECT_EQ(rows[1], "<span class=\"f7 b0\">" + std::string(78, ' ') +
                         "</span><span class=\"f15 b4 k\">ok</span>");
  EXPECT_EQ(ScreenRows(HtmlPicture(cells, 25, "t")).size(), 25u);
}

TEST(HtmlPicture, TextAndTitleAreEscapedAndGlyphsAreCodePage437) {
  CellBuffer cells = Blank();
  Put(cells, 1, 1, "<a href=\"x\">&'", 7);
  // The text above takes cells 0 to 13, so six blanks stand before this one.
  cells[20] = {201, 7};  // a double frame corner
  cells[21] = {0, 7};    // shows as a blank
  const std::string page = HtmlPicture(cells, 24, "Order <&> \"Co's\"");
  EXPECT_NE(page.find("<title>Order &lt;&amp;&gt; &quot;Co&#39;s&quot;</title>"),
            std::string::npos);
  std::vector<std::string> rows = ScreenRows(page);
  ASSERT_FALSE(rows.empty());
  // The span is left open because the code 0 cell and the blanks after it share attribute 7 and
  // carry on the same run.
  const std::string want =
      "<span class=\"f7 b0\">&lt;a href=&quot;x&quot;&gt;&amp;&#39;      \xE2\x95\x94 ";
  EXPECT_EQ(rows[0].substr(0, want.size()), want);
  EXPECT_EQ(page.find("<a href"), std::string::npos);
}

TEST(HtmlPicture, ThePageStandsAloneWithTheVgaColoursAndABlink) {
  const std::string page = HtmlPicture(Blank(), 25, "t");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  for (const char* outside : {"<script", "src=", "href=", "url(", "@import", "<link"}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(page.find(outside), std::string::npos);
  }
  // Some entries stop early, such as the blink animation's, so its timing can change without
  // failing the test.
  const std::vector<std::string> rules = {
      ".f0{color:#000000}",      ".f1{color:#0000AA}",
      ".f6{color:#AA5500}",      ".f7{color:#AAAAAA}",
      ".f8{color:#555555}",      ".f12{color:#FF5555}",
      ".f14{color:#FFFF55}",     ".f15{color:#FFFFFF}",
      ".b0{background:#000000}", ".b1{background:#0000AA}",
      ".b4{background:#AA0000}", ".b7{background:#AAAAAA}",
      ".k{animation:blink",      "@keyframes blink{50%{color:transparent}}",
  };
  for (const std::string& rule : rules) {
    SCOPED_TRACE(rule);
    EXPECT_NE(page.find(rule), std::string::npos);
  }
  // Only the eight background colours exist: bit 7 is blink, not brightness.
  EXPECT_EQ(page.find(".b8{"), std::string::npos);
}

}  // namespace
