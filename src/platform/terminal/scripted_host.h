// SPDX-License-Identifier: MIT
// The test host: a script of keys and mouse actions goes in; cells, cursor,
// pauses, tones, standard output and the exit code come out. Nothing waits.
// A tool of the tests and the benchmarks, built on the cell canvas's device;
// no part of the program includes it.
//
// ScriptedHost holds the script and what came out; the platform::Host the
// program runs on is its device (scripted_device.h), which plays the script.
// Kept apart so that a test that only scripts and looks does not compile
// host.h: most tests are in that case, and host.h is where the interface
// grows.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cell_canvas.h"  // ProgramEnded, what its ending throws
#include "platform/display.h"
#include "platform/input_event.h"

namespace platform {

class Host;
class ScriptedDevice;

// Thrown when the program asks for input the script does not hold.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program asked for a key after the script ended") {}
};

// The script still to play and what the run gave out, apart from the
// display (the Host's own): the scripted host writes the script, its device
// plays it and notes what came out.
struct ScriptState {
  struct Entry {
    InputEvent event;
    bool is_break = false;
    bool during_pause = false;
    bool IsMouse() const { return !is_break && event.kind == InputEvent::Kind::Mouse; }
  };
  std::deque<Entry> script;

  bool monochrome = false;
  bool mouse_present = true;
  bool motion_wanted = false;
  bool pastes_wanted = false;
  bool break_is_key = false;

  std::string clipboard;
  std::vector<int> pauses;
  std::vector<std::pair<int, int>> tones;
  std::string standard_output;
  int raw_keys_read = 0;
  int attend_count = 0;
};

class ScriptedHost {
 public:
  ScriptedHost();
  // On a device of the caller's, one that watches or changes what the
  // program does with the host.
  explicit ScriptedHost(std::unique_ptr<ScriptedDevice> device);
  ~ScriptedHost();
  // The device keeps the address of the state.
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  // The host the program runs on: a ScriptedHost goes wherever a Host& does.
  Host& AsHost();
  operator Host&() { return AsHost(); }  // NOLINT: converts freely, as a derived host would

  // --- the script ---------------------------------------------------------
  ScriptedHost& Key(uint8_t ch);                      // an ordinary key (1..255)
  ScriptedHost& Keys(std::string_view chars);         // several ordinary keys
  ScriptedHost& Extended(uint8_t scan);               // 0 then the scan code
  ScriptedHost& Break();                              // Ctrl-C
  ScriptedHost& MouseBy(int dcol, int drow);          // real motion, in cells
  ScriptedHost& MouseTo(int col, int row);            // pointer into a cell
  ScriptedHost& MouseButtons(bool left, bool right);  // held state; a going-down counts a press
  // The mouse action scripted last happens while the program pauses, if it
  // pauses before it looks at the mouse again: counted as a press, but not
  // seen by a read as it happens.
  ScriptedHost& DuringPause();
  bool ScriptDone() const { return state_.script.empty(); }

  // Events as a device of today gives them: a key with its modifiers, a
  // paste, a mouse event at a cell (Press, Release, Motion, Wheel).
  ScriptedHost& Event(const InputEvent& event);
  ScriptedHost& KeyWith(PcKey key, uint8_t modifiers);
  ScriptedHost& Paste(std::string_view utf8);
  ScriptedHost& Mouse(MouseReport report);

  // --- the set-up -----------------------------------------------------------
  void SetMonochrome(bool mono) { state_.monochrome = mono; }
  void SetMousePresent(bool present) { state_.mouse_present = present; }
  void SetStartupAttribute(uint8_t a);

  // --- what came out -------------------------------------------------------
  ScreenCell Cell(int col, int row) const { return screen_.Cell(col, row); }
  std::string RowText(int row) const;  // the 80 characters of a row
  const CellBuffer& Cells() const { return screen_.Cells(); }
  int CursorCol() const { return screen_.CursorCol(); }
  int CursorRow() const { return screen_.CursorRow(); }
  uint8_t CursorTop() const { return screen_.CursorTop(); }
  uint8_t CursorBottom() const { return screen_.CursorBottom(); }
  const std::vector<int>& Pauses() const { return state_.pauses; }
  const std::vector<std::pair<int, int>>& Tones() const { return state_.tones; }
  const std::string& StandardOutput() const { return state_.standard_output; }
  int DroppedWrites() const { return screen_.DroppedWrites(); }
  // The keys the script has given so far.
  int RawKeysRead() const { return state_.raw_keys_read; }
  // How often the program attended to input during long work.
  int AttendCount() const { return state_.attend_count; }
  // What the program last asked: all motion (true) or only the buttons.
  bool MouseMotionWanted() const { return state_.motion_wanted; }
  const std::string& Clipboard() const { return state_.clipboard; }
  bool PastesWanted() const { return state_.pastes_wanted; }

  // --- the Host's calls a test makes itself, as the program would ----------
  void WriteCell(int cell, ScreenCell value);
  void SetCursorPos(int col, int row);
  void SetCursorShape(uint8_t top, uint8_t bottom);
  void WantMouseMotion(bool motion);
  std::string KeepWork();

 private:
  ScriptedHost& Add(InputEvent event);
  ScriptedHost& AddMouse(MouseReport::Action action, int col, int row, uint8_t held = 0);

  ScriptState state_;
  std::unique_ptr<ScriptedDevice> device_;
  const Display& screen_;  // the device's
};

}  // namespace platform
