// SPDX-License-Identifier: MIT
// The floor of the key timings: a program that puts its terminal in raw mode
// and writes every byte it reads straight back. A key's way through the
// pseudo-terminal to this program and back is the least any program takes.
#include <termios.h>
#include <unistd.h>

int main() {
  termios saved{};
  if (tcgetattr(0, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(0, TCSANOW, &raw);
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(0, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t wrote = write(1, buffer + done, static_cast<size_t>(n - done));
      if (wrote <= 0) break;
      done += wrote;
    }
  }
  tcsetattr(0, TCSANOW, &saved);
  return 0;
}
