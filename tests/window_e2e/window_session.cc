// SPDX-License-Identifier: MIT
#include "window_e2e/window_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/vga_colours.h"
#include "support/poll.h"

namespace testkit {

namespace {

using std::chrono::seconds;

// Runs the program on an Xvfb server of the test's own, sends it input through xdotool and reads
// back its title, screenshots and output files. The server has to be up before a WindowRun starts,
// and WaitForWindow has to succeed before anything that names the window, as it finds the id they
// use. The ways to end the window from outside open their own X connection, so they act as another
// client would. The child is reaped in one place while it is watched, and its status is kept for
// later calls.
bool HaveCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadAll(const std::string& path) {
  // A file that cannot be opened gives an empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The command's standard output, its last line end dropped.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // The exit status is dropped: callers see only the text, and a command that fails silently
    // gives an empty string.
    pclose(pipe);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  // A single-quoted shell word cannot contain a single quote, so each one ends the word, adds an
  // escaped quote and starts the word again.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string MissingForWindowTests() {
  std::string missing;
  for (const char* command : {"Xvfb", "xdotool", "import"})
    if (!HaveCommand(command)) missing += std::string(missing.empty() ? "" : ", ") + command;
  // Only whether the library can be loaded matters here, so it is closed again at once.
  if (void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_LOCAL)) {
    dlclose(sdl);
  } else {
    missing += std::string(missing.empty() ? "" : ", ") + "SDL2 (libsdl2-2.0-0)";
  }
  if (access(platform::DefaultFontPath().c_str(), R_OK) != 0)
    missing += std::string(missing.empty() ? "" : ", ") + "the font (unifont)";
  return missing.empty() ? "" : missing + " missing (tools/install-deps.sh --tests installs it)";
}

// Waits until Xvfb has written its number or the pipe has closed, and leaves either display_ or
// why_ set.
XServer::XServer() {
  // Xvfb picks a free display itself and tells its number on the pipe.
  int numbers[2];
  if (pipe(numbers) != 0) {
    why_ = "no pipe for Xvfb's display number";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(numbers[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    const std::string fd = std::to_string(numbers[1]);
    // -noreset: by default the server starts afresh whenever its last
    // client leaves (xdotool's search, say), and a connection made
    // meanwhile fails; a desktop's server, never without clients, does not.
    // -r: no repeats of a key held, which the server makes by its own clock
    // once xdotool's release of a press is late (a loaded machine), so that
    // the keys that come are the ones sent.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten",
           "tcp", "-noreset", "-r", static_cast<char*>(nullptr));
    // Reached only if Xvfb could not be executed; _exit leaves out the exit handlers and unwritten
    // output that fork copied from the test.
    _exit(127);
  }
  // With the parent's copy of the write end open, the read below would never meet the end of the
  // pipe if Xvfb died without a number.
  close(numbers[1]);
  std::string number;
  char c;
  while (read(numbers[0], &c, 1) == 1 && c != '\n') number += c;
  close(numbers[0]);
  if (pid_ < 0 || number.empty()) {
    why_ = "Xvfb did not start (no display number came)";
    return;
  }
  display_ = ":" + number;
}

XServer::~XServer() {
  // A failed fork or an earlier Kill leaves -1, which kill would take as every process it may
  // signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

void XServer::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  // The process is reaped and its number may be used again, so the destructor must not signal it.
  pid_ = -1;
}

ShownWindows::ShownWindows(const XServer& server) {
  Display* display = XOpenDisplay(server.Display().c_str());
  if (display == nullptr) return;
  // The root window reports when its direct children are shown. The XSync after it makes the
  // server take the request before the constructor returns, so a program started later cannot show
  // a window unnoticed.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  display_ = display;
}

ShownWindows::~ShownWindows() {
  if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}

std::vector<unsigned long> ShownWindows::Shown() {
  auto* display = static_cast<Display*>(display_);
  if (display == nullptr) return shown_;
  // A round trip to the server brings in the events it has already sent. The list grows over the
  // calls, in the order the windows were shown.
  XSync(display, False);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) shown_.push_back(event.xmap.window);
  }
  return shown_;
}

WindowRun::WindowRun(const XServer& server, const std::vector<std::string>& args,
                     const std::string& folder)
    : server_(server), folder_(folder) {
  pid_ = fork();
  if (pid_ == 0) {
    // Comes before the files are opened, as their names are relative and must land in the run's
    // folder.
    if (chdir(folder.c_str()) != 0) _exit(127);
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // In the sanitizer build: SDL and the libraries it loads (D-Bus, Xlib)
    // keep memory to the end, some of it in libraries already unloaded,
    // which no suppression can name. The program's own memory is checked by
    // the scripted host's tests.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    setsid();  // no terminal of the test's: the window is the program's screen
    // execv takes pointers to writable strings and a null at the end, so the arguments are copied;
    // the copies must live until the call.
    std::vector<char*> argv;
    std::string binary = SCREEN_DESIGNER_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
}

WindowRun::~WindowRun() {
  // Nothing is left to kill once Ended has reaped the program, as it sets pid_ to -1.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

std::string WindowRun::Xdotool(const std::string& arguments) const {
  // Bounded: a --sync that waits for a focus the server never reports would
  // hold the test to its time limit.
  return Run("DISPLAY=" + server_.Display() + " timeout -k 2 10 xdotool " + arguments +
             " 2>/dev/null");
}

// Goes through three stages: a single visible window, the focus, then a screenshot that decodes.
// On failure wait_why_ tells which one was not reached, and after how long.
bool WindowRun::WaitForWindow() {
  const auto start = std::chrono::steady_clock::now();
  const auto since = [&start] {
    using namespace std::chrono;
    return std::to_string(duration_cast<milliseconds>(steady_clock::now() - start).count()) + " ms";
  };
  std::string found_windows;
  const bool found = PollUntil(
      [&] {
        // A program that has ended opens no window: said at once.
        if (Ended()) return true;
        found_windows = Xdotool("search --all --onlyvisible --pid " + std::to_string(pid_) +
                                " --name '^screen-designer'");
        // There is one id to a line and Run drops the last line end, so a line end inside means
        // several windows, and the search goes on.
        return !found_windows.empty() && found_windows.find('\n') == std::string::npos;
      },
      seconds(30), std::chrono::milliseconds(100));
  window_ = found_windows;
  // The poll also succeeds when the program has ended, so ended_ has to be looked at apart from
  // found.
  if (ended_) wait_why_ = "the program ended after " + since() + " without a window";
  if (!found)
    wait_why_ = "no one window of the program's in " + since() + ": '" + found_windows + "'";
  if (!found || ended_) return false;
  title_ = CurrentTitle();
  Xdotool("windowfocus --sync " + window_);
  const std::string focused = since();
  // The first frame is drawn once the window is shown.
  DecodedPng shot;
  if (PollUntil(
          [&] {
            shot = Shot();
            return shot.Ok;
          },
          seconds(10), std::chrono::milliseconds(100)))
    return true;
  wait_why_ = "window " + window_ + " focused at " + focused + ", no screenshot by " + since() +
              ": " + shot.Error;
  return false;
}

std::string WindowRun::CurrentTitle() const {
  return Xdotool("getwindowname " + window_);
}

void WindowRun::Keys(const std::vector<std::string>& keys) const {
  std::string line = "key --delay 60";
  // Key names go to the shell unquoted, so they must be plain words such as alt+b.
  for (const std::string& key : keys) line += " " + key;
  Xdotool(line);
}

void WindowRun::Type(const std::string& text) const {
  Xdotool("type --delay 60 " + Quoted(text));
}

void WindowRun::Hold(const std::string& key, std::chrono::milliseconds held) const {
  // Press and release are separate xdotool runs with the sleep between them, so the key is down
  // for at least about the time asked.
  Xdotool("keydown " + key);
  std::this_thread::sleep_for(held);
  Xdotool("keyup " + key);
}

void WindowRun::MoveBy(int dx, int dy) const {
  // The -- ends the options, so that a negative distance is not read as one.
  Xdotool("mousemove_relative --sync -- " + std::to_string(dx) + " " + std::to_string(dy));
}

void WindowRun::Click(int button) const {
  Xdotool("click " + std::to_string(button));
}

DecodedPng WindowRun::Shot() const {
  const std::string file = folder_ + "/shot.png";
  // Without this, an import that fails would leave the previous picture to be read as the new one.
  unlink(file.c_str());
  Run("DISPLAY=" + server_.Display() + " timeout -k 2 20 import -window " + window_ +
      " png24:" + Quoted(file) + " 2>/dev/null");
  return DecodePng(ReadAll(file));
}

// Sends the request a window manager sends for its close button, which the program handles itself.
// True means the event went out, not that the window has closed.
bool WindowRun::AskToClose() const {
  Display* display = XOpenDisplay(server_.Display().c_str());
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  // stoul throws on an empty id, so a window must have been found first.
  event.xclient.window = static_cast<Window>(std::stoul(window_));
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return sent != 0;
}

bool WindowRun::KillClient() const {
  Display* display = XOpenDisplay(server_.Display().c_str());
  if (display == nullptr) return false;
  // The server cuts the connection of the client that made the window; the process itself gets no
  // signal.
  XKillClient(display, static_cast<XID>(std::stoul(window_)));
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

bool WindowRun::DestroyWindow() const {
  Display* display = XOpenDisplay(server_.Display().c_str());
  if (display == nullptr) return false;
  // Only the window goes, while the program's connection to the server stays open.
  XDestroyWindow(display, static_cast<Window>(std::stoul(window_)));
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

bool WindowRun::Signal(int sig) const {
  return pid_ > 0 && kill(pid_, sig) == 0;
}

bool WindowRun::Ended() {
  // waitpid reports an ended child only once, so the status is stored and pid_ cleared; later
  // calls answer from ended_.
  if (!ended_ && pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true, pid_ = -1;
  return ended_;
}

bool WindowRun::WaitForEnd(int& status) {
  const bool ended =
      PollUntil([this] { return Ended(); }, seconds(30), std::chrono::milliseconds(50));
  // After a time-out this is no exit status, so callers have to check the result first.
  status = status_;
  return ended;
}

std::string WindowRun::Output() const {
  return ReadAll(folder_ + "/stdout.txt");
}

std::string WindowRun::Errors() const {
  return ReadAll(folder_ + "/stderr.txt");
}

long DifferingPixels(const DecodedPng& shot, const platform::CellBuffer& cells,
                     const platform::GlyphFont& font, int skip_col, int skip_row) {
  using platform::kPictureHeight;
  using platform::kPictureWidth;
  // -1 stands for a shot that cannot be compared, apart from 0 for an equal one. Both sides must
  // be the same whole multiple of the picture: 1280 by 800 is scale 2.
  if (!shot.Ok || shot.Width % kPictureWidth != 0) return -1;
  const int scale = static_cast<int>(shot.Width) / kPictureWidth;
  if (static_cast<int>(shot.Height) != kPictureHeight * scale) return -1;
  const std::vector<uint8_t> picture = platform::PicturePixels(cells, font);
  long differing = 0;
  for (int y = 0; y < static_cast<int>(shot.Height); ++y) {
    for (int x = 0; x < static_cast<int>(shot.Width); ++x) {
      // Each screen pixel maps back to the picture pixel it enlarges: at scale 2, x 17 is picture
      // pixel 8, the second column of 8-pixel glyphs. The cell to skip counts from 1, so 0 skips
      // none.
      const int px = x / scale, py = y / scale;
      if (px / platform::kGlyphWidth + 1 == skip_col && py / platform::kGlyphHeight + 1 == skip_row)
        continue;
      const uint8_t colour = picture[static_cast<size_t>(py) * kPictureWidth + px];
      differing += shot.At(x, y) != platform::VgaColour(colour);
    }
  }
  return differing;
}

}  // namespace testkit
