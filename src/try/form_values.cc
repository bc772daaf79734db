/*
 * Writes the values of a form's bound fields either as assignment lines or as one JSON object;
 * both walk the fields in order and leave the notation of a value to ValueText. They read the
 * variables and not the shown texts, so typing that was never stored does not appear.
 */
#include "try/form_values.h"

#include <charconv>

#include "platform/cp437.h"
#include "try/source_form.h"

namespace tryform {

namespace {

// Quotes open and close as the runs of printable characters do: a'b followed by byte 13 becomes
// 'a''b'#13.
std::string PascalText(const std::string& s) {
  std::string out;
  bool quoted = false;
  for (const char c : s) {
    const auto b = static_cast<uint8_t>(c);
    if (b >= 32 && b <= 126) {
      if (!quoted) out += '\'';
      quoted = true;
      out += c;
      if (c == '\'') out += '\'';
    } else {
      if (quoted) out += '\'';
      quoted = false;
      out += '#' + std::to_string(b);
    }
  }
  if (quoted) out += '\'';
  return out.empty() ? "''" : out;
}

std::string JsonText(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    const auto b = static_cast<uint8_t>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b >= 32 && b <= 126) {
      out += c;
    } else {
      // A lone byte above 127 would not be valid UTF-8, so the glyph's own UTF-8 form is written.
      out += platform::Cp437GlyphUtf8(b);
    }
  }
  return out + "\"";
}

std::string ValueText(const FormField& f, bool json) {
  switch (f.kind) {
    case ValueKind::kText:
      return json ? JsonText(f.value.s) : PascalText(f.value.s);
    case ValueKind::kReal:
      return RealText(f.value.r);
    // Both callers skip unbound fields, so only the whole kinds arrive here.
    default:
      return std::to_string(f.value.whole);
  }
}

}  // namespace

std::string RealText(double value) {
  char buffer[64];
  // Without a precision argument to_chars gives the shortest text that reads back exactly, and it
  // ignores the locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string s(buffer, result.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  // 20 comes out as "20" and becomes "20.0", so it still reads as a real; 1E+30 is left as it is.
  if (s.find_first_of(".E") == std::string::npos) s += ".0";
  return s;
}

std::string EndName(FormEnd end) {
  switch (end) {
    case FormEnd::kF10:
      return "F10";
    case FormEnd::kEsc:
      return "Esc";
    default:
      return "input-ended";
  }
}

std::string ValueLines(const FormState& form) {
  std::string out;
  for (size_t k = 0; k < form.fields.size(); ++k) {
    const FormField& f = form.fields[k];
    if (f.kind == ValueKind::kNone) continue;
    out += "items[" + std::to_string(k + 1) + "]." + MemberOf(f.kind) + " = " +
           ValueText(f, false) + "\n";
  }
  return out;
}

std::string ValueJson(const FormState& form) {
  std::string out = "{\"end\":\"" + EndName(form.ended) + "\",\"fields\":[";
  bool first = true;
  for (size_t k = 0; k < form.fields.size(); ++k) {
    const FormField& f = form.fields[k];
    if (f.kind == ValueKind::kNone) continue;
    if (!first) out += ',';
    first = false;
    out += "{\"field\":" + std::to_string(k + 1) + ",\"member\":\"" + MemberOf(f.kind) +
           "\",\"value\":" + ValueText(f, true) + "}";
  }
  return out + "]}\n";
}

}  // namespace tryform
