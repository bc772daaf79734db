// SPDX-License-Identifier: MIT
// The form's rules, key by key, as the header of the units' iokit.pas
// writes them: one field of each case's picture and kind, between two text
// fields that the links lead to.
#include "try/form_state.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "try/form_values.h"

using namespace tryform;

namespace {

using Keys = std::vector<uint16_t>;

// Drives the form without a screen, by feeding key codes to Step and looking at the state that
// comes out. A test writes its keys as typed characters joined to special keys, builds a form
// whose cursor stands in field 2, and hands both to Press, which returns the changed form with the
// number of beeps. Two tables cover editing inside a field and leaving it. The remaining tests
// cover the input's end, fields that cannot be typed in, and the text made from the stored values.
Keys K(const std::string& chars) {
  Keys keys;
  // Going through uint8_t keeps characters above 127 positive. Where char is signed, '\x82' would
  // otherwise become 0xFF82 instead of 130.
  for (const char c : chars) keys.push_back(static_cast<uint8_t>(c));
  return keys;
}
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// A chain must begin with a Keys value, if only K(""), because + groups from the left. Two key
// codes standing first would be added as numbers.
Keys operator+(Keys a, uint16_t key) {
  a.push_back(key);
  return a;
}

// Field 2 is the one tried; 1 and 3 stand before and after it, the links
// going round as the generated programs give them.
FormState ThreeFields(ValueKind kind, const std::string& picture, int64_t low = 0,
                      int64_t high = 0) {
  FormState form;
  // Fields are numbered from 1 in links, BindField and current, but the vector counts from 0, so
  // field 2 is fields[1] throughout these tests.
  form.fields.resize(3);
  for (int k = 1; k <= 3; ++k) {
    FormField& f = form.fields[static_cast<size_t>(k - 1)];
    f.col = 10;
    f.row = k + 1;
    // The ring closes at both ends: field 1 has 3 before it and 2 after it, and field 3 has 2
    // before it and 1 after it.
    const int before = k == 1 ? 3 : k - 1, after = k == 3 ? 1 : k + 1;
    f.links = {before, after, before, after};
  }
  BindField(form, 1, ValueKind::kText, "XXXX");
  BindField(form, 2, kind, picture, low, high);
  BindField(form, 3, ValueKind::kText, "XXXX");
  // Comes after the binding, because the starting field depends on which pictures have places to
  // type in.
  StartInput(form, 2);
  return form;
}

struct Outcome {
  FormState form;
  int beeps = 0;
};

// The form is taken by value, so the caller's own form stays as it was and can be used again after
// the call. Keys are stepped to the end of the list even if one of them ends the input.
Outcome Press(FormState form, const Keys& keys) {
  Outcome out;
  for (const uint16_t key : keys) out.beeps += Step(form, key).beep ? 1 : 0;
  out.form = std::move(form);
  return out;
}

struct EditCase {
  const char* what;
  ValueKind kind;
  std::string picture;
  Keys keys;
  std::string text;  // what the field shows after the keys
  int beeps;
  // Counted from 1 over the whole picture, literals included: AB12 in XX-99 leaves the cursor at
  // 5. A full field keeps it on the last place, not past it.
  int place;  // where the cursor stands
};

TEST(FormRules, TypingAndEditingKeys) {
  const ValueKind S = ValueKind::kText, R = ValueKind::kReal, I = ValueKind::kInteger;
  // Typing overwrites. In the Left and Right row abc leaves the cursor at 4, two Lefts bring it to
  // 2, Z replaces b, Right passes c, and Q lands at 4. A point in a real moves the digits typed
  // before it up against the picture's point: 12.5 in 9999.99 is shown as two blanks, 12.5 and a
  // blank. Backspace depends on the cursor: after abc in five places it stands at 4 and the
  // character at 3 goes, but in a full three-place field it stands on c, and c itself goes.
  const std::vector<EditCase> cases = {
      {"X takes any character", S, "XXXX", K("a1 +"), "a1 +", 0, 4},
      {"a digit place refuses a letter", I, "9999", K("1a2"), "12  ", 1, 3},
      {"a sign only in the picture's first place", I, "999", K("-1-"), "-1 ", 1, 3},
      {"# is a digit place too", I, "##", K("+x7"), "+7", 1, 2},
      {"a real without a point in its picture takes it", R, "9999", K("1.5"), "1.5 ", 0, 4},
      {"an integer takes no point", I, "9999", K("1.5"), "15  ", 1, 3},
      {"literals are shown and skipped", S, "XX-99", K("AB12"), "AB-12", 0, 5},
      {"the point aligns the digits before it", R, "9999.99", K("12.5"), "  12.5 ", 0, 7},
      {"a second point aligns again", R, "99.9", K("1.2."), " 1.2", 0, 4},
      {"Backspace removes the character before", S, "XXXXX", K("abc") + kFormBackspace, "ab   ", 0,
       3},
      {"Backspace in a full field removes the last", S, "XXX", K("abc") + kFormBackspace, "ab ", 0,
       3},
      {"Backspace at the first place does nothing", S, "XXX", K("") + kFormBackspace, "   ", 0, 1},
      {"Del closes up the run", S, "XXXX", K("abcd") + kFormHome + kFormDel, "bcd ", 0, 1},
      {"Del stays inside its run", S, "XX-99", K("AB12") + kFormHome + kFormDel, "B -12", 0, 1},
      {"End goes after the last character", S, "XXXXX", K("ab") + kFormHome + kFormEnd + K("c"),
       "abc  ", 0, 4},
      {"End in a full field stands on its last place", S, "XXX",
       K("abc") + kFormHome + kFormEnd + K("d"), "abc", 1, 3},
      {"Left and Right move inside the field", S, "XXXX",
       K("abc") + kFormLeft + kFormLeft + K("Z") + kFormRight + K("Q"), "aZcQ", 0, 4},
      {"a full field refuses more, the cursor on its last place", S, "XXX", K("abcd"), "abc", 1, 3},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome out = Press(ThreeFields(c.kind, c.picture), c.keys);
    // No key in this table may leave the field, not even when the field is full.
    EXPECT_EQ(out.form.current, 2);
    EXPECT_EQ(out.form.fields[1].text, c.text);
    EXPECT_EQ(out.beeps, c.beeps);
    EXPECT_EQ(CursorOf(out.form).place, c.place);
    EXPECT_EQ(CursorOf(out.form).field, 2);
  }
}

struct LeaveCase {
  const char* what;
  ValueKind kind;
  std::string picture;
  // Both 0 means no range beyond the kind's own limits, as the byte row shows by accepting 255.
  // With 10 to 99 an empty field counts as 0 and is refused.
  int64_t low, high;
  Keys keys;
  int current;        // where the cursor is after the keys
  std::string value;  // field 2's value line once F10 took it, or empty
};

TEST(FormRules, LinksAndTheValuesTheyStore) {
  const ValueKind S = ValueKind::kText, R = ValueKind::kReal, B = ValueKind::kByte,
                  W = ValueKind::kWord, L = ValueKind::kLongInt, I = ValueKind::kInteger;
  const std::vector<LeaveCase> cases = {
      {"Tab goes after", S, "XXX", 0, 0, K("ab") + kFormTab, 3, "items[2].s = 'ab'"},
      {"Enter and Down go after", S, "XXX", 0, 0, K("") + kFormEnter, 3, "items[2].s = ''"},
      {"Down goes after", S, "XXX", 0, 0, K("") + kFormDown, 3, ""},
      {"Up and Shift-Tab go before", S, "XXX", 0, 0, K("") + kFormShiftTab, 1, ""},
      {"Left at the first place goes before", S, "XXX", 0, 0, K("") + kFormLeft, 1, ""},
      {"Right at the last place goes after", S, "XX", 0, 0, K("a") + kFormRight + kFormRight, 3,
       ""},
      {"a byte above 255 stays", B, "999", 0, 0, K("300") + kFormTab, 2, ""},
      {"a byte of 255 goes", B, "999", 0, 0, K("255") + kFormTab, 3, "items[2].b = 255"},
      {"a word takes 65535", W, "99999", 0, 0, K("65535") + kFormTab, 3, "items[2].w = 65535"},
      {"an integer refuses 32768", I, "99999", 0, 0, K("32768") + kFormTab, 2, ""},
      {"a longint takes its least", L, "99999999999", 0, 0, K("-2147483648") + kFormTab, 3,
       "items[2].l = -2147483648"},
      {"a sign alone is no number", I, "999", 0, 0, K("-") + kFormTab, 2, ""},
      {"below the range stays", I, "999", 10, 99, K("5") + kFormTab, 2, ""},
      {"inside the range goes", I, "999", 10, 99, K("42") + kFormTab, 3, "items[2].i = 42"},
      {"an empty number is 0", I, "999", 10, 99, K("") + kFormTab, 2, ""},
      {"a real's point", R, "9999.99", 0, 0, K("19.95") + kFormTab, 3, "items[2].r = 19.95"},
      {"a real without a point", R, "99999", 0, 0, K("-.5") + kFormTab, 3, "items[2].r = -0.5"},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome out = Press(ThreeFields(c.kind, c.picture, c.low, c.high), c.keys);
    EXPECT_EQ(out.form.current, c.current);
    // Staying in field 2 means here that the value or the range was refused, which costs exactly
    // one beep. A successful move is silent.
    EXPECT_EQ(out.beeps, c.current == 2 ? 1 : 0);
    // Leaving the field has already stored its value, so the line can be read without ending the
    // input. Rows with an empty value check the movement alone.
    if (!c.value.empty()) {
      const std::string lines = ValueLines(out.form);
      // The line's end is part of the search, so an expected 25 would not be found in a line that
      // says 255.
      EXPECT_NE(lines.find(c.value + "\n"), std::string::npos) << lines;
    }
  }
}

TEST(FormRules, HowTheInputEnds) {
  // F10 stores the field; a refused number keeps the input going.
  Outcome out = Press(ThreeFields(ValueKind::kByte, "999"), K("300") + kFormF10);
  // The refused 300 leaves the form running, just as it does with Tab.
  EXPECT_EQ(out.form.ended, FormEnd::kNone);
  EXPECT_EQ(out.beeps, 1);
  out = Press(ThreeFields(ValueKind::kByte, "999"), K("30") + kFormF10);
  EXPECT_EQ(out.form.ended, FormEnd::kF10);
  EXPECT_EQ(out.form.fields[1].value.whole, 30);

  // Esc and the input's end give up the field the cursor is in; the field
  // left before keeps its value.
  for (const uint16_t end : {uint16_t{kFormEsc}, uint16_t{kFormInputEnded}}) {
    out = Press(ThreeFields(ValueKind::kText, "XXX"), K("ab") + kFormTab + K("cd") + end);
    EXPECT_EQ(out.form.ended, end == kFormEsc ? FormEnd::kEsc : FormEnd::kInputEnded);
    EXPECT_EQ(out.form.fields[1].value.s, "ab");
    // The typed cd is gone and the text is blank again over the four places of XXXX.
    EXPECT_EQ(out.form.fields[2].text, "    ");
    EXPECT_EQ(out.form.fields[2].value.s, "");
  }
}

TEST(FormRules, LinksPassFieldsWithoutPlaces) {
  // Field 3's picture has no place to type in: Tab from 2 goes on to 1.
  FormState form = ThreeFields(ValueKind::kText, "XX");
  // Binding again changes the picture but leaves the links alone, so Tab from 2 still reaches 3
  // first and follows that field's own link to 1.
  BindField(form, 3, ValueKind::kText, "--");
  EXPECT_EQ(Press(form, K("") + kFormTab).form.current, 1);
  // A start at a field without places begins at the first one that has.
  StartInput(form, 3);
  EXPECT_EQ(form.current, 1);
}

TEST(FormValues, PascalNotationAndJson) {
  FormState form = ThreeFields(ValueKind::kReal, "9999.99");
  form = Press(form, K("7") + kFormTab + K("O'\x82") + kFormF10).form;
  // Pascal doubles a quote inside a string and writes character 130 outside the quotes as #130.
  // The JSON below gives the same character as é in UTF-8. Field 1 was never entered and still
  // gets its line.
  EXPECT_EQ(ValueLines(form), "items[1].s = ''\nitems[2].r = 7.0\nitems[3].s = 'O'''#130\n");
  EXPECT_EQ(ValueJson(form),
            "{\"end\":\"F10\",\"fields\":[{\"field\":1,\"member\":\"s\",\"value\":\"\"},"
            "{\"field\":2,\"member\":\"r\",\"value\":7.0},"
            "{\"field\":3,\"member\":\"s\",\"value\":\"O'\xc3\xa9\"}]}\n");
  EXPECT_EQ(RealText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(RealText(1e21), "1E+21");
}

// The values' text is made without std::to_chars (missing from some C++
// libraries) and must be what it gives: checked on edge values and on
// random bit patterns of every magnitude.
TEST(FormValues, RealTextIsToCharsText) {
  // Plain to_chars gives the shortest digits that read back as the same double. Two changes turn
  // that into the form's notation: a capital E, and .0 where there is neither a point nor an
  // exponent. So 7 becomes 7.0, while 1e+21 becomes 1E+21 and gets no .0.
  const auto expected = [](double value) {
    char buffer[400];
    std::string s(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    for (char& c : s)
      if (c == 'e') c = 'E';
    if (s.find_first_of(".E") == std::string::npos) s += ".0";
    return s;
  };
  // Among these are both zeros, the smallest and the largest double, powers of ten around the
  // change to an exponent, and 2^53 + 1, which no double can hold and which is rounded to its
  // neighbour.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.5,
                                0.1,
                                1e15,
                                1e16,
                                1e17,
                                1e21,
                                1e22,
                                1e23,
                                123456.0,
                                1e-5,
                                1.25e-7,
                                5e-324,
                                1.7976931348623157e308,
                                9007199254740993.0,
                                1152921504606846976.0,
                                9999.99,
                                0.30000000000000004};
  // A fixed seed gives the same numbers on every run, so a failure can be repeated.
  std::mt19937_64 random(34);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // Random bits can also form an infinity or a NaN, which are left out.
    if (std::isfinite(value)) values.push_back(value);
    // The shift grows from 0 to 63 and starts over, which spreads the whole numbers over all
    // lengths, from full 64-bit values down to 0 or 1. The next line adds amounts with at most two
    // decimals, 0 to 999.99.
    values.push_back(static_cast<double>(static_cast<int64_t>(bits >> (i % 64))));
    values.push_back(static_cast<double>(bits % 100000) / 100.0);
  }
  // Stops at the first difference, since one fault could otherwise print thousands of lines.
  for (const double value : values) ASSERT_EQ(RealText(value), expected(value)) << value;
}

}  // namespace
