// SPDX-License-Identifier: MIT
// edit's keys, one table: each row of the help (its keys and its words)
// holds the commands it names, each with its name for the command list,
// its key as shown, the keys that run it and what it does. F1's help, the
// command list of Ctrl-P, the README's key table check and the dispatch all
// read this table.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input_event.h"

namespace edit {

class EditorSession;

// A key that runs a command: a character (a control character for Ctrl and
// a letter), or an extended key's scan code with the Shift and Ctrl it needs.
struct KeyChord {
  uint8_t character = 0;
  uint8_t scan = 0;
  uint8_t modifiers = platform::kNoModifier;
};

struct EditorCommand {
  std::string_view name;  // as the command list shows it; empty: not listed
  std::string_view key;   // the key as the command list shows it
  std::vector<KeyChord> chords;
  void (*run)(EditorSession& s, const platform::InputEvent& event);
};

struct KeyHelpRow {
  std::string_view keys;  // as the help shows them
  std::string_view what;
  std::vector<EditorCommand> commands;
};

const std::vector<KeyHelpRow>& EditorKeyTable();

// The command the key runs outside the panels, or none.
const EditorCommand* CommandForKey(const platform::InputEvent& event);

// Every command with a name, in the table's order.
std::vector<const EditorCommand*> NamedCommands();

// The line of the help that explains the field markers.
inline constexpr std::string_view kMarkerLegend =
    "Markers: [=S string |=R real \\=I integer ~=B byte ]=W word {=L longint";

}  // namespace edit
