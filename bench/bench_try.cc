// SPDX-License-Identifier: MIT
// try against the compiled program: the example order form in a
// pseudo-terminal, the same 1,000 keys sent to each, and the bytes each
// draws for them and the time until the last of them came; and what try
// sends for its everyday changes (a typed character, a field filled, a move
// to the next field) beside the fewest bytes any writer could send. Prints
// figures; without Free Pascal only try's.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "design/source_parser.h"
#include "platform/files/regular_file_read.h"
#include "support/picture_costs.h"
#include "support/pty_program.h"
#include "try/keys_run.h"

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

// One kind of change: the keys that lead to it (not counted), then the
// keys that make it, each counted. Keys as a terminal sends them.
struct Row {
  std::string label, lead;
  std::vector<std::string> counted;
};

std::vector<Row> Rows() {
  Row typed{"typed character", "", {}};
  for (char c : std::string("Jane Q Public of Ann Arbor")) typed.counted.emplace_back(1, c);
  Row filled{"digit into a number", "\t", {}};
  for (char c : std::string("12345678")) filled.counted.emplace_back(1, c);
  Row next{"Tab to the next field", "", std::vector<std::string>(10, "\t")};
  Row back{"Backspace", "\t\t\t\t\t1234", std::vector<std::string>(4, "\x7f")};
  return {typed, filled, next, back};
}

Picture PictureAfter(const design::ParsedSource& source, const std::string& keys) {
  const tryform::KeysRun run = tryform::RunFormWithKeys(source, keys);
  Picture p;
  p.cells = run.waiting;
  p.cursor =
      platform::WantedCursor{run.cursor_col, run.cursor_row, run.cursor_top, run.cursor_bottom};
  return p;
}

// Each row's keys into try, from the form's start: what it sent, what the
// picture writer sends for the same pictures, and the least.
void ChangeRows(const std::string& binary, const std::string& source_file) {
  std::string text, why;
  design::ParsedSource source;
  design::SourceParseError error;
  if (platform::ReadRegularFile(source_file, 1 << 20, text, why) != platform::RegularRead::kRead ||
      !design::ParseGeneratedSource(text, source, error)) {
    std::printf("  (the converted example does not read back)\n");
    return;
  }
  std::printf("\n%-24s %6s %12s %12s %12s %8s\n", "change", "keys", "bytes/key", "writer/key",
              "least/key", "ratio");
  for (const Row& row : Rows()) {
    PtyProgram program({binary, "try", source_file});
    if (!program.Started()) return;
    program.Collect(300);
    std::string keys;
    platform::ShownPicture shown;
    Picture p = PictureAfter(source, keys);
    platform::UpdatePicture(shown, p.cells, p.cursor, kBenchTerminal);
    for (char c : row.lead) {
      keys += c;
      p = PictureAfter(source, keys);
      platform::UpdatePicture(shown, p.cells, p.cursor, kBenchTerminal);
      program.Send(std::string(1, c));
      program.Collect(100);
    }
    size_t bytes = 0, writer = 0, least = 0;
    platform::LowerBoundParts least_parts, sent_parts;
    for (const std::string& key : row.counted) {
      keys += key;
      p = PictureAfter(source, keys);
      AddParts(least_parts,
               platform::PictureLowerBoundParts(shown, p.cells, p.cursor, kBenchTerminal));
      least = least_parts.Total();
      const std::string sent = platform::UpdatePicture(shown, p.cells, p.cursor, kBenchTerminal);
      AddParts(sent_parts, SentParts(sent));
      writer += sent.size();
      program.Send(key);
      bytes += program.Collect(100).size();
    }
    const size_t n = row.counted.size();
    std::printf("%-24s %6zu %12s %12s %12s %8.2f\n", row.label.c_str(), n, PerKey(bytes, n).c_str(),
                PerKey(writer, n).c_str(), PerKey(least, n).c_str(),
                least == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(least));
    if (writer * 100 > least * 105)
      std::printf("%-24s over the least, a key: %s\n", "",
                  OverTheLeast(sent_parts, least_parts, n).c_str());
    program.Send("\x1b[21~");
    program.Collect(200);
  }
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
  ChangeRows(binary, source);
  fs::remove_all(folder);
  return 0;
}
