// The one narrow interface between the program and the machine it runs on.
// The kit talks to nothing else; the terminal host and the scripted test host
// both implement it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

struct ScreenCell {
  uint8_t Character = 32;
  uint8_t Attribute = 7;
  bool operator==(const ScreenCell&) const = default;
};

struct MouseState {
  int Col = 40;
  int Row = 13;
  bool Left = false;
  bool Right = false;
};

struct DisplayFacts {
  bool Monochrome = false;  // a display without colours
  bool EgaOrVga = true;     // no retrace waiting needed
  uint8_t Rows = 25;
};

constexpr int kDisplayColumns = 80;
constexpr int kDisplayRows = 25;
constexpr int kDisplayCells = kDisplayColumns * kDisplayRows;

class Host {
 public:
  virtual ~Host() = default;

  // Display cells by cell number 0..1999. Writes outside that range are
  // dropped; a read outside it gives a blank in attribute 7.
  virtual ScreenCell ReadCell(int cell) = 0;
  virtual void WriteCell(int cell, ScreenCell value) = 0;
  virtual void WriteChar(int cell, uint8_t ch) = 0;
  virtual void WriteAttr(int cell, uint8_t attribute) = 0;

  // Cursor position (column, row from 1) and shape (first and last scan line).
  // Both read back exactly as they were set, even off the screen.
  virtual void SetCursorPos(int col, int row) = 0;
  virtual void GetCursorPos(int& col, int& row) = 0;
  virtual void SetCursorShape(uint8_t top, uint8_t bottom) = 0;
  virtual void GetCursorShape(uint8_t& top, uint8_t& bottom) = 0;

  // Every cell a space in the start-up attribute; cursor to (1, 1).
  virtual void ClearScreen() = 0;
  virtual DisplayFacts StartupDisplayFacts() = 0;

  // Keyboard. An extended key is 0 followed by its scan code. A pending break
  // request (Ctrl-C) ends the program inside either call.
  virtual bool KeyWaiting() = 0;
  virtual uint8_t ReadRawKey() = 0;
  // During work that may take long (a long read), takes what came meanwhile
  // without waiting: a pending break request ends the program here too.
  virtual void AttendToInput() = 0;

  // Mouse, in cells counted from 1. Button 0 is the left, 1 the right.
  virtual bool MouseReset() = 0;
  virtual void MouseMoveTo(int col, int row) = 0;
  virtual MouseState MouseRead() = 0;
  virtual int MousePressCount(int button) = 0;
  // Whether the reader wants motion with no button held as well (a menu, a
  // prompt), or only the buttons and drags (the editor, where a pointer on
  // its way across the window would type characters). Until asked: only the
  // buttons. A host without the choice ignores it.
  virtual void WantMouseMotion(bool /*motion*/) {}

  virtual void Pause(int milliseconds) = 0;
  virtual void PlayTone(int hertz, int milliseconds) = 0;

  // Standard output (the error report, the break echo), shown below the last
  // picture once the program has ended.
  virtual void WriteStandardOutput(std::string_view bytes) = 0;

  // Work of the user that an ending would lose (the design in the editor):
  // while a keeper is set, an ending before the work is safe (a failed file
  // operation, a hang-up or terminate signal) first runs it. The keeper puts
  // the work somewhere and gives the line that says where. An empty keeper
  // clears it.
  void SetWorkKeeper(std::function<std::string()> keeper) {
    work_keeper_ = std::move(keeper);
    WorkKeeperChanged(static_cast<bool>(work_keeper_));
  }
  // Runs the keeper, once; the line it gave, or empty when none was set.
  std::string KeepWork() {
    std::function<std::string()> keeper = std::exchange(work_keeper_, nullptr);
    std::string line = keeper ? keeper() : std::string();
    WorkKeeperChanged(false);  // only now: an ending signal waits while the work is kept
    return line;
  }
  // A line that standard output takes when the program ends, after all else
  // (where an old file was kept).
  void AddEndingNote(std::string_view line) { ending_notes_.append(line); }

  // Ends the program with this exit code. The terminal host restores the
  // terminal and exits; the scripted host throws ProgramEnded. Not virtual
  // itself, so callers keep the promise that it does not return (a virtual
  // call does not carry [[noreturn]] through).
  [[noreturn]] void EndProgram(int exit_code) {
    if (!ending_notes_.empty()) WriteStandardOutput(TakeEndingNotes());
    EndProgramOnHost(exit_code);
    std::abort();  // a host whose ending came back cannot go on
  }

 protected:
  // The host's own ending; it must not return.
  virtual void EndProgramOnHost(int exit_code) = 0;
  // Told whenever a keeper is set or cleared.
  virtual void WorkKeeperChanged(bool /*set*/) {}
  std::string TakeEndingNotes() { return std::exchange(ending_notes_, std::string()); }

 private:
  std::function<std::string()> work_keeper_;
  std::string ending_notes_;
};

// Thrown by the scripted host's EndProgram so a test can see the exit code.
struct ProgramEnded {
  int exit_code;
};

// The console's break handling: "^C", a line end, exit code 255.
[[noreturn]] void EndOnBreak(Host& host);

}  // namespace platform
