// SPDX-License-Identifier: MIT
// What the terminal's description says about it: colours, the mouse, the
// cursor shapes, and the sequences of its keys.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/picture_writer.h"

namespace platform {

// A key's sequence as the description names it, with the modifiers its
// name carries (kRIT Shift, kRIT5 Ctrl ...).
struct KeySequence {
  std::string bytes;
  PcKey key;
  uint8_t modifiers = kNoModifier;
};

struct TerminalFacts {
  TerminalLooks looks;
  bool mouse = false;  // the terminal reports the mouse
  // What gives the terminal its own cursor shape back (terminfo's Se), once
  // the program has set one; empty where no shape is ever set.
  std::string cursor_reset;
  bool backspace_sends_127 = false;  // the Backspace key sends 127 (kbs)
  // Into the alternate screen and out of it (smcup, rmcup); empty where the
  // description has not both.
  std::string enter_alternate, leave_alternate;
  std::vector<KeySequence> keys;
};

// Reads the description of the terminal named (TERM) for the terminal on
// fd; an unknown or missing name gives a monochrome terminal without mouse.
TerminalFacts ReadTerminalFacts(const char* term_name, int fd);

// The parts that depend on the name alone.
ColourDepth DepthForColours(int colours);
bool NameReportsMouse(const std::string& name);
bool NameTakesCursorStyles(const std::string& name);
// Terminals that take the bright foregrounds 90-97 even where their
// description counts 8 colours.
bool NameTakesBrightColours(const std::string& name);
// Terminals that take the 256-colour form although the description under
// their usual name counts 8 colours (xterm's own, mlterm's).
bool NameTakes256Colours(const std::string& name);
// The depth the picture writer uses for a description of `colours` colours.
ColourDepth DepthForTerminal(int colours, const std::string& name);

}  // namespace platform
