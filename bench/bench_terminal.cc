// SPDX-License-Identifier: MIT
// Figures for the terminal host: the bytes the picture writer sends for one
// changed cell and for a change of the whole screen, and the time from the
// host's start to its first picture arriving in a pseudo-terminal.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/picture_writer.h"
#include "platform/terminal/terminal_host.h"

using namespace platform;

namespace {

CellBuffer Filled(uint8_t ch, uint8_t attribute) {
  CellBuffer b;
  b.fill(ScreenCell{ch, attribute});
  return b;
}

void WriterFigures(const char* label, const TerminalLooks& looks) {
  const WantedCursor cursor{1, 1, 6, 7};
  ShownPicture shown;
  CellBuffer screen = Filled(219, 0x01);  // the designer's blue background
  size_t first = UpdatePicture(shown, screen, cursor, looks).size();

  screen[12 * 80 + 39] = ScreenCell{'A', 0x1E};
  size_t one_cell = UpdatePicture(shown, screen, cursor, looks).size();

  // Every cell new: another character, and colours that change from cell
  // to cell, the worst case.
  for (int i = 0; i < kDisplayCells; ++i)
    screen[i] = ScreenCell{static_cast<uint8_t>(176 + i % 3), static_cast<uint8_t>(i % 128)};
  size_t full_mixed = UpdatePicture(shown, screen, cursor, looks).size();
  size_t full_plain = UpdatePicture(shown, Filled(' ', 0x07), cursor, looks).size();

  auto start = std::chrono::steady_clock::now();
  constexpr int kRounds = 2000;
  size_t total = 0;
  for (int r = 0; r < kRounds; ++r) {
    screen[(r * 7) % kDisplayCells] = ScreenCell{static_cast<uint8_t>(r), 0x1F};
    total += UpdatePicture(shown, screen, cursor, looks).size();
  }
  double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
      kRounds;

  std::printf(
      "%-12s first picture %6zu bytes, one changed cell %3zu bytes, full screen "
      "(one colour) %5zu bytes, full screen (colour per cell) %6zu bytes, "
      "%.1f us per small update\n",
      label, first, one_cell, full_plain, full_mixed, us);
  (void)total;
}

// Starts a child on a new pseudo-terminal whose host draws one picture, and
// measures from the fork to the last byte of that picture reaching the
// terminal side.
double StartToFirstPictureMs() {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  std::string slave_name = ptsname(master);
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    int slave = open(slave_name.c_str(), O_RDWR);
    if (slave < 0) _exit(2);
    ioctl(slave, TIOCSCTTY, 0);
    ioctl(slave, TIOCSWINSZ, &ws);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    setenv("TERM", "xterm-256color", 1);
    TerminalHost host;
    host.WriteCell(kDisplayCells - 1, ScreenCell{'$', 0x1E});  // the last cell drawn
    host.Pause(0);                                             // the first picture goes out
    host.EndProgram(0);
  }
  // The picture ends with the last cell's glyph, then the cursor's return.
  std::string seen;
  double ms = -1;
  char buffer[65536];
  while (ms < 0) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 5000) <= 0) break;
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<size_t>(n));
    if (seen.find('$') != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count();
  }
  // Read on until the child has gone, so that it never blocks on output.
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 1000) <= 0 || read(master, buffer, sizeof buffer) <= 0) break;
  }
  waitpid(pid, nullptr, 0);
  close(master);
  return ms;
}

}  // namespace

int main() {
  std::printf("terminal host, picture writer:\n");
  WriterFigures("256 colours", {ColourDepth::Colours256, true});
  WriterFigures("16 colours", {ColourDepth::Colours16, true});
  WriterFigures("monochrome", {ColourDepth::Mono, false});
  std::vector<double> times;
  for (int i = 0; i < 10; ++i) times.push_back(StartToFirstPictureMs());
  std::sort(times.begin(), times.end());
  std::printf(
      "terminal host, start to first picture in a pseudo-terminal: median %.2f ms, "
      "best %.2f ms, worst %.2f ms (10 runs)\n",
      times[times.size() / 2], times.front(), times.back());
}
