// SPDX-License-Identifier: MIT
#include "e2e/e2e_support.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/generated_sources.h"
#include "support/poll.h"

namespace testkit {

namespace {

// The sixteen VGA colours, 0xRRGGBB by colour number.
constexpr std::array<unsigned, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour of an xterm palette index 16-255.
unsigned XtermColour(int index) {
  // The grey ramp: index 232 gives level 8 and 255 gives 238, the same level in red, green and
  // blue.
  if (index >= 232) {
    unsigned grey = 8 + 10 * (index - 232);
    return grey << 16 | grey << 8 | grey;
  }
  // Indexes 16 to 231 form a cube of six uneven levels per channel, with red changing slowest.
  // Index 196 gives i = 180, so red is level 5 and green and blue are level 0: 0xFF0000.
  static constexpr std::array<unsigned, 6> kLevels = {0, 95, 135, 175, 215, 255};
  int i = index - 16;
  return kLevels[i / 36] << 16 | kLevels[i / 6 % 6] << 8 | kLevels[i % 6];
}

// Compares by squared distance over the three channels. 0xFF0000 lies 7225 from colour 4 and 14450
// from colour 12, so it counts as 4. On a tie the lower number stays, because only a smaller
// distance replaces the best.
int NearestVga(unsigned rgb) {
  int best = 0;
  long best_distance = LONG_MAX;
  for (int c = 0; c < 16; ++c) {
    long d = 0;
    for (int shift : {16, 8, 0}) {
      long a = (rgb >> shift) & 0xFF, b = (kVga[c] >> shift) & 0xFF;
      d += (a - b) * (a - b);
    }
    if (d < best_distance) best = c, best_distance = d;
  }
  return best;
}

// The wrapper run in the pane. Core dumps are switched off so that a crash
// signal leaves no file behind that the program did not write; the user's
// state folder, where a design is kept, is the session's own. After the
// run the pane stays alive, waiting for a line, so that its modes are those
// the program left (a dead pane's cursor is tmux's own).
std::string WrapperFor(const std::string& program, const std::string& arguments) {
  // Expects to start in the session's folder, where the other methods look for the notes. The
  // inner sh notes its own id and then execs, so pid is the program's. The arguments go in
  // unquoted for sh to split. The status is renamed into place last: whoever sees code finds it
  // complete, with stty-after already written.
  return "echo $$ > wrapper-pid; ulimit -c 0; export XDG_STATE_HOME=\"$PWD/state\"; "
         "mkdir work && cd work || exit 99; "
         "stty -g > ../stty-before; "
         "sh -c 'echo $$ > ../pid; exec \"$0\" \"$@\"' " +
         ShellQuote(program) + (arguments.empty() ? "" : " " + arguments) +
         "; code=$?; stty -g > ../stty-after; echo $code > ../code.part; "
         "mv ../code.part ../code; read line; exit $code";
}

}  // namespace

int VgaColour(int terminal_index) {
  if (terminal_index < 0) return -1;
  if (terminal_index < 16) {
    // ANSI order: red and blue (and brown and cyan) stand swapped.
    static constexpr std::array<int, 8> kFromAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
    // Index 9 is 1 in the bright half: 1 maps to 4, plus 8 gives 12, light red.
    return kFromAnsi[terminal_index % 8] + (terminal_index >= 8 ? 8 : 0);
  }
  // Anything above 255 is read as 255; from 257 on, the grey level would outgrow its eight bits.
  return NearestVga(XtermColour(terminal_index > 255 ? 255 : terminal_index));
}

const StyledCell& Picture::At(int col, int row) const {
  // Static because a reference to it is returned. A reference to a real cell lives only as long as
  // the picture's rows.
  static const StyledCell kNone{};
  if (row < 1 || row > static_cast<int>(rows.size())) return kNone;
  const auto& r = rows[row - 1];
  if (col < 1 || col > static_cast<int>(r.size())) return kNone;
  return r[col - 1];
}

std::string Picture::Glyphs(int col, int row, int count) const {
  std::string text;
  for (int c = col; c < col + count; ++c) {
    // Cells without a glyph become blanks, so a short or absent row still yields `count` cells.
    const std::string& g = At(c, row).glyph;
    text += g.empty() ? " " : g;
  }
  return text;
}

bool Picture::Shows(int row, std::string_view text) const {
  return Row(row).find(text) != std::string::npos;
}

Picture TakePicture(const TmuxSession& session) {
  return Picture{ParseStyledCapture(session.CaptureWithEscapes())};
}

bool WaitForPicture(const TmuxSession& session, const std::function<bool(const Picture&)>& test,
                    std::chrono::milliseconds limit) {
  // Each try takes a new picture, and the one that passed is not kept; a caller that wants to look
  // further takes another.
  return PollUntil([&] { return test(TakePicture(session)); }, limit);
}

std::string Repeat(std::string_view glyph, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += glyph;
  return s;
}

bool Exists(const std::string& path) {
  return std::filesystem::exists(path);
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    names.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::string PaneModes(const TmuxSession& session) {
  return TrimmedEnd(session.Tmux(
      {"display-message", "-p", "-t", "main",
       "cursor #{cursor_flag} wrap #{wrap_flag} insert #{insert_flag} "
       "keypad #{keypad_flag} keypad-cursor #{keypad_cursor_flag} origin #{origin_flag} "
       "mouse #{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}"
       "#{mouse_all_flag}#{mouse_sgr_flag}#{mouse_utf8_flag} alternate #{alternate_on}"}));
}

DesignerInTmux::DesignerInTmux(TmuxSession::Options options, const std::string& arguments)
    : session_(WrapperFor(SCREEN_DESIGNER_BINARY, arguments), options) {}

DesignerInTmux::~DesignerInTmux() {
  // The program and the wrapper are brought to their end before the folder
  // goes, so that no late note of theirs lands in a folder being removed.
  const std::string folder = session_.Folder();
  int program = std::atoi(ReadFile(folder + "/pid").c_str());
  // An id of 0 means none was noted, and kill with 0 would signal the test's own process group.
  // Once code exists the program has ended, and its id may belong to another process.
  if (program > 0 && !ProcessGone(program) && !Exists(folder + "/code")) kill(program, SIGTERM);
  int wrapper = std::atoi(ReadFile(folder + "/wrapper-pid").c_str());
  if (wrapper > 0) {
    // The wrapper stays at its read after writing code, so waiting for its end alone would use up
    // the whole limit.
    PollUntil([&] { return ProcessGone(wrapper) || Exists(folder + "/code"); },
              std::chrono::seconds(10));
  }
  // Must happen in this body: session_ is destroyed only after it.
  KeepGeneratedSources(Work());
}

bool ProcessGone(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return true;
  std::string line;
  std::getline(stat, line);
  // The name in parentheses may itself hold spaces or parentheses, so the last one counts. In "812
  // (sh) Z 1" it is at 7 and the state letter at 9.
  size_t close = line.rfind(')');
  return close == std::string::npos || line.compare(close + 2, 1, "Z") == 0;
}

bool MainMenuShown(const Picture& p) {
  // Row 25 is the last the picture reaches; with it whole, all is drawn.
  return p.Glyphs(11, 12, 18) == "►F1 Edit a Screen " && p.Shows(14, "F3 Exit to DOS") &&
         p.Row(25) == Repeat("█", 80);
}

bool DesignerInTmux::WaitForMainMenu() {
  // A session that did not start fails at once instead of after the full wait.
  return session_.Started() && WaitForPicture(session_, MainMenuShown);
}

void DesignerInTmux::Press(std::string_view key, int times) {
  if (times < 1) return;
  session_.Tmux({"send-keys", "-t", "main", "-N", std::to_string(times), std::string(key)});
}

std::optional<int> DesignerInTmux::WaitForEnd(std::chrono::milliseconds limit) {
  std::optional<int> code;
  PollUntil(
      [&] {
        const std::string text = ReadFile(session_.Folder() + "/code");
        // The text decides, not the number: a status of 0 is a valid end, and atoi gives 0 for an
        // empty text too.
        if (!text.empty()) code = std::atoi(text.c_str());
        return code.has_value();
      },
      limit);
  return code;
}

int DesignerInTmux::ProgramPid() const {
  int pid = 0;
  PollUntil(
      [&] {
        // The id is noted before the exec, so for a moment it may still name the sh about to
        // become the program.
        pid = std::atoi(ReadFile(session_.Folder() + "/pid").c_str());
        return pid > 0;
      },
      kWait);
  return pid;
}

std::string DesignerInTmux::ModesBefore() const {
  return TrimmedEnd(ReadFile(session_.Folder() + "/stty-before"));
}

std::string DesignerInTmux::ModesAfter() const {
  // Written before code, so it is complete once WaitForEnd has returned a status.
  return TrimmedEnd(ReadFile(session_.Folder() + "/stty-after"));
}

std::string UntouchedPaneModes() {
  TmuxSession plain("stty -g > ready; read line");
  // The file shows that the shell is running, and its read keeps the pane alive while the modes
  // are asked for. The text returned on a timeout matches no real mode line, so a comparison with
  // it fails.
  if (plain.Started() && !PollUntil([&] { return Exists(plain.Folder() + "/ready"); }, kWait))
    return "no reference pane";
  return PaneModes(plain);
}

std::vector<std::string> SplitGlyphs(std::string_view text) {
  std::vector<std::string> glyphs;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: "►" begins with 0xE2 and takes 3 bytes. The cast matters,
    // since a signed char would be negative here and count as 1.
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    glyphs.emplace_back(text.substr(i, length));
    i += length;
  }
  return glyphs;
}

std::string CellsDiffer(const Picture& p, int col, int row, std::string_view text, int fore,
                        int back) {
  int c = col;
  for (const std::string& glyph : SplitGlyphs(text)) {
    const StyledCell& cell = p.At(c, row);
    std::string where = "column " + std::to_string(c) + ", row " + std::to_string(row) + ": ";
    if (cell.glyph != glyph) return where + "shows '" + cell.glyph + "', not '" + glyph + "'";
    // A wanted colour of -1 asks for the terminal's default, which is why kAnyColour is a
    // different negative number.
    if (glyph != " " && fore != kAnyColour && VgaColour(cell.fg) != fore)
      return where + "foreground " + std::to_string(VgaColour(cell.fg)) + ", not " +
             std::to_string(fore);
    if (back != kAnyColour && VgaColour(cell.bg) != back)
      return where + "background " + std::to_string(VgaColour(cell.bg)) + ", not " +
             std::to_string(back);
    ++c;
  }
  return "";
}

}  // namespace testkit
