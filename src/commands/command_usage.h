// SPDX-License-Identifier: MIT
// The usage texts of the command line, as --help prints them.
#pragma once

#include <string_view>

namespace commands {

// Holds the texts that --help prints, one for the whole program and one for each command. They are
// raw string literals: line breaks and blanks go out as typed, the text begins right after the
// opening parenthesis so that no empty line comes first, and a closing parenthesis followed by a
// double quote inside a text would end it early. Being inline, each has one definition however
// many sources include the header. Nothing here is derived from the option parsing, so a changed
// option, limit or exit status must be changed by hand in the command's text and wherever the
// program's summary repeats it.
inline constexpr std::string_view kProgramUsage = R"(Usage: screen-designer
       screen-designer --window
       screen-designer COMMAND ARGUMENTS...

Without arguments the designer starts full-screen in this terminal; with
--window in a window of its own, the PC's screen, keyboard and mouse (this
needs SDL2, Debian's package libsdl2-2.0-0).

Commands:
  convert DESIGN... [OPTIONS]
                            write each design's form in Pascal, C or Python
  check DESIGN [OUT.PAS]... tell whether generated sources are up to date
  lint DESIGN...            warn about what surprises in screen files
  show FILE [FORMAT]        show a screen file or a generated source
  try FILE [OPTIONS]        fill in the form of a generated source or a
                            screen file, as its compiled program runs it
  edit [DESIGN]             edit a screen file with undo, blocks, a mouse
                            pointer and lines that join by themselves

  screen-designer COMMAND --help   the usage of one command
  screen-designer --version        the version

Exit status: 0 success, 1 a finding (a stale source, a warning),
2 a usage error or a failure.
)";

// The colour options described here are also taken by try, whose text refers back to this one, so
// their syntax has to change in both. An example of the string form: 3:10-20:light-red+blink
// colours columns 10 to 20 of row 3 and makes them blink. With --to c the two files belong
// together by name, because the X.c that is written includes "X.h"; renaming one of them by hand
// breaks the pair.
inline constexpr std::string_view kConvertUsage =
    R"(Usage: screen-designer convert DESIGN... [--screen-colour C] [--text-colour C]
         [--string ROW:FROM-TO:C[+blink]]... [--like OLD.PAS] [-o OUT]
         [--to pascal|c|python]

Writes the Pascal source of each screen file DESIGN: the same bytes the
interactive conversion writes for the same choices; or the same form in C
(OUT.c and OUT.h, on the runtime screenform.c) or Python (OUT.py, on
screenform.py). The choices are the same for every design; the exit status
is the worst of them.

  --screen-colour C  the background, one of the first eight colours
  --text-colour C    the colour of the rows' text and frames
  --string ROW:FROM-TO:C[+blink]
                     columns FROM to TO of row ROW (rows 1 to 24, columns
                     1 to 80) in colour C, blinking with +blink; once for
                     each string, in the order they are picked
  --like OLD.PAS     the colours and the coloured strings of a source this
                     program generated; the options above override it (any
                     --string replaces all of its strings)
  -o OUT             the output file, with one design only; by default
                     DESIGN's name up to its first dot (or its first 8
                     characters) and .PAS (.c and .h, .py); with --to c it
                     names the .c file, X.c writing X.c and X.h; a file there
                     is replaced only if this program wrote it
  --to LANGUAGE      pascal (the default), c or python

A colour is named as in the colour menus, in any case, with or without
blanks or hyphens ("Light Red", "LightRed", "light-red"), or numbered 0 to
15. Both colours are needed unless --like gives them.
)";

// The square brackets around OUT.PAS carry a rule: a name after a design counts as its source only
// if it looks like a generated one, else it is the next design. So "check A B.PAS C" is two
// designs, A compared with B.PAS, and C with the source convert would name after it. Exit status 1
// means a difference was found and 2 that no comparison was possible, which scripts need to tell
// apart.
inline constexpr std::string_view kCheckUsage =
    R"(Usage: screen-designer check DESIGN [OUT.PAS] [DESIGN [OUT.PAS]]...
         [--to pascal|c|python]

Converts each DESIGN with the choices its source was made with, in the
source's language, and compares. The source is the name right after the
design when that is a generated source (its first line is a generator's, or
its name ends in .PAS in any case, .c or .py), else the name convert would
write for --to pascal, c or python; a C source's header beside it is
compared too. Exit status 0 when every source is up to date; 1 when one is
stale, with the differing lines as a unified diff; 2 when it cannot tell: a
file missing, or a source not one this program writes.
)";

// The limits in this text (40 markers, 24 lines, 80 columns) are typed in and tied to no constant,
// so a changed limit needs the wording changed too. Warnings lead to exit status 1, the "finding"
// of the program's summary, and not to the 2 of a failure.
inline constexpr std::string_view kLintUsage = R"(Usage: screen-designer lint DESIGN...

Warns, as DESIGN:LINE:COLUMN: warning: TEXT, about what surprises in each
screen file: a field marker inside a label, a marker with an empty picture,
a picture that runs into a frame or to column 80, more than 40 markers, and
whatever the designer reads differently from a text editor (line ends, more
than 24 lines, lines longer than 80, an end-of-file mark, bytes it cannot
type). Exit status 0 when all are clean, 1 with warnings.
)";

// The two looks of a source that this text tells apart are those of show_cells.cc:
// RunningFormCells paints the fields black on light gray, and GeneratedSourceCells leaves them as
// the rows paint them, which is what --no-fields describes. The default format depends on where
// the output goes: colours on a terminal, plain text into a file or a pipe.
inline constexpr std::string_view kShowUsage =
    R"(Usage: screen-designer show FILE [--ansi | --html | --text] [--no-fields]
       screen-designer show FILE --png OUT.png [--font FONT.hex] [--no-fields]
       screen-designer show DESIGN --as-edit [--like SOURCE] [FORMAT]

Shows a screen file as the designer's editor shows it, or a source this
program generated as its program paints it (blinking strings marked), its
fields black on light gray as the running form shows them.

  --ansi         in colour for this terminal, fit for less -R; the default
                 when standard output is a terminal
  --html         a self-contained HTML page on standard output
  --png OUT.png  a picture of 640 x 400 pixels in the 16 VGA colours; a file
                 there is replaced only if it is a PNG picture (or empty),
                 never FILE itself
  --font FONT.hex
                 the glyphs of the picture, a font in hex form; by default
                 the one of the unifont package
  --text         the characters alone as UTF-8 text; the default otherwise
  --no-fields    a source's screen without its fields, as Set_up_screen
                 paints the rows and strings
  --as-edit      a screen file as edit shows it: in the colours of the
                 source beside it (or of SOURCE with --like), edit's status
                 row below
)";

// The options listed here are the ones TakeOption in command_try.cc knows. The synopsis cannot
// show two rules that the command enforces: --keys and --window exclude each other, and the colour
// options are refused when FILE is a generated source. Status 255 is particular to this command;
// the summary in kProgramUsage does not list it.
inline constexpr std::string_view kTryUsage =
    R"(Usage: screen-designer try FILE [--keys KEYS] [--json] [--window]
         [--screen-colour C] [--text-colour C]
         [--string ROW:FROM-TO:C[+blink]]... [--like OLD.PAS]

Runs the form of FILE full-screen in this terminal exactly as the program
generated from it runs when compiled with the Pascal units shipped with
this program: the same picture, the same keys, the same values. FILE is a
source this program generated, or a screen file converted on the fly with
the colour options of convert (nothing is written).

When the form ends the values are printed, one field a line, as the
program's variables hold them (items[1].s = 'Jane Doe').

  --keys KEYS  the bytes a terminal would send, from the file KEYS; runs
               without a terminal and prints the final screen (as show
               --text does), then the values
  --json       the values (and with --keys the screen) as one JSON object
  --window     in a window of its own instead of the terminal (needs SDL2)

The keys and the pictures' rules are those of the units: see the README's
table of the form's keys and the comment at the top of iokit.pas.
Exit status: 0 when the form ends by F10 or Esc, 255 on Ctrl-C, 2 on bad
input.
)";

// The colours shown while editing come from a source and not from the screen file, which holds
// characters alone; hence --like here names where to take colours from, as it does for convert.
// The key list is a selection, and F1 in the editor is named as the full one, so a new key need
// not be added here.
inline constexpr std::string_view kEditUsage =
    R"(Usage: screen-designer edit [DESIGN] [--like SOURCE] [--window]

Edits the screen file DESIGN full-screen in this terminal (with --window in
a window of its own, the PC's screen, keyboard and mouse): the same files
the designer loads and saves, with undo, blocks, a character picker and
lines that join by themselves. A new name starts blank; without DESIGN the
name is asked on the first save. A file the editor cannot show whole is
kept as DESIGN~ by its first save.

The design shows in the colours of the source generated from it (the one
convert names after it, or SOURCE with --like); Ctrl-K paints a block or
the string under the cursor, and F8 writes the source with those colours.
The screen file itself holds text alone.

Keys: F1 in the editor lists them all, Ctrl-P lists every command by name.
  arrows, Home, End, PgUp, PgDn, Enter   move
  Shift+arrows   select a block; Ctrl-C, Ctrl-X, Ctrl-V copy, cut, paste
  F3, F4, F5     single-line pen, double-line pen, eraser; F2 typing
  Ctrl-Z, Ctrl-Y undo, redo
  Ctrl-S save, F12 save as, Ctrl-O open, Ctrl-Q quit

Exit status: 0 when quit, 2 on a usage error or a file that is no file.
)";

}  // namespace commands
