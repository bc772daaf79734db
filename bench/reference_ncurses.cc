// The reference to beat: a plain ncurses program that shows a sequence of
// 80 x 25 pictures, one more for every key pressed, and ends at the key
// after the last. Each picture is 2,000 cells (character, attribute) and the
// cursor (column, row, first and last scan line), as the designer's own
// display holds them; only the cells that differ from the picture before are
// handed to ncurses, which then does its own optimising.
//
//   reference_ncurses PICTURES
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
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
constexpr size_t kPictureBytes = kCells * 2 + 4;

struct Picture {
  std::array<uint8_t, kCells> ch{};
  std::array<uint8_t, kCells> attribute{};
  int col = 1, row = 1;
  bool cursor_visible = true;
};

std::vector<Picture> ReadPictures(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Picture> pictures;
  for (size_t at = 0; at + kPictureBytes <= bytes.size(); at += kPictureBytes) {
    Picture p;
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data() + at);
    for (int i = 0; i < kCells; ++i) {
      p.ch[i] = b[2 * i];
      p.attribute[i] = b[2 * i + 1];
    }
    p.col = b[2 * kCells];
    p.row = b[2 * kCells + 1];
    p.cursor_visible = b[2 * kCells + 2] <= b[2 * kCells + 3];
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

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: reference_ncurses PICTURES\n");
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
  for (size_t i = 1; i < pictures.size(); ++i) {
    getch();
    Show(pictures[i], &pictures[i - 1]);
  }
  getch();
  endwin();
  return 0;
}
