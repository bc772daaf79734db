// SPDX-License-Identifier: MIT
// The one narrow interface between the program and the machine it runs on.
// The kit talks to nothing else. The terminal host, the window host and the
// tests' scripted host implement it, and the cell canvas's device
// (canvas_device.h), a display in memory without input.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/input_event.h"

namespace platform {

struct DisplayFacts {
  bool Monochrome = false;  // a display without colours
  bool EgaOrVga = true;     // no retrace waiting needed
  uint8_t Rows = 25;
};

class Host {
 public:
  virtual ~Host() = default;

  // The display: cells by number 0..1999 (a write outside is dropped, a
  // read outside gives a blank in attribute 7), the cursor's place (column,
  // row from 1) and shape (first and last scan line). Virtual so that a
  // test's host can watch the program's use of it.
  virtual ScreenCell ReadCell(int cell) { return display_.Read(cell); }
  virtual void WriteCell(int cell, ScreenCell value) { display_.Write(cell, value); }
  virtual void WriteChar(int cell, uint8_t ch) { display_.WriteChar(cell, ch); }
  virtual void WriteAttr(int cell, uint8_t attribute) { display_.WriteAttr(cell, attribute); }
  virtual void SetCursorPos(int col, int row) { display_.SetCursorPos(col, row); }
  virtual void GetCursorPos(int& col, int& row) {
    col = display_.CursorCol();
    row = display_.CursorRow();
  }
  virtual void SetCursorShape(uint8_t top, uint8_t bottom) { display_.SetCursorShape(top, bottom); }
  virtual void GetCursorShape(uint8_t& top, uint8_t& bottom) {
    top = display_.CursorTop();
    bottom = display_.CursorBottom();
  }
  // Every cell a space in the start-up attribute; cursor to (1, 1).
  virtual void ClearScreen() { display_.Clear(startup_attribute_); }
  const Display& Screen() const { return display_; }
  virtual DisplayFacts StartupDisplayFacts() = 0;

  // Input, as events: the next one, waiting at most timeout_ms (-1: as long
  // as it takes, 0: not at all); kind None when nothing came in time. Before
  // a wait the display is shown. A pending break request (Ctrl-C) ends the
  // program here.
  virtual InputEvent WaitForInput(int timeout_ms) = 0;
  // During work that may take long (a long read), takes what came meanwhile
  // without waiting: a pending break request ends the program here too.
  virtual void AttendToInput() = 0;
  // Whether there is a pointing device at all.
  virtual bool HasMouse() = 0;
  // Whether the reader wants motion with no button held as well (a menu, a
  // prompt), or only the buttons and drags (the editor, where a pointer on
  // its way across the window would type characters). Until asked: only the
  // buttons. A host without the choice ignores it.
  virtual void WantMouseMotion(bool /*motion*/) {}
  // A paste comes as one event of its text only while the program asks for
  // it; otherwise its characters come as keys.
  virtual void WantPastes(bool /*pastes*/) {}
  // Ctrl-C as the key it is (an editor's copy) rather than the break; a
  // break request from outside (SIGINT) then ends the program as a
  // terminate signal does, keeping the user's work.
  virtual void WantBreakAsKey(bool /*as_key*/) {}
  // A screen of the program's own (a terminal's alternate screen, where its
  // description has one), so that the user's screen, colours and cursor
  // come back as they were when the program ends. Asked once, at the start.
  virtual void WantAlternateScreen() {}
  // Text for the device's clipboard (a terminal's OSC 52), where it has one.
  virtual void CopyToClipboard(std::string_view /*utf8*/) {}

  // Shows the display and waits; gives the mouse events that came meanwhile,
  // in order. Keys stay for the reads.
  virtual std::vector<InputEvent> Pause(int milliseconds) = 0;
  virtual void PlayTone(int hertz, int milliseconds) = 0;

  // The name of the work the program holds (a design's file), for a
  // window's title; empty: none. A terminal keeps its own title.
  virtual void NameTheWork(std::string_view /*name*/) {}

  // Standard output (the error report, the break echo), shown below the last
  // picture once the program has ended.
  virtual void WriteStandardOutput(std::string_view bytes) = 0;

  // Which ending signals keep the work: a hang-up and a terminate signal
  // (the designer's rules: a quit signal ends it as the user asked), or
  // every signal that would end the program (edit).
  enum class KeptOn { kHangUpAndTerminate, kEveryEndingSignal };

  // Work of the user that an ending would lose (the design in the editor):
  // while a keeper is set, an ending before the work is safe (a failed file
  // operation, the signals `on` names) first runs it. The keeper puts the
  // work somewhere and gives the line that says where. An empty keeper
  // clears it.
  void SetWorkKeeper(std::function<std::string()> keeper, KeptOn on = KeptOn::kHangUpAndTerminate) {
    work_keeper_ = std::move(keeper);
    WorkKeeperChanged(static_cast<bool>(work_keeper_), on);
  }
  // Runs the keeper, once; the line it gave, or empty when none was set.
  std::string KeepWork() {
    std::function<std::string()> keeper = std::exchange(work_keeper_, nullptr);
    std::string line = keeper ? keeper() : std::string();
    // Only now: an ending signal waits while the work is kept.
    WorkKeeperChanged(false, KeptOn::kHangUpAndTerminate);
    return line;
  }
  // A line that standard output takes when the program ends, after all else
  // (where an old file was kept).
  void AddEndingNote(std::string_view line) { ending_notes_.append(line); }
  // The notes written now, for a program that ends by returning rather than
  // by EndProgram.
  void WriteEndingNotes() {
    if (!ending_notes_.empty()) WriteStandardOutput(TakeEndingNotes());
  }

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
  virtual void WorkKeeperChanged(bool /*set*/, KeptOn /*on*/) {}
  std::string TakeEndingNotes() { return std::exchange(ending_notes_, std::string()); }

 protected:
  Display display_;
  uint8_t startup_attribute_ = 7;  // a terminal cannot tell its colours: light gray on black

 private:
  std::function<std::string()> work_keeper_;
  std::string ending_notes_;
};

// ProgramEnded, what a canvas's ending (and the scripted host's) throws, is
// in platform/cell_canvas.h: a test reaches it without this header.

// The console's break handling: "^C", a line end, exit code 255.
[[noreturn]] void EndOnBreak(Host& host);

}  // namespace platform
