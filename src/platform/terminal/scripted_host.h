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
  bool ScriptDone() const { return script_.empty() && !pending_scan_; }

  // --- the set-up -----------------------------------------------------------
  void SetMonochrome(bool mono) { facts_.Monochrome = mono; }
  void SetMousePresent(bool present) { mouse_present_ = present; }
  void SetStartupAttribute(uint8_t a) { startup_attr_ = a; }

  // --- what came out -------------------------------------------------------
  ScreenCell Cell(int col, int row) const { return cells_[(row - 1) * 80 + (col - 1)]; }
  std::string RowText(int row) const;  // the 80 characters of a row
  const std::array<ScreenCell, kDisplayCells>& Cells() const { return cells_; }
  int CursorCol() const { return cursor_col_; }
  int CursorRow() const { return cursor_row_; }
  uint8_t CursorTop() const { return cursor_top_; }
  uint8_t CursorBottom() const { return cursor_bottom_; }
  const std::vector<int>& Pauses() const { return pauses_; }
  const std::vector<std::pair<int, int>>& Tones() const { return tones_; }
  const std::string& StandardOutput() const { return stdout_; }
  int DroppedWrites() const { return dropped_writes_; }
  int RawKeysRead() const { return raw_keys_read_; }

  // --- Host -----------------------------------------------------------------
  ScreenCell ReadCell(int cell) override;
  void WriteCell(int cell, ScreenCell value) override;
  void WriteChar(int cell, uint8_t ch) override;
  void WriteAttr(int cell, uint8_t attribute) override;
  void SetCursorPos(int col, int row) override;
  void GetCursorPos(int& col, int& row) override;
  void SetCursorShape(uint8_t top, uint8_t bottom) override;
  void GetCursorShape(uint8_t& top, uint8_t& bottom) override;
  void ClearScreen() override;
  DisplayFacts StartupDisplayFacts() override { return facts_; }
  bool KeyWaiting() override;
  uint8_t ReadRawKey() override;
  // A break at the head of the script is taken here, as a break typed during
  // a long read would be; anything else waits for its read.
  void AttendToInput() override;
  int AttendCount() const { return attend_count_; }
  bool MouseReset() override;
  void MouseMoveTo(int col, int row) override;
  MouseState MouseRead() override;
  int MousePressCount(int button) override;
  void WantMouseMotion(bool motion) override { motion_wanted_ = motion; }
  // What the program last asked: all motion (true) or only the buttons.
  bool MouseMotionWanted() const { return motion_wanted_; }
  void Pause(int milliseconds) override;
  void PlayTone(int hertz, int milliseconds) override { tones_.emplace_back(hertz, milliseconds); }
  void WriteStandardOutput(std::string_view bytes) override { stdout_.append(bytes); }

 protected:
  [[noreturn]] void EndProgramOnHost(int exit_code) override { throw ProgramEnded{exit_code}; }

 private:
  enum class Kind { kKey, kExtended, kBreak, kMouseBy, kMouseTo, kButtons };
  struct Event {
    Kind kind;
    int a = 0, b = 0;
    bool during_pause = false;
  };
  bool IsMouse(const Event& e) const;
  void ApplyMouse(const Event& e);
  static bool Inside(int cell) { return cell >= 0 && cell < kDisplayCells; }

  std::deque<Event> script_;
  bool pending_scan_ = false;
  uint8_t scan_ = 0;

  std::array<ScreenCell, kDisplayCells> cells_{};
  DisplayFacts facts_{};
  uint8_t startup_attr_ = 7;
  int cursor_col_ = 1, cursor_row_ = 1;
  uint8_t cursor_top_ = 6, cursor_bottom_ = 7;

  bool mouse_present_ = true;
  MouseState mouse_{};
  std::array<int, 2> presses_{};
  bool motion_wanted_ = false;

  std::vector<int> pauses_;
  std::vector<std::pair<int, int>> tones_;
  std::string stdout_;
  int dropped_writes_ = 0;
  int raw_keys_read_ = 0;
  int attend_count_ = 0;
};

}  // namespace platform
