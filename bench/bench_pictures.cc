// SPDX-License-Identifier: MIT
// Figures for the pictures of a screen: reading the bitmap font, and drawing
// the main menu as colour text, as a web page and as a PNG image; then the
// whole `show --png` command, a process each time, its time and its peak
// memory, beside ansilove's (a renderer of text art to PNG) for the same
// screen: the same 25 rows of cells as its binary form (-t bin), 640 x 400.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "designer/program_start.h"
#include "platform/pictures/picture_render.h"
#include "platform/terminal/scripted_host.h"

using namespace platform;
using namespace designer;
using namespace design;

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The median time of `runs` calls, in microseconds.
double MedianMicroseconds(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The main menu, as the program shows it before the first key.
CellBuffer MainMenu() {
  ScriptedHost host;
  try {
    RunScreenDesigner(host);
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnded&) {
  }
  return host.Cells();
}

// The main menu's first 24 rows as a screen file: its characters, each row
// ended by CR LF.
std::string ScreenFile(const CellBuffer& cells) {
  std::string file;
  for (int row = 0; row < 24; ++row) {
    for (int col = 0; col < kDisplayColumns; ++col)
      file += static_cast<char>(cells[static_cast<size_t>(row * kDisplayColumns + col)].Character);
    file += "\r\n";
  }
  return file;
}

struct CommandFigures {
  double median_ms = -1;
  long peak_kb = -1;  // the largest of the runs
  int failures = 0;
};

// A command run `runs` times, each a process of its own.
CommandFigures Timed(std::vector<std::string> args, int runs) {
  CommandFigures f;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      ++f.failures;
      continue;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++f.failures;
    f.peak_kb = std::max(f.peak_kb, usage.ru_maxrss);
  }
  std::sort(times.begin(), times.end());
  if (!times.empty()) f.median_ms = times[times.size() / 2];
  return f;
}

// A screen file's 24 rows and a row of reverse blanks for the status row,
// in the binary form of text art: each cell its character and attribute.
std::string BinaryScreen(const std::string& design) {
  std::string bytes;
  for (size_t at = 0; at + 82 <= design.size(); at += 82) {
    for (size_t col = 0; col < 80; ++col) {
      bytes += design[at + col];
      bytes += '\x07';
    }
  }
  while (bytes.size() < static_cast<size_t>(kDisplayCells) * 2) bytes += std::string("\x20\x70");
  return bytes;
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "bench-pictures-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path folder = pattern;
  // The font read whole: a cache home that cannot be a folder; then with
  // the glyphs kept in a cache of this run's own.
  const std::string no_cache = (folder / "not-a-folder").string();
  std::ofstream(no_cache) << "";
  setenv("XDG_CACHE_HOME", no_cache.c_str(), 1);
  GlyphFont font;
  std::string error;
  if (!LoadGlyphFont(DefaultFontPath(), font, error)) {
    std::fprintf(stderr, "bench_pictures: %s\n", error.c_str());
    return 1;
  }
  const CellBuffer cells = MainMenu();
  std::string ansi, html, png;
  double load = MedianMicroseconds(5, [&] { LoadGlyphFont(DefaultFontPath(), font, error); });
  setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
  double cached = MedianMicroseconds(5, [&] { LoadGlyphFont(DefaultFontPath(), font, error); });
  double ansi_us = MedianMicroseconds(101, [&] { ansi = AnsiPicture(cells, 25, TerminalLooks{}); });
  double html_us = MedianMicroseconds(101, [&] { html = HtmlPicture(cells, 25, "Main menu"); });
  double png_us = MedianMicroseconds(21, [&] { png = PngPicture(cells, font); });
  std::printf("pictures of the main menu (median):\n");
  std::printf("  font read whole (%s): %.1f ms\n", DefaultFontPath().c_str(), load / 1000);
  std::printf("  font's glyphs from the cache: %.0f us\n", cached);
  std::printf("  colour text, 256 colours: %zu bytes, %.0f us\n", ansi.size(), ansi_us);
  std::printf("  web page: %zu bytes, %.0f us\n", html.size(), html_us);
  std::printf("  PNG 640 x 400: %zu bytes, %.0f us\n", png.size(), png_us);

  const std::string design = (folder / "menu.txt").string();
  std::ofstream(design, std::ios::binary) << ScreenFile(cells);
  const CommandFigures show =
      Timed({SCREEN_DESIGNER_BINARY, "show", design, "--png", (folder / "menu.png").string()}, 21);
  std::printf(
      "  show DESIGN --png OUT.png, the glyphs cached, a process each, median of 21: %.1f ms,"
      " peak memory"
      " (largest VmHWM) %ld kB%s\n",
      show.median_ms, show.peak_kb, show.failures ? "   (FAILURES)" : "");
  const std::string binary = (folder / "menu.bin").string();
  std::ofstream(binary, std::ios::binary) << BinaryScreen(ScreenFile(cells));
  const CommandFigures peer = Timed(
      {"ansilove", "-q", "-t", "bin", "-c", "80", "-o", (folder / "peer.png").string(), binary},
      21);
  if (peer.failures == 21) {
    std::printf("  ansilove: not installed (make deps BENCH=1)\n");
  } else {
    std::printf(
        "  ansilove -t bin of the same 25 rows, 640 x 400, median of 21: %.1f ms, peak %ld kB%s;"
        " show --png takes %.2f x its time and %.2f x its memory\n",
        peer.median_ms, peer.peak_kb, peer.failures ? "   (FAILURES)" : "",
        show.median_ms / peer.median_ms,
        static_cast<double>(show.peak_kb) / static_cast<double>(peer.peak_kb));
  }
  fs::remove_all(folder);
  return 0;
}
