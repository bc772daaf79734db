// How the designer feels on a real terminal: the bytes it sends for the
// user's everyday actions, the time to the main menu, the processor time it
// takes while it waits, and its peak memory. Beside each figure stands the
// same figure for a plain ncurses program that makes the same cell changes.
//
// Both programs run in a pseudo-terminal of 80 x 25 (TERM=xterm-256color)
// that this program holds; after each key it counts what arrives until the
// output has been quiet for a while. The reference gets its pictures from
// runs of the designer on the scripted host, so both show the same cells.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "designer/program_start.h"
#include "platform/picture_writer.h"
#include "platform/scripted_host.h"

using namespace platform;
using namespace designer;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQuietMs = 100;       // this long without a byte: the action is done
constexpr int kFirstByteMs = 3000;  // the longest wait for an action's first byte
constexpr int kIdleSeconds = 10;
constexpr int kStartRuns = 5;
constexpr std::string_view kMenuHeading = "Main Menu";

double MsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// --- a program in a pseudo-terminal ----------------------------------------

class PtyProgram {
 public:
  explicit PtyProgram(const std::vector<std::string>& argv) {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    start_ = Clock::now();
    pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
  }
  ~PtyProgram() { Stop(); }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  Clock::time_point StartTime() const { return start_; }
  bool Ended() const { return ended_; }
  int ExitStatus() const { return exit_status_; }

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }

  // Everything that arrives from now on: the first byte within kFirstByteMs,
  // and then until kQuietMs pass without one (or the program has gone).
  // With a mark, the reading goes on until the mark has come too, and
  // `mark_at` gets the moment it came.
  std::string Collect(std::string_view mark = {}, Clock::time_point* mark_at = nullptr) {
    std::string got;
    bool marked = mark.empty();
    Clock::time_point last = Clock::now();
    bool any = false;
    for (;;) {
      int wait = any && marked ? kQuietMs : kFirstByteMs;
      pollfd p{fd_, POLLIN, 0};
      int ready = poll(&p, 1, wait);
      if (ready <= 0) {
        if (!any || marked || MsSince(last, Clock::now()) >= kFirstByteMs) break;
        continue;
      }
      char buffer[65536];
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) {  // the terminal's other side has closed: the program is gone
        Reap();
        break;
      }
      Clock::time_point now = Clock::now();
      size_t from = got.size() >= mark.size() ? got.size() - mark.size() + 1 : 0;
      got.append(buffer, static_cast<size_t>(n));
      if (!marked && got.find(mark, from) != std::string::npos) {
        marked = true;
        if (mark_at) *mark_at = now;
      }
      any = true;
      last = now;
    }
    return got;
  }

  void Stop() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      Reap();
    }
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  void Reap() {
    if (ended_ || pid_ <= 0) return;
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_) {
      ended_ = true;
      exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  Clock::time_point start_;
  bool ended_ = false;
  int exit_status_ = -1;
};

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

// A number from /proc/<pid>/status, e.g. "VmHWM" (kB) or
// "voluntary_ctxt_switches"; -1 when not there.
long StatusNumber(pid_t pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, name.size() + 1, name + ":") == 0)
      return std::stol(line.substr(name.size() + 1));
  }
  return -1;
}

// --- the keys, and the designer's pictures after them ------------------------

struct BenchKey {
  std::function<void(ScriptedHost&)> script;  // the key on the scripted host
  std::string bytes;                          // the key as xterm sends it
};

const BenchKey kEnter{[](ScriptedHost& h) { h.Key(13); }, "\r"};
const BenchKey kF1{[](ScriptedHost& h) { h.Extended(59); }, "\x1bOP"};
const BenchKey kF3{[](ScriptedHost& h) { h.Extended(61); }, "\x1bOR"};
const BenchKey kRight{[](ScriptedHost& h) { h.Extended(77); }, "\x1bOC"};
BenchKey Letter(char c) {
  return {[c](ScriptedHost& h) { h.Key(static_cast<uint8_t>(c)); }, std::string(1, c)};
}

struct Picture {
  CellBuffer cells{};
  WantedCursor cursor;
};

// The display once the designer, given these keys, waits for the next one
// (or has ended).
Picture PictureAfter(const std::vector<BenchKey>& keys) {
  ScriptedHost host;
  for (const BenchKey& k : keys) k.script(host);
  try {
    RunScreenDesigner(host);
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnded&) {
  }
  Picture p;
  p.cells = host.Cells();
  p.cursor =
      WantedCursor{host.CursorCol(), host.CursorRow(), host.CursorTop(), host.CursorBottom()};
  return p;
}

void WritePictures(const std::string& path, const std::vector<Picture>& pictures) {
  std::ofstream out(path, std::ios::binary);
  for (const Picture& p : pictures) {
    for (const ScreenCell& c : p.cells)
      out.put(static_cast<char>(c.Character)).put(static_cast<char>(c.Attribute));
    for (int v : {p.cursor.Col, p.cursor.Row, int{p.cursor.Top}, int{p.cursor.Bottom}})
      out.put(static_cast<char>(std::clamp(v, 0, 255)));
  }
}

// --- the figures -------------------------------------------------------------

// One action of the editing run: its label and the key that does it.
struct Action {
  const char* label;
  BenchKey key;
};

// The editing run: the main menu, "Edit a Screen", the name "b", the first
// key (it picks text typing and is not typed), a typed character, a cursor
// move, F1, a pen stroke.
std::vector<Action> EditingRun() {
  return {
      {"Enter at the main menu (menu closes, screen cleared, name prompt)", kEnter},
      {"one character typed at the name prompt", Letter('b')},
      {"Enter at the name prompt (editor and status row shown)", kEnter},
      {"first key in the editor (text typing; status labels)", Letter('x')},
      {"one typed character in the editor", Letter('A')},
      {"one cursor move (Right while typing text)", kRight},
      {"F1 (pen mode; status labels)", kF1},
      {"one pen stroke (Right with the pen)", kRight},
  };
}

struct Figures {
  size_t startup = 0;
  std::vector<size_t> actions;
  std::optional<size_t> open, close;
  double start_ms = -1;
  double idle_cpu_ms = -1;
  double idle_scheduled_us = -1;
  long idle_wakeups = -1;
  long peak_kb = -1;
};

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Starts the program and reads until the main menu has come and the
// output is quiet; `ms` is the time from the fork to its heading.
std::unique_ptr<PtyProgram> StartToMenu(const std::vector<std::string>& argv, double& ms) {
  auto program = std::make_unique<PtyProgram>(argv);
  Clock::time_point at{};
  program->Collect(kMenuHeading, &at);
  ms = at == Clock::time_point{} ? -1 : MsSince(program->StartTime(), at);
  return program;
}

// The editing run and the ten idle seconds at the main menu, for both
// programs side by side, so that the idle time is spent only once.
void EditingFigures(const std::vector<std::string>& designer,
                    const std::vector<std::string>& reference, Figures& d, Figures& r) {
  PtyProgram dp(designer), rp(reference);
  d.startup = dp.Collect(kMenuHeading).size();
  r.startup = rp.Collect(kMenuHeading).size();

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
  for (std::string_view restore : {"\x1b[?1006l", "\x1b[?7h\x1b[0m"}) {
    size_t at = after_f3.find(restore);
    if (at != std::string::npos) return at;
  }
  return after_f3.size();
}

void PrintRow(const char* label, const std::string& a, const std::string& b) {
  std::printf("  %-68s %12s %12s\n", label, a.c_str(), b.c_str());
}

std::string Num(double v, int decimals = 0) {
  if (v < 0) return "n/a";
  char s[32];
  std::snprintf(s, sizeof s, "%.*f", decimals, v);
  return s;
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
  std::vector<BenchKey> keys;
  std::vector<Picture> editing = {PictureAfter(keys)};
  for (const Action& a : EditingRun()) {
    keys.push_back(a.key);
    editing.push_back(PictureAfter(keys));
  }
  const Picture menu = editing.front();
  const Picture background = PictureAfter({kF3});
  const std::string editing_file = (folder / "editing.pictures").string();
  const std::string menu_file = (folder / "menu.pictures").string();
  WritePictures(editing_file, editing);
  WritePictures(menu_file, {background, menu, background});

  const std::vector<std::string> designer = {SCREEN_DESIGNER_BINARY};
  const std::vector<std::string> reference_editing = {REFERENCE_NCURSES_BINARY, editing_file};
  const std::vector<std::string> reference_menu = {REFERENCE_NCURSES_BINARY, menu_file};

  Figures d, r;
  EditingFigures(designer, reference_editing, d, r);

  // The menu alone: the designer draws it in the same picture as the
  // background, so its opening comes from the picture writer; its closing is
  // what F3 sends before the terminal is put back.
  {
    TerminalLooks looks{ColourDepth::Colours256, true};
    ShownPicture shown;
    UpdatePicture(shown, background.cells, background.cursor, looks);
    d.open = UpdatePicture(shown, menu.cells, menu.cursor, looks).size();
  }
  std::vector<double> d_times, r_times;
  int f3_exit = -1;
  for (int i = 0; i < kStartRuns; ++i) {
    double ms = -1;
    auto program = StartToMenu(designer, ms);
    d_times.push_back(ms);
    program->Send(kF3.bytes);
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
  int matching = 0;
  {
    TerminalLooks looks{ColourDepth::Colours256, true};
    ShownPicture shown;
    UpdatePicture(shown, editing[0].cells, editing[0].cursor, looks);
    for (size_t i = 1; i < editing.size(); ++i)
      if (UpdatePicture(shown, editing[i].cells, editing[i].cursor, looks).size() ==
          d.actions[i - 1])
        ++matching;
  }

  std::printf("screen-designer in an 80 x 25 pseudo-terminal, TERM=xterm-256color\n");
  PrintRow("figure", "designer", "ncurses");
  PrintRow("bytes: whole start-up picture, to the main menu (a)",
           Num(static_cast<double>(d.startup)), Num(static_cast<double>(r.startup)));
  PrintRow("bytes: opening the main menu over the background (b)",
           Num(static_cast<double>(*d.open)), Num(static_cast<double>(*r.open)));
  PrintRow("bytes: closing the main menu, background back (c)", Num(static_cast<double>(*d.close)),
           Num(static_cast<double>(*r.close)));
  std::vector<Action> run = EditingRun();
  for (size_t i = 0; i < run.size(); ++i)
    PrintRow((std::string("bytes: ") + run[i].label).c_str(),
             Num(static_cast<double>(d.actions[i])), Num(static_cast<double>(r.actions[i])));
  PrintRow("ms: start to the main menu's heading, median of 5 (d)", Num(d.start_ms, 1),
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
      "      the blue background and the menu, which both programs draw in one picture.\n"
      "  (b) designer: the picture writer's bytes from the background to the menu (it never\n"
      "      draws them apart); ncurses: shown apart, measured in the terminal.\n"
      "  (c) designer: what F3 at the main menu sends before it puts the terminal back\n"
      "      (exit code %d); ncurses: the same cells, measured in the terminal.\n"
      "  (d) from the fork to the arrival of \"Main Menu\" in the terminal.\n"
      "  Each byte figure counts what arrives after the key until %d ms pass without output.\n"
      "  Check: the picture writer predicts the real run's bytes for %d of %zu actions.\n",
      f3_exit, kQuietMs, matching, run.size());

  fs::current_path(previous);
  fs::remove_all(folder);
  return 0;
}
