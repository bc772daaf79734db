// SPDX-License-Identifier: MIT
#include "edit/editor_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "edit/editor_events.h"
#include "edit/editor_session.h"
#include "support/files.h"

using namespace edit;
using namespace edittest;
using namespace platform;

namespace {

// Checks that the editor's key table agrees with the places that repeat it: the README's table,
// the F1 help and the lookup from key event to command. The README is parsed into pairs of trimmed
// cells and compared row by row with the help. The other tests walk the key table, build an event
// from each chord and require the lookup to return that same command.
std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The rows of the README's table of edit's keys: "| keys | what |".
std::vector<std::pair<std::string, std::string>> ReadmeKeyTable() {
  const std::string readme = testkit::ReadFile(std::string(TESTS_SOURCE_DIR) + "/../README.md");
  const size_t section = readme.find("## A modern editor: edit");
  std::istringstream lines(readme.substr(section == std::string::npos ? 0 : section));
  std::vector<std::pair<std::string, std::string>> rows;
  std::string line;
  bool in_table = false;
  while (std::getline(lines, line)) {
    if (line.rfind("| Keys | What they do |", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    if (line.rfind("| ---", 0) == 0) continue;
    // The first line that does not start with a bar ends the table, so later tables are not read.
    if (line.empty() || line[0] != '|') break;
    const size_t middle = line.find(" | ", 1);
    // For "| F1 | Help |" the middle is 4: the first cell is the 3 characters from 1, the second
    // the 5 from 7, which leaves out the closing bar.
    rows.emplace_back(Trimmed(line.substr(1, middle - 1)),
                      Trimmed(line.substr(middle + 3, line.size() - middle - 4)));
  }
  return rows;
}

TEST(KeyTable, TheReadmesTableIsTheHelpsTable) {
  const auto readme = ReadmeKeyTable();
  const auto help = EditorKeyHelp();
  // The loop indexes both lists by the help's length, so a difference must stop the test here.
  ASSERT_EQ(readme.size(), help.size());
  for (size_t i = 0; i < help.size(); ++i) {
    EXPECT_EQ(readme[i].first, help[i].first) << "row " << i + 1;
    EXPECT_EQ(readme[i].second, help[i].second) << "row " << i + 1;
  }
}

TEST(KeyTable, EveryKeyRunsOneCommandAndEveryNameIsOnce) {
  std::set<std::string> names;
  for (const EditorCommand* command : NamedCommands()) {
    EXPECT_TRUE(names.insert(std::string(command->name)).second) << command->name;
  }
  for (const KeyHelpRow& row : EditorKeyTable()) {
    EXPECT_LE(row.keys.size(), 20u) << row.keys;  // the help's key column
    EXPECT_LE(row.what.size(), 58u) << row.keys;  // and its words, on one row
    for (const EditorCommand& command : row.commands) {
      for (const KeyChord& chord : command.chords) {
        // A chord is either a character or, when that is 0, a scan code with its modifiers.
        InputEvent event = chord.character != 0 ? KeyEvent(chord.character)
                                                : ScanEvent(chord.scan, chord.modifiers);
        // Addresses are compared, so a chord listed under two commands fails for the one the
        // lookup does not return.
        EXPECT_EQ(CommandForKey(event), &command) << command.key;
      }
    }
  }
}

TEST(KeyTable, TheHelpShowsEveryRowAndTheMarkers) {
  ScriptedHost host;
  EditorSession s(host, "");
  Press(s, kScanF1);
  std::string shown;
  for (int row = 1; row <= 24; ++row) shown += ShownRow(s, row);
  for (const KeyHelpRow& row : EditorKeyTable()) {
    // The key column is 20 wide plus a blank: "F1" is followed by 19 blanks. Keys longer than 21
    // would wrap the unsigned subtraction, so the limit of 20 checked above matters here.
    EXPECT_NE(shown.find(std::string(row.keys) + std::string(21 - row.keys.size(), ' ') +
                         std::string(row.what)),
              std::string::npos)
        << row.keys;
  }
  EXPECT_NE(shown.find(kMarkerLegend), std::string::npos);
}

// A browser never hands a page Ctrl-N, Ctrl-T or Ctrl-W: a command on one of
// them has a second key that reaches it there, and that key runs the same.
TEST(EditorKeys, EveryCommandOnAKeyTheBrowserKeepsHasAnother) {
  const std::set<uint8_t> kept = {CtrlKey('N'), CtrlKey('T'), CtrlKey('W')};
  int found = 0;
  for (const KeyHelpRow& row : EditorKeyTable()) {
    for (const EditorCommand& command : row.commands) {
      bool on_kept = false;
      // Chords by scan code have character 0, which is not among the kept codes 14, 20 and 23.
      for (const KeyChord& chord : command.chords) on_kept |= kept.count(chord.character) != 0;
      if (!on_kept) continue;
      ++found;
      int others = 0;
      for (const KeyChord& chord : command.chords) {
        if (kept.count(chord.character) != 0) continue;
        ++others;
        const InputEvent event = chord.character != 0 ? KeyEvent(chord.character)
                                                      : ScanEvent(chord.scan, chord.modifiers);
        EXPECT_EQ(CommandForKey(event), &command) << command.name;
      }
      EXPECT_GT(others, 0) << command.name << " can only be reached by a key a browser keeps";
    }
  }
  // Without a minimum the test would pass even if no command used a kept key.
  EXPECT_GE(found, 2);
}

}  // namespace
