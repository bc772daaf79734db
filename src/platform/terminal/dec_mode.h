// SPDX-License-Identifier: MIT
// The terminal's private modes (DEC set and reset, CSI ? n h / l) that the
// terminal host turns on for a run and back off at its end, by name; and
// xterm's save and restore of a mode, which puts back the user's own setting.
#pragma once

#include <initializer_list>
#include <string>

namespace platform {

enum class DecMode : int {
  kAutoWrap = 7,              // text past the last column goes on the next line
  kCursorVisible = 25,        // the text cursor is shown
  kMouseClicks = 1000,        // mouse presses and releases are reported
  kMouseButtonMotion = 1002,  // and motion while a button is held
  kMouseAnyMotion = 1003,     // and motion with no button held too
  kMouseSgr = 1006,           // in the SGR form, good past cell 223
  kMetaSendsEscape = 1036,    // Alt sends Esc in front of the key
  kBracketedPaste = 2004,     // a paste comes between two markers
};

// The bytes for each mode in turn.
std::string DecSet(std::initializer_list<DecMode> modes);
std::string DecReset(std::initializer_list<DecMode> modes);
std::string DecSave(std::initializer_list<DecMode> modes);
std::string DecRestore(std::initializer_list<DecMode> modes);

// The mouse reports a run asks for: none, the buttons (presses, releases and
// drags), or all motion as well.
enum class MouseReports { kOff, kButtons, kAnyMotion };

// The bytes that take the terminal from one to the other, in the SGR form;
// empty when they are the same. A terminal holds one tracking mode at a
// time and resetting any of them ends tracking, so leaving all motion sets
// button tracking again; going off resets every mode, whatever was on.
std::string MouseReportChange(MouseReports from, MouseReports to);

}  // namespace platform
