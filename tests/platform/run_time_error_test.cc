// SPDX-License-Identifier: MIT
#include "platform/run_time_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/terminal/scripted_host.h"

using namespace platform;

namespace {

TEST(RunTimeErrorReport, IsThreeDigitsAndTwoCapitalHexGroups) {
  struct Case {
    int code;
    uint16_t segment, offset;
    const char* expected;
  };
  // The code is decimal, padded to three digits, and each address half is hexadecimal, padded to
  // four: 2 gives 002 and 0x00C3 gives 00C3. The line feed is part of the report.
  const Case cases[] = {
      {2, 0x0A1F, 0x0010, "Runtime error 002 at 0A1F:0010.\n"},
      {101, 0xBEEF, 0x00C3, "Runtime error 101 at BEEF:00C3.\n"},
      {150, 0x0000, 0xFFFF, "Runtime error 150 at 0000:FFFF.\n"},
      {4, 0x1234, 0xABCD, "Runtime error 004 at 1234:ABCD.\n"},
      {255, 0x000F, 0x0F00, "Runtime error 255 at 000F:0F00.\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunTimeErrorReport(c.code, c.segment, c.offset), c.expected) << c.code;
  }
}

TEST(RunTimeError, WritesTheReportAndEndsWithTheErrorNumber) {
  ScriptedHost host;
  try {
    // With this host the end of the program arrives as a thrown ProgramEnded, so the line after
    // the call is reached only if the call returns.
    RunTimeError(host, kDiskWriteError, 0x0A1F, 0x0104);
    FAIL() << "RunTimeError came back";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exit_code, 101);
  }
  // The report must have been written before the throw, as nothing runs in RunTimeError's normal
  // course after it.
  EXPECT_EQ(host.StandardOutput(), "Runtime error 101 at 0A1F:0104.\n");
}

TEST(RunTimeErrorFromErrno, MapsSystemErrorsToErrorNumbers) {
  struct Case {
    int err;
    int expected;
  };
  const Case cases[] = {
      {ENOENT, 2},   {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3},  {EMFILE, 4},
      {ENFILE, 4},   {EACCES, 5},  {EPERM, 5},        {EISDIR, 5}, {ENOSPC, 101},
      {EDQUOT, 101}, {EFBIG, 101}, {EROFS, 150},
  };
  for (const Case& c : cases) {
    // The fallback 77 is no expected value in the table, so an errno without a mapping would show
    // up as 77.
    EXPECT_EQ(RunTimeErrorFromErrno(c.err, 77), c.expected) << "errno " << c.err;
  }
  // An errno with no number of its own takes the operation's fallback.
  EXPECT_EQ(RunTimeErrorFromErrno(EIO, kDiskReadError), 100);
  // The same EIO gave 100 above, so the number comes from the fallback alone.
  EXPECT_EQ(RunTimeErrorFromErrno(EIO, kDiskWriteError), 101);
}

}  // namespace
