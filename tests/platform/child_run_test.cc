// SPDX-License-Identifier: MIT
// The test kit's child runner, which the tests of signals, faults, other
// users and the real program rest on: what goes in and comes back, how a
// child ended, the time bound, and that nothing of a child leaks into the
// test that started it.
#include "support/child_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "support/files.h"
#include "support/temp_folder.h"

using namespace testkit;

namespace {

TEST(ChildRun, AProgramReadsItsInputAndItsOutputAndErrorComeBackApart) {
  ChildOptions options;
  // Bytes a text would stop at, and more than a pipe holds at once.
  options.input = std::string("a\0b\r\n", 5) + std::string(200000, 'x');
  const ChildResult child = RunExecutable({"sh", "-c", "cat; echo to-error >&2; exit 3"}, options);
  EXPECT_TRUE(child.Exited());
  EXPECT_EQ(child.ExitCode(), 3);
  EXPECT_EQ(child.Status(), 3);
  EXPECT_FALSE(child.timed_out);
  EXPECT_EQ(child.out, *options.input);
  EXPECT_EQ(child.err, "to-error\n");
}

TEST(ChildRun, WithoutInputAProgramReadsAnEndAndDroppedOutputIsNotKept) {
  ChildOptions options;
  options.out = ChildOptions::kDiscard;
  const ChildResult child =
      RunExecutable({"sh", "-c", "read line; echo \"[$line]\" >&2; echo dropped"}, options);
  EXPECT_EQ(child.ExitCode(), 0);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(child.err, "[]\n");
}

TEST(ChildRun, AProgramRunsInItsFolderAndItsOutputFileIsNamedThere) {
  TempFolder folder;
  ChildOptions options;
  options.folder = folder.Path().string();
  EXPECT_EQ(TrimmedEnd(RunExecutable({"pwd", "-P"}, options).out),
            std::filesystem::canonical(folder.Path()).string());
  options.out_file = "out.txt";
  const ChildResult child = RunExecutable({"echo", "into the file"}, options);
  EXPECT_EQ(child.ExitCode(), 0);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(folder.Read("out.txt"), "into the file\n");
}

TEST(ChildRun, AStepBeforeTheProgramMayRefuseAndAMissingProgramIsSaidSo) {
  ChildOptions options;
  options.before_exec = [] { return std::string("no limit here"); };
  const ChildResult refused = RunExecutable({"true"}, options);
  EXPECT_EQ(refused.ExitCode(), 126);
  EXPECT_EQ(refused.err, "no limit here\n");
  EXPECT_EQ(RunExecutable({"/nonexistent/program"}).ExitCode(), 127);
  // A step that does its work lets the program run on the changed child.
  options.before_exec = [] { return setenv("CHILD_RUN_MARK", "set", 1) == 0 ? "" : "no"; };
  EXPECT_EQ(RunExecutable({"sh", "-c", "echo $CHILD_RUN_MARK"}, options).out, "set\n");
  EXPECT_EQ(getenv("CHILD_RUN_MARK"), nullptr) << "the step ran in the test itself";
}

TEST(ChildRun, AFunctionEndsByItsStatusOrASignalAndHandsAnAnswerBack) {
  EXPECT_EQ(RunFunction([] { return 7; }).ExitCode(), 7);
  const ChildResult signalled = RunFunction([] {
    raise(SIGTERM);
    return 0;
  });
  EXPECT_TRUE(signalled.Signalled());
  EXPECT_EQ(signalled.Signal(), SIGTERM);
  EXPECT_EQ(signalled.Status(), 128 + SIGTERM);
  EXPECT_FALSE(signalled.Exited());

  // An answer larger than a pipe holds, beside what the child prints.
  const std::string long_answer(300000, 'a');
  const ChildResult answered = RunForAnswer([&] {
    if (write(1, "printed", 7) != 7) return std::string("no output");
    return long_answer;
  });
  EXPECT_EQ(answered.ExitCode(), 0);
  EXPECT_EQ(answered.answer, long_answer);
  EXPECT_EQ(answered.out, "printed");
}

TEST(ChildRun, WhatAFunctionThrowsStaysInTheChild) {
  int ran_here = 0;
  const ChildResult child = RunFunction([&]() -> int {
    ++ran_here;
    throw std::runtime_error("thrown in the child");
  });
  EXPECT_EQ(child.ExitCode(), 125);
  EXPECT_EQ(ran_here, 0) << "the body ran in this process";
}

TEST(ChildRun, AChildPastItsTimeBoundIsKilled) {
  ChildOptions options;
  options.limit = std::chrono::milliseconds(200);
  const ChildResult child = RunFunction(
      []() -> int {
        for (;;) pause();
      },
      options);
  EXPECT_TRUE(child.timed_out);
  EXPECT_EQ(child.Signal(), SIGKILL);
}

TEST(ChildRun, ARunningChildTakesASignalAndIsCollectedWhenLeft) {
  ChildOptions options;
  options.out = ChildOptions::kDiscard;
  RunningChild running = StartExecutable({"sleep", "60"}, options);
  ASSERT_GT(running.Pid(), 0);
  ASSERT_EQ(kill(running.Pid(), SIGTERM), 0);
  const ChildResult child = running.Wait();
  EXPECT_EQ(child.Signal(), SIGTERM);
  EXPECT_FALSE(child.timed_out);

  pid_t left = -1;
  {
    RunningChild forgotten = StartExecutable({"sleep", "60"}, options);
    left = forgotten.Pid();
    ASSERT_EQ(kill(left, 0), 0);
  }
  EXPECT_NE(kill(left, 0), 0) << "a child left running outlived its object";
}

}  // namespace
