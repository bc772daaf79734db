// SPDX-License-Identifier: MIT
// Screen files: the editor's name rule, the two readers on small fixture
// files, and the save that writes exactly 24 lines of 80 characters.
#include "designer/screen_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "design/screen_sheet.h"
#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "kit/frames.h"
#include "kit/key_reader.h"
#include "kit/prompted_input.h"
#include "kit/text_utilities.h"
#include "kit/window_stack.h"
#include "platform/terminal/scripted_host.h"
#include "support/child_run.h"
#include "support/designer_run.h"
#include "support/stat_fault.h"
#include "support/table_case.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;
using namespace testkit;

namespace {

namespace fs = std::filesystem;

std::string Repeat(size_t n, char ch) {
  return std::string(n, ch);
}

// A row of `n` characters cycling through the digits, so cuts show.
std::string Digits(size_t n) {
  std::string s;
  // Index 79 gives '9', so a cut after 80 characters ends in 9, while a cut one short ends in 8
  // and one too long ends in 0.
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + i % 10));
  return s;
}

// Fills the list up with empty strings, so a case names just the rows that hold text. A list
// longer than the screen would lose its surplus rows without a word.
std::vector<std::string> Rows(std::vector<std::string> first) {
  first.resize(kScreenFileRows);
  return first;
}

class ScreenFileTest : public KitTest {
 protected:
  // The tests pass bare names such as "IN.txt" to the code and read them back through this folder,
  // so it has to be the working directory while they run.
  TempFolder folder{TempFolder::kAsWorkingDirectory};
};

TEST_F(ScreenFileTest, NameRuleAppendsTheExtensionAlways) {
  struct Case {
    std::string typed, name;
  };
  // 78 characters and the four of ".txt" make 82. The name holds 80, so only ".t" is left, and a
  // typed name of 80 leaves no room for any of the extension.
  const std::string long78 = Repeat(78, 'n');
  const std::vector<Case> cases = {
      {"SCREEN", "SCREEN.txt"},         {"SCREEN.TXT", "SCREEN.TXT.txt"},
      {"screen.txt", "screen.txt.txt"}, {"", ".txt"},
      {long78, long78 + ".t"},          {Repeat(80, 'n'), Repeat(80, 'n')},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenFileNameFor(c.typed).Str(), c.name) << c.typed;
  EXPECT_EQ(ScreenFileExtension, ".txt");
}

TEST_F(ScreenFileTest, NameTypedAtTheEditorsPrompt) {
  struct Case {
    std::string keys, name;
  };
  // Esc gives up the typed name, so only the extension is left.
  const std::vector<Case> cases = {{"SCREEN\r", "SCREEN.txt"},
                                   {"SCREEN.TXT\r", "SCREEN.TXT.txt"},
                                   {"\r", ".txt"},
                                   {"SCREEN\x1b", ".txt"}};
  for (const Case& c : cases) {
    // A new kit and host for each case, so no unread key or screen content of one case reaches the
    // next.
    StartedKit started;
    ScriptedHost& h = started.host;
    Kit& k = started.kit;
    h.Keys(c.keys);
    Text80 typed;
    AskText(k, 12, 12, 22, "Enter Filename of Screen File ", 4, typed);
    EXPECT_EQ(ScreenFileNameFor(typed.View()).Str(), c.name);
  }
}

// Each fixture file, the 24 rows both readers must take from it, shown,
// loaded, and saved again from the display.
// The file's bytes in, the 24 rows out.
using ReadCase = TestCase<std::string, std::vector<std::string>>;

std::vector<ReadCase> ReadCases() {
  std::vector<std::string> ten, thirty, lines_of_30;
  std::string ten_bytes, thirty_bytes;
  for (int i = 1; i <= 10; ++i) {
    ten.push_back("Row " + std::to_string(i));
    ten_bytes += "Row " + std::to_string(i) + "\r\n";
  }
  for (int i = 1; i <= 30; ++i) {
    const std::string line = "Line " + std::to_string(i) + Repeat(70, '.');
    thirty_bytes += line + "\r\n";
    if (i <= 24) thirty.push_back(line);
  }
  std::vector<std::string> full;
  std::string full_bytes;
  for (int i = 0; i < 24; ++i) {
    // The first letter runs from A to X, so a row that is skipped or swapped shows. The bytes
    // after it are above 127 and must come through unchanged.
    std::string line = Padded(std::string(1, static_cast<char>('A' + i)) + "\xc9\xcd\xbb");
    full.push_back(line);
    full_bytes += line + "\r\n";
  }
  std::string up_to_26;
  for (int i = 1; i <= 4; ++i) up_to_26 += "line " + std::to_string(i) + "\r\n";
  // Byte 26 ends the text, even inside a line. The literal is split after it because d, e and f
  // are hex digits and would be read as part of the escape.
  up_to_26 +=
      "abc\x1a"
      "def\r\nline 6\r\nline 7\r\n";
  // A line feed without a carriage return before it is an ordinary character, so these 102 bytes
  // are one line. The 80 that are kept are 50 a's, the line feed and 29 b's.
  const std::string lf_long = Repeat(50, 'a') + "\n" + Repeat(50, 'b') + "\n";
  // A carriage return ends a line and takes one line feed directly after it along. A second line
  // feed already belongs to the next row, as in "\nb".
  return {
      {"EmptyFile", "", Rows({})},
      {"TenLines", ten_bytes, Rows(ten)},
      {"ShortLines", "ab\r\n\r\nc\r\n", Rows({"ab", "", "c"})},
      {"HundredCharacterLine", Digits(100) + "\r\nnext\r\n", Rows({Digits(80), "next"})},
      {"ThirtyLines", thirty_bytes, thirty},
      {"Byte26InsideLineFive", up_to_26, Rows({"line 1", "line 2", "line 3", "line 4", "abc"})},
      {"LineFeedsAlone", "one\ntwo\nthree\n", Rows({"one\ntwo\nthree\n"})},
      {"LineFeedsAloneLongerThanARow", lf_long, Rows({lf_long.substr(0, 80)})},
      {"CarriageReturnsAlone", "one\rtwo\rthree\r", Rows({"one", "two", "three"})},
      {"OnlyOneLineFeedBelongsToTheLineEnd", "a\r\n\nb\r\n", Rows({"a", "\nb"})},
      {"LastLineWithoutLineEnd", "a\r\nb", Rows({"a", "b"})},
      {"WrittenByTheEditor", full_bytes, full},
  };
}

class ScreenFileReadTest : public ScreenFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ScreenFileReadTest, ShowLoadAndSaveAgain) {
  const ReadCase& c = GetParam();
  folder.Write("IN.txt", c.input);

  // The converter's load.
  TextFile work(host);
  work.OpenForReading("IN.txt");
  ScreenImage image;
  LoadScreenImage(work, image);
  EXPECT_TRUE(work.IsOpen()) << "the converter closes the file itself";
  work.Close();
  for (int k = 1; k <= kScreenFileRows; ++k) {
    // Image rows keep their own length: a short line is not filled up to 80, and a row the file
    // does not reach is empty.
    EXPECT_EQ(image.Row(k).Str(), c.expected[k - 1]) << "image row " << k;
  }

  // The editor's load, on a display that shows something else first: only
  // the row texts are written, in white on black.
  FillArea(kit, 1, 1, 80, 25, 14, 1, 'x');
  ShowScreenFile(kit, "IN.txt");
  for (int k = 1; k <= kScreenFileRows; ++k) {
    const std::string& row = c.expected[k - 1];
    for (int col = 1; col <= 80; ++col) {
      // Beyond the end of the text the fill must still stand. Its attribute 0x1E is colour 14 on
      // background 1, that is 1 * 16 + 14.
      const ScreenCell want = col <= static_cast<int>(row.size())
                                  ? ScreenCell{static_cast<uint8_t>(row[col - 1]), 15}
                                  : ScreenCell{'x', 0x1E};
      ASSERT_EQ(host.Cell(col, k), want) << "display column " << col << ", row " << k;
    }
  }
  // The fixture of 30 lines would overwrite this row if the reader ran one line too far.
  EXPECT_EQ(host.RowText(25), Repeat(80, 'x'));
  EXPECT_EQ(folder.Read("IN.txt"), c.input) << "showing only reads";

  // Saved again from a display cleared first, as the editor does.
  ClearScreen(kit);
  ShowScreenFile(kit, "IN.txt");
  // The save takes its rows from the display, so an 'x' left from the fill would end up in the
  // file behind each short row.
  SaveScreenFile(kit, "OUT.txt");
  EXPECT_EQ(folder.Read("OUT.txt"), ScreenFile(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ScreenFileReadTest, ::testing::ValuesIn(ReadCases()),
                         CaseName());

TEST_F(ScreenFileTest, SaveWritesTwentyFourRowsOfEightyAndNothingElse) {
  // Every cell different in character and colour; row 25 is the status row.
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      // Gives 1 to 254, never 0 or 255; row 1, column 1 gets 82. The control codes 10, 13 and 26
      // occur too, and the save must write them like any other character.
      const uint8_t ch = static_cast<uint8_t>(1 + (row * 80 + col) % 254);
      // Cells are numbered from 0, row after row: column 1 of row 2 is cell 80.
      host.WriteCell((row - 1) * 80 + col - 1, ScreenCell{ch, static_cast<uint8_t>(col)});
    }
  }
  WriteAT(kit, 1, 25, 15, 1, "STATUS ROW");
  const std::string status = host.RowText(25);
  SaveScreenFile(kit, "SAVED.txt");

  const std::string bytes = folder.Read("SAVED.txt");
  // 24 lines of 80 characters and a line end of two bytes: 24 * 82 = 1968. A closing byte 26 or a
  // 25th row would change the size.
  ASSERT_EQ(bytes.size(), 1968u);
  EXPECT_EQ(bytes.substr(1966), "\r\n");
  for (int k = 1; k <= 24; ++k) {
    const std::string line = bytes.substr((k - 1) * 82, 82);
    EXPECT_EQ(line.substr(0, 80), host.RowText(k)) << "line " << k;
    EXPECT_EQ(line.substr(80), "\r\n") << "line " << k;
  }
  EXPECT_EQ(bytes.find(status), std::string::npos) << "row 25 is never saved";
}

TEST_F(ScreenFileTest, SaveReplacesALongerOldFileAndKeepsItAsBackup) {
  // Longer than the 1968 bytes of a saved screen, so a save that wrote over the old bytes without
  // cutting the file would leave o's at its end.
  folder.Write("OLD.txt", Repeat(5000, 'o'));
  ClearScreen(kit);
  WriteAT(kit, 3, 2, 15, 0, "new");
  SaveScreenFile(kit, "OLD.txt");
  EXPECT_EQ(folder.Files(),
            (std::map<std::string, std::string>{{"OLD.txt", ScreenFile(Rows({"", "  new"}))},
                                                {"OLD.txt~", Repeat(5000, 'o')}}))
      << "nothing else is left beside the file";
}

TEST_F(ScreenFileTest, NamesWithAccentedLettersNameTheFileAsTyped) {
  ClearScreen(kit);
  WriteAT(kit, 1, 1, 15, 0, "\x82t\x82");    // the row itself keeps code page 437 bytes
  const std::string name = "\x82t\x82.txt";  // code page 437 for "été.txt"
  SaveScreenFile(kit, name);
  // Only the name is converted: byte 0x82 becomes the two UTF-8 bytes c3 a9. The same byte inside
  // the row is saved as it is.
  EXPECT_TRUE(folder.Exists("\xc3\xa9t\xc3\xa9.txt"));
  EXPECT_EQ(folder.Read("\xc3\xa9t\xc3\xa9.txt"), ScreenFile(Rows({"\x82t\x82"})));

  ClearScreen(kit);
  ShowScreenFile(kit, name);
  EXPECT_EQ(host.RowText(1), Padded("\x82t\x82"));
}

// A report line of the run-time error: its number is the exit code.
void ExpectRunTimeErrorReport(const std::string& output, int exit_code) {
  std::smatch m;
  // The whole output has to match, so anything printed before or after the report line fails too.
  ASSERT_TRUE(std::regex_match(
      output, m, std::regex("Runtime error ([0-9]{3}) at [0-9A-F]{4}:[0-9A-F]{4}\\.\r?\n")))
      << output;
  // The report pads the number to three digits; "005" reads as 5 here and is compared with the
  // exit code as a number.
  EXPECT_EQ(std::stoi(m[1].str()), exit_code);
  EXPECT_NE(exit_code, 0);
}

TEST_F(ScreenFileTest, FolderNamedLikeAScreenFileEndsTheLoad) {
  fs::create_directory(folder.Path() / "SCREEN.txt");
  // The existence check answers yes for a folder as well, so the failure comes only when the load
  // opens it.
  ASSERT_TRUE(FileExists(kit, "SCREEN.txt")) << "the editor would try to load it";
  ClearScreen(kit);
  const RunOutcome outcome = RunUntilEnd(host, [&] { ShowScreenFile(kit, "SCREEN.txt"); });
  ASSERT_TRUE(outcome.ended);
  ExpectRunTimeErrorReport(outcome.standard_output, outcome.exit_code);
  EXPECT_EQ(host.RowText(1), Repeat(80, ' '));
}

TEST_F(ScreenFileTest, SaveIntoAMissingFolderEndsWithTheReport) {
  // A file of the same name in the working directory shows whether the failed save wrote there
  // instead.
  const std::string old = ScreenFile(Rows({"old design"}));
  folder.Write("SCREEN.txt", old);
  ClearScreen(kit);
  WriteAT(kit, 1, 1, 15, 0, "new design");
  const RunOutcome outcome = RunUntilEnd(host, [&] { SaveScreenFile(kit, "nowhere/SCREEN.txt"); });
  ASSERT_TRUE(outcome.ended);
  ExpectRunTimeErrorReport(outcome.standard_output, outcome.exit_code);
  EXPECT_FALSE(fs::exists(folder.Path() / "nowhere"));
  EXPECT_EQ(folder.Files(), (std::map<std::string, std::string>{{"SCREEN.txt", old}}));
}

// A first look at the old file that fails (here an I/O error that only an
// injected fault gives) stops the save before anything is written: the old
// file is no screen file, so going on would replace it with no backup.
TEST_F(ScreenFileTest, AnOldFileThatCannotBeLookedAtStopsTheSave) {
  const std::string old = "notes, not a screen file\n";
  folder.Write("notes.txt", old);
  TempFolder rescue;
  ClearScreen(kit);
  WriteAT(kit, 1, 1, 15, 0, "new design");
  const ChildResult child = RunForAnswer([&] {
    setenv("XDG_STATE_HOME", rescue.Path().c_str(), 1);
    setenv("TMPDIR", rescue.Path().c_str(), 1);
    if (std::string why = FailStatsFollowingLinks(EIO); !why.empty()) return "skip: " + why;
    const RunOutcome outcome = RunUntilEnd(host, [&] { SaveScreenFile(kit, "notes.txt"); });
    return std::string(outcome.ended ? "ended " : "went on ") + std::to_string(outcome.exit_code) +
           "\n" + outcome.standard_output;
  });
  ASSERT_EQ(child.ExitCode(), 0) << child.err;
  if (child.answer.rfind("skip", 0) == 0) GTEST_SKIP() << child.answer;
  EXPECT_EQ(child.answer.rfind("ended 100\nRuntime error 100 at ", 0), 0u) << child.answer;
  EXPECT_EQ(folder.Files(), (std::map<std::string, std::string>{{"notes.txt", old}}));
  EXPECT_TRUE(rescue.Files().empty());  // no keeper here: the editor's run sets one
}

// Lowers the largest file this process may write, so a save runs out of room
// part-way as on a full disk; the old limit comes back afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Only the soft limit is lowered. The hard limit stays, because without it an ordinary process
    // could not raise the soft one again.
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
    // A write past the limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write returns an error that the save can report.
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_handler_;
};

TEST_F(ScreenFileTest, SaveThatRunsOutOfRoomLeavesTheOldFileAsItWas) {
  const std::string old = ScreenFile(Rows({"old design"}));
  folder.Write("SCREEN.txt", old);
  ClearScreen(kit);
  WriteAT(kit, 1, 1, 15, 0, "new design");
  RunOutcome outcome;
  {
    FileSizeLimit limit(1000);
    outcome = RunUntilEnd(host, [&] { SaveScreenFile(kit, "SCREEN.txt"); });
  }
  ASSERT_TRUE(outcome.ended);
  ExpectRunTimeErrorReport(outcome.standard_output, outcome.exit_code);
  EXPECT_EQ(folder.Read("SCREEN.txt"), old);
}

}  // namespace
