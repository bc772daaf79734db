// SPDX-License-Identifier: MIT
// Long reads: the rest of a long line is skipped in large blocks and not read
// at all where a sparse file has a hole; a long read looks after the host's
// input now and then, so a break request still ends it; a copy of a sparse
// file keeps its holes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_line_reader.h"
#include "platform/files/text_file.h"
#include "platform/terminal/scripted_host.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

// A file of `size` bytes whose given pieces stand at their offsets and
// whose rest is a hole; false when the file system keeps no holes.
bool MakeSparseFile(const std::string& path, off_t size,
                    const std::vector<std::pair<off_t, std::string>>& pieces) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || ftruncate(fd, size) != 0) return false;
  for (const auto& [at, bytes] : pieces)
    if (pwrite(fd, bytes.data(), bytes.size(), at) != static_cast<ssize_t>(bytes.size()))
      return false;
  // A hole shows as data beginning past it.
  const off_t data = lseek(fd, 1 << 20, SEEK_DATA);
  close(fd);
  return data < 0 || data > (1 << 20);
}

// A file of `size` real bytes (no hole), all 'x'.
void MakeDataFile(const std::string& path, size_t size) {
  std::ofstream out(path, std::ios::binary);
  const std::string block(1 << 20, 'x');
  for (size_t done = 0; done < size; done += block.size())
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - done)));
}

long BytesReadSoFar() {
  std::ifstream in("/proc/self/io");
  std::string key;
  long value = -1;
  while (in >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// A source over a string that notes the size of every request, and a hole
// skipper that moves it past a run of zeros.
struct FakeFile {
  std::string bytes;
  size_t pos = 0;
  std::vector<size_t> requests;
  size_t handed_out = 0;
  int hole_asks = 0;

  LineReader::Source Source() {
    return [this](uint8_t* buffer, size_t size) -> long {
      requests.push_back(size);
      const size_t n = std::min(size, bytes.size() - pos);
      std::copy_n(bytes.data() + pos, n, buffer);
      pos += n;
      handed_out += n;
      return static_cast<long>(n);
    };
  }
  LineReader::HoleSkipper Skipper() {
    return [this] {
      ++hole_asks;
      while (pos < bytes.size() && bytes[pos] == '\0') ++pos;
      return true;
    };
  }
};

TEST(LongLines, TheRestIsSkippedInLargeBlocks) {
  FakeFile file;
  file.bytes = std::string(5'000'000, 'x') + "\r\nnext\r\n";
  LineReader reader(512, 1 << 16);
  reader.Start(file.Source());
  std::string line;
  ASSERT_TRUE(reader.ReadLine(80, line));
  EXPECT_EQ(line, std::string(80, 'x'));
  ASSERT_TRUE(reader.ReadLine(80, line));
  EXPECT_EQ(line, "next");
  // The first request fills the line's small buffer; the skip then asks for
  // whole blocks.
  ASSERT_GE(file.requests.size(), 2u);
  EXPECT_EQ(file.requests.front(), 512u);
  EXPECT_EQ(file.requests[1], size_t{1} << 16);
  EXPECT_LE(file.requests.size(), 5'000'000 / (1 << 16) + 4);
}

TEST(LongLines, AHoleIsSkippedWithoutReadingAndOnlyWhileSkipping) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    size_t most_handed_out;
  };
  const std::string zeros(10'000'000, '\0');
  const std::string ab = "ab" + std::string(78, '\0');  // zeros are characters of a line
  const Case cases[] = {
      {"a hole in the rest of a line", "ab" + zeros + "cd\r\nnext\r\n", {ab, "next", ""}, 100000},
      // The text of a line is taken as it stands, zeros and all.
      {"a line that starts in a hole",
       zeros + "\r\nnext\r\n",
       {std::string(80, '\0'), "next"},
       100000},
      {"a hole up to the end", "ab" + zeros, {ab, "", ""}, 100000},
      {"a 13 right after the hole", "ab" + zeros + "\rnext", {ab, "next"}, 100000},
      {"a 26 right after the hole", "ab" + zeros + "\x1A\r\nnext\r\n", {ab, "", ""}, 100000},
  };
  for (const Case& c : cases) {
    FakeFile file;
    file.bytes = c.bytes;
    LineReader reader(4096, 1 << 16);
    reader.Start(file.Source(), file.Skipper());
    for (const std::string& expected : c.lines) {
      std::string line;
      ASSERT_TRUE(reader.ReadLine(80, line)) << c.what;
      EXPECT_EQ(line, expected) << c.what;
    }
    EXPECT_LE(file.handed_out, c.most_handed_out) << c.what;
    EXPECT_GT(file.hole_asks, 0) << c.what;
  }
}

TEST(LongLines, ShortLinesNeverAskForAHole) {
  FakeFile file;
  for (int k = 0; k < 30; ++k) file.bytes += "row " + std::to_string(k) + "\r\n";
  LineReader reader(4096, 1 << 16);
  reader.Start(file.Source(), file.Skipper());
  std::string line;
  for (int k = 0; k < 24; ++k) ASSERT_TRUE(reader.ReadLine(80, line));
  EXPECT_EQ(line, "row 23");
  EXPECT_EQ(file.hole_asks, 0);
  EXPECT_EQ(file.requests, std::vector<size_t>{4096});
}

TEST(LongLines, AHugeSparseLineOnDiskIsSkippedWithoutReadingItsHole) {
  TempFolder folder(TempFolder::kAside, "long-read");
  const std::string name = folder / "sparse.txt";
  const off_t size = off_t{64} << 30;  // 64 GiB, nearly all of it a hole
  if (!MakeSparseFile(name, size, {{0, "first"}, {size - 8, "\r\nlast\r\n"}}))
    GTEST_SKIP() << "no sparse files here";
  const long before = BytesReadSoFar();
  ScriptedHost host;
  TextFile file(host);
  file.OpenForReading(name);
  EXPECT_EQ(file.ReadLine(80).substr(0, 5), "first");
  EXPECT_EQ(file.ReadLine(80), "last");
  EXPECT_EQ(file.ReadLine(80), "");
  file.Close();
  if (before >= 0) {
    EXPECT_LT(BytesReadSoFar() - before, 16 << 20);
  }
}

TEST(LongLines, ALongReadAttendsToTheHostsInputAndABreakEndsIt) {
  TempFolder folder(TempFolder::kAside, "long-read");
  const std::string name = folder / "long.txt";
  const size_t size = size_t{96} << 20;  // real bytes, no line end
  MakeDataFile(name, size);
  {
    ScriptedHost host;
    TextFile file(host);
    file.OpenForReading(name);
    EXPECT_EQ(file.ReadLine(80), std::string(80, 'x'));
    file.Close();
    // About every 8 MB; never for a file of a screen's size.
    EXPECT_GE(host.AttendCount(), 8);
    EXPECT_LE(host.AttendCount(), 14);
  }
  {
    // A break typed while the line is read ends the program there, long
    // before the line's end.
    ScriptedHost host;
    host.Break();
    const long before = BytesReadSoFar();
    TextFile file(host);
    file.OpenForReading(name);
    int exit_code = -1;
    try {
      file.ReadLine(80);
    } catch (const ProgramEnded& ended) {
      exit_code = ended.exit_code;
    }
    EXPECT_EQ(exit_code, 255);
    EXPECT_EQ(host.StandardOutput(), "^C\n");
    if (before >= 0) {
      EXPECT_LT(BytesReadSoFar() - before, 32 << 20);
    }
  }
}

TEST(SparseCopies, AreCopiedWholeAndKeepTheirHoles) {
  TempFolder folder(TempFolder::kAside, "long-read");
  const std::string name = folder / "sparse.txt";
  const off_t size = off_t{4} << 30;
  const std::vector<std::pair<off_t, std::string>> pieces = {
      {0, "head"}, {off_t{1} << 30, "middle"}, {size - 4, "tail"}};
  if (!MakeSparseFile(name, size, pieces)) GTEST_SKIP() << "no sparse files here";
  ScriptedHost host;
  TextFile copy(host);
  copy.Create(folder / "copy.txt");
  copy.WriteCopyOf(name);
  copy.Close();
  struct stat st {};
  ASSERT_EQ(stat((folder / "copy.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, size);
  EXPECT_LT(st.st_blocks * 512, 16 << 20) << "the holes were written out";
  int fd = open((folder / "copy.txt").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  for (const auto& [at, bytes] : pieces) {
    std::string got(bytes.size(), '?');
    ASSERT_EQ(pread(fd, got.data(), got.size(), at), static_cast<ssize_t>(got.size()));
    EXPECT_EQ(got, bytes);
  }
  std::string zeros(4096, '?');
  ASSERT_EQ(pread(fd, zeros.data(), zeros.size(), off_t{2} << 30), 4096);
  EXPECT_EQ(zeros, std::string(4096, '\0'));
  close(fd);
}

TEST(SparseCopies, AFileWithoutHolesIsCopiedByteForByte) {
  TempFolder folder(TempFolder::kAside, "long-read");
  std::string bytes;
  for (int i = 0; i < 3'000'000; ++i) bytes.push_back(static_cast<char>(i * 7 % 251));
  std::ofstream(folder / "plain.txt", std::ios::binary) << bytes;
  ScriptedHost host;
  TextFile copy(host);
  copy.Create(folder / "copy.txt");
  copy.WriteCopyOf(folder / "plain.txt");
  copy.Close();
  std::ifstream in(folder / "copy.txt", std::ios::binary);
  const std::string got((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got == bytes, true) << "sizes " << got.size() << " and " << bytes.size();
}

}  // namespace
