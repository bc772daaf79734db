// SPDX-License-Identifier: MIT
// The example of `make demo`: the script converts the example design with
// the designer's command line into the source the menus give for the same
// choices, and builds a program from it with the units.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/key_reader.h"
#include "pascal/pascal_build.h"
#include "support/designer_run.h"
#include "support/tmux_session.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

const std::string kDemo = std::string(PASCAL_UNITS_DIR) + "/demo";

// What the designer's menus write for the example design with the choices
// the script gives on the command line.
std::string SourceFromTheMenus() {
  ScriptedHost host;
  Press(host, kKeyF2);
  host.Keys("ORDER.txt");
  Press(host, kKeyEnter);
  Press(host, kKeyDown);
  Press(host, kKeyEnter);  // screen Blue
  host.Key('P');           // text Bright White
  Press(host, kKeyEnter);  // yes, strings in colours of their own
  // "CUSTOMER ORDER", columns 30 to 43 of row 3, Yellow; then go on.
  Press(host, kKeyDown, 2);
  Press(host, kKeyRight, 29);
  Press(host, kKeyEnter);
  Press(host, kKeyRight, 13);
  Press(host, kKeyEnter);
  host.Keys("On");
  Press(host, kKeyEnter);
  // "F10", columns 6 to 8 of row 11, Light Red, blinking; then F10.
  Press(host, kKeyDown, 10);
  Press(host, kKeyRight, 5);
  Press(host, kKeyEnter);
  Press(host, kKeyRight, 2);
  Press(host, kKeyEnter);
  host.Keys("My");
  Press(host, kKeyF10);
  const DesignerRun run = RunDesigner(host, {{"ORDER.txt", ReadFile(kDemo + "/ORDER.txt")}});
  EXPECT_TRUE(run.outcome.ended);
  EXPECT_EQ(run.outcome.exit_code, 0);
  auto it = run.files.find("ORDER.PAS");
  return it == run.files.end() ? "" : it->second;
}

TEST(DemoSource, TheScriptConvertsAsTheMenusWouldAndBuildsTheProgram) {
  ASSERT_TRUE(HaveFreePascal()) << "Free Pascal (fpc) is not on PATH: install fp-compiler";
  EXPECT_EQ(ReadFile(kDemo + "/ORDER.txt").size(), 1968u);
  TempFolder out;
  const CommandResult built =
      RunCommand("SCREEN_DESIGNER=" + ShellQuote(SCREEN_DESIGNER_BINARY) + " " +
                 ShellQuote(std::string(PASCAL_UNITS_DIR) + "/demo.sh") + " " +
                 ShellQuote(out.Path().string()));
  ASSERT_EQ(built.status, 0) << built.output;
  EXPECT_NE(built.output.find("Start it with:  " + out.Path().string() + "/ORDER\n"),
            std::string::npos)
      << built.output;
  const std::string source = ReadFile((out / "ORDER.PAS"));
  EXPECT_NE(source.find("WriteAT(6,11,LightRed+Blink,Blue,'F10');"), std::string::npos);
  EXPECT_EQ(source, SourceFromTheMenus());
  EXPECT_TRUE(std::filesystem::exists((out / "ORDER")));
  EXPECT_EQ(WarningLines(ReadFile((out / "fpc.log"))), std::vector<std::string>{});
  // Nothing is built among the units' sources.
  for (const auto& entry : std::filesystem::directory_iterator(PASCAL_UNITS_DIR)) {
    const std::string ext = entry.path().extension().string();
    EXPECT_TRUE(ext != ".ppu" && ext != ".o") << entry.path();
  }
}

}  // namespace
