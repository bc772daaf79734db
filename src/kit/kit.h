// SPDX-License-Identifier: MIT
// The kit's run-wide state: the settings of the screen writer, the key reader,
// the window unit and the prompted input, filled by their start-up steps, and
// the host they all talk to. One Kit lives for the whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kit/pc_input.h"
#include "platform/display.h"

namespace kit {

struct ScreenSettings {
  bool MonoDisplay = false;
  bool RetraceWait = false;
  uint8_t ScreenRows = 0;
};

struct KeyReaderSettings {
  bool MousePresent = false;
  // 1 from StartKeyReader with a mouse; every RunMenu leaves it at 2 for the
  // rest of the run: from then on, in the editor too, a sideways move must
  // pass two columns.
  int16_t MouseColumnThreshold = 0;
  std::function<void()> IdleHook;                   // empty: does nothing
  std::function<void(uint8_t& code)> AfterKeyHook;  // empty: does nothing
};

struct SavedWindow {
  std::vector<platform::ScreenCell> Cells;  // row by row from the top, each from its left column
  uint8_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t CursorCol = 0, CursorRow = 0, CursorTop = 0, CursorBottom = 0;
};

struct WindowUnit {
  static constexpr int kMaxWindows = 10;
  std::vector<std::unique_ptr<SavedWindow>> WindowStack;  // topmost last
  // The windows open now: the stack is the one record of them.
  int WindowCount() const { return static_cast<int>(WindowStack.size()); }
  // The last window error; OpenWindow, CloseWindow and FillArea clear it and
  // nothing reads it back, so a cleared code changes no later step.
  int16_t WindowErrorCode = 0;
  bool FatalWindowErrors = false;
  uint8_t ShadowColour = 0;
  // Cells a saved window may take; above it the memory counts as exhausted.
  size_t MemoryLimitCells = 1 << 20;
};

struct InputSettings {
  uint8_t PadChar = 0;
  bool InsertAtStart = false;
  uint8_t InputFore = 0, InputBack = 0;
  uint8_t PromptFore = 0, PromptBack = 0;
  uint8_t PromptFrameFore = 0, PromptFrameBack = 0;
};

struct Kit {
  explicit Kit(platform::Host& h) : host(h), Pc(h) {}
  platform::Host& host;
  PcInput Pc;  // the keyboard and the mouse as the PC's drivers gave them
  ScreenSettings Screen;
  KeyReaderSettings Keys;
  WindowUnit Windows;
  InputSettings Input;
};

}  // namespace kit
