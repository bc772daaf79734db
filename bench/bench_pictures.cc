// Figures for the pictures of a screen: reading the bitmap font, and drawing
// the main menu as colour text, as a web page and as a PNG image.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "designer/program_start.h"
#include "platform/pictures/picture_render.h"
#include "platform/terminal/scripted_host.h"

using namespace platform;
using namespace designer;
using namespace design;

namespace {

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

}  // namespace

int main() {
  GlyphFont font;
  std::string error;
  if (!LoadGlyphFont(DefaultFontPath(), font, error)) {
    std::fprintf(stderr, "bench_pictures: %s\n", error.c_str());
    return 1;
  }
  const CellBuffer cells = MainMenu();
  std::string ansi, html, png;
  double load = MedianMicroseconds(5, [&] { LoadGlyphFont(DefaultFontPath(), font, error); });
  double ansi_us = MedianMicroseconds(101, [&] { ansi = AnsiPicture(cells, 25, TerminalLooks{}); });
  double html_us = MedianMicroseconds(101, [&] { html = HtmlPicture(cells, 25, "Main menu"); });
  double png_us = MedianMicroseconds(21, [&] { png = PngPicture(cells, font); });
  std::printf("pictures of the main menu (median):\n");
  std::printf("  font read (unifont.hex, %s): %.1f ms\n", DefaultFontPath().c_str(), load / 1000);
  std::printf("  colour text, 256 colours: %zu bytes, %.0f us\n", ansi.size(), ansi_us);
  std::printf("  web page: %zu bytes, %.0f us\n", html.size(), html_us);
  std::printf("  PNG 640 x 400: %zu bytes, %.0f us\n", png.size(), png_us);
  return 0;
}
