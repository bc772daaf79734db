// The test host: a script of keys and mouse actions goes in; cells, cursor,
// pauses, tones, standard output and the exit code come out. Nothing waits.
#pragma once

#include <array>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"

namespace platform {

// Thrown when the program asks for input the script does not hold.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program asked for a key after the script ended") {}
};

class ScriptedHost : public Host {
 public:
  ScriptedHost();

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
  bool ScriptDone() const { return script_.empty(); }

  // Events as a device of today gives them: a key with its modifiers, a
  // paste, a mouse event at a cell (Press, Release, Motion, Wheel).
  ScriptedHost& Event(const InputEvent& event);
  ScriptedHost& KeyWith(PcKey key, uint8_t modifiers);
  ScriptedHost& Paste(std::string_view utf8);
  ScriptedHost& Mouse(MouseReport report);

  // --- the set-up -----------------------------------------------------------
  void SetMonochrome(bool mono) { facts_.Monochrome = mono; }
  void SetMousePresent(bool present) { mouse_present_ = present; }
  void SetStartupAttribute(uint8_t a) { startup_attribute_ = static_cast<uint8_t>(a & 0x7F); }

  // --- what came out -------------------------------------------------------
  ScreenCell Cell(int col, int row) const { return display_.Cell(col, row); }
  std::string RowText(int row) const;  // the 80 characters of a row
  const CellBuffer& Cells() const { return display_.Cells(); }
  int CursorCol() const { return display_.CursorCol(); }
  int CursorRow() const { return display_.CursorRow(); }
  uint8_t CursorTop() const { return display_.CursorTop(); }
  uint8_t CursorBottom() const { return display_.CursorBottom(); }
  const std::vector<int>& Pauses() const { return pauses_; }
  const std::vector<std::pair<int, int>>& Tones() const { return tones_; }
  const std::string& StandardOutput() const { return stdout_; }
  int DroppedWrites() const { return display_.DroppedWrites(); }
  // The keys the script has given so far.
  int RawKeysRead() const { return raw_keys_read_; }

  // --- Host -----------------------------------------------------------------
  DisplayFacts StartupDisplayFacts() override { return facts_; }
  // The script's next event. At its end: nothing when not waiting, else
  // ScriptExhausted. A break in the script ends the program when reached.
  InputEvent WaitForInput(int timeout_ms) override;
  // A break at the head of the script is taken here, as a break typed during
  // a long read would be; anything else waits for its read.
  void AttendToInput() override;
  int AttendCount() const { return attend_count_; }
  bool HasMouse() override { return mouse_present_; }
  void WantMouseMotion(bool motion) override { motion_wanted_ = motion; }
  // What the program last asked: all motion (true) or only the buttons.
  bool MouseMotionWanted() const { return motion_wanted_; }
  void WantPastes(bool pastes) override { pastes_wanted_ = pastes; }
  bool PastesWanted() const { return pastes_wanted_; }
  // Gives the mouse actions marked DuringPause at the head of the script.
  std::vector<InputEvent> Pause(int milliseconds) override;
  void PlayTone(int hertz, int milliseconds) override { tones_.emplace_back(hertz, milliseconds); }
  void WriteStandardOutput(std::string_view bytes) override { stdout_.append(bytes); }

 protected:
  [[noreturn]] void EndProgramOnHost(int exit_code) override { throw ProgramEnded{exit_code}; }

 private:
  struct Entry {
    InputEvent event;
    bool is_break = false;
    bool during_pause = false;
  };
  ScriptedHost& Add(InputEvent event);
  bool IsMouse(const Entry& e) const {
    return !e.is_break && e.event.kind == InputEvent::Kind::Mouse;
  }
  ScriptedHost& AddMouse(MouseReport::Action action, int col, int row, uint8_t held = 0);

  std::deque<Entry> script_;
  DisplayFacts facts_{};
  bool mouse_present_ = true;
  bool motion_wanted_ = false;
  bool pastes_wanted_ = false;

  std::vector<int> pauses_;
  std::vector<std::pair<int, int>> tones_;
  std::string stdout_;
  int raw_keys_read_ = 0;
  int attend_count_ = 0;
};

}  // namespace platform
