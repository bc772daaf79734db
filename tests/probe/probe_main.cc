// SPDX-License-Identifier: MIT
// terminal-probe: shows every glyph and every colour on the terminal host and
// echoes each key it receives: the raw characters and scan codes the host
// gave, then the KeyCode the key reader made of them.
//
//   terminal-probe [--pid-file PATH] [--after N end|error]
//
// --pid-file writes the process id (for tests that send signals);
// --after N end ends with exit code 0 after the Nth key, --after N error
// with the run-time error report for error 101. Ctrl-C ends with the break.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/cell_writes.h"
#include "kit/key_reader.h"
#include "kit/kit.h"
#include "kit/text_screen.h"
#include "platform/run_time_error.h"
#include "platform/terminal/terminal_host.h"

using namespace platform;
using namespace kit;

namespace {

// The host as the key reader sees it, noting each raw key it hands over.
class RecordingHost : public Host {
 public:
  explicit RecordingHost(Host& inner) : inner_(inner) {}
  std::vector<int> raw;

  ScreenCell ReadCell(int cell) override { return inner_.ReadCell(cell); }
  void WriteCell(int cell, ScreenCell value) override { inner_.WriteCell(cell, value); }
  void WriteChar(int cell, uint8_t ch) override { inner_.WriteChar(cell, ch); }
  void WriteAttr(int cell, uint8_t a) override { inner_.WriteAttr(cell, a); }
  void SetCursorPos(int col, int row) override { inner_.SetCursorPos(col, row); }
  void GetCursorPos(int& col, int& row) override { inner_.GetCursorPos(col, row); }
  void SetCursorShape(uint8_t top, uint8_t bottom) override { inner_.SetCursorShape(top, bottom); }
  void GetCursorShape(uint8_t& top, uint8_t& bottom) override {
    inner_.GetCursorShape(top, bottom);
  }
  void ClearScreen() override { inner_.ClearScreen(); }
  DisplayFacts StartupDisplayFacts() override { return inner_.StartupDisplayFacts(); }
  InputEvent WaitForInput(int timeout_ms) override {
    InputEvent event = inner_.WaitForInput(timeout_ms);
    if (event.kind == InputEvent::Kind::Key) {
      raw.push_back(event.key.Character);
      if (event.key.Character == 0) raw.push_back(event.key.Scan);
    }
    return event;
  }
  void AttendToInput() override { inner_.AttendToInput(); }
  bool HasMouse() override { return inner_.HasMouse(); }
  void WantMouseMotion(bool motion) override { inner_.WantMouseMotion(motion); }
  std::vector<InputEvent> Pause(int ms) override { return inner_.Pause(ms); }
  void PlayTone(int hertz, int ms) override { inner_.PlayTone(hertz, ms); }
  void WriteStandardOutput(std::string_view bytes) override { inner_.WriteStandardOutput(bytes); }

 protected:
  [[noreturn]] void EndProgramOnHost(int exit_code) override { inner_.EndProgram(exit_code); }

 private:
  Host& inner_;
};

struct Options {
  const char* pid_file = nullptr;
  long after = 0;
  bool error = false;
};

Options ReadOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pid-file") == 0 && i + 1 < argc) {
      o.pid_file = argv[++i];
    } else if (std::strcmp(argv[i], "--after") == 0 && i + 2 < argc) {
      o.after = std::strtol(argv[i + 1], nullptr, 10);
      o.error = std::strcmp(argv[i + 2], "error") == 0;
      i += 2;
    }
  }
  return o;
}

void Put(Kit& kit, int col, int row, uint8_t attribute, std::string_view text) {
  FastWrite(kit, static_cast<uint8_t>(col), static_cast<uint8_t>(row), attribute, text);
}

// Rows 2-9: the 256 glyphs, 32 to a row, in light gray on black (columns
// 1-32) and in yellow on blue (columns 41-72). Rows 11-18: character 'X' in
// every foreground (columns 1-16) on every background (one row each), and
// the same blinking (columns 21-36).
void ShowGlyphsAndColours(Kit& kit) {
  Put(kit, 1, 1, 15, kit.Screen.MonoDisplay ? "terminal-probe mono" : "terminal-probe colour");
  for (int code = 0; code < 256; ++code) {
    int col = 1 + code % 32, row = 2 + code / 32;
    kit.host.WriteCell((row - 1) * 80 + col - 1, ScreenCell{static_cast<uint8_t>(code), 0x07});
    kit.host.WriteCell((row - 1) * 80 + col + 39, ScreenCell{static_cast<uint8_t>(code), 0x1E});
  }
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg) {
      auto a = static_cast<uint8_t>(bg << 4 | fg);
      kit.host.WriteCell((10 + bg) * 80 + fg, ScreenCell{'X', a});
      kit.host.WriteCell((10 + bg) * 80 + 20 + fg, ScreenCell{'X', static_cast<uint8_t>(a | 128)});
    }
}

// The key log: rows 20-24 show the last five keys, newest at the bottom.
void LogKey(Kit& kit, std::vector<std::string>& log, long n, const std::vector<int>& raw,
            KeyCode code) {
  std::string line = "#" + std::to_string(n) + " raw";
  if (raw.empty()) line += " -";
  for (int r : raw) line += " " + std::to_string(r);
  line += " code " + std::to_string(code);
  log.push_back(line);
  if (log.size() > 5) log.erase(log.begin());
  for (size_t i = 0; i < log.size(); ++i) {
    std::string text = log[i];
    text.resize(80, ' ');
    Put(kit, 1, static_cast<int>(20 + i), 7, text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ReadOptions(argc, argv);
  TerminalHost terminal;
  if (options.pid_file) {
    if (FILE* f = std::fopen(options.pid_file, "w")) {
      std::fprintf(f, "%d\n", static_cast<int>(getpid()));
      std::fclose(f);
    }
  }
  RecordingHost host(terminal);
  Kit kit(host);
  StartScreenWriter(kit);
  StartKeyReader(kit);
  StartWindowUnit(kit);
  ShowGlyphsAndColours(kit);
  Put(kit, 1, 25, 7, kit.Keys.MousePresent ? "mouse: yes" : "mouse: no");
  std::vector<std::string> log;
  for (long n = 1;; ++n) {
    host.raw.clear();
    KeyCode code = ReadKeyCode(kit);
    LogKey(kit, log, n, host.raw, code);
    if (options.after > 0 && n >= options.after) {
      if (options.error) RunTimeError(host, kDiskWriteError, 0x0A1F, 0x0010);
      host.EndProgram(0);
    }
  }
}
