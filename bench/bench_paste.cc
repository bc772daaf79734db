// SPDX-License-Identifier: MIT
// How long a long paste takes to land: 1 MB pasted into `edit` (a bracketed
// paste, one event), a paste just past the limit there (refused), and 1 MB
// typed into the designer's editor (a terminal not asked to mark pastes
// sends them as typing). Each is fed at once into the program's
// pseudo-terminal; the time runs from the first byte sent to the picture
// that shows the paste taken (edit's quit question for a key after it, the
// refusal on its status row, the designer's colour menu after an F10; a
// word of each, as the picture writer may leave out the blanks between).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/terminal/key_decoder.h"
#include "support/key_runs.h"
#include "support/pty_program.h"

namespace {

constexpr int kQuietMs = 100;     // this long without a byte: the picture is done
constexpr int kLimitMs = 120000;  // the longest a paste is waited for
constexpr size_t kMegabyte = 1000 * 1000;

// Lines of 79 characters and a line end, as a text editor's copy gives them.
std::string Lines(size_t bytes) {
  std::string text;
  for (size_t line = 0; text.size() < bytes; ++line) {
    std::string row = "line " + std::to_string(line) + " ";
    row.resize(79, static_cast<char>('a' + line % 26));
    text += row + "\n";
  }
  text.resize(bytes);
  return text;
}

std::string Bracketed(const std::string& text) {
  return "\x1b[200~" + text + "\x1b[201~";
}

void Report(const char* label, size_t bytes, Clock::time_point start, bool marked,
            Clock::time_point landed, const PtyProgram& program) {
  if (!marked) {
    std::printf("  %-46s %9zu bytes  not landed in %d s%s\n", label, bytes, kLimitMs / 1000,
                program.Ended() ? " (the program ended)" : "");
    return;
  }
  const double ms = MsSince(start, landed);
  std::printf("  %-46s %9zu bytes  %9.1f ms  %7.1f MB/s\n", label, bytes, ms,
              static_cast<double>(bytes) / 1000.0 / ms);
}

// `then` follows the paste, and `mark` shows it taken.
void PasteIntoEdit(const std::string& binary, const char* label, const std::string& text,
                   const std::string& then, const char* mark) {
  PtyProgram program({binary, "edit", "P.txt"});
  program.Collect(kQuietMs, "P.txt");
  const std::string bytes = Bracketed(text);
  const Clock::time_point start = Clock::now();
  Clock::time_point landed;
  const bool marked = program.FloodUntil(bytes + then, mark, kLimitMs, landed);
  Report(label, bytes.size(), start, marked, landed, program);
  program.Stop();
}

void TypeIntoDesigner(const std::string& binary, const char* label, size_t count) {
  PtyProgram program({binary});
  program.Collect(kQuietMs);
  for (const BenchKey& k : ToEditor()) {
    program.Send(k.bytes);
    program.Collect(kQuietMs);
  }
  std::string bytes;
  while (bytes.size() < count) bytes += "The quick brown fox jumps over the lazy dog. ";
  bytes.resize(count);
  const Clock::time_point start = Clock::now();
  Clock::time_point landed;
  const bool marked = program.FloodUntil(bytes + "\x1b[21~", "CHOOSE", kLimitMs, landed);
  Report(label, bytes.size(), start, marked, landed, program);  // F10 above
  program.Stop();
}

}  // namespace

// bench_paste [PROGRAM]: another build of the program (an older one, to
// compare) in place of this one's.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const std::string binary = argc > 1 ? fs::absolute(argv[1]).string() : SCREEN_DESIGNER_BINARY;
  if (access(binary.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "bench_paste: %s is not built\n", binary.c_str());
    return 1;
  }
  std::string folder_template = (fs::temp_directory_path() / "bench-paste-XXXXXX").string();
  if (!mkdtemp(folder_template.data())) {
    std::perror("bench_paste: mkdtemp");
    return 1;
  }
  const fs::path folder = folder_template;
  const fs::path previous = fs::current_path();
  fs::current_path(folder);  // nothing is saved; the designer's file would be here

  std::printf("long pastes in an 80 x 25 pseudo-terminal (TERM=xterm-256color), fed at once\n");
  // Ctrl-Q after the paste asks whether to save the changes it made.
  PasteIntoEdit(binary, "edit, 1 MB bracketed paste", Lines(kMegabyte), "\x11", "changes?");
  PasteIntoEdit(binary, "edit, a paste 1 byte past the limit (refused)",
                Lines(platform::KeyDecoder::kLongestPaste + 1), "", "longer");
  TypeIntoDesigner(binary, "designer's editor, 1 MB typed", kMegabyte);

  fs::current_path(previous);
  fs::remove_all(folder);
  return 0;
}
