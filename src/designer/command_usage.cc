/*
 * Holds the help texts as constants and hands them out as views, for the whole program or for one
 * command by name. The literals last as long as the program, so a view stays valid wherever it is
 * kept. The texts repeat rules coded elsewhere, such as option names and exit statuses; the
 * compiler does not compare the two, so they have to be changed together.
 */
#include "designer/command_usage.h"

namespace designer {

namespace {

// The text starts right after the opening parenthesis and ends in a line break, so Say writes it
// as it stands. The three statuses are the values of ExitStatus.
constexpr std::string_view kProgram = R"(Usage: screen-designer
       screen-designer COMMAND ARGUMENTS...

Without arguments the designer starts full-screen in this terminal.

Commands:
  convert DESIGN [OPTIONS]  write the Pascal source of a screen file
  check DESIGN [OUT.PAS]    tell whether a generated source is up to date
  lint DESIGN               warn about what surprises in a screen file
  show FILE [FORMAT]        show a screen file or a generated source
  try FILE [OPTIONS]        fill in the form of a generated source or a
                            screen file, as its compiled program runs it

  screen-designer COMMAND --help   the usage of one command
  screen-designer --version        the version

Exit status: 0 success, 1 a finding (a stale source, a warning),
2 a usage error or a failure.
)";

// A dot switches off the cut at 8 characters: LONGFILENAME gives LONGFILE.PAS, but
// LONGFILENAME.txt gives LONGFILENAME.PAS, as in DeriveOutputName. A closing parenthesis directly
// followed by a double quote would end the raw literal early.
constexpr std::string_view kConvert =
    R"(Usage: screen-designer convert DESIGN [--screen-colour C] [--text-colour C]
         [--string ROW:FROM-TO:C[+blink]]... [--like OLD.PAS] [-o OUT]

Writes the Pascal source of the screen file DESIGN: the same bytes the
interactive conversion writes for the same choices.

  --screen-colour C  the background, one of the first eight colours
  --text-colour C    the colour of the rows' text and frames
  --string ROW:FROM-TO:C[+blink]
                     columns FROM to TO of row ROW (rows 1 to 24, columns
                     1 to 80) in colour C, blinking with +blink; once for
                     each string, in the order they are picked
  --like OLD.PAS     the colours and the coloured strings of a source this
                     program generated; the options above override it (any
                     --string replaces all of its strings)
  -o OUT             the output file; by default DESIGN's name up to its
                     first dot (or its first 8 characters) and .PAS; a file
                     there is replaced only if this program wrote it

A colour is named as in the colour menus, in any case, with or without
blanks or hyphens ("Light Red", "LightRed", "light-red"), or numbered 0 to
15. Both colours are needed unless --like gives them.
)";

// 1 and 2 are kExitFinding and kExitTrouble: a stale source is an answer, a missing file is none.
constexpr std::string_view kCheck = R"(Usage: screen-designer check DESIGN [OUT.PAS]

Converts DESIGN with the choices OUT.PAS was made with (by default the name
convert would write) and compares. Exit status 0 when OUT.PAS is up to date;
1 when it is stale, with the differing lines as a unified diff; 2 when it
cannot tell: a file missing, or OUT.PAS not a source this program writes.
)";

constexpr std::string_view kLint = R"(Usage: screen-designer lint DESIGN

Warns, as DESIGN:LINE:COLUMN: warning: TEXT, about what surprises in a
screen file: a field marker inside a label, a marker with an empty picture,
a picture that runs into a frame or to column 80, more than 40 markers, and
whatever the designer reads differently from a text editor (line ends, more
than 24 lines, lines longer than 80, an end-of-file mark, bytes it cannot
type). Exit status 0 when clean, 1 with warnings.
)";

// RunShow has its own list of these options and picks the default by asking whether the output is
// a terminal. 640 x 400 is 80 columns of 8 pixels by 25 rows of 16. For a screen file --no-fields
// is accepted but changes nothing.
constexpr std::string_view kShow =
    R"(Usage: screen-designer show FILE [--ansi | --html | --png OUT.png | --text]
                            [--no-fields]

Shows a screen file as the editor shows it, or a source this program
generated as its program paints it (blinking strings marked), its fields
black on light gray as the running form shows them.

  --ansi         in colour for this terminal, fit for less -R; the default
                 when standard output is a terminal
  --html         a self-contained HTML page on standard output
  --png OUT.png  a picture of 640 x 400 pixels in the 16 VGA colours
  --text         the characters alone as UTF-8 text; the default otherwise
  --no-fields    a source's screen without its fields, as Set_up_screen
                 paints the rows and strings
)";

}  // namespace

std::string_view ProgramUsage() {
  return kProgram;
}

std::string_view CommandUsage(std::string_view command) {
  if (command == "convert") return kConvert;
  if (command == "check") return kCheck;
  if (command == "lint") return kLint;
  if (command == "show") return kShow;
  // A name without a text here, try included, gives an empty view, which the caller can test for.
  return {};
}

}  // namespace designer
