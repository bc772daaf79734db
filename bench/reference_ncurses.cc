// SPDX-License-Identifier: MIT
// The reference to beat: a plain ncurses program that shows a sequence of
// 80 x 25 pictures, one more for every key pressed, and ends at the key
// after the last. Each picture is the cells (character, attribute) that
// differ from the picture before, all 2,000 for the first, and the cursor
// (column, row, first and last scan line), as the designer's own display
// holds them; only those cells are handed to ncurses, which then does its
// own optimising.
//
//   reference_ncurses PICTURES [--done-fd N]
//
// With --done-fd, one byte goes to that file descriptor after each picture
// has been handed to the terminal, so that a benchmark can tell when the
// picture of a key is complete.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cp437.h"

using namespace platform;

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kCells = kColumns * kRows;

struct Picture {
  std::array<uint8_t, kCells> ch{};
  std::array<uint8_t, kCells> attribute{};
  int col = 1, row = 1;
  bool cursor_visible = true;
};

std::vector<Picture> ReadPictures(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  std::vector<Picture> pictures;
  Picture p;
  for (size_t at = 0; at + 2 <= bytes.size();) {
    size_t changed = b[at] | b[at + 1] << 8;
    at += 2;
    if (changed > kCells || at + changed * 4 + 4 > bytes.size()) break;
    for (size_t k = 0; k < changed; ++k, at += 4) {
      int i = b[at] | b[at + 1] << 8;
      if (i >= kCells) continue;
      p.ch[i] = b[at + 2];
      p.attribute[i] = b[at + 3];
    }
    p.col = b[at];
    p.row = b[at + 1];
    p.cursor_visible = b[at + 2] <= b[at + 3];
    at += 4;
    pictures.push_back(p);
  }
  return pictures;
}

// The PC's colour numbers have red and blue the other way round.
short CursesColour(int pc_colour) {
  static constexpr std::array<short, 8> kOrder = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                  COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                  COLOR_YELLOW, COLOR_WHITE};
  short base = kOrder[pc_colour & 7];
  return (pc_colour & 8) && COLORS >= 16 ? static_cast<short>(base + 8) : base;
}

short PairOf(uint8_t attribute) {
  return static_cast<short>(1 + (attribute & 15) * 8 + ((attribute >> 4) & 7));
}

void StartColours() {
  start_color();
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 8; ++bg)
      init_pair(static_cast<short>(1 + fg * 8 + bg), CursesColour(fg), CursesColour(bg));
}

void Show(const Picture& picture, const Picture* before) {
  for (int i = 0; i < kCells; ++i) {
    if (before && before->ch[i] == picture.ch[i] && before->attribute[i] == picture.attribute[i])
      continue;
    uint8_t a = picture.attribute[i];
    attr_t rendition = (a & 128) ? A_BLINK : A_NORMAL;
    if ((a & 8) && COLORS < 16) rendition |= A_BOLD;
    wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(picture.ch[i])), 0};
    cchar_t cell;
    setcchar(&cell, text, rendition, PairOf(a), nullptr);
    mvadd_wch(i / kColumns, i % kColumns, &cell);  // the last cell answers ERR yet is written
  }
  curs_set(picture.cursor_visible ? 1 : 0);
  move(picture.row - 1, picture.col - 1);
  refresh();
}

}  // namespace

void Done(int fd) {
  if (fd < 0) return;
  char byte = 'k';
  if (write(fd, &byte, 1) != 1) return;
}

int main(int argc, char** argv) {
  int done_fd = -1;
  if (argc == 4 && std::string(argv[2]) == "--done-fd") done_fd = std::atoi(argv[3]);
  if (argc != 2 && done_fd < 0) {
    std::fprintf(stderr, "usage: reference_ncurses PICTURES [--done-fd N]\n");
    return 2;
  }
  std::vector<Picture> pictures = ReadPictures(argv[1]);
  if (pictures.empty()) {
    std::fprintf(stderr, "reference_ncurses: no pictures in %s\n", argv[1]);
    return 2;
  }
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  StartColours();
  Show(pictures[0], nullptr);
  Done(done_fd);
  for (size_t i = 1; i < pictures.size(); ++i) {
    getch();
    Show(pictures[i], &pictures[i - 1]);
    Done(done_fd);
  }
  getch();
  endwin();
  return 0;
}
