// try against the compiled program: the example order form in a
// pseudo-terminal, the same 1,000 keys sent to each, and the bytes each
// draws for them and the time until the last of them came. Prints figures;
// without Free Pascal only try's.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/pty_program.h"

namespace fs = std::filesystem;

namespace {

// 1,000 keys: names, numbers with a refused letter now and then, the
// cursor keys and Backspace, from field to field round the form.
std::string ThousandKeys(int& count) {
  const std::vector<std::string> cycle = {"J",      "a",      "n",      "e",      "\t",      "1",
                                          "0",      "x",      "4",      "\t",     "7",       "\x7f",
                                          "9",      "\t",     "\x1b[D", "\x1b[C", "3",       "\t",
                                          "\x1b[A", "\x1b[B", "\x1b[H", "\x1b[F", "\x1b[3~", "\t"};
  std::string keys;
  for (count = 0; count < 1000; ++count) keys += cycle[static_cast<size_t>(count) % cycle.size()];
  return keys;
}

struct Figures {
  size_t bytes = 0;
  double ms = 0;
  bool ok = false;
};

Figures Measure(const std::vector<std::string>& argv, const std::string& keys) {
  Figures f;
  PtyProgram program(argv);
  if (!program.Started()) return f;
  // Free Pascal's crt asks where the cursor is when it starts, as a
  // terminal would be asked; the answer lets the program go on.
  if (program.Collect(300).find("\x1b[6n") != std::string::npos) {
    program.Send("\x1b[1;1R");
    program.Collect(300);
  }
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  const std::string drawn = program.Flood(keys, 300, last);
  f.bytes = drawn.size();
  f.ms = MsSince(start, last);
  program.Send("\x1b[21~");
  program.Collect(200);
  f.ok = true;
  return f;
}

bool Run(const std::string& command) {
  return std::system(command.c_str()) == 0;
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("bench-try-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string binary = SCREEN_DESIGNER_BINARY;
  const std::string source = (folder / "ORDER.PAS").string();
  if (!Run("'" + binary + "' convert '" + PASCAL_UNITS_DIR + "/demo/ORDER.txt' --screen-colour " +
           "blue --text-colour yellow -o '" + source + "'")) {
    std::fprintf(stderr, "bench_try: cannot convert the example\n");
    return 1;
  }
  int count = 0;
  const std::string keys = ThousandKeys(count);
  std::printf("the example order form, %d keys (%zu bytes) in an 80 x 25 pseudo-terminal\n", count,
              keys.size());
  std::printf("%-22s %10s %10s\n", "program", "bytes", "ms");
  const Figures tried = Measure({binary, "try", source}, keys);
  if (tried.ok) std::printf("%-22s %10zu %10.1f\n", "screen-designer try", tried.bytes, tried.ms);
  const bool compiled =
      Run("command -v fpc >/dev/null && cd '" + folder.string() + "' && fpc -Mtp -Fu'" +
          PASCAL_UNITS_DIR + "' -FE. ORDER.PAS >/dev/null 2>&1");
  if (compiled) {
    const Figures program = Measure({(folder / "ORDER").string()}, keys);
    if (program.ok) {
      std::printf("%-22s %10zu %10.1f\n", "compiled program", program.bytes, program.ms);
    }
  } else {
    std::printf("%-22s %10s %10s\n", "compiled program", "(no fpc)", "");
  }
  fs::remove_all(folder);
  return 0;
}
