// SPDX-License-Identifier: MIT
#include "try/form_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// The shortest text that reads back as the same double, fixed or with an
// exponent, whichever is shorter (fixed on a tie): what std::to_chars gives,
// made of printf's forms, since not every C++ library has to_chars for double.
std::string ShortestReal(double value) {
  char buffer[400];
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
  }
  // The fewest significant digits that read back exactly.
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  const std::string exponent_form = buffer;
  // Fixed: the same digits with the point moved; a whole number has its
  // exact digits, as many as the shortest's padded with zeros.
  const int exponent = std::atoi(exponent_form.c_str() + exponent_form.find('e') + 1);
  const int decimals = std::max(0, digits - 1 - exponent);
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  const std::string fixed_form = buffer;
  return fixed_form.size() <= exponent_form.size() ? fixed_form : exponent_form;
}

}  // namespace

std::string RealText(double value) {
  std::string s = ShortestReal(value);
  for (char& c : s)
    if (c == 'e') c = 'E';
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
