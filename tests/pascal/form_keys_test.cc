// SPDX-License-Identifier: MIT
// The form of the shipped units, filled by keys: a test-only program with a
// field of every kind reads the keys from a file as its standard input and
// reports the items values, the key that ended the input and the rows it
// shows. Up and Down follow its first pair of links (the field before and
// after), Left and Right its second (two fields away), so that every key
// shows which link it took.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pascal/pascal_build.h"
#include "support/tmux_session.h"

using namespace testkit;

namespace {

const std::string kTab = "\t", kShiftTab = "\x1b[Z", kUp = "\x1b[A", kDown = "\x1b[B",
                  kRight = "\x1b[C", kLeft = "\x1b[D", kHome = "\x1b[H", kEnd = "\x1b[F",
                  kDel = "\x1b[3~", kBackspace = "\x7f", kEnter = "\r", kF10 = "\x1b[21~",
                  kEsc = "\x1b";

// How Process_input ended, as FormEndKey gives it.
constexpr int kEndedByF10 = 256 + 68, kEndedByEsc = 27, kInputEnded = 65535;

std::string Field(int k, const std::string& s = "", const std::string& r = "0.000000", int i = 0,
                  int b = 0, int w = 0, long l = 0) {
  return std::to_string(k) + " s=[" + s + "] r=" + r + " i=" + std::to_string(i) +
         " b=" + std::to_string(b) + " w=" + std::to_string(w) + " l=" + std::to_string(l);
}

// A row of the report: the form's columns 1 to 24.
std::string FormRow(int row, const std::string& text) {
  std::string cells = text;
  cells.resize(24, ' ');
  return "row " + std::to_string(row) + " [" + cells + "]";
}

struct FormRun {
  int status = -1;
  std::vector<std::string> report;  // empty when the program wrote none
  std::string screen;               // the bytes it sent to the terminal

  int Bells() const { return static_cast<int>(std::count(screen.begin(), screen.end(), '\a')); }
  // The report's line for field k.
  std::string FieldLine(int k) const {
    return k <= static_cast<int>(report.size()) ? report[k - 1] : "";
  }
  std::string EndLine() const { return report.size() > 8 ? report[8] : ""; }
  // Columns 1 to 24 of a row the form shows.
  std::string Row(int row) const {
    return report.size() > static_cast<size_t>(8 + row) ? report[8 + row] : "";
  }
};

class FormKeys : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveFreePascal()) return;
    folder_ = std::make_unique<TempFolder>();
    CommandResult units = CompileUnits(folder_->Path());
    ASSERT_EQ(units.status, 0) << units.output;
    const std::string source = (*folder_ / "form_report.pas");
    WriteFile(source, ReadFile(TestProgramsFolder() + "/form_report.pas"));
    CommandResult program = CompileProgram(source, folder_->Path());
    ASSERT_EQ(program.status, 0) << program.output;
    EXPECT_EQ(WarningLines(program.output), std::vector<std::string>{}) << program.output;
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    if (!HaveFreePascal()) GTEST_FAIL() << "Free Pascal (fpc) is not on PATH: install fp-compiler";
  }

  static FormRun Type(const std::string& keys, const std::string& mode = "") {
    const std::string& dir = folder_->Path();
    WriteFile(dir + "/keys", keys);
    std::remove((dir + "/report").c_str());
    FormRun run;
    run.status = RunCommand("cd " + ShellQuote(dir) + " && timeout 10 ./form_report report " +
                            mode + " <keys >screen")
                     .status;
    std::istringstream in(ReadFile(dir + "/report"));
    for (std::string line; std::getline(in, line);) run.report.push_back(line);
    run.screen = ReadFile(dir + "/screen");
    return run;
  }

  static inline std::unique_ptr<TempFolder> folder_;
};

// Fields the keys did not reach keep their zero values.
void ExpectFields(const FormRun& run, const std::map<int, std::string>& changed, int end) {
  ASSERT_EQ(run.status, 0) << run.screen;
  for (int k = 1; k <= 8; ++k) {
    auto it = changed.find(k);
    EXPECT_EQ(run.FieldLine(k), it != changed.end() ? it->second : Field(k)) << "field " << k;
  }
  EXPECT_EQ(run.EndLine(), "end=" + std::to_string(end));
}

TEST_F(FormKeys, TypedValuesAreStoredWhenTheFieldIsLeft) {
  const FormRun run = Type("Jane Doe" + kTab + "1234" + kTab + "12.5" + kTab + "255" + kTab +
                           "65535" + kTab + "2147483647" + kTab + "AB12" + kTab + "42" + kF10);
  ExpectFields(run,
               {{1, Field(1, "Jane Doe")},
                {2, Field(2, "", "0.000000", 1234)},
                {3, Field(3, "", "12.500000")},
                {4, Field(4, "", "0.000000", 0, 255)},
                {5, Field(5, "", "0.000000", 0, 0, 65535)},
                {6, Field(6, "", "0.000000", 0, 0, 0, 2147483647)},
                {7, Field(7, "AB-12")},
                {8, Field(8, "", "0.000000", 42)}},
               kEndedByF10);
  EXPECT_EQ(run.Bells(), 0);
  EXPECT_EQ(run.Row(2), FormRow(2, "Name:      Jane Doe"));
  EXPECT_EQ(run.Row(4), FormRow(4, "Price:       12.5"));
  EXPECT_EQ(run.Row(8), FormRow(8, "Code:      AB-12"));
}

TEST_F(FormKeys, ADigitPlaceRefusesLettersWithABeep) {
  const FormRun run = Type(kTab + "1a2b3" + kTab + "x7y" + kF10);
  ExpectFields(run, {{2, Field(2, "", "0.000000", 123)}, {3, Field(3, "", "7.000000")}},
               kEndedByF10);
  EXPECT_EQ(run.Bells(), 4);
}

TEST_F(FormKeys, AByteAbove255IsRefusedAndTheCursorStaysInIt) {
  // Tab, the next character (the field is full) and F10 are all refused;
  // the end of the input then gives up the field's change.
  FormRun run = Type(kTab + kTab + kTab + "300" + kTab + "9" + kF10);
  ExpectFields(run, {}, kInputEnded);
  EXPECT_EQ(run.Bells(), 3);
  EXPECT_EQ(run.Row(5), FormRow(5, "Age:"));

  run = Type(kTab + kTab + kTab + "300" + kTab + kBackspace + kBackspace + kBackspace + "255" +
             kTab + "9" + kF10);
  ExpectFields(run, {{4, Field(4, "", "0.000000", 0, 255)}, {5, Field(5, "", "0.000000", 0, 0, 9)}},
               kEndedByF10);
  EXPECT_EQ(run.Bells(), 1);
}

TEST_F(FormKeys, NumbersOutsideTheirTypeOrRangeAreRefused) {
  struct Case {
    int field;
    std::string typed;
    bool taken;
  };
  const std::vector<Case> cases = {
      {2, "-999", true},        {2, "+12", true},         {2, "-", false},     {4, "256", false},
      {4, "-0", true},          {4, "-1", false},         {5, "65536", false}, {5, "00007", true},
      {6, "2147483648", false}, {6, "-2147483648", true}, {8, "5", false},     {8, "10", true},
      {8, "100", false},        {3, "-1.25", true},       {3, "-", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.field) + " typed " + c.typed);
    std::string keys;
    for (int k = 1; k < c.field; ++k) keys += kTab;
    // A refused Tab and F10 leave the cursor in the field; the end of the
    // input then gives the change up.
    const FormRun run = Type(keys + c.typed + kTab + kF10);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.EndLine(), "end=" + std::to_string(c.taken ? kEndedByF10 : kInputEnded));
    EXPECT_EQ(run.Bells(), c.taken ? 0 : 2);
  }
}

TEST_F(FormKeys, RealsTakeThePointWhereThePictureHasIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12.5", "12.500000"},
      {"-3.25", "-3.250000"},
      {"7", "7.000000"},
      {".5", "0.500000"},
      {"1234.56", "1234.560000"},
      {"9.999", "9.990000"},                        // the third decimal finds no place
      {"12" + kRight + kRight + "3", "12.300000"},  // the cursor skips the point
  };
  for (const auto& [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    const FormRun run = Type(kTab + kTab + typed + kF10);
    ExpectFields(run, {{3, Field(3, "", stored)}}, kEndedByF10);
  }
}

TEST_F(FormKeys, UpAndTabGoBeforeAndAfterLeftAndRightFollowTheSecondPair) {
  // Down to 2, Enter to 3, Tab to 4, Shift-Tab and Up back to 2.
  FormRun run = Type(kDown + "11" + kEnter + "22" + kTab + "33" + kShiftTab + kUp + "5" + kF10);
  ExpectFields(run,
               {{2, Field(2, "", "0.000000", 51)},
                {3, Field(3, "", "22.000000")},
                {4, Field(4, "", "0.000000", 0, 33)}},
               kEndedByF10);

  // Up from field 1 goes round to field 8.
  run = Type(kUp + "50" + kF10);
  ExpectFields(run, {{8, Field(8, "", "0.000000", 50)}}, kEndedByF10);

  // Left at field 1's first place goes two fields back, to 7; Right past
  // its last place two on, to 1 again.
  run = Type("Z" + kLeft + kLeft + "AB12" + kRight + "Y" + kF10);
  ExpectFields(run, {{1, Field(1, "Y")}, {7, Field(7, "AB-12")}}, kEndedByF10);

  // Inside a field Left and Right move a place: no link is followed.
  run = Type("abc" + kLeft + kLeft + "Z" + kRight + "Q" + kTab + "1" + kF10);
  ExpectFields(run, {{1, Field(1, "aZcQ")}, {2, Field(2, "", "0.000000", 1)}}, kEndedByF10);
}

TEST_F(FormKeys, EditingKeysWorkOnTheRunOfPlaces) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abcdef" + kHome + kDel, "bcdef"},
      {"abcdef" + kEnd + kBackspace, "abcde"},
      {"abcdef" + kHome + kRight + kRight + kDel + kDel, "abef"},
      {"0123456789" + kBackspace + "X", "012345678X"},
      {"0123456789" + kBackspace + kBackspace, "01234567"},
      {"abc" + kHome + kEnd + "d", "abcd"},
      {"abc" + kBackspace + kBackspace + kBackspace + kBackspace + "z", "z"},
      {"  x", "  x"},
      {"   ", ""},
  };
  for (const auto& [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    ExpectFields(Type(typed + kF10), {{1, Field(1, stored)}}, kEndedByF10);
  }
  // Del in "XX-99" moves only its own run: the digits stay after the dash.
  ExpectFields(Type(kLeft + "AB12" + kHome + kDel + kF10), {{7, Field(7, "B -12")}}, kEndedByF10);
}

TEST_F(FormKeys, EscGivesUpTheFieldTheCursorIsIn) {
  const FormRun run = Type("Jane" + kTab + "77" + kEsc);
  ExpectFields(run, {{1, Field(1, "Jane")}}, kEndedByEsc);
  EXPECT_EQ(run.Row(3), FormRow(3, "Count:"));
}

TEST_F(FormKeys, TheEndOfTheInputEndsTheFormAsEscDoes) {
  ExpectFields(Type(""), {}, kInputEnded);
  ExpectFields(Type("Jane" + kTab + "12"), {{1, Field(1, "Jane")}}, kInputEnded);
}

TEST_F(FormKeys, OtherTerminalsKeysAndUtf8Characters) {
  // SS3 arrows, a Down with Ctrl, Home and End by number, the keypad's
  // Enter, the Linux console's F10; a mouse report and an unknown
  // sequence change nothing.
  const FormRun run = Type("\xc3\xa9\xe2\x95\x90x" + std::string("\x1b[<0;5;5M\x1b[99x") +
                           "\x1bOB" + "7" + "\x1b[1;5B" + "8" + "\x1b[1~" + "9" + "\x1bOM" + "12" +
                           "\x1b[1~" + "\x1b[4~" + "3" + "\x1b[21~");
  ExpectFields(run,
               {{1, Field(1, "\x82\xcdx")},
                {2, Field(2, "", "0.000000", 7)},
                {3, Field(3, "", "9.000000")},
                {4, Field(4, "", "0.000000", 0, 123)}},
               kEndedByF10);
}

TEST_F(FormKeys, CtrlCEndsTheProgramWith255AndGivesTheTerminalBack) {
  const FormRun run = Type("Jane\x03" + kF10);
  EXPECT_EQ(run.status, 255);
  EXPECT_TRUE(run.report.empty());
  const std::string tail = "\x1b[?7h\x1b[0m\x1b[?25h\x1b[25;1H\r\n^C\r\n";
  ASSERT_GE(run.screen.size(), tail.size());
  EXPECT_EQ(run.screen.substr(run.screen.size() - tail.size()), tail);
}

TEST_F(FormKeys, ValuesSetBeforehandShowInTheirPictures) {
  const FormRun run = Type(kEsc, "filled");
  ExpectFields(run,
               {{1, Field(1, "Ann")},
                {2, Field(2, "", "0.000000", -42)},
                {3, Field(3, "", "3.500000")},
                {4, Field(4, "", "0.000000", 0, 7)},
                {5, Field(5, "", "0.000000", 0, 0, 65535)},
                {6, Field(6, "", "0.000000", 0, 0, 0, -1234567)},
                {7, Field(7, "AB-12")},
                {8, Field(8, "", "0.000000", 50)}},
               kEndedByEsc);
  const std::vector<std::string> rows = {
      FormRow(2, "Name:      Ann"),     FormRow(3, "Count:      -42"),
      FormRow(4, "Price:        3.50"), FormRow(5, "Age:         7"),
      FormRow(6, "Stock:     65535"),   FormRow(7, "Total:        -1234567"),
      FormRow(8, "Code:      AB-12"),   FormRow(9, "Score:      50"),
  };
  for (int row = 2; row <= 9; ++row) EXPECT_EQ(run.Row(row), rows[row - 2]);
  // Typing into a shown value overwrites it place by place.
  ExpectFields(Type("Bo" + kTab + kTab + kTab + kTab + "1" + kF10, "filled"),
               {{1, Field(1, "Bon")},
                {2, Field(2, "", "0.000000", -42)},
                {3, Field(3, "", "3.500000")},
                {4, Field(4, "", "0.000000", 0, 7)},
                {5, Field(5, "", "0.000000", 0, 0, 15535)},
                {6, Field(6, "", "0.000000", 0, 0, 0, -1234567)},
                {7, Field(7, "AB-12")},
                {8, Field(8, "", "0.000000", 50)}},
               kEndedByF10);
}

}  // namespace
