// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/pictures/picture_render.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace testkit;

namespace {

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// A glyph that differs from code point to code point and row to row.
uint8_t PatternRow(char32_t cp, int row) {
  return static_cast<uint8_t>(cp * 7 + row * 13 + 1);
}

std::string GlyphLine(char32_t cp, int digits = 4) {
  std::string line = Hex(cp, digits) + ":";
  for (int row = 0; row < 16; ++row) line += Hex(PatternRow(cp, row), 2);
  return line;
}

// A font in hex form with every code point code page 437 needs, once each,
// in code page order, one line each; `line_of` gives the line of a code point.
std::vector<std::string> FullFontLines() {
  std::vector<std::string> lines;
  std::set<char32_t> done;
  for (int code = 0; code < 256; ++code) {
    char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(code));
    if (done.insert(cp).second) lines.push_back(GlyphLine(cp));
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct Loaded {
  bool ok;
  std::string error;
  GlyphFont font;
};

// The user's cache folder set for as long as it lives, so that no test
// keeps glyphs in the real one.
class CacheHome {
 public:
  explicit CacheHome(const std::string& path) {
    if (const char* old = std::getenv("XDG_CACHE_HOME")) saved_ = old;
    setenv("XDG_CACHE_HOME", path.c_str(), 1);
  }
  ~CacheHome() {
    if (saved_)
      setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
    else
      unsetenv("XDG_CACHE_HOME");
  }

 private:
  std::optional<std::string> saved_;
};

Loaded LoadText(const std::string& text) {
  TempFolder folder{TempFolder::kAsWorkingDirectory};
  CacheHome cache(folder / "cache");
  folder.Write("font.hex", text);
  Loaded loaded;
  loaded.font.Glyphs[65][0] = 0xA5;  // a mark: a failed load leaves the font alone
  loaded.ok = LoadGlyphFont(folder / "font.hex", loaded.font, loaded.error);
  if (!loaded.ok) {
    // The error names the file as given, then what follows.
    const std::string prefix = (folder / "font.hex") + ":";
    EXPECT_EQ(loaded.error.rfind(prefix, 0), 0u) << loaded.error;
    loaded.error.erase(0, prefix.size());
  }
  return loaded;
}

TEST(GlyphFont, TakesTheGlyphOfEachCodesUnicodeCharacter) {
  std::vector<std::string> lines = FullFontLines();
  // Characters no code shows may be 16 wide, in any order, in lower case.
  lines.insert(lines.begin() + 3, "4E00:" + std::string(64, 'f'));
  lines.push_back("1F600:" + std::string(32, 'a'));
  std::string text = Joined(lines);
  text.pop_back();  // the last line may go without its line end
  Loaded loaded = LoadText(text);
  ASSERT_TRUE(loaded.ok) << loaded.error;
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(code));
    for (int row = 0; row < 16; ++row)
      ASSERT_EQ(loaded.font.Glyphs[code][row], PatternRow(cp, row)) << "row " << row;
  }
  // 0 shows the space's glyph; the frame corner its box character's.
  EXPECT_EQ(loaded.font.Glyphs[0], loaded.font.Glyphs[32]);
  EXPECT_EQ(loaded.font.Glyphs[201][5], PatternRow(0x2554, 5));
}

TEST(GlyphFont, MalformedLinesAreErrorsWithTheirLineNumber) {
  struct Case {
    const char* name;
    int line;                 // which line of the full font is replaced (from 1)
    std::string replacement;  // empty: removed
    std::string want;         // the error after "PATH:"
  };
  const std::string bits(32, '0');
  const std::vector<Case> cases = {
      {"no colon", 3, "0041" + bits, "3: no ':' after the code point"},
      {"a code point of 3 digits", 4, "041:" + bits, "4: the code point is not 4 to 6 hex digits"},
      {"a code point of 7 digits", 4, "0000041:" + bits,
       "4: the code point is not 4 to 6 hex digits"},
      {"not hex in the code point", 5, "00G1:" + bits,
       "5: the code point is not 4 to 6 hex digits"},
      {"a bitmap of 31 digits", 6, "0041:" + bits.substr(1),
       "6: the bitmap is not 32 or 64 hex digits"},
      {"a bitmap of 48 digits", 6, "0041:" + std::string(48, '0'),
       "6: the bitmap is not 32 or 64 hex digits"},
      {"not hex in the bitmap", 7, "0041:" + bits.substr(1) + "x",
       "7: the bitmap is not 32 or 64 hex digits"},
      {"a carriage return before the line end", 2, GlyphLine(0x263A) + "\r",
       "2: the bitmap is not 32 or 64 hex digits"},
      {"an empty line", 9, "", "9: empty line"},
      {"a space in the line", 9, "0041 :" + bits, "9: the code point is not 4 to 6 hex digits"},
      {"beyond Unicode", 10, "110000:" + bits, "10: U+110000 is beyond Unicode"},
      {"a code point twice", 12, GlyphLine(0x263B), "12: U+263B again (first on line 3)"},
      {"a glyph code page 437 needs, 16 wide", 2, "263A:" + std::string(64, '0'),
       "2: U+263A (code page 437 code 1) is 16 pixels wide; a cell takes 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = FullFontLines();
    lines[c.line - 1] = c.replacement;
    Loaded loaded = LoadText(Joined(lines));
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, c.want);
    EXPECT_EQ(loaded.font.Glyphs[65][0], 0xA5);
  }
}

TEST(GlyphFont, AMissingGlyphOrFileIsNamed) {
  std::vector<std::string> lines = FullFontLines();
  ASSERT_EQ(lines[1].substr(0, 5), "263A:");
  lines.erase(lines.begin() + 1);
  Loaded missing = LoadText(Joined(lines));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, " no glyph for U+263A (code page 437 code 1)");
  EXPECT_FALSE(LoadText("").ok);

  GlyphFont font;
  std::string error;
  EXPECT_FALSE(LoadGlyphFont("no-such-folder/unifont.hex", font, error));
  EXPECT_EQ(error.rfind("no-such-folder/unifont.hex: cannot open", 0), 0u) << error;
}

// A font of many blocks, as the real one is: lines that straddle the reads
// come through whole, and a line far on still names its twin's line.
TEST(GlyphFont, ALargeFontIsReadWholeAcrossItsBlocks) {
  std::vector<std::string> lines;
  // Lines of 5 digits and 64 (71 bytes with the line end) do not divide
  // the reads evenly.
  for (char32_t cp = 0x20000; cp < 0x20000 + 4000; ++cp)
    lines.push_back(Hex(cp, 5) + ":" + std::string(64, 'e'));
  const std::vector<std::string> full = FullFontLines();
  lines.insert(lines.end(), full.begin(), full.end());
  Loaded loaded = LoadText(Joined(lines));
  ASSERT_TRUE(loaded.ok) << loaded.error;
  for (int code : {1, 65, 201, 255})
    for (int row : {0, 15})
      EXPECT_EQ(loaded.font.Glyphs[code][row],
                PatternRow(Cp437ToUnicode(static_cast<uint8_t>(code)), row))
          << code << " " << row;

  lines.push_back(Hex(0x20000 + 1234, 5) + ":" + std::string(32, '0'));
  Loaded twice = LoadText(Joined(lines));
  EXPECT_FALSE(twice.ok);
  EXPECT_EQ(twice.error, std::to_string(lines.size()) + ": U+" + Hex(0x20000 + 1234, 5) +
                             " again (first on line 1235)");
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

// The glyphs go into a private file of the user's cache, are taken from it
// for the same font unchanged, and are read again from a font that changed,
// past a cache that is damaged or not private, and where there can be no
// cache; a font with errors is never kept.
TEST(GlyphFont, TheGlyphsAreKeptPrivatelyForTheSameFontUnchanged) {
  TempFolder folder{TempFolder::kAsWorkingDirectory};
  CacheHome home(folder / "cache");
  const std::string kept = folder / "cache/screen-designer/glyphs";
  const std::string path = folder / "font.hex";
  std::vector<std::string> lines = FullFontLines();
  folder.Write("font.hex", Joined(lines));
  auto load = [&](uint8_t want_a) {
    GlyphFont font;
    std::string error;
    ASSERT_TRUE(LoadGlyphFont(path, font, error)) << error;
    EXPECT_EQ(font.Glyphs['A'][3], want_a);
    EXPECT_EQ(font.Glyphs[219][7], PatternRow(0x2588, 7));
  };
  load(PatternRow('A', 3));
  EXPECT_EQ(StatOf(folder / "cache/screen-designer").st_mode & 07777, 0700u);
  EXPECT_EQ(StatOf(kept).st_mode & 07777, 0600u);
  // Taken from the cache: the file is not made again (a new one would be
  // another inode, as it replaces the old).
  const ino_t first = StatOf(kept).st_ino;
  load(PatternRow('A', 3));
  EXPECT_EQ(StatOf(kept).st_ino, first);

  // The font changed, at the same size: read again, and kept anew.
  const size_t a_line = 'A' - 32 + 31;  // FullFontLines: codes 0-31, then ' ' on
  ASSERT_EQ(lines[a_line].substr(0, 5), "0041:");
  lines[a_line] = "0041:" + std::string(32, 'c');
  folder.Write("font.hex", Joined(lines));
  load(0xCC);
  const ino_t second = StatOf(kept).st_ino;
  EXPECT_NE(second, first);

  // A cache damaged, or readable by others: not taken, made again.
  std::string bytes = folder.Read("cache/screen-designer/glyphs");
  bytes[bytes.size() / 2] ^= 0x55;
  folder.Write("cache/screen-designer/glyphs", bytes);
  chmod(kept.c_str(), 0600);
  load(0xCC);
  EXPECT_NE(folder.Read("cache/screen-designer/glyphs"), bytes);
  chmod(kept.c_str(), 0644);
  const ino_t open_to_all = StatOf(kept).st_ino;
  load(0xCC);
  EXPECT_NE(StatOf(kept).st_ino, open_to_all);
  EXPECT_EQ(StatOf(kept).st_mode & 07777, 0600u);

  // A font with an error is an error every time, and never kept.
  std::filesystem::remove(kept);
  lines[3] = "0041" + std::string(32, '0');
  folder.Write("font.hex", Joined(lines));
  GlyphFont font;
  std::string error;
  EXPECT_FALSE(LoadGlyphFont(path, font, error));
  EXPECT_FALSE(std::filesystem::exists(kept));

  // A cache home that cannot be a folder: the font is read all the same.
  lines = FullFontLines();
  folder.Write("font.hex", Joined(lines));
  folder.Write("not-a-folder", "");
  CacheHome unusable(folder / "not-a-folder");
  load(PatternRow('A', 3));
  EXPECT_EQ(folder.Read("not-a-folder"), "");
}

// The Debian font that the pictures use (the set-up installs it).
TEST(GlyphFont, TheDefaultFontHasAll256GlyphsEightWide) {
  TempFolder folder;
  CacheHome cache(folder / "cache");
  GlyphFont font;
  std::string error;
  ASSERT_TRUE(LoadGlyphFont(DefaultFontPath(), font, error)) << error;
  const std::array<uint8_t, 16> a = {0x00, 0x00, 0x00, 0x00, 0x18, 0x24, 0x24, 0x42,
                                     0x42, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x00, 0x00};
  EXPECT_EQ(font.Glyphs['A'], a);
  std::array<uint8_t, 16> full, empty{};
  full.fill(0xFF);
  EXPECT_EQ(font.Glyphs[219], full);
  EXPECT_EQ(font.Glyphs[0], empty);
  EXPECT_EQ(font.Glyphs[255], empty);
}

}  // namespace
