// SPDX-License-Identifier: MIT
// How the designer feels on a real terminal: the bytes it sends for the
// user's everyday actions and how close they come to the fewest possible,
// the time from a key to the last byte of its picture, a burst of keys fed
// at once, the time to the main menu, the processor time it takes while it
// waits, and its peak memory. Beside each figure stands the same figure for
// a plain ncurses program that makes the same cell changes, in the same run.
//
// Both programs run in a pseudo-terminal of 80 x 25 (TERM=xterm-256color)
// that this program holds. The reference gets its pictures from runs of the
// designer on the scripted host, so both show the same cells.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/terminal/picture_bound.h"
#include "platform/terminal/picture_writer.h"
#include "support/designer_pictures.h"
#include "support/key_runs.h"
#include "support/picture_costs.h"
#include "support/pty_program.h"

using namespace platform;

namespace {

constexpr int kQuietMs = 100;       // this long without a byte: the action is done
constexpr int kBurstQuietMs = 500;  // the same after a burst
constexpr int kIdleSeconds = 10;
constexpr int kStartRuns = 11;
constexpr int kTimedKeys = 1000;
constexpr int kBurstKeys = 10000;
// The main menu's heading, as it arrives: the writer may draw its words in
// either order, as the blank between them is already there.
constexpr std::string_view kMenuHeading = "Menu";

// --- what the kernel knows of a process --------------------------------------

// User plus system time so far, in milliseconds.
double CpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(all.substr(close + 2));
  std::vector<std::string> f;
  for (std::string s; fields >> s;) f.push_back(s);
  if (f.size() < 13) return -1;
  // After the name: state is field 3, utime field 14, stime field 15.
  double ticks = std::stod(f[11]) + std::stod(f[12]);
  return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Time on the processor so far in microseconds, to the nanosecond clock of
// the scheduler rather than the 10 ms ticks of /proc/<pid>/stat; -1 when the
// kernel keeps no such figure.
double ScheduledUs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = -1;
  if (!(in >> ns)) return -1;
  return ns / 1000.0;
}

// --- the figures -------------------------------------------------------------

struct Figures {
  size_t startup = 0, open = 0, close = 0;
  std::vector<size_t> actions;
  double start_ms = -1;
  double idle_cpu_ms = -1;
  double idle_scheduled_us = -1;
  long idle_wakeups = -1;
  long peak_kb = -1;
  std::vector<double> typed_us, stroke_us;            // key to last byte
  std::vector<double> echo_typed_us, echo_stroke_us;  // the same keys echoed raw
  int mispredicted = 0;                               // keys whose bytes were not the writer's
  double burst_ms = -1;
  size_t burst_bytes = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Percentile99(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  size_t at = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(v.size()))) - 1;
  return v[at];
}

// Starts the program and reads until the main menu has come and the
// output is quiet; `ms` is the time from the fork to its heading.
std::unique_ptr<PtyProgram> StartToMenu(const std::vector<std::string>& argv, double& ms) {
  auto program = std::make_unique<PtyProgram>(argv);
  Clock::time_point at{};
  program->Collect(kQuietMs, kMenuHeading, &at);
  ms = at == Clock::time_point{} ? -1 : MsSince(program->StartTime(), at);
  return program;
}

// The editing run and the ten idle seconds at the main menu, for both
// programs side by side, so that the idle time is spent only once.
void EditingFigures(const std::vector<std::string>& designer,
                    const std::vector<std::string>& reference, Figures& d, Figures& r) {
  PtyProgram dp(designer), rp(reference);
  d.startup = dp.Collect(kQuietMs, kMenuHeading).size();
  r.startup = rp.Collect(kQuietMs, kMenuHeading).size();

  double d_cpu = CpuMs(dp.Pid()), r_cpu = CpuMs(rp.Pid());
  double d_sched = ScheduledUs(dp.Pid()), r_sched = ScheduledUs(rp.Pid());
  long d_wake = StatusNumber(dp.Pid(), "voluntary_ctxt_switches");
  long r_wake = StatusNumber(rp.Pid(), "voluntary_ctxt_switches");
  sleep(kIdleSeconds);
  d.idle_cpu_ms = CpuMs(dp.Pid()) - d_cpu;
  r.idle_cpu_ms = CpuMs(rp.Pid()) - r_cpu;
  if (d_sched >= 0) d.idle_scheduled_us = ScheduledUs(dp.Pid()) - d_sched;
  if (r_sched >= 0) r.idle_scheduled_us = ScheduledUs(rp.Pid()) - r_sched;
  d.idle_wakeups = StatusNumber(dp.Pid(), "voluntary_ctxt_switches") - d_wake;
  r.idle_wakeups = StatusNumber(rp.Pid(), "voluntary_ctxt_switches") - r_wake;

  for (const Action& a : EditingRun()) {
    dp.Send(a.key.bytes);
    d.actions.push_back(dp.Collect().size());
    rp.Send(a.key.bytes);
    r.actions.push_back(rp.Collect().size());
  }
  d.peak_kb = StatusNumber(dp.Pid(), "VmHWM");
  r.peak_kb = StatusNumber(rp.Pid(), "VmHWM");
}

// What the designer sends between F3 and the start of putting the terminal
// back: the menu's closing alone.
size_t ClosingBytes(const std::string& after_f3) {
  for (std::string_view restore : {"\x1b[?1006l", "\x1b[?1036r", "\x1b[?7h\x1b[0m"}) {
    size_t at = after_f3.find(restore);
    if (at != std::string::npos) return at;
  }
  return after_f3.size();
}

// One key into the editor, sent once the last picture is complete: the
// time from sending it to the last byte of its picture, in microseconds.
// The designer's picture is complete when the bytes its writer predicts
// have come, the reference's when it says so.
double KeyTime(PtyProgram& program, bool reference, const BenchKey& key, size_t predicted,
               int& mispredicted) {
  Clock::time_point sent = Clock::now(), last = sent;
  program.Send(key.bytes);
  if (reference) {
    program.ReadUntilDone(last);
  } else if (program.ReadBytes(predicted, last).size() != predicted) {
    ++mispredicted;
  }
  return std::chrono::duration<double, std::micro>(last - sent).count();
}

// Both programs taken to the editor, then the run timed key by key, each
// key to the one program and then to the other, so that both meet the
// same load of the machine.
void TimedRun(const std::string& designer, const std::string& reference, const std::string& folder,
              const KeyRun& run, std::vector<double>& d_times, std::vector<double>& r_times,
              std::vector<double>& e_times, int& mispredicted) {
  std::vector<BenchKey> keys = ToEditor();
  const size_t before = keys.size();
  keys.insert(keys.end(), run.keys.begin(), run.keys.end());
  const std::vector<Picture> pictures = PicturesOfRun(keys);
  const std::vector<size_t> predicted = WriterBytes(pictures);
  const std::string file = folder + "/timed.pictures";
  WritePictures(file, pictures);

  PtyProgram dp({designer});
  PtyProgram rp({reference, file}, true);
  PtyProgram ep({RAW_ECHO_BINARY});
  usleep(100000);  // the echo in raw mode before its first key
  Clock::time_point ignored;
  dp.Collect(kQuietMs, kMenuHeading);
  rp.ReadUntilDone(ignored);
  for (size_t k = 0; k < before; ++k) {
    dp.Send(keys[k].bytes), dp.Collect();
    rp.Send(keys[k].bytes), rp.ReadUntilDone(ignored);
  }
  int echo_short = 0;  // the echo's bytes back always come
  for (size_t k = 0; k < run.keys.size(); ++k) {
    double d = 0, r = 0;
    // Each goes first every other key: neither gains from the order.
    if (k % 2 == 0) {
      d = KeyTime(dp, false, run.keys[k], predicted[before + k], mispredicted);
      r = KeyTime(rp, true, run.keys[k], 0, mispredicted);
    } else {
      r = KeyTime(rp, true, run.keys[k], 0, mispredicted);
      d = KeyTime(dp, false, run.keys[k], predicted[before + k], mispredicted);
    }
    const double e = KeyTime(ep, false, run.keys[k], run.keys[k].bytes.size(), echo_short);
    if (run.measured[k]) d_times.push_back(d), r_times.push_back(r), e_times.push_back(e);
  }
}

// The burst: both programs taken to the editor, then all its keys sent at
// once; the time from the first byte sent to the last byte drawn, and the
// bytes drawn.
void Burst(const std::vector<std::string>& designer, const std::vector<std::string>& reference,
           const std::vector<BenchKey>& burst, Figures& d, Figures& r) {
  const std::string bytes = BytesOf(burst);
  auto run = [&](const std::vector<std::string>& argv, Figures& f) {
    PtyProgram p(argv);
    p.Collect(kQuietMs, kMenuHeading);
    for (const BenchKey& k : ToEditor()) p.Send(k.bytes), p.Collect();
    Clock::time_point start = Clock::now(), last = start;
    f.burst_bytes = p.Flood(bytes, kBurstQuietMs, last).size();
    f.burst_ms = MsSince(start, last);
  };
  run(designer, d);
  run(reference, r);
}

void PrintRow(const std::string& label, const std::string& a, const std::string& b,
              const std::string& c = "") {
  std::printf("  %-72s %10s %10s %10s\n", label.c_str(), a.c_str(), b.c_str(), c.c_str());
}

std::string Num(double v, int decimals = 0) {
  if (v < 0) return "n/a";
  char s[32];
  std::snprintf(s, sizeof s, "%.*f", decimals, v);
  return s;
}

std::string Num(size_t v) {
  return Num(static_cast<double>(v));
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  for (const char* program : {SCREEN_DESIGNER_BINARY, REFERENCE_NCURSES_BINARY}) {
    if (access(program, X_OK) != 0) {
      std::fprintf(stderr, "bench_designer: %s is not built\n", program);
      return 1;
    }
  }
  std::string folder_template = (fs::temp_directory_path() / "bench-designer-XXXXXX").string();
  if (!mkdtemp(folder_template.data())) {
    std::perror("bench_designer: mkdtemp");
    return 1;
  }
  const fs::path folder = folder_template;
  const fs::path previous = fs::current_path();
  fs::current_path(folder);  // the editor looks for its file here; none is saved

  // The pictures of the editing run, then those of the menu opening and
  // closing over the background.
  std::vector<BenchKey> editing_keys;
  for (const Action& a : EditingRun()) editing_keys.push_back(a.key);
  const std::vector<Picture> editing = PicturesOfRun(editing_keys);
  const Picture menu = editing.front();
  const Picture background = PicturesOfRun({FunctionKey(3)}).back();
  const std::string editing_file = (folder / "editing.pictures").string();
  const std::string menu_file = (folder / "menu.pictures").string();
  WritePictures(editing_file, editing);
  WritePictures(menu_file, {background, menu, background});

  const std::string designer_binary = SCREEN_DESIGNER_BINARY;
  const std::string reference_binary = REFERENCE_NCURSES_BINARY;
  const std::vector<std::string> designer = {designer_binary};
  const std::vector<std::string> reference_editing = {reference_binary, editing_file};
  const std::vector<std::string> reference_menu = {reference_binary, menu_file};

  Figures d, r;
  EditingFigures(designer, reference_editing, d, r);

  // The menu alone: the designer draws it in the same picture as the
  // background, so its opening comes from the picture writer; its closing is
  // what F3 sends before the terminal is put back.
  std::vector<ShownPicture> menu_before;
  const std::vector<size_t> menu_bytes = WriterBytes({background, menu, background}, &menu_before);
  // The real run closes the menu from where its start-up picture (drawn
  // whole, the menu with it) left the terminal.
  ShownPicture after_startup;
  UpdatePicture(after_startup, menu.cells, menu.cursor, kBenchTerminal);
  d.open = menu_bytes[0];
  std::vector<double> d_times, r_times;
  int f3_exit = -1;
  for (int i = 0; i < kStartRuns; ++i) {
    double ms = -1;
    auto program = StartToMenu(designer, ms);
    d_times.push_back(ms);
    program->Send(FunctionKey(3).bytes);
    std::string after = program->Collect();
    if (i == 0) d.close = ClosingBytes(after), f3_exit = program->ExitStatus();
    StartToMenu(reference_editing, ms);
    r_times.push_back(ms);
  }
  d.start_ms = Median(d_times);
  r.start_ms = Median(r_times);
  {
    PtyProgram rp(reference_menu);
    rp.Collect();
    rp.Send("\r");
    r.open = rp.Collect().size();
    rp.Send("\r");
    r.close = rp.Collect().size();
  }

  // The check that the reference was shown what the designer showed: the
  // picture writer, given the scripted pictures, sends what the real run
  // sent.
  std::vector<ShownPicture> editing_before;
  const std::vector<size_t> predicted = WriterBytes(editing, &editing_before);
  int matching = 0;
  std::string unmatched;
  for (size_t i = 0; i < predicted.size(); ++i) {
    matching += predicted[i] == d.actions[i];
    if (predicted[i] != d.actions[i])
      unmatched += "  not predicted: " + EditingRun()[i].label + ": " +
                   std::to_string(predicted[i]) + " predicted, " + std::to_string(d.actions[i]) +
                   " sent\n";
  }

  // Keys timed one by one, then the burst.
  int mispredicted = 0;
  TimedRun(designer_binary, reference_binary, folder.string(), TypedText(kTimedKeys), d.typed_us,
           r.typed_us, d.echo_typed_us, mispredicted);
  TimedRun(designer_binary, reference_binary, folder.string(), PenStrokes(kTimedKeys), d.stroke_us,
           r.stroke_us, d.echo_stroke_us, mispredicted);
  const KeyRun burst = Mixed(kBurstKeys);
  std::vector<BenchKey> to_burst = ToEditor();
  const size_t burst_from = to_burst.size();
  to_burst.insert(to_burst.end(), burst.keys.begin(), burst.keys.end());
  const std::vector<Picture> burst_pictures = PicturesOfRun(to_burst);
  const std::string burst_file = (folder / "burst.pictures").string();
  WritePictures(burst_file, burst_pictures);
  Burst(designer, {reference_binary, burst_file}, burst.keys, d, r);
  // The least for the burst: its first picture to its last in one change.
  std::vector<ShownPicture> burst_before;
  WriterBytes({burst_pictures[burst_from], burst_pictures.back()}, &burst_before);
  const size_t burst_bound = LowerBound(burst_before[0], burst_pictures.back());

  // The start-up picture alone, as the writer draws it on an unknown screen.
  ShownPicture unknown;
  const size_t startup_picture =
      UpdatePicture(unknown, menu.cells, menu.cursor, kBenchTerminal).size();
  std::printf("screen-designer in an 80 x 25 pseudo-terminal, TERM=xterm-256color\n");
  PrintRow("figure", "designer", "ncurses", "least/floor(e)");
  PrintRow("bytes: whole start-up picture, to the main menu (a)", Num(d.startup), Num(r.startup),
           Num(PictureLowerBound(ShownPicture{}, menu.cells, menu.cursor, kBenchTerminal)));
  PrintRow("bytes: opening the main menu over the background (b)", Num(d.open), Num(r.open),
           Num(LowerBound(menu_before[0], menu)));
  PrintRow("bytes: closing the main menu, background back (c)", Num(d.close), Num(r.close),
           Num(LowerBound(after_startup, background, LastPictureLooks())));
  std::vector<Action> run = EditingRun();
  for (size_t i = 0; i < run.size(); ++i)
    PrintRow("bytes: " + run[i].label, Num(d.actions[i]), Num(r.actions[i]),
             Num(LowerBound(editing_before[i], editing[i + 1])));
  PrintRow("us: typed character, key in to last byte out, median of 1000 (f)",
           Num(Median(d.typed_us)), Num(Median(r.typed_us)), Num(Median(d.echo_typed_us)));
  PrintRow("us: the same, 99th percentile", Num(Percentile99(d.typed_us)),
           Num(Percentile99(r.typed_us)), Num(Percentile99(d.echo_typed_us)));
  PrintRow("us: pen stroke, key in to last byte out, median of 1000 (f)", Num(Median(d.stroke_us)),
           Num(Median(r.stroke_us)), Num(Median(d.echo_stroke_us)));
  PrintRow("us: the same, 99th percentile", Num(Percentile99(d.stroke_us)),
           Num(Percentile99(r.stroke_us)), Num(Percentile99(d.echo_stroke_us)));
  PrintRow("ms: 10,000 keys at once (typing and pen), first in to last out (g)", Num(d.burst_ms, 1),
           Num(r.burst_ms, 1));
  PrintRow("bytes: the same 10,000 keys", Num(d.burst_bytes), Num(r.burst_bytes), Num(burst_bound));
  PrintRow("ms: start to the main menu's heading, median of 11 (d)", Num(d.start_ms, 1),
           Num(r.start_ms, 1));
  PrintRow("ms: processor time (user + system) over 10 idle s at the main menu", Num(d.idle_cpu_ms),
           Num(r.idle_cpu_ms));
  PrintRow("us: the same, to the scheduler's clock (/proc/<pid>/schedstat)",
           Num(d.idle_scheduled_us), Num(r.idle_scheduled_us));
  PrintRow("wake-ups (voluntary context switches) over the same 10 s",
           Num(static_cast<double>(d.idle_wakeups)), Num(static_cast<double>(r.idle_wakeups)));
  PrintRow("kB: peak memory (VmHWM) after the editing run", Num(static_cast<double>(d.peak_kb)),
           Num(static_cast<double>(r.peak_kb)));
  std::printf(
      "  (a) from the start until quiet: terminal set-up (ncurses: its alternate screen too),\n"
      "      the blue background and the menu, which both programs draw in one picture;\n"
      "      the least counts the picture alone; the designer's picture alone is %zu.\n"
      "  (b) designer: the picture writer's bytes from the background to the menu (it never\n"
      "      draws them apart); ncurses: shown apart, measured in the terminal.\n"
      "  (c) designer: what F3 at the main menu sends before it puts the terminal back\n"
      "      (exit code %d); ncurses: the same cells, measured in the terminal.\n"
      "  (d) from the fork to the arrival of the heading \"Main Menu\" in the terminal.\n"
      "  (e) byte rows: the fewest bytes any writer could send for the change, from the cursor\n"
      "      and colours really in force: the changed glyphs; each piece of changed blanks\n"
      "      written, or erased (ECH over it, EL at a row's end, or one clear of the screen);\n"
      "      the cheapest move into each run of changed cells (CUP, CUU/CUD/CUF/CUB, CHA, VPA,\n"
      "      CR, BS, LF, RI, or the cells between written again), the first run from where the\n"
      "      cursor stands, every other from where another left it, the cursor's place from\n"
      "      where the last left it, a run entered past its first cell paying the way to that\n"
      "      cell too; the cheapest change into each colour needed and into a background for\n"
      "      the blanks; the cursor's own changes. Time rows: the same key through the same\n"
      "      pseudo-terminal to a program that echoes it raw, in the same run (the floor).\n"
      "  (f) one key sent as soon as the last picture is complete, to each program in turn\n"
      "      (each first every other key), from the write into the terminal to the read of\n"
      "      the picture's last byte; 60 characters to a row, the strokes in rows of 70\n"
      "      (moves between rows not counted).\n"
      "  (g) sent as fast as the terminal takes them, read until %d ms pass without output.\n"
      "  Each other byte figure counts what arrives after the key until %d ms pass without\n"
      "  output. Check: the picture writer predicts the real run's bytes for %d of %zu\n"
      "  actions, and for all but %d of the timed keys.\n",
      startup_picture, f3_exit, kBurstQuietMs, kQuietMs, matching, run.size(), mispredicted);
  std::printf("%s", unmatched.c_str());

  // Where the picture writer sends more than 5 % over the least, by part.
  auto over = [](const std::string& label, ShownPicture from, const Picture& to) {
    const LowerBoundParts least = PictureLowerBoundParts(from, to.cells, to.cursor, kBenchTerminal);
    const std::string sent = UpdatePicture(from, to.cells, to.cursor, kBenchTerminal);
    if (sent.size() * 100 > least.Total() * 105)
      std::printf("  over the least: %s: %s\n", label.c_str(),
                  OverTheLeast(SentParts(sent), least).c_str());
  };
  over("opening the main menu", menu_before[0], menu);
  for (size_t i = 0; i < run.size(); ++i) over(run[i].label, editing_before[i], editing[i + 1]);

  fs::current_path(previous);
  fs::remove_all(folder);
  return 0;
}
