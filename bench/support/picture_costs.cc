// SPDX-License-Identifier: MIT
#include "support/picture_costs.h"

#include <cstdio>
#include <utility>

using namespace platform;

std::vector<size_t> WriterBytes(const std::vector<Picture>& pictures,
                                std::vector<ShownPicture>* before) {
  ShownPicture shown;
  // Brings the shown state to the first picture; its bytes are not counted. There must be at least
  // one picture.
  UpdatePicture(shown, pictures[0].cells, pictures[0].cursor, kBenchTerminal);
  std::vector<size_t> bytes;
  for (size_t i = 1; i < pictures.size(); ++i) {
    // Copied before the update changes it, so entry k here and entry k of the byte counts both
    // belong to picture k + 1.
    if (before) before->push_back(shown);
    bytes.push_back(
        UpdatePicture(shown, pictures[i].cells, pictures[i].cursor, kBenchTerminal).size());
  }
  return bytes;
}

size_t LowerBound(const ShownPicture& shown, const Picture& next, const TerminalLooks& looks) {
  return PictureLowerBound(shown, next.cells, next.cursor, looks);
}

TerminalLooks LastPictureLooks() {
  TerminalLooks looks = kBenchTerminal;
  looks.cursor_styles = false;
  return looks;
}

LowerBoundParts SentParts(const std::string& bytes) {
  LowerBoundParts parts;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      // Parameters run up to the first byte from '@' to '~', which names the sequence. ESC [ 1 0 C
      // at i = 0 ends at j = 4 and adds 5 bytes to the moves.
      size_t j = i + 2;
      while (j < bytes.size() && !(bytes[j] >= '@' && bytes[j] <= '~')) ++j;
      const size_t n = j + 1 - i;
      const char final = j < bytes.size() ? bytes[j] : 0;
      if (final == 'm') {
        parts.colours += n;
      } else if (final == 'X' || final == 'K') {
        parts.blanks += n;
      } else if (final == 'J') {
        parts.clear += n;
      } else if (final == 'l' || final == 'h' || final == 'q') {
        parts.cursor += n;
      } else {
        parts.moves += n;
      }
      i = j + 1;
    } else if (c == 0x1b) {
      parts.moves += 2;  // RI
      i += 2;
    } else if (c < 32) {
      ++parts.moves;  // CR, LF, BS, HT
      ++i;
    } else if (c == ' ') {
      ++parts.blanks;
      ++i;
    } else {
      // Counts bytes, not characters: a box line sent as three bytes of UTF-8 adds three.
      ++parts.glyphs;
      ++i;
    }
  }
  return parts;
}

std::string OverTheLeast(const LowerBoundParts& sent, const LowerBoundParts& least, size_t keys) {
  // Subtracted as doubles, because a part may be under the least and size_t would wrap round.
  const std::pair<const char*, double> parts[] = {
      {"clear", static_cast<double>(sent.clear) - static_cast<double>(least.clear)},
      {"glyphs", static_cast<double>(sent.glyphs) - static_cast<double>(least.glyphs)},
      {"blanks", static_cast<double>(sent.blanks) - static_cast<double>(least.blanks)},
      {"moves", static_cast<double>(sent.moves) - static_cast<double>(least.moves)},
      {"colours", static_cast<double>(sent.colours) - static_cast<double>(least.colours)},
      {"cursor", static_cast<double>(sent.cursor) - static_cast<double>(least.cursor)},
  };
  std::string out;
  for (const auto& [name, over] : parts) {
    const double per_key = over / static_cast<double>(keys == 0 ? 1 : keys);
    // Leaves out what would print as 0.0. With one key or none the differences are whole numbers,
    // which is why those print without a decimal; 61 bytes over across 10 keys print as +6.1.
    if (per_key < 0.05 && per_key > -0.05) continue;
    char s[48];
    std::snprintf(s, sizeof s, keys > 1 ? "%s%s %+.1f" : "%s%s %+.0f", out.empty() ? "" : ", ",
                  name, per_key);
    out += s;
  }
  return out;
}

std::string PerKey(size_t total, size_t keys) {
  char s[32];
  // 364 bytes over 10 keys give "36.4"; no keys give "0.0" instead of a division by zero.
  std::snprintf(s, sizeof s, "%.1f",
                keys == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(keys));
  return s;
}

void AddParts(LowerBoundParts& a, const LowerBoundParts& b) {
  // Every part has to be listed here and in OverTheLeast; one added to LowerBoundParts alone would
  // drop out of the totals.
  a.clear += b.clear, a.glyphs += b.glyphs, a.blanks += b.blanks;
  a.moves += b.moves, a.colours += b.colours, a.cursor += b.cursor;
}
