// SPDX-License-Identifier: MIT
// One form, two implementations: the program generated from a design,
// compiled with the shipped units and fed key bytes on its standard input,
// and `try` fed the same bytes must end with the same screen (every cell's
// character and attribute), the same beeps and the same values, byte for
// byte. Designs with a field of every kind and random ones, with random
// keys, all from one seed: a failure names the seed and the case, and
// FORM_SEED=<seed> runs the same cases again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "design/design_conversion.h"
#include "design/source_parser.h"
#include "pascal/pascal_build.h"
#include "platform/pictures/text_picture.h"
#include "support/compiled_form_record.h"
#include "support/files.h"
#include "support/form_cases.h"
#include "support/tmux_session.h"
#include "try/form_values.h"
#include "try/keys_run.h"

using namespace testkit;

namespace {

namespace fs = std::filesystem;

constexpr int kDesigns = 24;
// A run is one random key string. Design numbers go from 1 to 24, since 0 belongs to the design
// with every kind of field.
constexpr int kRunsPerDesign = 12;  // 288 cases
// Every this many cases the command itself runs too, and its printout is
// compared with the program's screen and values.
constexpr int kCommandEvery = 8;

// The seed the kept record (try/compiled_form_record.txt) was made with.
constexpr uint32_t kRecordedSeed = 20240611u;

// The program and the same program reporting its form, from a design.
struct Built {
  int index = 0;  // in the record: 0 the design of every kind, then the random ones
  // These are the generated bytes without the report lines; the compiled program comes from their
  // twin, while try works from the parsed form.
  std::string source_bytes;
  design::ParsedSource source;
  std::string folder;
};

// The include goes before the main program, where declarations may still stand, and the call right
// after the input ends, so the report shows the form as the keys left it. The searches match to
// the byte, CR LF included; the second runs on the text already lengthened, so its offset is
// right.
std::string TwinOf(const std::string& source) {
  std::string twin = source;
  const std::string main = "{++++++++++++++MAIN PROGRAM+++++++++++++++}\r\n";
  const std::string input = "  Process_input(1);\r\n";
  twin.insert(twin.find(main), "{$I report_form.inc}\r\n");
  twin.insert(twin.find(input) + input.size(), "  Report_Form;\r\n");
  return twin;
}

// The -1 values stand until something is read, so a run that wrote no end line cannot pass for one
// that ended normally.
struct Report {
  int status = -1;
  int beeps = 0;
  std::vector<std::string> fields;  // "s=.. r=.. i=.. ..." by field
  int end = -1;
  platform::CellBuffer cells{};
};

uint8_t HexByte(const std::string& s, size_t at) {
  return static_cast<uint8_t>(std::stoi(s.substr(at, 2), nullptr, 16));
}

// Two digits make a byte, "4142" giving "AB"; an odd digit at the end is dropped.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t at = 0; at + 1 < hex.size(); at += 2) bytes += static_cast<char>(HexByte(hex, at));
  return bytes;
}

// The keys file stays in the folder afterwards, and Compare hands it to the command. The old
// report is removed first, or a program that stopped early would be judged by the previous run's
// results. The timeout turns a program that hangs into a nonzero status.
Report RunProgram(const std::string& folder, const std::string& keys) {
  WriteFile(folder + "/keys", keys);
  std::remove((folder + "/report").c_str());
  Report report;
  report.status =
      RunCommand("cd " + ShellQuote(folder) + " && timeout 10 ./FORM report <keys >screen").status;
  const std::string screen = ReadFile(folder + "/screen");
  // Standard output is the terminal here, so each BEL byte in it is one beep.
  report.beeps = static_cast<int>(std::count(screen.begin(), screen.end(), '\a'));
  std::istringstream in(ReadFile(folder + "/report"));
  int row = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("end=")) {
      report.end = std::atoi(line.c_str() + 4);
    } else if (line.starts_with("row ")) {
      // After "row " come 160 hex digits of characters, one separator and 160 digits of
      // attributes, hence the 161. Column 0 has its character at 4 and its attribute at 165. The
      // line carries no row number, so the lines must come from the top down.
      for (int col = 0; col < 80; ++col) {
        platform::ScreenCell& cell = report.cells[static_cast<size_t>(row * 80 + col)];
        cell.Character = HexByte(line, 4 + 2 * static_cast<size_t>(col));
        cell.Attribute = HexByte(line, 4 + 161 + 2 * static_cast<size_t>(col));
      }
      ++row;
    } else {
      // What stands before the first blank is cut off; a line without a blank is kept whole, as
      // npos + 1 is 0.
      report.fields.push_back(line.substr(line.find(' ') + 1));
    }
  }
  return report;
}

// A member of a report line: "s=4142 r=... i=0".
std::string Member(const std::string& line, const std::string& name) {
  const size_t at = line.find(name + "=");
  if (at == std::string::npos) return "";
  const size_t from = at + name.size() + 1;
  // For the last member find gives npos, and substr then stops at the end of the line.
  return line.substr(from, line.find(' ', from) - from);
}

// The values as the report gives them, in try's printout.
std::string ValuesOfReport(const Report& report, const design::ParsedSource& source) {
  tryform::FormState form;
  form.fields.resize(source.Fields.size());
  for (size_t k = 0; k < source.Fields.size() && k < report.fields.size(); ++k) {
    tryform::FormField& f = form.fields[k];
    const std::string& line = report.fields[k];
    const char type = source.Fields[k].Type;
    f.kind = type == 'S'   ? tryform::ValueKind::kText
             : type == 'R' ? tryform::ValueKind::kReal
             : type == 'I' ? tryform::ValueKind::kInteger
             : type == 'B' ? tryform::ValueKind::kByte
             : type == 'W' ? tryform::ValueKind::kWord
                           : tryform::ValueKind::kLongInt;
    f.value.s = FromHex(Member(line, "s"));
    // The real comes as the hex of its bits, highest byte first, and is copied bit for bit, so no
    // rounding in decimal text can hide a difference: 3FF8000000000000 becomes 1.5.
    const std::string bits = FromHex(Member(line, "r"));
    uint64_t word = 0;
    for (const char c : bits) word = word << 8 | static_cast<uint8_t>(c);
    std::memcpy(&f.value.r, &word, sizeof word);
    // The type letter in lower case names the member to read. For S and R that member holds hex,
    // not a decimal number, so the whole value is taken from "l" instead.
    const std::string member(1, static_cast<char>(std::tolower(type)));
    f.value.whole = std::atoll(Member(line, member == "s" || member == "r" ? "l" : member).c_str());
  }
  return tryform::ValueLines(form);
}

// Gives try's ending as the number the program reports: 324 for F10 (256 plus its scan code 68),
// 27 for Esc, and 65535 when the input ran out.
int EndCode(tryform::FormEnd end) {
  switch (end) {
    case tryform::FormEnd::kF10:
      return 256 + 68;
    case tryform::FormEnd::kEsc:
      return 27;
    default:
      return 65535;
  }
}

class FormDifferential : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveFreePascal()) return;
    folder_ = std::make_unique<TempFolder>();
    units_ = (*folder_ / "units");
    fs::create_directory(units_);
    const CommandResult units = CompileUnits(units_);
    ASSERT_EQ(units.status, 0) << units.output;
    recorded_.assign(kDesigns + 1, {});
    std::string error;
    record_read_ = ReadRecord(ReadFile(RecordPath()), kept_, error);
    EXPECT_TRUE(record_read_) << RecordPath() << ": " << error;
  }
  static void TearDownTestSuite() {
    // FORM_CASES_WRITE=FILE: the record made again from this run.
    const char* write = std::getenv("FORM_CASES_WRITE");
    if (write != nullptr && FormSeed() == kRecordedSeed) WriteFile(write, RecordText(recorded_));
    folder_.reset();
  }
  void SetUp() override {
    if (!HaveFreePascal()) GTEST_FAIL() << "Free Pascal (fpc) is not on PATH: install fp-compiler";
  }

  static Built Build(const std::vector<std::string>& rows, int index) {
    RecordedDesign& record = recorded_[static_cast<size_t>(index)];
    record = {};
    record.rows = rows;
    record.screen_colour = index % 8;
    record.text_colour = (index * 5 + 3) % 16;
    record.string_row = 1 + index % 24;
    record.string_from = 3;
    record.string_to = 9;
    record.string_colour = index % 16;
    record.string_blink = true;
    Built built;
    built.index = index;
    built.folder = (*folder_ / ("design" + std::to_string(index)));
    fs::create_directory(built.folder);
    design::ConversionChoices choices;
    choices.ScreenColour = static_cast<uint8_t>(index % 8);
    choices.TextColour = static_cast<uint8_t>((index * 5 + 3) % 16);
    choices.Strings.push_back({1 + index % 24, 3, 9, static_cast<uint8_t>(index % 16), true});
    built.source_bytes = design::SourceFileBytes(
        design::ConvertDesign(design::ScreenImageFromBytes(CrLfLines(rows)), choices));
    design::SourceParseError error;
    EXPECT_TRUE(design::ParseGeneratedSource(built.source_bytes, built.source, error))
        << error.Message;
    WriteFile(built.folder + "/FORM.PAS", TwinOf(built.source_bytes));
    WriteFile(built.folder + "/ORIGINAL.PAS", built.source_bytes);
    const CommandResult c = CompileProgram(built.folder + "/FORM.PAS", units_);
    EXPECT_EQ(c.status, 0) << c.output;
    return built;
  }

  // The case, both ways; an empty string when they agree.
  static std::string Compare(const Built& built, const std::string& keys, bool command) {
    const Report program = RunProgram(built.folder, keys);
    Record(built, keys, program);
    const tryform::KeysRun tried = tryform::RunFormWithKeys(built.source, keys);
    std::ostringstream wrong;
    if (program.status != tried.status) {
      wrong << "status " << program.status << " against " << tried.status << "\n";
    }
    if (program.beeps != tried.beeps) {
      wrong << "beeps " << program.beeps << " against " << tried.beeps << "\n";
    }
    if (program.status != 0) return wrong.str();
    if (program.end != EndCode(tried.form.ended)) {
      wrong << "end " << program.end << " against " << EndCode(tried.form.ended) << "\n";
    }
    for (int cell = 0; cell < 2000; ++cell) {
      const platform::ScreenCell a = program.cells[static_cast<size_t>(cell)];
      const platform::ScreenCell b = tried.cells[static_cast<size_t>(cell)];
      if (a == b) continue;
      wrong << "cell " << cell % 80 + 1 << "," << cell / 80 + 1 << ": " << int{a.Character} << "/"
            << int{a.Attribute} << " against " << int{b.Character} << "/" << int{b.Attribute}
            << "\n";
      break;
    }
    const std::string values = ValuesOfReport(program, built.source);
    if (values != tryform::ValueLines(tried.form)) {
      wrong << "values\n" << values << "against\n" << tryform::ValueLines(tried.form);
    }
    if (command) {
      const std::string expected = platform::TextPicture(program.cells, 24) + values;
      const CommandResult printed = RunCommand(ShellQuote(SCREEN_DESIGNER_BINARY) + " try " +
                                               ShellQuote(built.folder + "/ORIGINAL.PAS") +
                                               " --keys " + ShellQuote(built.folder + "/keys"));
      if (printed.status != 0 || printed.output != expected) {
        wrong << "the command printed (status " << printed.status << ")\n"
              << printed.output << "against\n"
              << expected;
      }
    }
    return wrong.str();
  }

  // The program's outcome into the record of this run.
  static void Record(const Built& built, const std::string& keys, const Report& program) {
    RecordedRun c;
    c.keys = keys;
    c.status = program.status;
    c.beeps = program.beeps;
    if (program.status == 0) {
      c.end = program.end;
      c.screen = ScreenDigest(program.cells);
      c.values = ValuesOfReport(program, built.source);
    }
    recorded_[static_cast<size_t>(built.index)].cases.push_back(std::move(c));
  }

  // The kept record of a design (try/compiled_form_record.txt) is what the
  // compiled program did in this run; an empty string when it is.
  static std::string RecordDiffers(int index) {
    if (FormSeed() != kRecordedSeed || !record_read_) return "";
    const RecordedDesign& now = recorded_[static_cast<size_t>(index)];
    const std::string again =
        "; make the record again: FORM_CASES_WRITE=" + RecordPath() + " ctest -R FormDifferential";
    if (static_cast<size_t>(index) >= kept_.size())
      return "design " + std::to_string(index) + " is not kept" + again;
    const RecordedDesign& kept = kept_[static_cast<size_t>(index)];
    RecordedDesign kept_design = kept, now_design = now;
    kept_design.cases.clear();
    now_design.cases.clear();
    if (kept_design != now_design || kept.cases.size() != now.cases.size()) {
      return "design " + std::to_string(index) + " is kept otherwise" + again;
    }
    for (size_t k = 0; k < now.cases.size(); ++k) {
      const RecordedRun& a = kept.cases[k];
      const RecordedRun& b = now.cases[k];
      if (a == b) continue;
      return "design " + std::to_string(index) + ", run " + std::to_string(k) + " (keys " +
             ShownKeys(b.keys) + "): kept status " + std::to_string(a.status) + " beeps " +
             std::to_string(a.beeps) + " end " + std::to_string(a.end) + " values\n" + a.values +
             "the program now: status " + std::to_string(b.status) + " beeps " +
             std::to_string(b.beeps) + " end " + std::to_string(b.end) + " values\n" + b.values +
             (a.screen != b.screen ? "and another screen" : "") + again;
    }
    return "";
  }

  static inline std::unique_ptr<TempFolder> folder_;
  static inline std::string units_;
  static inline std::vector<RecordedDesign> recorded_;  // this run's, by design
  static inline std::vector<RecordedDesign> kept_;      // the tests' record
  static inline bool record_read_ = false;
};

TEST_F(FormDifferential, AFieldOfEveryKindByTheKeysOfTheRules) {
  const Built built = Build(EveryKindDesign(), 0);
  const std::vector<std::string> cases = {
      "Jane Doe\t1234\t12.5\t255\t65535\t2147483647\tAB12\t9.5\x1b[21~",
      "\t1a2b3\tx7y\x1b[21~",
      "\t\t\t300\t9\x1b[21~",
      "\t-32768\t-1.25\t-0\t00007\t-2147483648\t\t.5\x1b[21~",
      "\t\t\t\t\t99999999999\x1b[21~",
      "\t\t1234.567.8\x1b[A\x1b[A\x1b[D\x1b[D\x1b[C\x1b[21~",
      "abcdefghijk\x1b[H\x1b[3~\x1b[F\x7f\x1b[D\x1b[D\bZ\x1b[21~",
      "\x1b[Z\x1b[Z9.99\t\x1b[D\x1b[DAB-12\x1b",
      "Jane\t77\x1b",
      "Ja\x03",
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE("keys " + ShownKeys(cases[k]));
    EXPECT_EQ(Compare(built, cases[k], true), "");
  }
  EXPECT_EQ(RecordDiffers(0), "");
}

TEST_F(FormDifferential, RandomDesignsAndKeys) {
  const uint32_t seed = FormSeed();
  std::mt19937 random(seed);
  int failures = 0;
  for (int d = 1; d <= kDesigns && failures < 5; ++d) {
    const std::vector<std::string> rows = RandomFormDesign(random);
    const Built built = Build(rows, d);
    for (int r = 0; r < kRunsPerDesign && failures < 5; ++r) {
      const std::string keys = RandomFormKeys(random);
      const std::string wrong = Compare(built, keys, (d * kRunsPerDesign + r) % kCommandEvery == 0);
      if (wrong.empty()) continue;
      ++failures;
      ADD_FAILURE() << "seed " << seed << ", design " << d << ", run " << r << ", keys "
                    << ShownKeys(keys) << "\n"
                    << wrong << "design:\n"
                    << CrLfLines(rows);
    }
    if (failures == 0) {
      EXPECT_EQ(RecordDiffers(d), "");
    }
  }
}

}  // namespace
