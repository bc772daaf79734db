// SPDX-License-Identifier: MIT
#include "platform/files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "platform/files/file_line_reader.h"
#include "platform/run_time_error.h"
#include "platform/terminal/scripted_host.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

// Runs a file operation that must end the program; gives the exit code and
// checks that the report on standard output is the one for that location.
int EndCode(ScriptedHost& host, const std::function<void()>& operation, FileErrorLocation where) {
  try {
    operation();
  } catch (const ProgramEnded& ended) {
    // The expected report is built from the thrown code, so this checks that report and exit code
    // agree and that the location is the caller's; whether the code is the right one is left to
    // the caller. The whole output is compared, so the host must not have printed anything before
    // the operation.
    EXPECT_EQ(host.StandardOutput(),
              RunTimeErrorReport(ended.exit_code, where.segment, where.offset));
    return ended.exit_code;
  }
  // ADD_FAILURE does not leave the function, so a value must still follow. No caller expects -1,
  // so its own comparison fails too and names the case.
  ADD_FAILURE() << "the operation did not end the program";
  return -1;
}

// Makes exactly `count` reads, however many lines the file has; past the end ReadLine gives empty
// strings, so a caller can ask for more lines than there are.
std::vector<std::string> ReadLines(TextFile& file, size_t limit, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(file.ReadLine(limit));
  return lines;
}

// ---------------------------------------------------------------------------
// The reading rules, on the streaming core and on real files.

struct ReadingCase {
  const char* what;
  std::string bytes;
  // The most characters one read may give. The rest of a longer line is skipped, not kept for the
  // next read: with 5, "abcdefgh", 13, 10, "xy" reads as "abcde" and then "xy".
  size_t limit;
  std::vector<std::string> lines;  // what the first reads give, in order
};

// Takes the length because a string made from a bare char pointer stops at the first NUL. `n`
// leaves out the literal's own terminator.
std::string Bytes(const char* s, size_t n) {
  return std::string(s, n);
}

// The rules behind the table: 13 ends a line and takes one 10 right after it along; a 10 anywhere
// else is a character; 26 ends the file for good, even inside a skipped rest. So "ab", 10, "cd",
// 10, "ef" with bound 5 gives "ab", 10, "cd", and the skip then finds no 13 and runs to the end,
// leaving only empty lines.
const std::vector<ReadingCase>& ReadingCases() {
  // Some literals are split after \x1A because a hex escape takes in every hex digit that follows,
  // and the "cd" or "ab" behind it would become part of the number.
  static const std::vector<ReadingCase> cases = {
      {"lines ended by 13 10", "ab\r\ncd\r\n", 5, {"ab", "cd", "", ""}},
      {"a line longer than the bound", "abcdefgh\r\nxy", 5, {"abcde", "xy", ""}},
      {"a line exactly the bound", "abcde\r\nxy\r\n", 5, {"abcde", "xy", ""}},
      {"the bound reached right at 13 alone", "abcde\rxy", 5, {"abcde", "xy", ""}},
      {"byte 26 mid-line",
       "ab\x1A"
       "cd\r\nef\r\n",
       5,
       {"ab", "", "", ""}},
      {"byte 26 in the skipped rest", "abcdefg\x1Ah\r\nij\r\n", 5, {"abcde", "", ""}},
      {"byte 26 at the start",
       "\x1A"
       "ab\r\n",
       5,
       {"", "", ""}},
      {"byte 26 right after 13", "ab\r\x1A\ncd", 5, {"ab", "", ""}},
      {"lines ended by 13 alone", "ab\rcd\ref", 5, {"ab", "cd", "ef", ""}},
      {"lines ended by 10 alone", "ab\ncd\nef", 5, {"ab\ncd", "", ""}},
      {"10 alone, all within the bound", "a\nb\n", 80, {"a\nb\n", ""}},
      {"13 13 10 gives an empty line", "ab\r\r\ncd", 5, {"ab", "", "cd", ""}},
      {"a second 10 is a character", "ab\r\n\ncd\r\n", 5, {"ab", "\ncd", ""}},
      {"an empty file", "", 5, {"", "", ""}},
      {"no line end at the end", "ab", 5, {"ab", "", ""}},
      {"13 as the last byte", "ab\r", 5, {"ab", ""}},
      {"NUL and high bytes are characters",
       Bytes("a\0\xFF\r\n\xDB\xB0", 7),
       5,
       {Bytes("a\0\xFF", 3), "\xDB\xB0", ""}},
      {"a bound of 0 still moves line by line", "ab\r\ncd\r\n", 0, {"", "", ""}},
  };
  return cases;
}

// A source handing out the bytes in pieces of a given size.
LineReader::Source PieceSource(const std::string& bytes, size_t piece, int* calls = nullptr) {
  // The position sits behind a shared pointer so that copies of the lambda go on from the same
  // place instead of each starting over.
  auto pos = std::make_shared<size_t>(0);
  return [bytes, piece, pos, calls](uint8_t* buffer, size_t size) -> long {
    if (calls) ++*calls;
    // The smallest of the three keeps the copy inside both the buffer and the bytes left, and
    // becomes 0 at the end, which tells the reader the file is over. Eight bytes in pieces of 5
    // with room for 7 come as 5, 3, 0.
    size_t n = std::min({piece, size, bytes.size() - *pos});
    std::copy_n(bytes.data() + *pos, n, buffer);
    *pos += n;
    return static_cast<long>(n);
  };
}

// Five buffer sizes by four piece sizes give twenty runs of each case, so that a 13 and its 10,
// the bound and byte 26 also fall on either side of a refill. With pieces of 1 every byte comes in
// a call of its own.
TEST(LineReader, FollowsTheReadingRulesWhereverTheBufferBreaks) {
  for (const ReadingCase& c : ReadingCases()) {
    for (size_t buffer : {1, 2, 3, 7, 4096}) {
      for (size_t piece : {1, 2, 5, 1000}) {
        LineReader reader(buffer);
        reader.Start(PieceSource(c.bytes, piece));
        for (size_t i = 0; i < c.lines.size(); ++i) {
          std::string line;
          // True means only that the source did not fail. The end of the file is no failure: it
          // gives true and an empty line, as the last entries of many cases expect.
          ASSERT_TRUE(reader.ReadLine(c.limit, line));
          EXPECT_EQ(line, c.lines[i])
              << c.what << ": line " << i + 1 << ", buffer " << buffer << ", piece " << piece;
        }
      }
    }
  }
}

TEST(LineReader, NeverAsksTheSourcePastAnEndOfFileMark) {
  int calls = 0;
  LineReader reader(4);
  reader.Start(
      PieceSource("ab\x1A"
                  "cdefgh\r\nij\r\n",
                  4, &calls));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(80, line));
  EXPECT_EQ(line, "ab");
  // The first piece is "ab", 26 and "c", so a byte behind the mark has already been handed over
  // when the mark is met. The count is noted here, not fixed in advance, since what matters is
  // that later reads add no call.
  int after_mark = calls;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(reader.ReadLine(80, line));
    EXPECT_EQ(line, "");
  }
  EXPECT_EQ(calls, after_mark);
  EXPECT_TRUE(reader.Stopped());
}

TEST(LineReader, SkipsAVeryLongLineThroughItsSmallBuffer) {
  std::string bytes(3'000'000, 'x');
  bytes += "\r\nnext\r\n";
  int calls = 0;
  LineReader reader(512);
  // Pieces of 100,000 are far larger than the buffer, so what limits each call is the size the
  // reader asks for.
  reader.Start(PieceSource(bytes, 100'000, &calls));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(80, line));
  EXPECT_EQ(line, std::string(80, 'x'));
  ASSERT_TRUE(reader.ReadLine(80, line));
  EXPECT_EQ(line, "next");
  // Every byte went through the 512-byte buffer, never more at once.
  EXPECT_GE(calls, static_cast<int>(bytes.size() / 512));
}

TEST(LineReader, ReportsAFailingSource) {
  struct Case {
    const char* what;
    // Counted against the bytes below with a bound of 4: after 2 the text is still being taken,
    // after 6 the bound is passed and "efgh" is being skipped, and after 9 the 13 at index 8 was
    // the last byte given, so the call for the 10 fails.
    size_t fail_after;  // bytes handed out before the failure
  };
  const Case cases[] = {{"while taking the text", 2},
                        {"while skipping the rest", 6},
                        {"while looking for the 10 after 13", 9}};
  const std::string bytes = "abcdefgh\r\nij";
  for (const Case& c : cases) {
    auto pos = std::make_shared<size_t>(0);
    LineReader reader(1);
    reader.Start([&, pos](uint8_t* buffer, size_t) -> long {
      if (*pos == c.fail_after) {
        // A source fails the way read(2) does, with -1 and the reason in errno.
        errno = EIO;
        return -1;
      }
      // One byte a call, whatever room is offered, puts the failure at exactly the byte the case
      // names.
      buffer[0] = static_cast<uint8_t>(bytes[(*pos)++]);
      return 1;
    });
    std::string line;
    // In the last two cases all four characters were already taken, yet the read must still report
    // the failure and not pass the line off as good.
    EXPECT_FALSE(reader.ReadLine(4, line)) << c.what;
  }
}

TEST(TextFileReading, FollowsTheReadingRulesOnRealFiles) {
  TempFolder folder;
  for (const ReadingCase& c : ReadingCases()) {
    folder.Write("case.txt", c.bytes);
    ScriptedHost host;
    TextFile file(host);
    file.OpenForReading(folder / "case.txt");
    // The number of reads comes from the expected list, which often goes past the end of the file,
    // so this also shows that reading on there does not end the program.
    EXPECT_EQ(ReadLines(file, c.limit, static_cast<int>(c.lines.size())), c.lines) << c.what;
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(host.StandardOutput(), "");
  }
}

TEST(TextFileReading, ReadsAFullScreenFileAndEmptyLinesPastItsEnd) {
  TempFolder folder;
  std::string bytes;
  std::vector<std::string> rows;
  for (int k = 1; k <= 24; ++k) {
    // Each row has its own letter, 'B' to 'Y', so a lost, doubled or swapped row shows up in the
    // comparison.
    std::string row(80, static_cast<char>('A' + k));
    row[0] = static_cast<char>(0xC9);  // a frame corner
    rows.push_back(row);
    bytes += row + "\r\n";
  }
  folder.Write("screen.txt", bytes);
  ScriptedHost host;
  TextFile file(host);
  file.OpenForReading(folder / "screen.txt");
  // Every row is exactly as long as the bound, so each read must also take the 13 and 10 behind
  // it; otherwise an empty line would appear between the rows.
  EXPECT_EQ(ReadLines(file, 80, 24), rows);
  EXPECT_EQ(ReadLines(file, 80, 3), std::vector<std::string>(3, ""));
  file.Close();
}

// ---------------------------------------------------------------------------
// Creating and writing.

TEST(TextFileWriting, WritesEachLineEndedBy13And10) {
  TempFolder folder;
  ScriptedHost host;
  TextFile file(host);
  file.Create(folder / "out.PAS");
  EXPECT_TRUE(file.IsOpen());
  file.WriteLine("program Screen;");
  file.WriteLine("");
  file.WriteLine(Bytes("\xC9\xCD\0\xBB", 4));
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  // The length 6 is the four characters, NUL included, plus 13 and 10.
  EXPECT_EQ(folder.Read("out.PAS"), "program Screen;\r\n\r\n" + Bytes("\xC9\xCD\0\xBB\r\n", 6));
  // Comparing the whole set of names shows that no temporary stays beside the finished file.
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"out.PAS"});
  EXPECT_EQ(host.StandardOutput(), "");
}

TEST(TextFileWriting, ReplacesAnOldFileOnlyWhenClosed) {
  TempFolder folder;
  folder.Write("screen.txt", "old contents\r\n");
  ScriptedHost host;
  TextFile file(host);
  file.Create(folder / "screen.txt");
  file.WriteLine("new");
  // Until the close the old file is what the name shows, and the new one
  // waits beside it.
  EXPECT_EQ(folder.Read("screen.txt"), "old contents\r\n");
  EXPECT_EQ(folder.Entries().size(), 2u);
  file.Close();
  EXPECT_EQ(folder.Read("screen.txt"), "new\r\n");
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"screen.txt"});
}

TEST(TextFileWriting, AnUnclosedFileLeavesTheOldOneAndNoTemporary) {
  TempFolder folder;
  folder.Write("screen.txt", "old\r\n");
  ScriptedHost host;
  // The program ends for another reason (a break) while the file is written.
  try {
    // The file is declared inside the try block so that its destructor runs while the exception
    // unwinds, with no Close before it. That destructor has to remove the temporary, and it is
    // done before the checks below.
    TextFile file(host);
    file.Create(folder / "screen.txt");
    file.WriteLine("half");
    throw ProgramEnded{255};
  } catch (const ProgramEnded&) {
  }
  EXPECT_EQ(folder.Read("screen.txt"), "old\r\n");
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"screen.txt"});
}

TEST(TextFileWriting, KeepsTheOldFilesPermissions) {
  TempFolder folder;
  // Each mode leaves the owner reading and writing, since the file is read back and then written
  // again in the next round.
  for (mode_t mode : {0600, 0640, 0755, 0604}) {
    folder.Write("keep.txt", "old");
    ASSERT_EQ(chmod((folder / "keep.txt").c_str(), mode), 0);
    ScriptedHost host;
    TextFile file(host);
    file.Create(folder / "keep.txt");
    file.WriteLine("new");
    file.Close();
    struct stat st {};
    ASSERT_EQ(stat((folder / "keep.txt").c_str(), &st), 0);
    // The mask keeps the permission bits with set-user-id, set-group-id and sticky, and drops the
    // file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(folder.Read("keep.txt"), "new\r\n");
  }
}

TEST(TextFileWriting, GivesANewFileTheUsualPermissions) {
  TempFolder folder;
  for (mode_t mask : {022, 077, 002}) {
    // The umask belongs to the whole process, so it is put back before any assertion can leave the
    // test. It covers both Create and Close, the whole life of the new file.
    mode_t old_mask = umask(mask);
    // The mask is printed in decimal, so 022 gives "new18.txt". A name of its own for each mask
    // matters: an existing file would pass on its old permissions.
    std::string name = "new" + std::to_string(mask) + ".txt";
    ScriptedHost host;
    TextFile file(host);
    file.Create(folder / name);
    file.Close();
    umask(old_mask);
    struct stat st {};
    ASSERT_EQ(stat((folder / name).c_str(), &st), 0);
    // Mask 022 gives 0644, 077 gives 0600 and 002 gives 0664.
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << "umask " << mask;
  }
}

TEST(TextFileWriting, WritesThroughASymbolicLinkAndKeepsTheLink) {
  TempFolder folder;
  fs::create_directory(folder / "real");
  struct Case {
    const char* what;
    std::string link_text;  // what the link points to
    std::string target;     // the file that must get the lines
    bool target_exists;
  };
  const Case cases[] = {
      {"a relative link into a folder", "real/target.txt", folder / "real/target.txt", true},
      {"an absolute link", folder / "real/abs.txt", folder / "real/abs.txt", true},
      {"a link to a link", "hop.txt", folder / "real/far.txt", true},
      {"a dangling link", "real/missing.txt", folder / "real/missing.txt", false},
  };
  // This link stays for all cases, while link.txt is made anew each time; the third case thus goes
  // from link.txt to hop.txt to real/far.txt. Relative texts count from the folder holding the
  // link, not from the working directory.
  fs::create_symlink("real/far.txt", folder / "hop.txt");
  for (const Case& c : cases) {
    // The unnamed stream is destroyed at the end of the statement, so "old" is written and the
    // file closed before Create looks at it.
    if (c.target_exists) std::ofstream(c.target) << "old";
    // Removes the link itself, never its target, and does nothing in the first round, when there
    // is no link yet.
    fs::remove(folder / "link.txt");
    fs::create_symlink(c.link_text, folder / "link.txt");
    ScriptedHost host;
    TextFile file(host);
    file.Create(folder / "link.txt");
    file.WriteLine("through");
    file.Close();
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt")) << c.what;
    // The text must be the same as before, not merely lead to the same file: a relative link may
    // not come back as an absolute one.
    EXPECT_EQ(fs::read_symlink(folder / "link.txt").string(), c.link_text) << c.what;
    std::ifstream in(c.target, std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "through\r\n") << c.what;
  }
  // No temporary was left beside any target.
  for (const auto& e : fs::directory_iterator(folder / "real"))
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

TEST(TextFileWriting, NamesArriveInCodePage437) {
  TempFolder folder;
  ScriptedHost host;
  TextFile file(host);
  const std::string name = folder / "caf\x82.txt";  // 130 is é
  file.Create(name);
  file.WriteLine("x");
  file.Close();
  // On the disk the name is UTF-8: the single byte 130 has become the two bytes C3 A9.
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"caf\xC3\xA9.txt"});
  // Opening takes the same code page name as Create, so both must convert it alike to meet at one
  // file.
  file.OpenForReading(name);
  EXPECT_EQ(file.ReadLine(80), "x");
  file.Close();
}

TEST(TextFile, OneFileOpensReadsClosesThenCreatesAgain) {
  TempFolder folder;
  folder.Write("screen.txt", "row one\r\n");
  ScriptedHost host;
  TextFile file(host);
  file.OpenForReading(folder / "screen.txt");
  EXPECT_EQ(file.ReadLine(80), "row one");
  file.Close();
  file.Create(folder / "screen.PAS");
  file.WriteLine("begin");
  file.Close();
  file.OpenForReading(folder / "screen.PAS");
  EXPECT_EQ(file.ReadLine(80), "begin");
  file.Close();
  EXPECT_EQ(host.StandardOutput(), "");
}

// ---------------------------------------------------------------------------
// Failures: the report, the exit code, and every old file as it was.

TEST(TextFileFailures, EndTheProgramWithTheRightNumber) {
  TempFolder folder;
  folder.Write("plain.txt", "plain");
  fs::create_directory(folder / "folder.txt");
  enum class Op { kRead, kCreate };
  struct Case {
    const char* what;
    Op op;
    std::string name;
    int code;
  };
  // The codes tell three cases apart: 2 when only the file itself is missing or the name is empty,
  // 3 when a folder on the way is missing or is a plain file, and 5 when the name is a folder.
  const Case cases[] = {
      {"a missing file", Op::kRead, folder / "missing.txt", 2},
      {"an empty name", Op::kRead, "", 2},
      {"a missing folder when reading", Op::kRead, folder / "nowhere/x.txt", 3},
      {"a file used as a folder when reading", Op::kRead, folder / "plain.txt/x.txt", 3},
      {"a folder opened as a file", Op::kRead, folder / "folder.txt", 5},
      {"a missing folder when creating", Op::kCreate, folder / "nowhere/x.txt", 3},
      {"a file used as a folder when creating", Op::kCreate, folder / "plain.txt/x.txt", 3},
      {"a folder where the output should go", Op::kCreate, folder / "folder.txt", 5},
  };
  for (const Case& c : cases) {
    // A new host for each case, because EndCode compares everything the host has printed.
    ScriptedHost host;
    TextFile file(host);
    int code = EndCode(
        host, [&] { c.op == Op::kRead ? file.OpenForReading(c.name) : file.Create(c.name); },
        c.op == Op::kRead ? kOpenLocation : kCreateLocation);
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_FALSE(file.IsOpen()) << c.what;
    EXPECT_EQ(folder.Read("plain.txt"), "plain") << c.what;
    EXPECT_TRUE(fs::is_directory(folder / "folder.txt")) << c.what;
    // An unchanged set of names shows that a failed Create leaves no temporary behind.
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"folder.txt", "plain.txt"})) << c.what;
  }
}

TEST(TextFileFailures, AFileUsedInTheWrongStateEndsTheProgram) {
  TempFolder folder;
  folder.Write("in.txt", "old\r\n");
  enum class Op { kNone, kRead, kCreate };
  struct Case {
    const char* what;
    // How the file is opened before the misuse; kNone leaves it closed. The codes follow from this
    // state: 103 for a closed file, 104 for reading one that was created, 105 for writing one open
    // for reading.
    Op open_as;
    std::function<void(TextFile&)> misuse;
    FileErrorLocation where;
    int code;
  };
  const Case cases[] = {
      {"reading a closed file", Op::kNone, [](TextFile& f) { f.ReadLine(80); }, kReadLocation, 103},
      {"writing a closed file", Op::kNone, [](TextFile& f) { f.WriteLine("x"); }, kWriteLocation,
       103},
      {"closing a closed file", Op::kNone, [](TextFile& f) { f.Close(); }, kCloseLocation, 103},
      {"reading a created file", Op::kCreate, [](TextFile& f) { f.ReadLine(80); }, kReadLocation,
       104},
      {"writing a file open for reading", Op::kRead, [](TextFile& f) { f.WriteLine("x"); },
       kWriteLocation, 105},
  };
  for (const Case& c : cases) {
    ScriptedHost host;
    TextFile file(host);
    if (c.open_as == Op::kRead) file.OpenForReading(folder / "in.txt");
    if (c.open_as == Op::kCreate) file.Create(folder / "in.txt");
    EXPECT_EQ(EndCode(
                  host, [&] { c.misuse(file); }, c.where),
              c.code)
        << c.what;
    // The object is still alive here, so the failure itself must have closed the file. For the
    // created file this also means the temporary is dropped, not moved over "in.txt", as the next
    // two checks show.
    EXPECT_FALSE(file.IsOpen()) << c.what;
    EXPECT_EQ(folder.Read("in.txt"), "old\r\n") << c.what;
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"in.txt"}) << c.what;
  }
}

TEST(TextFileFailures, EachOperationHasItsOwnLocation) {
  const FileErrorLocation all[] = {kOpenLocation, kReadLocation, kCreateLocation, kWriteLocation,
                                   kCloseLocation};
  // A set keeps equal reports once, so its size reaches the number of locations only if all
  // reports differ. The error number is the same throughout, which leaves the location as the only
  // difference.
  std::set<std::string> reports;
  for (const FileErrorLocation& where : all)
    reports.insert(RunTimeErrorReport(2, where.segment, where.offset));
  EXPECT_EQ(reports.size(), std::size(all));
}

}  // namespace
