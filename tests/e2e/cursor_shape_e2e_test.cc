// SPDX-License-Identifier: MIT
// The cursor's shape in a real terminal: the program sets one only where it
// shows the cursor, and gives the terminal its own shape back on the way out
// with the sequence the terminal's description names (Se), or sends nothing
// for the shape when it never set one.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/poll.h"

using namespace testkit;

namespace {

// Every DECSCUSR sequence (ESC [ n SP q) in the bytes, in order.
std::vector<std::string> ShapeSequences(const std::string& bytes) {
  static const std::regex kShape("\x1b\\[[0-9]* q");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), kShape);
       it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

struct ShapeCase {
  const char* what;
  const char* term;
  bool edit;                        // F1 and the name prompt, else F3 at once
  std::vector<std::string> shapes;  // what the recorded output holds
};

TEST(CursorShapeE2e, TerminalGetsItsOwnShapeBack) {
  const std::vector<ShapeCase> cases = {
      {"menu only: the shape is never set, nothing is sent", "xterm", false, {}},
      // The prompt's underline cursor, then xterm's own steady block (Se),
      // not DECSCUSR 0, which xterm shows blinking.
      {"a prompt, then Ctrl-C", "xterm", true, {"\x1b[3 q", "\x1b[2 q"}},
      {"the same in tmux's description", "tmux-256color", true, {"\x1b[3 q", "\x1b[2 q"}},
      {"a console that takes no shapes", "linux", true, {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TmuxSession::Options options;
    options.term = c.term;
    // The program waits for the recording to start, so that all it sends
    // is in the file.
    TmuxSession s(std::string("while [ ! -e go ]; do sleep 0.02; done; ") +
                      ShellQuote(SCREEN_DESIGNER_BINARY) + "; echo \"exit=$?\"",
                  options);
    ASSERT_TRUE(s.Started());
    const std::string record = s.Folder() + "/output";
    s.RecordOutput(record);
    WriteFile(s.Folder() + "/go", "");
    ASSERT_TRUE(WaitForPicture(s, MainMenuShown)) << s.Capture();
    if (c.edit) {
      s.SendKeys({"F1"});
      ASSERT_TRUE(s.WaitForText("Enter Filename of Screen File", kWait)) << s.Capture();
      s.SendKeys({"C-c"});
      ASSERT_TRUE(s.WaitForText("exit=255", kWait)) << s.Capture();
    } else {
      s.SendKeys({"F3"});
      ASSERT_TRUE(s.WaitForText("exit=0", kWait)) << s.Capture();
    }
    std::string output;
    // pipe-pane writes behind the pane; the end of the run comes last.
    testkit::PollUntil(
        [&] {
          output = ReadFile(record);
          return output.find("exit=") != std::string::npos;
        },
        std::chrono::seconds(2));
    EXPECT_EQ(ShapeSequences(output), c.shapes);
  }
}

// Where the terminal answers the request for its cursor style, the shape
// the user had (here an underline) comes back at the end, not the
// terminal's default. tmux does not answer the request itself, so the
// answer a terminal gives goes in as bytes; it must not act as keys.
TEST(CursorShapeE2e, TheStyleTheTerminalAnsweredComesBack) {
  TmuxSession::Options options;
  options.term = "xterm-256color";
  TmuxSession s(std::string("while [ ! -e go ]; do sleep 0.02; done; ") +
                    ShellQuote(SCREEN_DESIGNER_BINARY) + "; echo \"exit=$?\"",
                options);
  ASSERT_TRUE(s.Started());
  const std::string record = s.Folder() + "/output";
  s.RecordOutput(record);
  WriteFile(s.Folder() + "/go", "");
  ASSERT_TRUE(WaitForPicture(s, MainMenuShown)) << s.Capture();
  s.SendBytes("\x1bP1$r4 q\x1b\\");
  s.SendKeys({"Down"});
  // The answer moved nothing and chose nothing: one Down, topic 2.
  ASSERT_TRUE(WaitForPicture(s, [](const Picture& p) { return p.Glyphs(11, 13, 3) == "►F2"; }))
      << s.Capture();
  s.SendKeys({"Up", "Enter"});
  ASSERT_TRUE(s.WaitForText("Enter Filename of Screen File", kWait)) << s.Capture();
  s.SendKeys({"C-c"});
  ASSERT_TRUE(s.WaitForText("exit=255", kWait)) << s.Capture();
  std::string output;
  testkit::PollUntil(
      [&] {
        output = ReadFile(record);
        return output.find("exit=") != std::string::npos;
      },
      std::chrono::seconds(2));
  EXPECT_NE(output.find("\x1bP$q q\x1b\\"), std::string::npos) << "the style is asked for";
  EXPECT_EQ(ShapeSequences(output), (std::vector<std::string>{"\x1b[3 q", "\x1b[4 q"}));
}

}  // namespace
