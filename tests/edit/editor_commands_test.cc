// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "edit/editor_events.h"
#include "edit/editor_keys.h"
#include "edit/editor_session.h"

using namespace edit;
using namespace edittest;
using namespace platform;

namespace {

// Opens the command list with Ctrl-P, filters it by typing and checks what is listed, what Enter
// runs and that Esc only closes. Shown joins the 25 screen rows with line breaks, so a search can
// find text on any row but never across two. The other tests go through NamedCommands, the table
// of names and keys that the list is compared with.
std::string Shown(EditorSession& s) {
  std::string shown;
  for (int row = 1; row <= 25; ++row) shown += ShownRow(s, row) + "\n";
  return shown;
}

TEST(CommandList, TypingFiltersEnterRunsEscCloses) {
  ScriptedHost host;
  EditorSession s(host, "");
  Type(s, "ab");
  s.Handle(KeyEvent(CtrlKey('P')));
  ASSERT_EQ(s.CurrentPanel(), Panel::kCommands);
  std::string shown = Shown(s);
  EXPECT_NE(shown.find("insert"), std::string::npos);
  EXPECT_NE(shown.find("Ins"), std::string::npos);
  Type(s, "sa");
  shown = Shown(s);
  EXPECT_NE(shown.find("save"), std::string::npos);
  EXPECT_NE(shown.find("Ctrl-S"), std::string::npos);
  // Two Backspaces empty the filter again; otherwise the next letters would extend "sa".
  for (int i = 0; i < 2; ++i) s.Handle(KeyEvent(8));
  Type(s, "PEN");  // either case
  shown = Shown(s);
  EXPECT_NE(shown.find("single pen"), std::string::npos) << shown;
  EXPECT_NE(shown.find("double pen"), std::string::npos);
  EXPECT_EQ(shown.find("undo"), std::string::npos);
  EXPECT_NE(ShownRow(s, 25).find("Command: PEN"), std::string::npos);
  Press(s, kScanDown);
  s.Handle(KeyEvent(13));  // the second: the double pen
  EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
  EXPECT_EQ(s.CurrentMode(), Mode::kDoublePen);
  // Undo by name, as its key does.
  s.Handle(KeyEvent(CtrlKey('P')));
  Type(s, "undo");
  s.Handle(KeyEvent(13));
  // "ab" was typed as one run, so a single undo blanks both letters; choosing the pen in between
  // added no step.
  EXPECT_EQ(Row(s, 1).substr(0, 2), "  ");
  // Esc closes and changes nothing; a filter that fits nothing refuses Enter.
  s.Handle(KeyEvent(CtrlKey('P')));
  Type(s, "zzz");
  EXPECT_NE(Shown(s).find("No command"), std::string::npos);
  // Beeps are counted from here, so earlier ones don't matter. The refused Enter leaves the panel
  // open for Esc to close.
  const int beeps = s.Beeps();
  s.Handle(KeyEvent(13));
  EXPECT_EQ(s.Beeps(), beeps + 1);
  s.Handle(KeyEvent(27));
  EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
  EXPECT_EQ(s.CurrentMode(), Mode::kDoublePen);
}

TEST(CommandList, HasTheCommandsEditorsShare) {
  std::set<std::string> names;
  for (const EditorCommand* command : NamedCommands()) names.insert(std::string(command->name));
  for (const char* name :
       {"save",       "save as",       "open",          "quit",   "undo",      "redo",
        "copy",       "cut",           "paste",         "colour", "new field", "insert row",
        "delete row", "insert column", "delete column", "centre", "go to",     "find",
        "fields",     "characters",    "convert",       "try",    "help"}) {
    // The names were gathered in a set, so this proves that a name is present, not that it is
    // listed once.
    EXPECT_EQ(names.count(name), 1u) << name;
  }
}

TEST(CommandList, EveryNamedCommandIsListedWithItsKey) {
  ScriptedHost host;
  EditorSession s(host, "");
  for (const EditorCommand* command : NamedCommands()) {
    s.Handle(KeyEvent(CtrlKey('P')));
    Type(s, command->name);
    const std::string shown = Shown(s);
    std::string line = " " + std::string(command->name);
    // The key starts after 26 characters: " save" is 5 long and gets 21 blanks before Ctrl-S. A
    // name over 25 characters would be cut here and not match.
    line.resize(26, ' ');
    EXPECT_NE(shown.find(line + std::string(command->key)), std::string::npos) << command->name;
    // Closing the list also drops the filter, so the next name is typed into an empty one.
    s.Handle(KeyEvent(27));
  }
}

}  // namespace
