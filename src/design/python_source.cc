// SPDX-License-Identifier: MIT
#include "design/python_source.h"

#include <algorithm>
#include <cstdint>

#include "design/target_text.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace design {

namespace {

// Turns a form into the text of a Python module and reads such a module back. Writing appends the
// fixed head, the tables, the Values class and the fixed functions to one string. Reading checks
// the head, lets PythonReader collect the tables line by line, then writes the module again from
// what was read and compares the bytes. The reader therefore needs to understand only the tables,
// but a change to how they are written needs the matching change in the reader.
constexpr std::string_view kHead =
    "\"\"\"A form made by screen-designer convert: convert its design again rather\n"
    "than edit this file. paint(window, values) paints it on a curses window;\n"
    "run(window, values) lets the user fill it and gives how it ended (\"F10\" or\n"
    "\"Esc\") and the values. Run as a program, it prints them as JSON.\n"
    "\"\"\"\n"
    "import dataclasses\n"
    "import sys\n"
    "\n"
    "import screenform\n"
    "\n";

// Characters of escaped text in one piece of a literal: lines stay within
// the linters' 79 columns.
constexpr size_t kPieceWidth = 40;

std::string Num(int n) {
  return std::to_string(n);
}

// Each byte's glyph as one escaped unit of a Python literal: the glyph in
// UTF-8, but '"' and '\\' escaped, 0 (shown blank, like 32) and 255 (the
// no-break space) by their codes, so that every byte reads back as itself.
std::string PythonUnit(uint8_t b) {
  if (b == '"' || b == '\\') return std::string("\\") + static_cast<char>(b);
  if (b == 0) return "\\x00";
  if (b == 255) return "\\xa0";
  if (b >= 32 && b < 127) return std::string(1, static_cast<char>(b));
  // Bytes 1 to 31 and 127 come here too: code page 437 has glyphs for them, and raw control
  // characters would not survive in a source line.
  return platform::Cp437GlyphUtf8(b);
}

// The literal's pieces, each quoted, one a line: `indent` before each and
// `last` after the last.
std::string PythonPieces(std::string_view text, std::string_view indent, std::string_view last) {
  // Starting with one empty piece makes an empty text come out as "" on a line of its own, which
  // Literal needs to find a text at all.
  std::vector<std::string> pieces(1);
  size_t width = 0;
  for (const char c : text) {
    const std::string unit = PythonUnit(static_cast<uint8_t>(c));
    // Escapes count by their length, 2 or 4. A three-byte glyph counts as 1, a two-byte one as 2,
    // which only ends the piece sooner. Another way of counting would move the breaks, and modules
    // written before would no longer match when written again.
    const size_t unit_width = unit.size() == 2 || unit.size() == 4 ? unit.size() : 1;
    // The break comes before the unit, so an escape is not split over two pieces. After 39 plain
    // characters a backslash makes 41 and starts a new piece; 80 plain characters give two pieces
    // of 40.
    if (width + unit_width > kPieceWidth) {
      pieces.emplace_back();
      width = 0;
    }
    pieces.back() += unit;
    width += unit_width;
  }
  std::string out;
  for (size_t k = 0; k < pieces.size(); ++k) {
    // Only the final piece gets `last`. Python joins adjacent literals inside parentheses, so the
    // pieces without a comma between them form one string.
    out += std::string(indent) + "\"" + pieces[k] + "\"" +
           (k + 1 == pieces.size() ? std::string(last) : "") + "\n";
  }
  return out;
}

std::string Colour(int colour) {
  return "screenform." + UpperColourName(colour);
}

}  // namespace

// The result must depend on nothing but the form, no date or path for instance, because
// ParsePythonSource accepts a module only if this gives the same bytes again.
std::string PythonSourceBytes(const ParsedSource& form) {
  std::string out(kHead);
  out += "SCREEN_COLOUR = " + Colour(form.ScreenColour) + "\n";
  out += "TEXT_COLOUR = " + Colour(form.TextColour) + "\n";
  out += "ROWS = (\n";
  for (const std::string& row : form.Rows) out += PythonPieces(row, "    ", ",");
  out += ")\n";
  if (form.Strings.empty()) {
    out += "STRINGS = ()\n";
  } else {
    out += "STRINGS = (\n";
    for (const ParsedString& s : form.Strings) {
      out += "    (" + Num(s.Column) + ", " + Num(s.Row) + ", " + Colour(s.Colour) + ", " +
             (s.Blink ? "True" : "False") + ",\n";
      // The `last` text closes the parenthesis opened on the line above; its comma keeps a table
      // with a single entry a tuple of entries.
      out += PythonPieces(s.Text, "     ", "),");
    }
    out += ")\n";
  }
  if (form.Fields.empty()) {
    out += "FIELDS = ()\n";
  } else {
    out += "FIELDS = (\n";
    for (const ParsedField& f : form.Fields) {
      out += "    (screenform." + std::string(KindOfType(f.Type).name) + ", " + Num(f.Column) +
             ", " + Num(f.Row) + ",\n";
      out += PythonPieces(f.Picture, "     ", "),");
    }
    out += ")\n";
  }
  out += "FORM = screenform.Form(SCREEN_COLOUR, TEXT_COLOUR, ROWS, STRINGS, FIELDS)\n\n\n";
  out += "@dataclasses.dataclass\nclass Values:\n";
  out += "    \"\"\"The values of the form's fields, in reading order.\"\"\"\n";
  if (!form.Fields.empty()) out += "\n";
  // Fields are numbered from 1 in the order of the table, so entry 0 becomes field1. The default
  // follows the type: "" for S, 0.0 for R and 0 for the others.
  for (size_t k = 0; k < form.Fields.size(); ++k) {
    const ParsedField& f = form.Fields[k];
    const TargetKind& kind = KindOfType(f.Type);
    out += "    field" + Num(static_cast<int>(k) + 1) + ": " + std::string(kind.python_type) +
           " = " +
           (f.Type == 'S'   ? "\"\""
            : f.Type == 'R' ? "0.0"
                            : "0") +
           "  # " + std::string(kind.range) + "\n";
  }
  out +=
      "\n\n"
      "def paint(window, values=None):\n"
      "    \"\"\"Paint the screen, the fields showing the values.\"\"\"\n"
      "    screenform.paint(window, FORM, Values() if values is None else values)\n"
      "\n\n"
      "def run(window, values=None):\n"
      "    \"\"\"Let the user fill the form from field 1: (\"F10\" or \"Esc\", values).\"\"\"\n"
      "    values = Values() if values is None else values\n"
      "    return screenform.run(window, FORM, values), values\n"
      "\n\n"
      "if __name__ == \"__main__\":\n"
      "    sys.exit(screenform.main(FORM, Values()))\n";
  return out;
}

bool StartsAsPythonSource(std::string_view bytes) {
  // Only the first line is compared, its newline included, so a module changed further down still
  // counts as Python and the parser can say where it differs.
  return bytes.starts_with(kHead.substr(0, kHead.find('\n') + 1));
}

namespace {

// Reads the tables of a module from its lines; whatever else differs shows
// when the module is written again.
class PythonReader {
 public:
  PythonReader(const std::vector<std::string_view>& lines, ParsedSource& out,
               SourceParseError& error)
      : lines_(lines), out_(out), error_(error) {}

  bool Run() {
    // The caller has already matched the head, so reading starts below it: its 10 newlines put at_
    // on index 10, the SCREEN_COLOUR line.
    at_ = static_cast<size_t>(std::count(kHead.begin(), kHead.end(), '\n'));
    // The steps share at_ and must run in the order of the file. The first failure ends the chain,
    // and CheckForm sees the form only once it is complete.
    return Colours() && Rows() && Strings() && Fields() && CheckForm(out_, 1, error_);
  }

 private:
  bool Fail(std::string message) {
    error_ = {static_cast<int>(at_) + 1, std::move(message)};
    return false;
  }
  // Past the last line this gives an empty text, so a file that ends early fails the next
  // comparison instead of reading outside the vector.
  std::string_view Line() const { return at_ < lines_.size() ? lines_[at_] : std::string_view{}; }
  static int ColourAt(std::string_view line, size_t& pos) {
    if (!TakeLiteral(line, pos, "screenform.")) return -1;
    const size_t start = pos;
    while (pos < line.size() && line[pos] >= 'A' && line[pos] <= 'Z') ++pos;
    return ColourUpperNamed(line.substr(start, pos - start));
  }
  bool Colours() {
    size_t pos = 0;
    int screen = -1, text = -1;
    // The screen colour must be 0 to 7; the text colour below has no such upper limit here.
    if (!TakeLiteral(Line(), pos, "SCREEN_COLOUR = ") || (screen = ColourAt(Line(), pos)) < 0 ||
        screen > 7) {
      return Fail("expected \"SCREEN_COLOUR = screenform.COLOUR\"");
    }
    ++at_;
    pos = 0;
    if (!TakeLiteral(Line(), pos, "TEXT_COLOUR = ") || (text = ColourAt(Line(), pos)) < 0) {
      return Fail("expected \"TEXT_COLOUR = screenform.COLOUR\"");
    }
    ++at_;
    out_.ScreenColour = static_cast<uint8_t>(screen);
    out_.TextColour = static_cast<uint8_t>(text);
    return true;
  }
  // A literal of pieces on the lines from here, each after `indent`, the
  // last followed by `last`.
  bool Literal(std::string_view indent, std::string_view last, std::string& text) {
    text.clear();
    // A line that ends right after its closing quote is followed by another piece; one that ends
    // in `last` finishes the text. A row of 80 plain characters thus takes two lines, and at_ is
    // left on the line after them.
    while (at_ < lines_.size()) {
      const std::string_view line = Line();
      size_t pos = 0;
      if (!TakeLiteral(line, pos, indent) || !TakeLiteral(line, pos, "\""))
        return Fail("expected a text");
      while (pos < line.size() && line[pos] != '"') {
        if (!Unit(line, pos, text)) return Fail("expected a text as this program writes it");
      }
      if (pos >= line.size()) return Fail("the text does not end on its line");
      ++pos;
      ++at_;
      if (line.substr(pos) == last) return true;
      if (pos != line.size()) return Fail("expected \"" + std::string(last) + "\" after the text");
    }
    return Fail("the file ends in a text");
  }
  static bool Unit(std::string_view line, size_t& pos, std::string& text) {
    // The reverse of PythonUnit, one unit a call. The caller's loop makes sure that pos is inside
    // the line, and only the four escapes the writer uses are accepted.
    if (line[pos] == '\\') {
      const std::string_view rest = line.substr(pos);
      if (rest.starts_with("\\\"") || rest.starts_with("\\\\")) {
        text += rest[1];
        pos += 2;
      } else if (rest.starts_with("\\x00") || rest.starts_with("\\xa0")) {
        // The third character tells the two codes apart: the 0 of \x00 gives byte 0, the a of \xa0
        // gives byte 255.
        text += rest[2] == '0' ? '\0' : '\xff';
        pos += 4;
      } else {
        return false;
      }
      return true;
    }
    const platform::Utf8Character c = platform::DecodeUtf8(line.substr(pos));
    if (c.status != platform::Utf8Character::Status::kValid) return false;
    const int code = c.code_point < 127 ? static_cast<int>(c.code_point)
                                        : platform::UnicodeToCp437(c.code_point);
    // Byte 0 is accepted only as its escape, and a character without a positive code has no byte
    // to become.
    if (code <= 0) return false;
    text += static_cast<char>(code);
    pos += c.length;
    return true;
  }
  bool Rows() {
    if (Line() != "ROWS = (") return Fail("expected \"ROWS = (\"");
    ++at_;
    for (std::string& row : out_.Rows) {
      if (!Literal("    ", ",", row)) return false;
    }
    return true;
  }
  bool Strings() {
    // Rows stops after its last row, so the line that closes its table is checked here.
    if (Line() != ")") return Fail("expected \")\"");
    ++at_;
    if (Line() == "STRINGS = ()") return ++at_, true;
    if (Line() != "STRINGS = (") return Fail("expected \"STRINGS = (\"");
    // The loop also ends when the lines run out; a missing ")" then shows in the steps that follow
    // or in the final comparison.
    for (++at_; at_ < lines_.size() && Line() != ")";) {
      ParsedString s;
      size_t pos = 0;
      int colour = -1;
      const std::string_view line = Line();
      if (!(TakeLiteral(line, pos, "    (") && TakeNumber(line, pos, s.Column) &&
            TakeLiteral(line, pos, ", ") && TakeNumber(line, pos, s.Row) &&
            TakeLiteral(line, pos, ", ") && (colour = ColourAt(line, pos)) >= 0 &&
            TakeLiteral(line, pos, ", "))) {
        return Fail("expected \"    (COLUMN, ROW, screenform.COLOUR, BLINK,\"");
      }
      s.Blink = line.substr(pos) == "True,";
      if (!s.Blink && line.substr(pos) != "False,") return Fail("expected True or False");
      s.Colour = static_cast<uint8_t>(colour);
      ++at_;
      if (!Literal("     ", "),", s.Text)) return false;
      out_.Strings.push_back(std::move(s));
    }
    ++at_;
    return true;
  }
  bool Fields() {
    if (Line() == "FIELDS = ()") return ++at_, true;
    if (Line() != "FIELDS = (") return Fail("expected \"FIELDS = (\"");
    for (++at_; at_ < lines_.size() && Line() != ")";) {
      ParsedField f;
      size_t pos = 0;
      const std::string_view line = Line();
      const TargetKind* kind = nullptr;
      if (TakeLiteral(line, pos, "    (screenform.")) {
        const size_t start = pos;
        while (pos < line.size() && line[pos] >= 'A' && line[pos] <= 'Z') ++pos;
        kind = KindNamed(line.substr(start, pos - start));
      }
      // kind is still null when the opening text did not match, so testing it first covers that
      // case as well as an unknown name.
      if (!(kind && TakeLiteral(line, pos, ", ") && TakeNumber(line, pos, f.Column) &&
            TakeLiteral(line, pos, ", ") && TakeNumber(line, pos, f.Row) &&
            line.substr(pos) == ",")) {
        return Fail("expected \"    (screenform.KIND, COLUMN, ROW,\"");
      }
      f.Type = kind->type;
      ++at_;
      if (!Literal("     ", "),", f.Picture)) return false;
      out_.Fields.push_back(std::move(f));
    }
    // The closing ")" and the rest of the module are not looked at here; the comparison in
    // ParsePythonSource covers them.
    return true;
  }

  const std::vector<std::string_view>& lines_;
  ParsedSource& out_;
  SourceParseError& error_;
  // Index from 0 of the line to read next; Fail adds 1 for the message.
  size_t at_ = 0;
};

}  // namespace

bool ParsePythonSource(std::string_view bytes, ParsedSource& source, SourceParseError& error) {
  std::vector<std::string_view> lines;
  SplitAtNewlines(bytes, lines);
  if (!bytes.starts_with(kHead)) {
    std::string_view written = kHead;
    // The head is already known to differ, so the result is ignored and the call serves to fill in
    // the error.
    SameAsWritten(bytes.substr(0, std::min(bytes.size(), kHead.size())), written, error);
    return false;
  }
  // The form is read into a local and moved out at the end, so a failed parse leaves the caller's
  // source as it was.
  ParsedSource read;
  read.Language = SourceLanguage::kPython;
  if (!PythonReader(lines, read, error).Run()) return false;
  if (!SameAsWritten(bytes, PythonSourceBytes(read), error)) return false;
  source = std::move(read);
  return true;
}

}  // namespace design
