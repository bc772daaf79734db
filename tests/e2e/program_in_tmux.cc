// SPDX-License-Identifier: MIT
#include "e2e/program_in_tmux.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "e2e/e2e_support.h"

namespace testkit {

// The pid is noted in the session's folder before the program moves to its
// own, so that the notes never mix with the program's files.
ProgramInTmux::ProgramInTmux(const std::string& command, const TmuxSession::Options& options,
                             const std::string& folder)
    : session_("stty -g > stty-before; sh -c 'echo $$ > pid; cd \"$0\" && exec \"$@\"' " +
                   ShellQuote(folder) + " " + command +
                   "; code=$?; stty -g > stty-after; echo $code > code.part; mv code.part code; "
                   "read line",
               options) {}

// Polls every 20 ms. The file is read before the deadline is checked, so a status noted just in
// time is still returned.
std::optional<int> ProgramInTmux::WaitForEnd() const {
  const auto until = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    // The wrapper writes code.part and renames it to code, so text found here is the whole status,
    // never half of it.
    const std::string code = ReadFile(File("code"));
    if (!code.empty()) return std::atoi(code.c_str());
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The noting sh execs the program, which keeps its process id. While the file holds no number,
// atoi gives 0.
int ProgramInTmux::Pid() const {
  return std::atoi(ReadFile(File("pid")).c_str());
}
std::string ProgramInTmux::ModesBefore() const {
  return ReadFile(File("stty-before"));
}
// Complete once WaitForEnd has given a status, since the wrapper writes stty-after before code.
std::string ProgramInTmux::ModesAfter() const {
  return ReadFile(File("stty-after"));
}

// Without its start-up files bash keeps the PS1 given here, which PromptWaits looks for.
JobShell::JobShell(const std::string& folder)
    : pane_("cd " + ShellQuote(folder) + " && exec bash --norc --noprofile -i",
            TmuxSession::Options{.env = {"PS1=job$ ", "HISTFILE="}}) {}

void JobShell::Command(const std::string& line) {
  pane_.SendText(line);
  pane_.SendKeys({"Enter"});
}

bool JobShell::PromptWaits() {
  return pane_.WaitFor(
      [](const std::string& capture) {
        // Trimming takes off the prompt's trailing space, so "job$ " ends in the four characters
        // compared.
        const std::string shown = TrimmedEnd(capture);
        return shown.size() >= 4 && shown.compare(shown.size() - 4, 4, "job$") == 0;
      },
      kWait);
}

// The pid goes to the session's folder, whichever folder the shell is in.
void JobShell::Start(const std::string& program) {
  // Inside sh, $0 is the pid file and $@ the program; exec keeps the id just written.
  Command("sh -c 'echo $$ > \"$0\"; exec \"$@\"' " + ShellQuote(pane_.Folder() + "/pid") + " " +
          program);
}

// Each Start overwrites the note, so this is the latest job noted.
int JobShell::Pid() const {
  return std::atoi(ReadFile(pane_.Folder() + "/pid").c_str());
}

// The field's glyph, foreground and boldness are not compared.
void ExpectColours(const StyledCell& frame, const StyledCell& field, const TerminalColours& c) {
  EXPECT_EQ(frame.glyph, "\u2554");
  EXPECT_EQ(frame.fg, c.frame_fg);
  EXPECT_EQ(frame.bg, c.frame_bg);
  EXPECT_EQ(frame.bold, c.frame_bold);
  EXPECT_EQ(frame.reverse, c.frame_reverse);
  EXPECT_EQ(field.bg, c.field_bg);
  EXPECT_EQ(field.reverse, c.field_reverse);
}

}  // namespace testkit
