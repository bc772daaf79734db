// SPDX-License-Identifier: MIT
#include "design/source_parser.h"

#include <algorithm>
#include <array>
#include <utility>

#include "design/c_source.h"
#include "design/colour_settings.h"
#include "design/coloured_string_pieces.h"
#include "design/coloured_string_table.h"
#include "design/field_table.h"
#include "design/pascal_text_reader.h"
#include "design/python_source.h"
#include "design/screen_image.h"
#include "design/source_generator.h"
#include "design/source_text.h"

namespace design {

namespace {

// Turns the bytes of a generated Pascal source into a ParsedSource, and such tables back into
// source lines or conversion choices. The bytes are cut into lines first; SourceParser then checks
// these from top to bottom, taking the variable ones apart with a LineScan. Its steps share the
// position at_ and the field count n_, so they depend on the order in which Run calls them. The
// first failure ends the parse with a line number and a message.
constexpr int kRows = 24;
constexpr int kMaxFields = 40;
constexpr int kMaxStrings = 40;

// One line, read from left to right; each step is true when the line goes
// on as asked, and only then moves on.
class LineScan {
 public:
  explicit LineScan(std::string_view line) : line_(line) {}

  bool Lit(std::string_view text) {
    if (line_.substr(pos_, text.size()) != text) return false;
    pos_ += text.size();
    return true;
  }
  // A number as the generator writes one: no leading zeros, no plus sign.
  bool Number(int& value) {
    size_t at = pos_;
    const bool negative = at < line_.size() && line_[at] == '-';
    if (negative) ++at;
    const size_t first = at;
    long v = 0;
    // Stopping after six digits keeps v from overflowing and lets nothing through: a longer number
    // without a leading zero is already at least 100000 here and is refused below.
    while (at < line_.size() && line_[at] >= '0' && line_[at] <= '9' && at - first < 6) {
      v = v * 10 + (line_[at++] - '0');
    }
    const size_t digits = at - first;
    // Refuses a bare sign, 007 and -0, so each value has one accepted spelling.
    if (digits == 0 || (digits > 1 && line_[first] == '0') || (negative && v == 0)) return false;
    if (v > 32768 || (!negative && v > 32767)) return false;
    value = static_cast<int>(negative ? -v : v);
    pos_ = at;
    return true;
  }
  // Number has already moved on when the value turns out wrong, so the position is put back: a
  // failed step must not move.
  bool Exactly(int expected) {
    int value = 0;
    const size_t saved = pos_;
    if (Number(value) && value == expected) return true;
    pos_ = saved;
    return false;
  }
  // One of the first `count` colour names, spelled exactly.
  bool Colour(uint8_t& colour, size_t count) {
    // The whole run of letters is taken before comparing, so a name that merely begins a longer
    // word is no match. Callers pass a count of 8 for a background, which refuses the names from
    // index 8 on.
    size_t end = pos_;
    while (end < line_.size() &&
           ((line_[end] >= 'A' && line_[end] <= 'Z') || (line_[end] >= 'a' && line_[end] <= 'z'))) {
      ++end;
    }
    const std::string_view word = line_.substr(pos_, end - pos_);
    for (size_t c = 0; c < count; ++c) {
      if (ColourNames[c] != word) continue;
      colour = static_cast<uint8_t>(c);
      pos_ = end;
      return true;
    }
    return false;
  }
  bool Quoted(std::string& text) { return ReadPascalQuoted(line_, pos_, text); }
  bool Done() const { return pos_ == line_.size(); }

 private:
  std::string_view line_;
  size_t pos_ = 0;
};

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string Num(int n) {
  return std::to_string(n);
}

// Lines end with 13 10, the last one too, and hold no other byte below 32:
// the generator writes those as #n.
bool SplitLines(std::string_view bytes, std::vector<std::string_view>& lines,
                SourceParseError& error) {
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 32) continue;
    const int line = static_cast<int>(lines.size()) + 1;
    // Refuses a lone 10, a lone 13 and a 13 as the very last byte. The test for the end comes
    // first, so that bytes[i + 1] exists when it is read.
    if (byte != 13 || i + 1 == bytes.size() || bytes[i + 1] != '\n') {
      error = {line, byte == 13 || byte == 10 ? "the line does not end with 13 10"
                                              : "it holds the byte " + Num(byte) +
                                                    ", which this program writes as #" + Num(byte)};
      return false;
    }
    lines.push_back(bytes.substr(start, i - start));
    // Steps onto the 10, and the loop's own ++i steps past it, so it is not taken for a stray
    // byte. For A 13 10 B, the cut at i = 1 sets start to 3, where B stands.
    start = ++i + 1;
  }
  if (start != bytes.size()) {
    error = {static_cast<int>(lines.size()) + 1, "the line does not end with 13 10"};
    return false;
  }
  return true;
}

// Holds views into the caller's bytes and references to its result and error, so all of these must
// outlive it. A failed run can leave the result partly filled.
class SourceParser {
 public:
  SourceParser(std::vector<std::string_view> lines, ParsedSource& out, SourceParseError& error)
      : lines_(std::move(lines)), out_(out), error_(error) {}

  // The && chain stops at the first failure and keeps its error. The order also carries data:
  // FieldCount sets n_ for four later steps, Rows sets the screen colour that Strings compares
  // with, and Links creates the fields that FieldLines completes.
  bool Run() {
    return Fixed(kSourceHead) && FieldCount() && Fixed(kSetUpHead) && Rows() && Strings() &&
           CreateFields() && Links() && FieldLines() && Fixed(kResetHead) && LoopLine() &&
           Fixed(kSourceTail) && End();
  }

 private:
  // Reports the line at at_, so a step moves at_ on only after it has accepted the line.
  bool Fail(std::string message) {
    error_ = {static_cast<int>(at_) + 1, std::move(message)};
    return false;
  }
  // The next line, or false (with the error set) when the file ends before it.
  bool Next(std::string_view& line, std::string_view expected) {
    if (at_ >= lines_.size())
      return Fail("the file ends where " + std::string(expected) + " should follow");
    line = lines_[at_];
    return true;
  }
  template <typename Lines>
  bool Fixed(const Lines& expected) {
    for (std::string_view want : expected) {
      std::string_view line;
      if (!Next(line, Quote(want))) return false;
      if (line != want) return Fail("expected " + Quote(want));
      ++at_;
    }
    return true;
  }
  // A braced list cannot be deduced as the template's Lines, hence this overload; the explicit
  // template argument keeps it from calling itself.
  bool Fixed(std::initializer_list<std::string_view> expected) {
    return Fixed<std::initializer_list<std::string_view>>(expected);
  }

  bool FieldCount() {
    const std::string want = "\"var   items:array[1..N] of Item_Rec;\" with N from 0 to 40";
    std::string_view line;
    if (!Next(line, want)) return false;
    LineScan s(line);
    if (!(s.Lit("var   items:array[1..") && s.Number(n_) && s.Lit("] of Item_Rec;") && s.Done()) ||
        n_ < 0 || n_ > kMaxFields) {
      return Fail("expected " + want);
    }
    ++at_;
    return true;
  }

  bool Rows() {
    for (int y = 1; y <= kRows; ++y) {
      const std::string want =
          "\"FastWrite(1," + Num(y) + ",attr(TEXT,SCREEN),'ROW');\" for row " + Num(y);
      std::string_view line;
      if (!Next(line, want)) return false;
      LineScan s(line);
      uint8_t text = 0, screen = 0;
      std::string& row = out_.Rows[static_cast<size_t>(y - 1)];
      if (!(s.Lit("FastWrite(1,") && s.Exactly(y) && s.Lit(",attr(") && s.Colour(text, 16) &&
            s.Lit(",") && s.Colour(screen, 8) && s.Lit("),") && s.Quoted(row) && s.Lit(");") &&
            s.Done())) {
        return Fail("expected " + want);
      }
      if (row.size() > 80) return Fail("the row is longer than 80 characters");
      // Row 1 settles both colours and rows 2 to 24 must repeat them, since the result holds one
      // pair for the whole screen.
      if (y == 1) {
        out_.TextColour = text;
        out_.ScreenColour = screen;
      } else if (text != out_.TextColour || screen != out_.ScreenColour) {
        return Fail("the colours differ from row 1's");
      }
      ++at_;
    }
    return true;
  }

  bool Strings() {
    // The file states no count of strings, so the loop runs while lines start with this call. Any
    // other line ends it and is left for CreateFields to accept or refuse.
    while (at_ < lines_.size() && lines_[at_].starts_with("WriteAT(")) {
      if (out_.Strings.size() == kMaxStrings) return Fail("more than 40 coloured strings");
      LineScan s(lines_[at_]);
      ParsedString p;
      uint8_t screen = 0;
      if (!(s.Lit("WriteAT(") && s.Number(p.Column) && s.Lit(",") && s.Number(p.Row) &&
            s.Lit(",") && s.Colour(p.Colour, 16))) {
        return Fail("expected \"WriteAT(COLUMN,ROW,COLOUR,SCREEN,'TEXT');\"");
      }
      // Lit stays in place when +Blink is absent, so its result serves as the flag.
      p.Blink = s.Lit("+Blink");
      if (!(s.Lit(",") && s.Colour(screen, 8) && s.Lit(",") && s.Quoted(p.Text) && s.Lit(");") &&
            s.Done())) {
        return Fail("expected \"WriteAT(COLUMN,ROW,COLOUR,SCREEN,'TEXT');\"");
      }
      if (screen != out_.ScreenColour) return Fail("the background is not the screen colour");
      if (p.Row < 1 || p.Row > kRows) return Fail("the string's row is outside rows 1 to 24");
      // The last column is Column + size - 1, so 81 is the largest sum allowed: ten characters at
      // column 71 end at column 80.
      if (p.Column < 1 || p.Column > 80 || p.Column + static_cast<int>(p.Text.size()) > 81) {
        return Fail("the string does not lie within columns 1 to 80");
      }
      out_.Strings.push_back(std::move(p));
      ++at_;
    }
    return true;
  }

  bool CreateFields() {
    const std::string want = Quote("Create_Fields(" + Num(n_) + ");");
    std::string_view line;
    if (!Next(line, want)) return false;
    LineScan s(line);
    if (!(s.Lit("Create_Fields(") && s.Exactly(n_) && s.Lit(");") && s.Done())) {
      return Fail("expected " + want);
    }
    ++at_;
    return true;
  }

  // One Add_Field line whose first five numbers are given; its column and
  // row are read.
  bool Link(const std::array<int, 5>& numbers, int& column, int& row) {
    std::string want = "\"Add_Field(";
    for (int n : numbers) want += Num(n) + ",";
    want += "COLUMN,ROW);\"";
    std::string_view line;
    if (!Next(line, want)) return false;
    LineScan s(line);
    bool ok = s.Lit("Add_Field(");
    for (int n : numbers) ok = ok && s.Exactly(n) && s.Lit(",");
    if (!(ok && s.Number(column) && s.Lit(",") && s.Number(row) && s.Lit(");") && s.Done())) {
      return Fail("expected " + want);
    }
    ++at_;
    return true;
  }

  bool Links() {
    const int n = n_;
    // The places are checked after all these lines are read, so the checks need this to point at_
    // back at the line at fault.
    const size_t first_line = at_;
    // One place per line: two lines with no field or one, else one a field.
    std::vector<std::pair<int, int>> places;
    int column = 0, row = 0;
    // Each line gives the field, then its predecessor and successor twice, with the ends joined
    // into a ring. For three fields the lines begin 1,3,2,3,2 then 2,1,3,1,3 then 3,2,1,2,1.
    if (!Link({1, n, 2, n, 2}, column, row)) return false;
    places.emplace_back(column, row);
    for (int k = 2; k <= n - 1; ++k) {
      if (!Link({k, k - 1, k + 1, k - 1, k + 1}, column, row)) return false;
      places.emplace_back(column, row);
    }
    if (!Link({n, n - 1, 1, n - 1, 1}, column, row)) return false;
    places.emplace_back(column, row);
    const size_t end = at_;

    // With no fields both lines stand for table entries the scan never
    // filled, written as 0 and 0; with one field both lines are its own.
    if (n == 0) {
      for (size_t i = 0; i < places.size(); ++i) {
        if (places[i] == std::pair{0, 0}) continue;
        at_ = first_line + i;
        return Fail(i == 0 ? "expected \"Add_Field(1,0,2,0,2,0,0);\""
                           : "expected \"Add_Field(0,-1,1,-1,1,0,0);\"");
      }
      return true;
    }
    if (n == 1 && places[0] != places[1]) {
      at_ = first_line + 1;
      return Fail("the two lines of field 1 give it different places");
    }
    out_.Fields.assign(static_cast<size_t>(n), ParsedField{});
    for (int k = 1; k <= n; ++k) {
      at_ = first_line + static_cast<size_t>(k - 1);
      const auto [c, r] = places[static_cast<size_t>(k - 1)];
      if (r < 1 || r > kRows || c < 2 || c > 81) {
        return Fail("field " + Num(k) + " stands outside rows 1 to 24, columns 2 to 81");
      }
      if (k > 1) {
        const ParsedField& before = out_.Fields[static_cast<size_t>(k - 2)];
        // Rows are compared first, then columns, and strictly, so two fields at the same place are
        // refused.
        if (r < before.Row || (r == before.Row && c <= before.Column)) {
          return Fail("field " + Num(k) + " does not follow field " + Num(k - 1) +
                      " in reading order");
        }
      }
      out_.Fields[static_cast<size_t>(k - 1)].Column = c;
      out_.Fields[static_cast<size_t>(k - 1)].Row = r;
    }
    // Undoes the moves made for error reporting; without it FieldLines would start on an Add_Field
    // line.
    at_ = end;
    return true;
  }

  bool FieldLines() {
    for (int k = 1; k <= n_; ++k) {
      const std::string want = "the line of field " + Num(k) + ", such as \"String_field(" +
                               Num(k) + ",items[" + Num(k) + "].s,'PICTURE');\"";
      std::string_view line;
      if (!Next(line, want)) return false;
      ParsedField& field = out_.Fields[static_cast<size_t>(k - 1)];
      bool ok = false;
      // The call that starts the line decides the type, and the same table entry then fixes the
      // member and the tail. For field 3, Real_field( must go on with 3,items[3].r, then a quoted
      // picture, then ,0,0); and nothing more.
      for (const FieldCall& f : kFieldCalls) {
        LineScan s(line);
        if (!s.Lit(f.call)) continue;
        ok = s.Exactly(k) && s.Lit(",items[") && s.Exactly(k) && s.Lit(f.member) &&
             s.Quoted(field.Picture) && s.Lit(f.tail) && s.Done();
        field.Type = f.type;
        break;
      }
      if (!ok) return Fail("expected " + want);
      // At column 81, which Links allows, this leaves room for an empty picture alone.
      if (field.Column + static_cast<int>(field.Picture.size()) > 81) {
        return Fail("the picture of field " + Num(k) + " runs past column 80");
      }
      ++at_;
    }
    return true;
  }

  bool LoopLine() {
    const std::string want = "  For a:=1 to " + Num(n_) + " do";
    return Fixed({want});
  }

  bool End() {
    if (at_ != lines_.size()) return Fail("the file goes on after \"End.\"");
    return true;
  }

  std::vector<std::string_view> lines_;
  ParsedSource& out_;
  SourceParseError& error_;
  size_t at_ = 0;
  int n_ = 0;
};

}  // namespace

bool StartsAsGeneratedSource(std::string_view bytes) {
  return bytes.starts_with(kSourceFirstLine) || StartsAsCSource(bytes) ||
         StartsAsPythonSource(bytes);
}

// Whatever does not begin as C or Python goes to the Pascal reader, so bytes in none of the three
// forms get that reader's error.
bool ParseGeneratedSource(std::string_view bytes, ParsedSource& source, SourceParseError& error) {
  if (StartsAsCSource(bytes)) return ParseCSource(bytes, source, error);
  if (StartsAsPythonSource(bytes)) return ParsePythonSource(bytes, source, error);
  return ParsePascalSource(bytes, source, error);
}

// Parses into a local result and moves it out at the end, so source keeps its old content on
// failure.
bool ParsePascalSource(std::string_view bytes, ParsedSource& source, SourceParseError& error) {
  std::vector<std::string_view> lines;
  if (!SplitLines(bytes, lines, error)) return false;
  ParsedSource parsed;
  if (!SourceParser(std::move(lines), parsed, error).Run()) return false;
  source = std::move(parsed);
  return true;
}

std::vector<std::string> GeneratedLines(const ParsedSource& source) {
  ScreenImage image;
  for (int y = 1; y <= kRows; ++y) image.Row(y) = source.Rows[static_cast<size_t>(y - 1)];
  FieldTable fields;
  // The cap keeps k within the table. Fields beyond 40 are dropped without a word, so a caller
  // that must refuse them has to count first, as CheckForm does.
  fields.FieldCount = static_cast<int16_t>(std::min<size_t>(source.Fields.size(), kMaxFields));
  for (int k = 1; k <= fields.FieldCount; ++k) {
    const ParsedField& f = source.Fields[static_cast<size_t>(k - 1)];
    // The table's entries are used from 1 and the vector's from 0, so field k comes from element k
    // - 1.
    Field& field = fields.Entries[static_cast<size_t>(k)];
    field.FieldType = f.Type;
    field.FieldColumn = static_cast<int16_t>(f.Column);
    field.FieldRow = static_cast<int16_t>(f.Row);
    field.FieldPicture = f.Picture;
  }
  ColourSettings colours;
  colours.ScreenColourName = ColourNames[source.ScreenColour & 7];
  colours.TextColourName = ColourNames[source.TextColour & 15];
  ColouredStringTable strings;
  strings.StringCount = static_cast<int16_t>(std::min<size_t>(source.Strings.size(), kMaxStrings));
  for (int j = 1; j <= strings.StringCount; ++j) {
    const ParsedString& p = source.Strings[static_cast<size_t>(j - 1)];
    ColouredString& entry = strings.Entries[static_cast<size_t>(j)];
    entry.StringColumn = static_cast<int16_t>(p.Column);
    entry.StringRow = static_cast<int16_t>(p.Row);
    entry.StringText = p.Text;
    entry.StringColourName = ColouredStringName(p.Colour & 15, p.Blink);
  }
  return SourceLines(image, fields, colours, strings);
}

ConversionChoices ChoicesOf(const ParsedSource& source) {
  ConversionChoices choices;
  choices.ScreenColour = source.ScreenColour;
  choices.TextColour = source.TextColour;
  for (const ParsedString& s : source.Strings) {
    // The last column covered, inclusive: five characters at column 10 give 14. An empty text
    // gives the column before its start.
    const int to = s.Column + static_cast<int>(s.Text.size()) - 1;
    choices.Strings.push_back({s.Row, s.Column, to, s.Colour, s.Blink});
  }
  return choices;
}

}  // namespace design
