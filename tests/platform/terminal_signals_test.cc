// SPDX-License-Identifier: MIT
// The signal handlers against real signals, each in a child process: every
// signal whose default ends the process puts the terminal back (here a pipe
// stands for the terminal and receives the restore bytes) and removes the
// temporary file being written, then ends the process by that signal; a
// hang-up or terminate signal waits for the host while it keeps the user's
// work; a file-size limit makes a write fail instead of killing.
#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/files/text_file.h"
#include "platform/terminal/scripted_host.h"
#include "support/child_run.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRestore = "<restored>";

std::string ReadPipe(int fd) {
  std::string bytes;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<size_t>(n));
  return bytes;
}

struct Child {
  int status = 0;
  std::string terminal;  // what the handlers wrote to the stand-in terminal
  std::string wake;      // what they wrote into the wake pipe
};

// Runs `body` in a child with the handlers installed on its standard
// output as terminal.
Child RunWithHandlers(const std::function<void(int wake_read)>& body) {
  int wake[2];
  if (pipe2(wake, O_NONBLOCK) != 0) std::abort();
  const ChildResult result = RunFunction([&] {
    const rlimit no_core{0, 0};  // the crash signals leave no core file behind
    setrlimit(RLIMIT_CORE, &no_core);
    termios modes{};
    InstallTerminalSignals(1, modes, kRestore, wake[1]);
    body(wake[0]);
    return 0;
  });
  close(wake[1]);
  Child child;
  child.status = result.wait_status;
  child.terminal = result.out;
  child.wake = ReadPipe(wake[0]);
  close(wake[0]);
  return child;
}

TEST(EndingSignals, PutTheTerminalBackRemoveTheTemporaryAndEndTheProcess) {
  const int signals[] = {SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM, SIGPIPE,
                         SIGVTALRM, SIGPROF, SIGXCPU, SIGSYS,  SIGTRAP,  SIGIO,   SIGABRT,
                         SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL,  SIGRTMIN, SIGRTMAX};
  for (int sig : signals) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder folder(TempFolder::kAside, "terminal-signals");
    const std::string name = folder / "screen.txt";
    const Child child = RunWithHandlers([&](int) {
      ScriptedHost host;
      TextFile file(host);
      file.Create(name);
      file.WriteLine("half a design");
      raise(sig);
      _exit(99);  // not reached: the signal ends the process
    });
    ASSERT_TRUE(WIFSIGNALED(child.status)) << "status " << child.status;
    EXPECT_EQ(WTERMSIG(child.status), sig);
    EXPECT_EQ(child.terminal, kRestore);
    EXPECT_EQ(folder.Entries().size(), 0u) << "the temporary was left behind";
  }
}

TEST(EndingSignals, AHangUpWaitsWhileTheHostKeepsTheWork) {
  TempFolder folder(TempFolder::kAside, "terminal-signals");
  const Child child = RunWithHandlers([&](int wake) {
    DeferEndingSignals(true);
    raise(SIGHUP);
    // The signal woke the host instead of ending the process.
    char byte = 0;
    if (read(wake, &byte, 1) != 1 || byte != kWakeEnd) _exit(3);
    if (DeferEnding(SIGTERM) != SIGHUP) _exit(4);
    raise(SIGTERM);  // a second ending signal waits as well
    // The host ends by the first one, once the work is kept.
    EndBySignal(DeferEnding(SIGTERM));
  });
  ASSERT_TRUE(WIFSIGNALED(child.status)) << "exit " << WEXITSTATUS(child.status);
  EXPECT_EQ(WTERMSIG(child.status), SIGHUP);
}

// Where the host asks for every ending signal (edit), a quit, the user
// signals, an alarm and a broken pipe wait for it too; elsewhere (the
// designer) they end the process at once, the work not kept.
TEST(EndingSignals, EveryEndingSignalWaitsWhereTheHostAsks) {
  for (const int sig : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE}) {
    SCOPED_TRACE(strsignal(sig));
    const Child waits = RunWithHandlers([&](int wake) {
      DeferEndingSignals(true, true);
      raise(sig);
      char byte = 0;
      if (read(wake, &byte, 1) != 1 || byte != kWakeEnd) _exit(3);
      if (DeferEnding(SIGTERM) != sig) _exit(4);
      EndBySignal(DeferEnding(SIGTERM));
    });
    ASSERT_TRUE(WIFSIGNALED(waits.status)) << "exit " << WEXITSTATUS(waits.status);
    EXPECT_EQ(WTERMSIG(waits.status), sig);
    const Child ends = RunWithHandlers([&](int) {
      DeferEndingSignals(true);
      raise(sig);
      _exit(99);  // not reached
    });
    ASSERT_TRUE(WIFSIGNALED(ends.status)) << "exit " << WEXITSTATUS(ends.status);
    EXPECT_EQ(WTERMSIG(ends.status), sig);
    EXPECT_EQ(ends.wake, "");
  }
}

TEST(EndingSignals, AHostThatDoesNotEndInTimeIsEndedByTheSignal) {
  const Child child = RunWithHandlers([&](int) {
    DeferEndingSignals(true);
    raise(SIGTERM);
    for (;;) pause();  // a host that never comes to it
  });
  ASSERT_TRUE(WIFSIGNALED(child.status));
  EXPECT_EQ(WTERMSIG(child.status), SIGTERM);
  EXPECT_EQ(child.terminal, kRestore);
  EXPECT_EQ(child.wake, std::string(1, kWakeEnd));
}

TEST(FileSizeLimit, MakesTheWriteFailInsteadOfKillingTheProcess) {
  TempFolder folder(TempFolder::kAside, "terminal-signals");
  const std::string name = folder / "screen.txt";
  const Child child = RunWithHandlers([&](int) {
    rlimit limit{1000, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    ScriptedHost host;
    try {
      TextFile file(host);
      file.Create(name);
      for (int k = 0; k < 24; ++k) file.WriteLine(std::string(80, 'x'));
      file.Close();
    } catch (const ProgramEnded& ended) {
      _exit(ended.exit_code == 101 ? 0 : 5);
    }
    _exit(6);
  });
  ASSERT_TRUE(WIFEXITED(child.status)) << "killed by " << WTERMSIG(child.status);
  if (WEXITSTATUS(child.status) == 2) GTEST_SKIP() << "no file size limit here";
  EXPECT_EQ(WEXITSTATUS(child.status), 0);
  EXPECT_EQ(folder.Entries().size(), 0u) << "the temporary was left behind";
}

}  // namespace
