// SPDX-License-Identifier: MIT
#include "design/design_lint.h"

#include <algorithm>
#include <cstdint>

#include "design/field_scan.h"
#include "design/field_table.h"
#include "design/screen_file_places.h"
#include "design/screen_image.h"
#include "platform/cp437.h"

namespace design {

using platform::Cp437GlyphUtf8;

namespace {

constexpr size_t kRowWidth = 80;
constexpr size_t kLabelShown = 16;
constexpr uint8_t kCr = 13, kLf = 10, kEndMark = 26, kBlank = 32;

// Lines as a text editor shows them.
class TextPlaces {
 public:
  // Collects the offset at which each line starts. At a 13 10 pair the index first moves on to the
  // 10, so the pair ends one line and not two: "A", 13, 10, "B" gives the starts 0 and 3.
  explicit TextPlaces(std::string_view bytes) {
    starts_.push_back(0);
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == kCr && i + 1 < bytes.size() && bytes[i + 1] == kLf) ++i;
      if (bytes[i] == kCr || bytes[i] == kLf) starts_.push_back(i + 1);
    }
  }
  LintWarning At(size_t offset, std::string text) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const auto line = static_cast<size_t>(after - starts_.begin());
    return {static_cast<int>(line), static_cast<int>(offset - starts_[line - 1] + 1),
            std::move(text)};
  }

 private:
  std::vector<size_t> starts_;
};

std::string Shown(std::string_view cp437) {
  std::string out;
  for (char c : cp437) out += Cp437GlyphUtf8(static_cast<uint8_t>(c));
  return out;
}

std::string Quoted(std::string_view cp437) {
  return "\"" + Shown(cp437) + "\"";
}

std::string Glyph(uint8_t byte) {
  return "'" + Cp437GlyphUtf8(byte) + "' (byte " + std::to_string(byte) + ")";
}

bool IsFrameCharacter(uint8_t byte) {
  return byte >= 179 && byte <= 218;  // the box-drawing characters
}

// What the editor can put into a cell: typed characters and the pen's lines.
bool IsTypable(uint8_t byte) {
  constexpr uint8_t kPenGlyphs[] = {185, 186, 187, 188, 200, 201, 202, 203, 204, 205, 206};
  return (byte >= 32 && byte <= 178) ||
         std::find(std::begin(kPenGlyphs), std::end(kPenGlyphs), byte) != std::end(kPenGlyphs);
}

std::string FieldKind(char type) {
  switch (type) {
    case 'S':
      return "a text field";
    case 'R':
      return "a real field";
    case 'I':
      return "an integer field";
    case 'B':
      return "a byte field";
    case 'W':
      return "a word field";
    // Only 'L' is left here, since FieldTypeForMarker gives no other letter and FindMarkers drops
    // its 0.
    default:
      return "a long integer field";
  }
}

struct Marker {
  int row = 0;
  size_t column = 0;  // from 1
  uint8_t character = 0;
  char type = 0;
  // Without the marker itself, and still in code page 437 bytes, so its size counts screen
  // columns.
  std::string picture;
};

// Every marker the scan would take if the table had no limit: a picture is
// blanked by its marker, so a marker inside a picture is none.
std::vector<Marker> FindMarkers(const FileReading& reading) {
  std::vector<Marker> markers;
  for (int y = 1; y <= kScreenFileRows; ++y) {
    const std::string& row = reading.rows[static_cast<size_t>(y - 1)].text;
    for (size_t x = 1; x <= row.size(); ++x) {
      const auto ch = static_cast<uint8_t>(row[x - 1]);
      const char type = FieldTypeForMarker(ch);
      if (type == 0) continue;
      // Column x counts from 1, so as an index from 0 it already names the character after the
      // marker.
      size_t end = x;
      while (end < row.size() && static_cast<uint8_t>(row[end]) != kBlank) ++end;
      markers.push_back({y, x, ch, type, row.substr(x, end - x)});
      // Skips the picture: in "[AB [C" the first marker ends with end = 3, the loop goes on at
      // column 4, the blank, and finds the next marker at column 5.
      x = end;
    }
  }
  return markers;
}

// Each check works on the rows as the designer reads them but reports file offsets, which places_
// turns into the editor's lines and columns. The two can differ, for instance where a lone line
// feed sits inside a row.
class Linter {
 public:
  explicit Linter(std::string_view bytes)
      : bytes_(bytes), reading_(ReadLikeTheLoad(bytes)), places_(bytes) {}

  std::vector<LintWarning> Run() {
    LineEnds();
    RowLengths();
    Untypable();
    Markers();
    // The checks run one after another over the whole file, so their warnings must be merged by
    // place. A stable sort leaves several warnings at one place in the order the checks gave them.
    std::stable_sort(warnings_.begin(), warnings_.end(), [](const auto& a, const auto& b) {
      return a.Line != b.Line ? a.Line < b.Line : a.Column < b.Column;
    });
    return warnings_;
  }

 private:
  void Warn(size_t offset, std::string text) {
    warnings_.push_back(places_.At(offset, std::move(text)));
  }
  // Row and column count from 1; the result is an offset in the file, as Warn expects.
  size_t RowOffset(int row, size_t column) const {
    return reading_.rows[static_cast<size_t>(row - 1)].start + column - 1;
  }

  // Only the bytes up to the first end-of-file mark are ever read.
  void LineEnds() {
    const size_t mark = bytes_.find(static_cast<char>(kEndMark));
    const size_t read_end = mark == std::string_view::npos ? bytes_.size() : mark;
    size_t lone_lf = 0, first_lf = 0, lone_cr = 0, first_cr = 0;
    for (size_t i = 0; i < read_end; ++i) {
      // The counter stands last in the condition, so it moves only for a line feed that is really
      // alone, and the offset is kept only for the first one.
      if (bytes_[i] == kLf && (i == 0 || bytes_[i - 1] != kCr) && lone_lf++ == 0) first_lf = i;
      // A carriage return as the file's last byte counts as alone, and so does one right before
      // the end-of-file mark.
      if (bytes_[i] == kCr && (i + 1 == bytes_.size() || bytes_[i + 1] != kLf) && lone_cr++ == 0) {
        first_cr = i;
      }
    }
    if (lone_lf > 0) {
      Warn(first_lf,
           "a line feed without a carriage return is no line end for the designer: it"
           " reads it as a character of the row" +
               Also(lone_lf, "such line feed"));
    }
    if (lone_cr > 0) {
      Warn(first_cr,
           "a carriage return without a line feed ends a row for the designer, where a"
           " text editor may show none" +
               Also(lone_cr, "such carriage return"));
    }
    if (mark != std::string_view::npos) {
      Warn(mark, "an end-of-file mark (byte 26): the designer reads nothing after it");
    }
    if (!reading_.stopped && reading_.rest < bytes_.size()) {
      Warn(reading_.rest, "more than 24 lines: the designer reads only the first 24");
    }
  }

  // The warning already points at one of them, so a count of 3 reads "2 more", and the plural
  // starts there; a count of 2 reads "1 more" in the singular.
  static std::string Also(size_t count, std::string_view what) {
    if (count < 2) return "";
    return " (" + std::to_string(count - 1) + " more " + std::string(what) +
           (count > 2 ? "s" : "") + " in the file)";
  }

  void RowLengths() {
    for (const ReadRow& row : reading_.rows) {
      if (!row.read || row.line_length <= kRowWidth) continue;
      // Points at the first character dropped, the 81st of the line.
      Warn(row.start + kRowWidth, "the line is " + std::to_string(row.line_length) +
                                      " characters long: the designer keeps the first 80");
    }
  }

  // Line feeds inside a row are the line-end warning's.
  void Untypable() {
    for (const ReadRow& row : reading_.rows) {
      size_t count = 0, first = 0;
      for (size_t i = 0; i < row.text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(row.text[i]);
        if (IsTypable(byte) || byte == kLf) continue;
        // One warning per row, at its first such character; the others are only counted.
        if (count++ == 0) first = i;
      }
      if (count == 0) continue;
      std::string text = Glyph(static_cast<uint8_t>(row.text[first])) +
                         " is no character the designer types or draws";
      if (count > 1) text += " (" + std::to_string(count - 1) + " more in this row)";
      Warn(row.start + first, text);
    }
  }

  void Markers() {
    const std::vector<Marker> markers = FindMarkers(reading_);
    if (markers.empty()) {
      // The source is spelt as the rules have it all the same.
      Warn(0,
           "no field markers: the source declares items:array[1..0] of Item_Rec, which Free "
           "Pascal refuses (\"High range limit < low range limit\")");
      return;
    }
    for (size_t k = 0; k < markers.size(); ++k) {
      const Marker& m = markers[k];
      // Index 40 is the 41st marker, the first without a table entry. With 43 markers the rest is
      // 2, and this single warning stands for all three, which get no label or picture warnings.
      if (k == FieldTable::MaxFields) {
        const size_t rest = markers.size() - k - 1;
        Warn(RowOffset(m.row, m.column),
             std::to_string(markers.size()) +
                 " field markers: only the first 40 become fields; this one" +
                 (rest > 0 ? " and the " + std::to_string(rest) + " after it stay" : " stays") +
                 " in the screen as text");
        break;
      }
      OneMarker(m);
    }
  }

  void OneMarker(const Marker& m) {
    const std::string& row = reading_.rows[static_cast<size_t>(m.row - 1)].text;
    const size_t marker_at = RowOffset(m.row, m.column);
    const std::string name = "'" + Cp437GlyphUtf8(m.character) + "'";
    const std::string becomes =
        "it becomes " + FieldKind(m.type) + " with the picture " + Quoted(m.picture);
    // Text right before the marker, or a closing bracket at the picture's
    // end, and the marker reads as part of a label.
    const auto left = m.column > 1 ? static_cast<uint8_t>(row[m.column - 2]) : kBlank;
    // A frame line touching the marker is a border and not a label, so it doesn't count as text.
    const bool glued = left != kBlank && !IsFrameCharacter(left);
    const bool bracketed = !m.picture.empty() && ((m.character == '[' && m.picture.back() == ']') ||
                                                  (m.character == '{' && m.picture.back() == '}'));
    if (glued) {
      // Walks back from the marker to the start of the word it is glued to.
      size_t word = m.column - 1;
      while (word > 0 && static_cast<uint8_t>(row[word - 1]) != kBlank) --word;
      // A long run of text is shown by its end, just before the marker.
      const bool cut = m.column - 1 - word > kLabelShown;
      if (cut) word = m.column - 1 - kLabelShown;
      // The length covers the text before the marker, the marker and its picture: for "Name[20]"
      // at the row's start, word is 0, the column 5 and the picture 3 long, which gives all 8
      // characters.
      const std::string label = row.substr(word, m.column - word + m.picture.size());
      Warn(marker_at, "the marker " + name + " stands inside the label " +
                          (cut ? "\"…" + Shown(label) + "\"" : Quoted(label)) + ": " + becomes);
    } else if (bracketed) {
      Warn(marker_at, "the marker " + name + " opens the label " +
                          Quoted(row.substr(m.column - 1, m.picture.size() + 1)) + ": " + becomes);
    }
    if (m.picture.empty()) {
      Warn(marker_at, "the marker " + name + " has an empty picture: " +
                          (m.column == kRowWidth ? "it stands in column 80"
                                                 : "a blank or the row's end follows it"));
    }
    // Only the first frame character is reported, as the rest of the line would repeat the same
    // warning. The picture starts one byte after the marker, hence the 1 added to the offset.
    for (size_t i = 0; i < m.picture.size(); ++i) {
      const auto byte = static_cast<uint8_t>(m.picture[i]);
      if (!IsFrameCharacter(byte)) continue;
      Warn(marker_at + 1 + i, "the picture of the marker " + name +
                                  " runs into the frame character '" + Cp437GlyphUtf8(byte) +
                                  "', which becomes part of the picture and is blanked with it");
      break;
    }
    // A marker in column 70 with a picture of 10 characters fills columns 71 to 80. An empty
    // picture in column 80 has had its own warning above.
    if (!m.picture.empty() && m.column + m.picture.size() == kRowWidth) {
      Warn(RowOffset(m.row, kRowWidth),
           "the picture of the marker " + name + " runs to column 80: no blank ends it");
    }
  }

  // A view, not a copy: the caller's bytes must outlive the Linter. The warnings own their text
  // and may be kept longer.
  std::string_view bytes_;
  FileReading reading_;
  TextPlaces places_;
  std::vector<LintWarning> warnings_;
};

}  // namespace

std::vector<LintWarning> LintDesign(std::string_view bytes) {
  return Linter(bytes).Run();
}

}  // namespace design
