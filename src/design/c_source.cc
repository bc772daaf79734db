// SPDX-License-Identifier: MIT
#include "design/c_source.h"

#include <cstdint>

#include "design/target_text.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace design {

namespace {

// Writes a form as a C source with its header, and reads both back. CSourceBytes puts out the
// tables, then the functions that use them; CReader finds the tables again by their exact opening
// lines. Reading may be loose because each parse ends by writing the form anew and comparing the
// result with the input. So a change to any written text must be matched in the reader, and files
// written with the old text are no longer accepted. The base name in the first line ties it
// together: the prefix of all the names in the file comes from it.
constexpr std::string_view kFirstLineStart = "/* ";
constexpr std::string_view kFirstLineEnd =
    ".c: a form made by screen-designer convert; convert the design again rather than edit "
    "this file. */";
// Differs from the source's line in its ".h", which keeps StartsAsCSource from taking a header for
// a source.
constexpr std::string_view kHeaderLineEnd =
    ".h: a form made by screen-designer convert; convert the design again rather than edit "
    "this file. */";

std::string Num(int n) {
  return std::to_string(n);
}

// Changes ASCII letters alone, whatever the locale, so the include guard is the same on every
// machine.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A C string literal of the bytes in UTF-8, each the glyph of its code page
// 437 code (0, shown blank, as a blank, since it would end the string): '"'
// and '\\' escaped, and a '?' before another, which could start a trigraph.
std::string CQuoted(std::string_view text) {
  std::string out = "\"";
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    const auto b = static_cast<uint8_t>(c);
    if (c == '"' || c == '\\' || (c == '?' && k + 1 < text.size() && text[k + 1] == '?')) {
      out += '\\';
      out += c;
    } else if (b >= 32 && b < 127) {
      out += c;
    } else {
      out += b == 0 ? " " : platform::Cp437GlyphUtf8(b);
    }
  }
  return out + "\"";
}

// Reads a literal CQuoted writes from `pos`; the text and `pos` past it.
bool ReadCQuoted(std::string_view line, size_t& pos, std::string& text) {
  text.clear();
  if (pos >= line.size() || line[pos] != '"') return false;
  size_t at = pos + 1;
  while (at < line.size() && line[at] != '"') {
    if (line[at] == '\\') {
      if (at + 1 >= line.size()) return false;
      // Takes whatever follows a backslash as itself, so an escape CQuoted does not write, such as
      // \n, reads as the letter n and shows up as a difference when the source is written again.
      text += line[at + 1];
      at += 2;
      continue;
    }
    const platform::Utf8Character c = platform::DecodeUtf8(line.substr(at));
    if (c.status != platform::Utf8Character::Status::kValid) return false;
    // Code 127 has a glyph in code page 437 and is written as that glyph, so the direct range ends
    // at 126. Everything above is mapped back from its Unicode character.
    const int code = c.code_point < 127 ? static_cast<int>(c.code_point)
                                        : platform::UnicodeToCp437(c.code_point);
    // Refuses a character code page 437 does not have, and 0, which CQuoted writes as a blank.
    if (code <= 0) return false;
    text += static_cast<char>(code);
    at += c.length;
  }
  if (at >= line.size()) return false;
  pos = at + 1;
  return true;
}

std::string MemberLine(const ParsedField& f, int k) {
  const TargetKind& kind = KindOfType(f.Type);
  std::string line = "    " + std::string(kind.c_type) + " field" + Num(k);
  // Text is kept in a char array with room for the closing zero: a picture of 10 places gives
  // [31].
  if (f.Type == 'S') {
    // Each place holds one character, which UTF-8 writes in at most 3 bytes.
    line += "[" + Num(static_cast<int>(f.Picture.size()) * 3 + 1) + "]";
  }
  // This comment in the header is data, not decoration: ParseCHeader reads the length, column and
  // row back from it, so its wording must match the search there.
  line += "; /* field " + Num(k) + ": " + std::string(kind.range) + ", " +
          Num(static_cast<int>(f.Picture.size())) + " characters at column " + Num(f.Column) +
          ", row " + Num(f.Row) + " */";
  return line;
}

// The table's opening line is searched for as a whole by CReader::Rows, and the number 24 in it is
// the count of rows read back.
void AddRows(std::string& out, const ParsedSource& form, const std::string& p) {
  out += "static const char *const " + p + "_rows[24] = {\n";
  for (size_t y = 0; y < form.Rows.size(); ++y) {
    out += "    " + CQuoted(form.Rows[y]) + (y + 1 < form.Rows.size() ? ",\n" : "\n");
  }
  out += "};\n\n";
}

void AddStrings(std::string& out, const ParsedSource& form, const std::string& p) {
  out += "static const struct sf_string " + p + "_strings[] = {\n";
  for (const ParsedString& s : form.Strings) {
    out += "    {" + Num(s.Column) + ", " + Num(s.Row) + ", SF_" + UpperColourName(s.Colour) +
           ", " + (s.Blink ? "1" : "0") + ", " + CQuoted(s.Text) + "},\n";
  }
  // The entry of zeros marks the end of the table, for CReader too. It also keeps the array from
  // being empty in a form without coloured strings, which C does not allow.
  out += "    {0, 0, 0, 0, 0}\n};\n\n";
}

void AddFormFunction(std::string& out, const ParsedSource& form, const std::string& p) {
  const std::string n = Num(static_cast<int>(form.Fields.size()));
  out += "/* The form with its fields bound to the values. */\n";
  out += "static struct sf_form " + p + "_form(struct sf_field *fields, struct " + p +
         "_values *values)\n{\n";
  out += "    struct sf_form form = {SF_" + UpperColourName(form.ScreenColour) + ", SF_" +
         UpperColourName(form.TextColour) + ", " + p + "_rows, " + p + "_strings, fields, " + n +
         "};\n";
  // Without fields the parameter would be unused, and a C compiler may warn about that.
  if (form.Fields.empty()) out += "    (void)values;\n";
  for (size_t k = 0; k < form.Fields.size(); ++k) {
    const ParsedField& f = form.Fields[k];
    const std::string member = "values->field" + Num(static_cast<int>(k) + 1);
    // The array counts from 0 and the members from 1, so fields[0] is bound to values->field1. A
    // text member is an array and already yields its address, so it takes no "&"; sizeof still
    // gives the size of the whole array.
    out += "    fields[" + Num(static_cast<int>(k)) + "] = sf_field(SF_" +
           std::string(KindOfType(f.Type).name) + ", " + Num(f.Column) + ", " + Num(f.Row) + ", " +
           CQuoted(f.Picture) + ", " + (f.Type == 'S' ? "" : "&") + member + ", sizeof " + member +
           ");\n";
  }
  out += "    return form;\n}\n\n";
}

void AddFunctions(std::string& out, const ParsedSource& form, const std::string& p) {
  const std::string fields =
      "    struct sf_field fields[" + Num(static_cast<int>(form.Fields.size())) + " + 1];\n";
  out += "void " + p + "_paint(const struct " + p + "_values *values)\n{\n";
  // Painting binds the fields to a copy, because the caller's values are const; the run function
  // binds them to the caller's own struct, so that what is typed ends up there.
  out += "    struct " + p + "_values shown = *values;\n" + fields;
  out += "    struct sf_form form = " + p + "_form(fields, &shown);\n";
  out += "    sf_paint(&form);\n}\n\n";
  out += "int " + p + "_run(struct " + p + "_values *values)\n{\n" + fields;
  out += "    struct sf_form form = " + p + "_form(fields, values);\n";
  out += "    return sf_run(&form);\n}\n\n";
  out += "#ifdef SCREENFORM_MAIN\n";
  out += "/* Runs the form alone and prints the values as JSON. */\n";
  out += "int main(void)\n{\n";
  // Being static, the values start as zeros and empty texts without any code to set them.
  out += "    static struct " + p + "_values values;\n" + fields;
  out += "    struct sf_form form = " + p + "_form(fields, &values);\n";
  out += "    int end = sf_run(&form);\n";
  // The terminal is given back before the JSON is printed, so the output does not land on the
  // form's screen.
  out += "    sf_finish();\n";
  out += "    return sf_print_json(&form, end);\n}\n#endif\n";
}

}  // namespace

// Makes a C identifier of the base name: ORDER-1 becomes order_1, 2nd becomes form_2nd. A leading
// underscore is avoided because C reserves such names at file scope, and a bare "sf" because the
// runtime's own names begin with sf_. Different bases can share a prefix, as A-B and a_b do.
std::string CPrefixOf(std::string_view base) {
  std::string p;
  for (const char c : base) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (c >= 'A' && c <= 'Z') {
      p += static_cast<char>(c - 'A' + 'a');
    } else {
      p += keep ? c : '_';
    }
  }
  if (p.empty() || (p[0] >= '0' && p[0] <= '9') || p[0] == '_' || p == "sf") p = "form_" + p;
  return p;
}

// Returns an empty text when the name will do. The name is written into a comment and into an
// #include line: a "*" could help to close the comment early, and a quote or a backslash would
// spoil the file name.
std::string CBaseProblem(std::string_view base) {
  if (base.empty()) return "the name is empty";
  for (const char c : base) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 32 || b > 126 || c == '"' || c == '\\' || c == '?' || c == '*') {
      return "a C source's name holds only printable ASCII characters other than \", \\, ? and *";
    }
  }
  return "";
}

std::string CHeaderBytes(const ParsedSource& form, std::string_view base) {
  const std::string p = CPrefixOf(base);
  const std::string guard = Upper(p) + "_H";
  std::string out = std::string(kFirstLineStart) + std::string(base) + std::string(kHeaderLineEnd) +
                    "\n#ifndef " + guard + "\n#define " + guard +
                    "\n\n#include \"screenform.h\"\n\n";
  out += "/* The values of the form's fields, in reading order. */\n";
  out += "struct " + p + "_values {\n";
  // C has no struct without members, so a form without fields gets a filler, and ParseCHeader does
  // not read it as a field.
  if (form.Fields.empty()) out += "    char unused; /* the form has no fields */\n";
  for (size_t k = 0; k < form.Fields.size(); ++k) {
    out += MemberLine(form.Fields[k], static_cast<int>(k) + 1) + "\n";
  }
  out += "};\n\n";
  out +=
      "/* Paints the screen: its text, coloured strings and the fields showing\n"
      "   the values. */\n";
  out += "void " + p + "_paint(const struct " + p + "_values *values);\n\n";
  out +=
      "/* Paints the screen and lets the user fill the form from field 1: the\n"
      "   values go in and come back. SF_F10 or SF_ESC says how it ended;\n"
      "   sf_finish() gives the terminal back. */\n";
  out += "int " + p + "_run(struct " + p + "_values *values);\n\n";
  out += "#endif\n";
  return out;
}

// The order of the four parts matters to the C compiler: the form function names both tables, and
// the last functions call the form function.
std::string CSourceBytes(const ParsedSource& form, std::string_view base) {
  const std::string p = CPrefixOf(base);
  std::string out = std::string(kFirstLineStart) + std::string(base) + std::string(kFirstLineEnd) +
                    "\n#include \"" + std::string(base) + ".h\"\n\n";
  AddRows(out, form, p);
  AddStrings(out, form, p);
  AddFormFunction(out, form, p);
  AddFunctions(out, form, p);
  return out;
}

// A text without a line feed is judged as one line. A first line ending in CR LF does not match,
// since the CR stands after the expected ending.
bool StartsAsCSource(std::string_view bytes) {
  const size_t end = bytes.find('\n');
  const std::string_view first = bytes.substr(0, end);
  return first.starts_with(kFirstLineStart) && first.ends_with(kFirstLineEnd);
}

namespace {

// Reads the tables of a C source from its lines, as loosely as the tables
// allow: whatever else differs shows when the source is written again.
class CReader {
 public:
  // Keeps references, so the lines, the form and the error must outlive the reader; ParseCSource
  // holds the first itself and is given the last.
  CReader(const std::vector<std::string_view>& lines, ParsedSource& out, SourceParseError& error)
      : lines_(lines), out_(out), error_(error) {}

  // Needs at least one line, the first of them passed by StartsAsCSource. The parts are read in
  // turn and the first failure stops the rest, so its error is the one reported.
  bool Run() {
    const std::string_view first = lines_[0];
    // The subtraction cannot go below zero: the ending begins with a dot, which none of the three
    // opening characters is, so the two cannot overlap. An empty name in between is refused on the
    // next line.
    out_.Name = std::string(first.substr(
        kFirstLineStart.size(), first.size() - kFirstLineStart.size() - kFirstLineEnd.size()));
    if (!CBaseProblem(out_.Name).empty()) return Fail(0, CBaseProblem(out_.Name));
    const std::string p = CPrefixOf(out_.Name);
    return Rows(p) && Strings(p) && Fields();
  }

 private:
  // Takes a line counted from 0 and reports it counted from 1.
  bool Fail(size_t line, std::string message) {
    error_ = {static_cast<int>(line) + 1, std::move(message)};
    return false;
  }
  // Compares whole lines, and returns the number of lines when there is no match.
  size_t Find(std::string_view text) const {
    for (size_t k = 0; k < lines_.size(); ++k)
      if (lines_[k] == text) return k;
    return lines_.size();
  }
  bool Rows(const std::string& p) {
    const std::string head = "static const char *const " + p + "_rows[24] = {";
    size_t at = Find(head);
    if (at == lines_.size()) return Fail(2, "expected \"" + head + "\"");
    for (size_t y = 0; y < 24; ++y) {
      const size_t line = at + 1 + y;
      // Skips the indent of four blanks, which is checked just below. The comma after the literal
      // is left to the comparison at the end.
      size_t pos = 4;
      if (line >= lines_.size() || !lines_[line].starts_with("    ") ||
          !ReadCQuoted(lines_[line], pos, out_.Rows[y])) {
        return Fail(line, "expected row " + Num(static_cast<int>(y) + 1) + " as a C string");
      }
    }
    return true;
  }
  static bool Word(std::string_view line, size_t& pos, std::string& word) {
    const size_t start = pos;
    while (pos < line.size() && ((line[pos] >= 'A' && line[pos] <= 'Z') || line[pos] == '_')) ++pos;
    word = std::string(line.substr(start, pos - start));
    return pos > start;
  }
  bool Strings(const std::string& p) {
    const size_t head = Find("static const struct sf_string " + p + "_strings[] = {");
    if (head == lines_.size()) return Fail(28, "expected the coloured strings");
    // If the closing entry is missing, the loop runs on to the table's closing brace and fails
    // there as a malformed string.
    for (size_t k = head + 1; k < lines_.size() && lines_[k] != "    {0, 0, 0, 0, 0}"; ++k) {
      const std::string_view line = lines_[k];
      ParsedString s;
      std::string colour;
      int blink = 0;
      size_t pos = 0;
      if (!(TakeLiteral(line, pos, "    {") && TakeNumber(line, pos, s.Column) &&
            TakeLiteral(line, pos, ", ") && TakeNumber(line, pos, s.Row) &&
            TakeLiteral(line, pos, ", SF_") && Word(line, pos, colour) &&
            TakeLiteral(line, pos, ", ") && TakeNumber(line, pos, blink) &&
            TakeLiteral(line, pos, ", ") && ReadCQuoted(line, pos, s.Text) &&
            ColourUpperNamed(colour) >= 0)) {
        return Fail(k, "expected \"    {COLUMN, ROW, SF_COLOUR, BLINK, \\\"TEXT\\\"},\"");
      }
      s.Colour = static_cast<uint8_t>(ColourUpperNamed(colour));
      s.Blink = blink != 0;
      out_.Strings.push_back(std::move(s));
    }
    return true;
  }
  bool Fields() {
    size_t form_line = lines_.size();
    for (size_t k = 0; k < lines_.size(); ++k) {
      if (lines_[k].starts_with("    struct sf_form form = {SF_")) {
        form_line = k;
        break;
      }
    }
    if (form_line == lines_.size()) return Fail(0, "expected the form's colours");
    std::string screen, text;
    size_t pos = 0;
    // The screen colour must be one of the first eight, the same limit try sets for
    // --screen-colour; the text colour may be any that has a name.
    if (!(TakeLiteral(lines_[form_line], pos, "    struct sf_form form = {SF_") &&
          Word(lines_[form_line], pos, screen) && TakeLiteral(lines_[form_line], pos, ", SF_") &&
          Word(lines_[form_line], pos, text) && ColourUpperNamed(screen) >= 0 &&
          ColourUpperNamed(screen) < 8 && ColourUpperNamed(text) >= 0)) {
      return Fail(form_line, "expected the form's colours");
    }
    out_.ScreenColour = static_cast<uint8_t>(ColourUpperNamed(screen));
    out_.TextColour = static_cast<uint8_t>(ColourUpperNamed(text));
    for (size_t k = form_line + 1; k < lines_.size() && lines_[k].starts_with("    fields["); ++k) {
      const std::string_view line = lines_[k];
      ParsedField f;
      std::string kind;
      int index = 0;
      pos = 0;
      // The index is read but not used: fields are taken in the order of their lines, and a wrong
      // number shows when the source is written again.
      if (!(TakeLiteral(line, pos, "    fields[") && TakeNumber(line, pos, index) &&
            TakeLiteral(line, pos, "] = sf_field(SF_") && Word(line, pos, kind) &&
            KindNamed(kind) && TakeLiteral(line, pos, ", ") && TakeNumber(line, pos, f.Column) &&
            TakeLiteral(line, pos, ", ") && TakeNumber(line, pos, f.Row) &&
            TakeLiteral(line, pos, ", ") && ReadCQuoted(line, pos, f.Picture))) {
        return Fail(k, "expected \"    fields[N] = sf_field(SF_KIND, COLUMN, ROW, ...);\"");
      }
      f.Type = KindNamed(kind)->type;
      out_.Fields.push_back(std::move(f));
    }
    // Single lines are checked for their shape above; the form as a whole is judged here, once all
    // its fields are known.
    return CheckForm(out_, static_cast<int>(form_line) + 1, error_);
  }

  const std::vector<std::string_view>& lines_;
  ParsedSource& out_;
  SourceParseError& error_;
};

}  // namespace

bool ParseCSource(std::string_view bytes, ParsedSource& source, SourceParseError& error) {
  std::vector<std::string_view> lines;
  SplitAtNewlines(bytes, lines);
  if (lines.empty() || !StartsAsCSource(bytes)) {
    error = {1, "expected the first line of a C source this program writes"};
    return false;
  }
  // Read into a form of its own, so that the caller's source is unchanged when anything fails.
  ParsedSource read;
  read.Language = SourceLanguage::kC;
  if (!CReader(lines, read, error).Run()) return false;
  if (!SameAsWritten(bytes, CSourceBytes(read, read.Name), error)) return false;
  source = std::move(read);
  return true;
}

// Builds just enough of a form to write the same header again, then compares. The form is dropped
// afterwards; the caller learns whether the header is as written.
bool ParseCHeader(std::string_view bytes, SourceParseError& error) {
  std::vector<std::string_view> lines;
  SplitAtNewlines(bytes, lines);
  const std::string_view first = lines.empty() ? std::string_view{} : lines[0];
  if (!first.starts_with(kFirstLineStart) || !first.ends_with(kHeaderLineEnd)) {
    error = {1, "expected the first line of a C header this program writes"};
    return false;
  }
  ParsedSource form;
  form.Name = std::string(first.substr(
      kFirstLineStart.size(), first.size() - kFirstLineStart.size() - kHeaderLineEnd.size()));
  // The members say each field's kind and picture length, which is all the
  // header holds of the form.
  for (const std::string_view line : lines) {
    for (const TargetKind& kind : kTargetKinds) {
      // The word after the type keeps a type whose name merely begins another's from matching that
      // line.
      const std::string start = "    " + std::string(kind.c_type) + " field";
      if (!line.starts_with(start)) continue;
      ParsedField f;
      f.Type = kind.type;
      const size_t chars = line.find(" characters at column ");
      if (chars == std::string_view::npos) break;
      // Walks back over the digits before the found words to where the length starts.
      size_t from = chars;
      while (from > 0 && line[from - 1] >= '0' && line[from - 1] <= '9') --from;
      int length = 0, column = 0, row = 0;
      const auto number = [&line](size_t pos, int& value) {
        // Stops once the value has reached 1000, so a long run of digits gives at most 9999 and
        // cannot overflow.
        for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && value < 1000; ++pos)
          value = value * 10 + (line[pos] - '0');
        return pos;
      };
      number(from, length);
      // 22 is the length of the words searched for above. From "10 characters at column 5, row 3"
      // come length 10, column 5 and row 3.
      const size_t after = number(chars + 22, column);
      number(after + 6, row);  // ", row "
      // The header does not tell the picture's characters, so a run of X stands in: MemberLine
      // uses nothing but its length.
      f.Picture.assign(static_cast<size_t>(length), 'X');
      f.Column = column;
      f.Row = row;
      form.Fields.push_back(std::move(f));
      break;
    }
  }
  return SameAsWritten(bytes, CHeaderBytes(form, form.Name), error);
}

}  // namespace design
