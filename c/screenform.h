// SPDX-License-Identifier: MIT
/* screenform: the runtime of the C forms screen-designer writes, on
   ncursesw. A generated ORDER.c declares its form as the tables below and
   calls sf_paint and sf_run; a program of one's own calls ORDER_run (see
   ORDER.h) and, when done with the screen, sf_finish.

   The form behaves exactly as the Pascal units' (pascal/iokit.pas) and as
   screen-designer try: the same places and refusals, keys, links, colours
   and values. Texts are UTF-8, shown as the code page 437 glyphs they
   stand for. */
#ifndef SCREENFORM_H
#define SCREENFORM_H

#include <stddef.h>

/* The sixteen colours, numbered as the PC numbers them. */
enum {
  SF_BLACK,
  SF_BLUE,
  SF_GREEN,
  SF_CYAN,
  SF_RED,
  SF_MAGENTA,
  SF_BROWN,
  SF_LIGHTGRAY,
  SF_DARKGRAY,
  SF_LIGHTBLUE,
  SF_LIGHTGREEN,
  SF_LIGHTCYAN,
  SF_LIGHTRED,
  SF_LIGHTMAGENTA,
  SF_YELLOW,
  SF_WHITE
};

/* A field's kind and its value's C type: char[] (UTF-8, its size given),
   double, int (-32768 to 32767), unsigned char, unsigned short, long
   (-2147483648 to 2147483647). */
enum { SF_TEXT, SF_REAL, SF_INTEGER, SF_BYTE, SF_WORD, SF_LONGINT };

/* How sf_run ended: F10, Esc, or the terminal's input ended (as Esc). */
enum { SF_F10 = 1, SF_ESC = 2, SF_INPUT_ENDED = 3 };

struct sf_string {
  int column, row, colour, blink;
  const char* text;
};

struct sf_field {
  int kind, column, row;
  const char* picture;
  void* value;
  size_t size;
};

struct sf_form {
  int screen_colour, text_colour;
  const char* const* rows;         /* 24 */
  const struct sf_string* strings; /* ended by one whose text is null */
  struct sf_field* fields;
  int field_count;
};

struct sf_field sf_field(int kind, int column, int row, const char* picture, void* value,
                         size_t size);

/* Takes the terminal (the first call of sf_paint or sf_run does). */
void sf_start(void);
/* Paints the screen's rows, coloured strings and fields with their values. */
void sf_paint(const struct sf_form* form);
/* Paints, then lets the user fill the form from field 1. Ctrl-C (and
   SIGINT) give the terminal back, write ^C and end the program with 255. */
int sf_run(struct sf_form* form);
/* Gives the terminal back. */
void sf_finish(void);
/* Prints how the form ended and the values as JSON, one line, as
   screen-designer try --json does; 0, or 1 when it could not be written. */
int sf_print_json(const struct sf_form* form, int end);

#endif
