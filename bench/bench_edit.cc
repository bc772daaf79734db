// SPDX-License-Identifier: MIT
// What `screen-designer edit` sends a real terminal: the bytes for a typed
// character, a pen stroke, an undo and a step of a block move, each set
// against the fewest bytes any writer could send for the same change, and a
// burst of 10,000 keys fed at once (its bytes and the time to the last), and
// the memory the process holds after 50,000 keys.
//
// The program runs in a pseudo-terminal of 80 x 25 (TERM=xterm-256color)
// that this program holds; the pictures for the lower bound come from the
// editor's core given the same keys.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "edit/editor_session.h"
#include "platform/input_event.h"
#include "platform/scan_codes.h"
#include "platform/terminal/scripted_host.h"
#include "support/picture_costs.h"
#include "support/pty_program.h"

using namespace platform;

namespace {

constexpr int kQuietMs = 100;       // this long without a byte: the key's picture is done
constexpr int kBurstQuietMs = 500;  // the same after the burst
constexpr int kBurstKeys = 10000;
constexpr int kMemoryKeys = 50000;
const std::string kName = "E.txt";

// A key as xterm sends it and as the editor's core takes it.
struct EditKey {
  std::string bytes;
  InputEvent event;
};

EditKey Char(char c) {
  InputEvent e = InputEvent::Of(InputEvent::Kind::Key);
  e.key = Ordinary(static_cast<uint8_t>(c));
  return {std::string(1, c), e};
}
EditKey Scan(std::string bytes, uint8_t scan, uint8_t modifiers = kNoModifier) {
  InputEvent e = InputEvent::Of(InputEvent::Kind::Key);
  e.key = ExtendedKey(scan);
  e.modifiers = modifiers;
  return {std::move(bytes), e};
}

const EditKey kRight = Scan("\x1b[C", kScanRight);
const EditKey kDown = Scan("\x1b[B", kScanDown);
const EditKey kHome = Scan("\x1b[H", kScanHome);
const EditKey kShiftRight = Scan("\x1b[1;2C", kScanRight, kShift);
const EditKey kShiftDown = Scan("\x1b[1;2B", kScanDown, kShift);
const EditKey kCtrlRight = Scan("\x1b[1;5C", kScanCtrlRight, kCtrl);
const EditKey kSinglePen = Scan("\x1bOR", kScanF3);
const EditKey kTyping = Scan("\x1bOQ", kScanF2);
const EditKey kUndo = Char('\x1a');
const EditKey kEnter = Char('\r');

// One kind of action: the keys that lead to it (not counted), then the
// keys that do it, each counted.
struct Row {
  std::string label;
  std::vector<EditKey> lead, counted;
};

std::vector<Row> Rows() {
  Row typed{"typed character", {}, {}};
  for (int i = 0; i < 60; ++i) typed.counted.push_back(Char(static_cast<char>('a' + i % 26)));
  Row stroke{"pen stroke", {kDown, kDown, kHome, kSinglePen}, {}};
  for (int i = 0; i < 40; ++i) stroke.counted.push_back(i < 30 ? kRight : kDown);
  Row undo{"undo of a stroke", {}, std::vector<EditKey>(20, kUndo)};
  // A block of 10 x 3 over the typed text, moved right step by step.
  Row move{"block move, one step", {kTyping, kDown, kDown, kHome}, {}};
  for (int i = 0; i < 9; ++i) move.lead.push_back(kShiftRight);
  for (int i = 0; i < 2; ++i) move.lead.push_back(kShiftDown);
  move.counted = std::vector<EditKey>(20, kCtrlRight);
  return {typed, stroke, undo, move};
}

// 10,000 keys: rows of typing with Enter between, a stroke now and then.
std::vector<EditKey> BurstKeys() {
  std::vector<EditKey> keys;
  while (static_cast<int>(keys.size()) < kBurstKeys) {
    const size_t at = keys.size();
    if (at % 500 == 400) {
      keys.push_back(kSinglePen);
      for (int i = 0; i < 20; ++i) keys.push_back(kRight);
      keys.push_back(kTyping);
    } else if (at % 61 == 60) {
      keys.push_back(kEnter);
    } else {
      keys.push_back(Char(static_cast<char>('A' + at % 26)));
    }
  }
  keys.resize(kBurstKeys);
  return keys;
}

Picture PictureOf(edit::EditorSession& session) {
  Picture p;
  p.cells = session.Cells();
  // The editor's cursor is the underline, or none (top below bottom).
  p.cursor = session.CursorShown() ? WantedCursor{session.CursorCol(), session.CursorRow(), 6, 7}
                                   : WantedCursor{session.CursorCol(), session.CursorRow(), 14, 0};
  return p;
}

struct Figures {
  size_t keys = 0, bytes = 0, writer = 0, bound = 0;
};

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const std::string binary = SCREEN_DESIGNER_BINARY;
  if (access(binary.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "bench_edit: %s is not built\n", binary.c_str());
    return 1;
  }
  std::string folder_template = (fs::temp_directory_path() / "bench-edit-XXXXXX").string();
  if (!mkdtemp(folder_template.data())) {
    std::perror("bench_edit: mkdtemp");
    return 1;
  }
  const fs::path folder = folder_template;
  const fs::path previous = fs::current_path();
  fs::current_path(folder);  // the editor's new file would be here; none is saved

  std::printf("screen-designer edit in an 80 x 25 pseudo-terminal (TERM=xterm-256color)\n");
  std::printf("  %-24s %6s %12s %12s %12s %8s\n", "action", "keys", "bytes/key", "writer/key",
              "least/key", "ratio");
  {
    ScriptedHost host;
    edit::EditorSession session(host, kName);
    ShownPicture shown;
    UpdatePicture(shown, session.Cells(), PictureOf(session).cursor, kBenchTerminal);
    PtyProgram program({binary, "edit", kName});
    program.Collect(kQuietMs, kName);
    for (const Row& row : Rows()) {
      Figures f;
      for (const EditKey& k : row.lead) {
        session.Handle(k.event);
        const Picture p = PictureOf(session);
        UpdatePicture(shown, p.cells, p.cursor, kBenchTerminal);
        program.Send(k.bytes);
        program.Collect(kQuietMs);
      }
      LowerBoundParts least, sent;
      for (const EditKey& k : row.counted) {
        session.Handle(k.event);
        const Picture p = PictureOf(session);
        AddParts(least, PictureLowerBoundParts(shown, p.cells, p.cursor, kBenchTerminal));
        const std::string bytes = UpdatePicture(shown, p.cells, p.cursor, kBenchTerminal);
        AddParts(sent, SentParts(bytes));
        f.bound = least.Total();
        f.writer += bytes.size();
        program.Send(k.bytes);
        f.bytes += program.Collect(kQuietMs).size();
        ++f.keys;
      }
      std::printf("  %-24s %6zu %12s %12s %12s %8.2f\n", row.label.c_str(), f.keys,
                  PerKey(f.bytes, f.keys).c_str(), PerKey(f.writer, f.keys).c_str(),
                  PerKey(f.bound, f.keys).c_str(),
                  f.bound == 0 ? 0.0 : static_cast<double>(f.bytes) / static_cast<double>(f.bound));
      if (f.writer * 100 > f.bound * 105)
        std::printf("  %-24s over the least, a key: %s\n", "",
                    OverTheLeast(sent, least, f.keys).c_str());
    }
    program.Stop();
  }
  {
    // The burst: every key at once; the least is that of the one change from
    // the first picture to the last.
    const std::vector<EditKey> keys = BurstKeys();
    ScriptedHost host;
    edit::EditorSession session(host, kName);
    ShownPicture shown;
    UpdatePicture(shown, session.Cells(), PictureOf(session).cursor, kBenchTerminal);
    std::string bytes;
    for (const EditKey& k : keys) {
      session.Handle(k.event);
      bytes += k.bytes;
    }
    const size_t least = LowerBound(shown, PictureOf(session));
    PtyProgram program({binary, "edit", kName});
    program.Collect(kQuietMs, kName);
    Clock::time_point start = Clock::now(), last = start;
    const size_t drawn = program.Flood(bytes, kBurstQuietMs, last).size();
    std::printf(
        "  burst of %d keys (%zu bytes) fed at once: %zu bytes drawn in %.1f ms; "
        "the least for its whole change %zu\n",
        kBurstKeys, bytes.size(), drawn, MsSince(start, last), least);
    program.Stop();
  }
  {
    // Memory: five bursts' keys, then what the process holds and its peak.
    std::string bytes;
    for (int i = 0; i < kMemoryKeys / kBurstKeys; ++i) {
      for (const EditKey& k : BurstKeys()) bytes += k.bytes;
    }
    PtyProgram program({binary, "edit", kName});
    program.Collect(kQuietMs, kName);
    Clock::time_point last;
    program.Flood(bytes, kBurstQuietMs, last);
    std::printf("  memory after %d keys: %ld kB held (VmRSS), %ld kB at the peak (VmHWM)\n",
                kMemoryKeys, StatusNumber(program.Pid(), "VmRSS"),
                StatusNumber(program.Pid(), "VmHWM"));
    program.Stop();
  }
  fs::current_path(previous);
  fs::remove_all(folder);
  return 0;
}
