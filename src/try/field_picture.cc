// SPDX-License-Identifier: MIT
#include "try/field_picture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tryform {

namespace {

// Converts between values and the fixed-width text of a field, steered by a picture in which X, 9
// and # are places and other characters stand for themselves. The IntoPicture functions blank the
// places and then fill them; the ValueOf functions gather what the places hold and parse it, so
// that blanks come back as 0 or an empty text. AlignAtPoint and RemovePlace edit a text in place,
// without changing its length. At does no range check, so positions are tested by IsPlace or by
// loop bounds before they reach it.
int Length(std::string_view s) {
  return static_cast<int>(s.size());
}

char At(std::string_view s, int p) {
  return s[static_cast<size_t>(p - 1)];
}

char& At(std::string& s, int p) {
  return s[static_cast<size_t>(p - 1)];
}

// The range test comes first, so p may be 0 or one past the end, as SameRun's p + 1 can be.
bool IsDigitPlace(std::string_view picture, int p) {
  return p >= 1 && p <= Length(picture) && (At(picture, p) == '9' || At(picture, p) == '#');
}

// Places a and b are both places of the same kind: a run that Del closes up.
bool SameRun(std::string_view picture, int a, int b) {
  return IsPlace(picture, a) && IsPlace(picture, b) &&
         IsDigitPlace(picture, a) == IsDigitPlace(picture, b);
}

// Blanks give an empty field and stars an overflow: "99.9" filled with stars is "**.*".
std::string Filled(std::string_view picture, char with) {
  std::string s(picture);
  for (int q = 1; q <= Length(s); ++q)
    if (IsPlace(picture, q)) At(s, q) = with;
  return s;
}

// Gives 0 when from is past to, as for a picture that begins or ends with its point.
int PlaceCount(std::string_view picture, int from, int to) {
  int n = 0;
  for (int q = from; q <= to; ++q)
    if (IsPlace(picture, q)) ++n;
  return n;
}

// Digits into the places from..to of s, at their right; blanks before them.
void PutRight(std::string& s, std::string_view picture, std::string_view digits, int from, int to) {
  // k counts the digits still to put, taken from the last: "42" in "99,999" gives "  , 42".
  // Callers check the length first, since digits beyond the places would be dropped from the
  // front.
  int k = Length(digits);
  for (int q = to; q >= from; --q) {
    if (!IsPlace(picture, q)) continue;
    At(s, q) = k > 0 ? digits[static_cast<size_t>(--k)] : ' ';
  }
}

// The shortest text of value with at most room characters; empty if none
// fits.
std::string FittingReal(double value, int room) {
  // Fewer decimals are tried until the text fits: 3.14159 with room for 4 gets as far as 2
  // decimals and gives "3.14", while 2.5 fits at once because its zeros are trimmed.
  for (int decimals = 15; decimals >= 0; --decimals) {
    std::string s = FixedReal(value, decimals);
    // Without a point the zeros belong to the whole part: 100 at 0 decimals must stay "100".
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    if (Length(s) <= room) return s;
  }
  return "";
}

// The characters typed into the places, blanks left out; with the picture's
// point where it stands when with_point.
std::string TypedNumber(std::string_view text, std::string_view picture, bool with_point) {
  std::string s;
  const int point = PointPlace(picture);
  for (int q = 1; q <= Length(text); ++q) {
    if (IsPlace(picture, q)) {
      // Blanks are skipped wherever they stand, so "1 2" reads as 12.
      if (At(text, q) != ' ') s += At(text, q);
    } else if (with_point && q == point) {
      s += '.';
    }
  }
  return s;
}

}  // namespace

bool IsPlace(std::string_view picture, int p) {
  return p >= 1 && p <= Length(picture) && (At(picture, p) == 'X' || IsDigitPlace(picture, p));
}

// p need not be a place itself: 0 finds the first one, and the point finds the first place of the
// fraction.
int NextPlace(std::string_view picture, int p) {
  for (int q = p + 1; q <= Length(picture); ++q)
    if (IsPlace(picture, q)) return q;
  return 0;
}

int FirstPlace(std::string_view picture) {
  return NextPlace(picture, 0);
}

int PreviousPlace(std::string_view picture, int p) {
  // A p far past the end is pulled back to just after the last character, so the search starts
  // inside the picture.
  if (p > Length(picture) + 1) p = Length(picture) + 1;
  for (int q = p - 1; q >= 1; --q)
    if (IsPlace(picture, q)) return q;
  return 0;
}

int EndPlace(std::string_view text, std::string_view picture) {
  int last = 0;
  for (int q = 1; q <= Length(picture); ++q)
    if (IsPlace(picture, q) && q <= Length(text) && At(text, q) != ' ') last = q;
  // Blanks before the last character don't count: in "999", "12 " gives 3, but a right-aligned "
  // 7" gives 0.
  return last == 0 ? FirstPlace(picture) : NextPlace(picture, last);
}

int PointPlace(std::string_view picture) {
  const size_t at = picture.find('.');
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool Takes(std::string_view picture, int p, ValueKind kind, uint8_t ch) {
  if (!IsPlace(picture, p)) return false;
  // ch is unsigned, so bytes above 127 pass here too; control codes do not.
  if (At(picture, p) == 'X') return ch >= ' ';
  // A digit place refuses a blank. A sign goes in position 1 alone, so a picture that starts with
  // a literal takes none, and a typed point becomes a character just where the picture has no
  // point of its own.
  return (ch >= '0' && ch <= '9') || ((ch == '+' || ch == '-') && p == 1) ||
         (ch == '.' && kind == ValueKind::kReal && PointPlace(picture) == 0);
}

void AlignAtPoint(std::string& text, std::string_view picture, int& place) {
  const int point = PointPlace(picture);
  if (point == 0) return;
  // Gathered before anything is written, because the next loop overwrites the same places from the
  // right. In "999.99", "12 .  " becomes " 12.  " and place becomes 5. The text must reach at
  // least up to the point.
  std::string typed;
  for (int q = 1; q < point; ++q)
    if (IsPlace(picture, q) && At(text, q) != ' ') typed += At(text, q);
  for (int q = point - 1; q >= 1; --q) {
    if (!IsPlace(picture, q)) continue;
    if (!typed.empty()) {
      At(text, q) = typed.back();
      typed.pop_back();
    } else {
      At(text, q) = ' ';
    }
  }
  if (NextPlace(picture, point) > 0) place = NextPlace(picture, point);
}

void RemovePlace(std::string& text, std::string_view picture, int p) {
  if (!IsPlace(picture, p) || p > Length(text)) return;
  // The run stops at a literal or at a change between X and digit places: removing place 1 of
  // "123.45" in "999.99" gives "23 .45", with the fraction untouched. p ends on the run's last
  // place, which is then blanked.
  while (SameRun(picture, p, p + 1) && p + 1 <= Length(text)) {
    At(text, p) = At(text, p + 1);
    ++p;
  }
  At(text, p) = ' ';
}

std::string TextIntoPicture(std::string_view value, std::string_view picture) {
  std::string s(picture);
  // The value is read by position, not by place, so its characters under literals are skipped:
  // "ABCDE" in "XX-XX" shows "AB-DE". This matches TextValueOf, which keeps the literals in the
  // value.
  for (int q = 1; q <= Length(s); ++q)
    if (IsPlace(picture, q)) At(s, q) = q <= Length(value) ? At(value, q) : ' ';
  return s;
}

std::string WholeIntoPicture(int64_t value, std::string_view picture) {
  std::string s = Filled(picture, ' ');
  if (value == 0) return s;
  const std::string digits = std::to_string(value);
  // The sign needs a place as well: -123 does not fit "999".
  if (Length(digits) > PlaceCount(picture, 1, Length(picture))) return Filled(picture, '*');
  PutRight(s, picture, digits, 1, Length(picture));
  return s;
}

std::string RealIntoPicture(double value, std::string_view picture) {
  std::string s = Filled(picture, ' ');
  const int point = PointPlace(picture);
  if (value == 0) return s;
  if (point == 0) {
    const std::string digits = FittingReal(value, PlaceCount(picture, 1, Length(picture)));
    if (digits.empty()) return Filled(picture, '*');
    PutRight(s, picture, digits, 1, Length(picture));
    return s;
  }
  // Rounding comes before the length check, since it can add a digit: 99.996 in "99.99" becomes
  // 100.00, whose whole part no longer fits, and shows as stars.
  const std::string digits = FixedReal(value, PlaceCount(picture, point + 1, Length(picture)));
  const size_t dot = digits.find('.');
  const std::string whole = digits.substr(0, dot);
  // With no places after the point FixedReal writes none either; whole is then the full text and
  // the fraction is empty.
  const std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
  if (Length(whole) > PlaceCount(picture, 1, point - 1)) return Filled(picture, '*');
  PutRight(s, picture, whole, 1, point - 1);
  size_t k = 0;
  for (int q = point + 1; q <= Length(picture); ++q)
    if (IsPlace(picture, q) && k < fraction.size()) At(s, q) = fraction[k++];
  return s;
}

std::string TextValueOf(std::string_view text, std::string_view picture) {
  bool typed = false;
  for (int q = 1; q <= Length(text); ++q)
    if (IsPlace(picture, q) && At(text, q) != ' ') typed = true;
  // Literals alone are not input: a blank "XX-XX" field gives "" rather than "  -". Once something
  // is typed, leading blanks and literals stay in the value and trailing blanks go.
  if (!typed) return "";
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::optional<int64_t> WholeValueOf(std::string_view text, std::string_view picture,
                                    ValueKind kind) {
  const std::string s = TypedNumber(text, picture, false);
  int64_t n = 0;
  if (!s.empty()) {
    size_t first = 0;
    const bool negative = s[0] == '-';
    if (s[0] == '+' || s[0] == '-') first = 1;
    // A sign with no digit after it is refused, whereas an empty field skips this block and counts
    // as 0.
    if (first >= s.size()) return std::nullopt;
    for (size_t q = first; q < s.size(); ++q) {
      // This also refuses the stars shown for a number too long for its places.
      if (s[q] < '0' || s[q] > '9') return std::nullopt;
      n = n * 10 + (s[q] - '0');
      // Stopping here keeps n far from overflowing 64 bits however many digits follow; the bound
      // lies outside every range below.
      if (n > 10000000000) return std::nullopt;
    }
    if (negative) n = -n;
  }
  // These limits remain for kLongInt, which has no case of its own.
  int64_t low = -2147483648LL, high = 2147483647LL;
  switch (kind) {
    case ValueKind::kByte:
      low = 0, high = 255;
      break;
    case ValueKind::kWord:
      low = 0, high = 65535;
      break;
    case ValueKind::kInteger:
      low = -32768, high = 32767;
      break;
    default:
      break;
  }
  if (n < low || n > high) return std::nullopt;
  return n;
}

std::optional<double> RealValueOf(std::string_view text, std::string_view picture) {
  std::string s = TypedNumber(text, picture, true);
  int points = 0, digits = 0;
  for (size_t q = 0; q < s.size(); ++q) {
    if (s[q] >= '0' && s[q] <= '9') {
      ++digits;
    } else if (s[q] == '.') {
      ++points;
    } else if (!((s[q] == '+' || s[q] == '-') && q == 0)) {
      // A sign past the front ends up here, as do letters, so "1E5" is no number.
      return std::nullopt;
    }
  }
  if (points > 1) return std::nullopt;
  if (digits == 0) {
    // Nothing typed: an empty field, or only the picture's point.
    if (s.empty() || s == ".") return 0.0;
    return std::nullopt;
  }
  if (s.back() == '.') s += '0';
  const size_t q = s.find('.');
  // Gives the point a digit in front: ".5" becomes "0.5" and "-.5" becomes "-0.5".
  if (q != std::string::npos && (q == 0 || s[q - 1] < '0' || s[q - 1] > '9')) s.insert(q, "0");
  // What is left is a plain decimal number: digits, at most one point with
  // a digit on either side, and a sign in front.
  return std::strtod(s.c_str(), nullptr);
}

std::string FixedReal(double value, int decimals) {
  // Room for the longest double, 309 digits with sign and point, and 88 decimals; snprintf cuts
  // off anything beyond that.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace tryform
