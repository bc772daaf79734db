// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/files/temporary_files.h"
#include "platform/terminal/clipboard_sequence.h"
#include "platform/terminal/dec_mode.h"
#include "platform/terminal/terminal_facts.h"
#include "platform/terminal/terminal_signals.h"

namespace platform {

namespace {

// Every tracking mode off, whichever the run had on at the time.
const std::string kMouseOff = MouseReportChange(MouseReports::kButtons, MouseReports::kOff);
// Meta (Alt) sent as an Esc in front of the key rather than as the 8-bit
// character (xterm's metaSendsEscape), so that Alt+B is not typed as a
// letter with an accent; the setting the user had is saved and put back.
const std::string kMetaOn =
    DecSave({DecMode::kMetaSendsEscape}) + DecSet({DecMode::kMetaSendsEscape});
const std::string kMetaOff = DecRestore({DecMode::kMetaSendsEscape});
const std::string kAutowrapOff = DecReset({DecMode::kAutoWrap});
// The request for the cursor's style (DECRQSS for DECSCUSR). The answer
// comes among the input whenever it comes; a terminal that does not know
// the request ignores it, and nothing waits for it.
constexpr std::string_view kAskCursorStyle = "\x1bP$q q\x1b\\";

// How often a job in the background looks whether it is the foreground.
constexpr int kBackgroundLookMs = 100;

void WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;  // the terminal is gone; nothing more can be shown
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

termios RawMode(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

// What every way out sends: reports off, the terminal's own wrapping,
// colours and cursor back, and the cursor to the line below the picture so
// that what follows leaves the picture in sight. The cursor's shape is put
// back only once the program has set one (`cursor_reset` empty before), so
// a shape the user chose survives a run that never showed the cursor.
std::string RestoreBytes(bool mouse, std::string_view cursor_reset, bool pastes = false) {
  std::string s;
  if (mouse) s += kMouseOff;
  if (pastes) s += DecReset({DecMode::kBracketedPaste});
  s += kMetaOff;
  s += DecSet({DecMode::kAutoWrap});
  s += "\x1b[0m";
  s += cursor_reset;
  s += DecSet({DecMode::kCursorVisible});
  s += "\x1b[25;1H\r\n";
  return s;
}

std::string SizeNotice(int cols, int rows) {
  // Short lines, so that even a narrow terminal shows them whole.
  return "\x1b[0m\x1b[H\x1b[2J" + DecSet({DecMode::kAutoWrap}) +
         "screen-designer needs a terminal\r\nof at least 80 x 25;\r\nthis one is " +
         std::to_string(cols) + " x " + std::to_string(rows) + "." + kAutowrapOff;
}

}  // namespace

TerminalHost::TerminalHost() {
  tty_fd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  own_fd_ = tty_fd_ >= 0;
  if (tty_fd_ < 0 && isatty(0)) tty_fd_ = 0;
  if (tty_fd_ < 0 || tcgetattr(tty_fd_, &saved_) != 0) {
    static constexpr std::string_view kNoTerminal = "screen-designer needs a terminal to run in.\n";
    WriteAll(2, kNoTerminal);
    std::exit(1);
  }
  TerminalFacts facts = ReadTerminalFacts(std::getenv("TERM"), tty_fd_);
  looks_ = facts.looks;
  mouse_reports_ = facts.mouse;
  cursor_reset_ = facts.cursor_reset;
  enter_alternate_ = facts.enter_alternate;
  leave_alternate_ = facts.leave_alternate;
  for (const KeySequence& k : facts.keys) decoder_.AddSequence(k.bytes, k.key, k.modifiers);
  decoder_.SetBackspaceSends127(facts.backspace_sends_127);
  if (looks_.depth == ColourDepth::Mono) display_.SetCursorShape(12, 13);

  if (pipe2(wake_.data(), O_CLOEXEC | O_NONBLOCK) != 0) wake_ = {-1, -1};
  InstallTerminalSignals(tty_fd_, saved_, RestoreBytes(mouse_reports_, ""), wake_[1]);
  TakeTerminal();

  CheckSize();
}

void TerminalHost::TakeTerminal() {
  termios raw = RawMode(saved_);
  // A stop may cut the call short (started in the background, say).
  while (tcsetattr(tty_fd_, TCSADRAIN, &raw) != 0 && errno == EINTR) {
  }
  std::string start(alternate_ ? enter_alternate_ : "");
  start += kAutowrapOff;
  start += kMetaOn;
  if (mouse_reports_) start += MouseReportChange(MouseReports::kOff, mouse_mode_);
  if (pastes_wanted_) start += DecSet({DecMode::kBracketedPaste});
  // Asked again after a stop: the shell may have changed the shape.
  if (looks_.cursor_styles) start += kAskCursorStyle;
  WriteTerminal(start);
}

TerminalHost::~TerminalHost() {
  if (!put_back_) {
    ending_ = true;
    Flush();
    PutTerminalBack();
  }
  for (int fd : wake_)
    if (fd >= 0) close(fd);
  if (own_fd_) close(tty_fd_);
}

// --- the display -------------------------------------------------------------

DisplayFacts TerminalHost::StartupDisplayFacts() {
  DisplayFacts facts;
  facts.Monochrome = looks_.depth == ColourDepth::Mono;
  facts.EgaOrVga = true;
  facts.Rows = kDisplayRows;
  return facts;
}

void TerminalHost::Flush() {
  if (too_small_ || !display_.TakeChanged()) return;
  WantedCursor cursor{display_.CursorCol(), display_.CursorRow(), display_.CursorTop(),
                      display_.CursorBottom()};
  // The last picture sets no shape of its own when none was set before:
  // the way out would only replace it, and the user's own shape stays.
  TerminalLooks looks = looks_;
  if (ending_ && !shape_set_) looks.cursor_styles = false;
  // Outside the picture the terminal keeps its own colours: no erase of
  // the picture's colours reaches there.
  if (wider_) looks.erase_line = false;
  if (wider_ || taller_) looks.clear_in_colour = false;
  if (ending_ && LeftCleared()) {
    // A screen left cleared (edit's last, the conversion's) goes back
    // cleared in the terminal's own colours, which the start-up attribute
    // stands for.
    WriteTerminal("\x1b[0m\x1b[H\x1b[2J");
    shown_ = ShownPicture{};
    return;
  }
  WriteTerminal(UpdatePicture(shown_, display_.Cells(), cursor, looks));
  if (!shape_set_ && shown_.CursorStyle >= 0) NoteShapeSet();
}

bool TerminalHost::LeftCleared() const {
  const ScreenCell blank{' ', startup_attribute_};
  return std::all_of(display_.Cells().begin(), display_.Cells().end(),
                     [&blank](const ScreenCell& cell) { return cell == blank; });
}

void TerminalHost::NoteShapeSet() {
  shape_set_ = true;
  if (cursor_reset_.empty()) return;
  // From now on every way out puts the shape back.
  ReplaceRestoreBytes(WayOut());
}

std::string TerminalHost::WayOut() const {
  // Last the user's own screen, where the program had one of its own.
  return RestoreBytes(mouse_reports_, shape_set_ ? cursor_reset_ : "", pastes_wanted_) +
         (alternate_ ? leave_alternate_ : "");
}

void TerminalHost::WantAlternateScreen() {
  if (alternate_ || enter_alternate_.empty()) return;
  alternate_ = true;
  WriteTerminal(enter_alternate_);
  // A screen of its own: nothing shown on it yet, the cursor not known.
  shown_ = ShownPicture{};
  display_.MarkChanged();
  ReplaceRestoreBytes(WayOut());
}

void TerminalHost::TakeCursorStyle(int style) {
  // The shape the terminal showed before the program set one, the user's
  // own: every way out puts it back, not the terminal's default.
  cursor_reset_ = "\x1b[" + std::to_string(style) + " q";
  if (shape_set_) ReplaceRestoreBytes(WayOut());
}

void TerminalHost::CheckSize() {
  winsize ws{};
  int cols = kDisplayColumns, rows = kDisplayRows;
  if (ioctl(tty_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols = ws.ws_col;
    rows = ws.ws_row;
  }
  // Whatever the terminal did to its contents, the picture is drawn anew.
  shown_ = ShownPicture{};
  display_.MarkChanged();
  const bool was_too_small = too_small_;
  too_small_ = cols < kDisplayColumns || rows < kDisplayRows;
  wider_ = cols > kDisplayColumns;
  taller_ = rows > kDisplayRows;
  if (!too_small_) {
    if (was_too_small) Give(InputEvent::Of(InputEvent::Kind::Resize));
    return;
  }
  WriteTerminal(SizeNotice(cols, rows));
  // A hold cannot go on unseen either.
  EndHold();
}

void TerminalHost::EndHold() {
  if (!button_held_) return;
  button_held_ = false;
  InputEvent release = InputEvent::Of(InputEvent::Kind::Mouse);
  release.mouse = MouseReport{MouseReport::Action::Release, -1, last_col_, last_row_};
  Give(release);
}

// --- input -------------------------------------------------------------------

int64_t TerminalHost::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TerminalHost::Pump(int timeout_ms) {
  int timeout = timeout_ms;
  int deadline = decoder_.MillisecondsToDeadline(NowMs());
  if (deadline >= 0 && (timeout < 0 || deadline < timeout)) timeout = deadline;
  if (background_ && (timeout < 0 || timeout > kBackgroundLookMs)) timeout = kBackgroundLookMs;
  // In the background the terminal's input is another job's, and reading it
  // would stop this one: only a signal ends the wait. (poll skips fd -1.)
  pollfd fds[2] = {{background_ ? -1 : tty_fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  int ready = poll(fds, 2, timeout);
  std::vector<TerminalInput> inputs;
  bool read_any = false;
  if (ready > 0 && (fds[1].revents & POLLIN)) TakeWakeBytes();
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    char buffer[4096];
    ssize_t n = read(tty_fd_, buffer, sizeof buffer);
    if (n > 0) {
      // However long the program took to look again, the bytes may have
      // come right after those before: only a look that finds nothing ends
      // a wait (an Esc is then the Esc key), never the program's own delay.
      decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)), NowMs(), inputs, true);
      read_any = true;
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      TerminalGone();
    }
  }
  if (!read_any) decoder_.Expire(NowMs(), inputs);
  for (const TerminalInput& in : inputs) TakeInput(in);
  ActOnSignals();
}

void TerminalHost::TakeWakeBytes() {
  char bytes[64];
  ssize_t n;
  while ((n = read(wake_[0], bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      // With Ctrl-C a key, a break from outside ends the run as a
      // terminate signal would, the user's work kept.
      if (bytes[i] == kWakeBreak && break_is_key_) end_pending_ = true, ending_signal_ = SIGINT;
      if (bytes[i] == kWakeBreak && !break_is_key_) GiveBreak();
      if (bytes[i] == kWakeResize) resize_pending_ = true;
      if (bytes[i] == kWakeStop) stop_pending_ = true;
      // As for a process without handlers, a continue drops a stop that
      // came before it and has not yet been acted on.
      if (bytes[i] == kWakeContinue) continue_pending_ = true, stop_pending_ = false;
      if (bytes[i] == kWakeEnd) end_pending_ = true;
    }
  }
}

void TerminalHost::TakeInput(const TerminalInput& input) {
  switch (input.kind) {
    case TerminalInput::Kind::Break:
      if (break_is_key_) {
        if (!too_small_) TakeKey(Ordinary(3), kCtrl);
        break;
      }
      GiveBreak();
      break;
    case TerminalInput::Kind::Mouse:
      // A report where the program did not ask for the mouse (one that an
      // earlier program left on) has nothing to take it: dropped whole.
      if (mouse_reports_) TakeMouse(input.mouse);
      break;
    case TerminalInput::Kind::CursorStyle:
      TakeCursorStyle(input.cursor_style);
      break;
    case TerminalInput::Kind::Paste:
      if (too_small_) break;  // typed blind: dropped, not kept for later
      TakePaste(input);
      break;
    case TerminalInput::Kind::Key:
      if (too_small_) break;  // typed blind: dropped, not kept for later
      TakeKey(input.key, input.modifiers);
      break;
  }
}

void TerminalHost::TakeKey(PcKey key, uint8_t modifiers) {
  // A button held gives its code on every read and so would keep the
  // keyboard out; a terminal can lose a release, and a key typed says the
  // hand has left the mouse: the hold ends here.
  EndHold();
  InputEvent event = InputEvent::Of(InputEvent::Kind::Key);
  event.key = key;
  event.modifiers = modifiers;
  Give(event);
}

void TerminalHost::TakePaste(const TerminalInput& input) {
  if (pastes_wanted_) {
    InputEvent paste = InputEvent::Of(InputEvent::Kind::Paste);
    paste.paste = input.paste;
    paste.paste_refused = input.paste_refused;
    Give(std::move(paste));
    return;
  }
  // Refused, it types nothing; the bell says so, as for a key refused.
  if (input.paste_refused) WriteTerminal("\a");
  // Otherwise as the characters would have come had the terminal not
  // marked the paste.
  for (PcKey key : PasteAsKeys(input.paste)) TakeKey(key, kNoModifier);
}

void TerminalHost::TakeMouse(const MouseReport& report) {
  last_col_ = report.Col;
  last_row_ = report.Row;
  InputEvent event = InputEvent::Of(InputEvent::Kind::Mouse);
  event.mouse = report;
  if (too_small_) {
    // Unseen: nothing it did acts, but the next motion counts from here.
    event.mouse.action = MouseReport::Action::Here;
    Give(event);
    return;
  }
  if (report.action == MouseReport::Action::Press) button_held_ = true;
  if (report.action == MouseReport::Action::Release) button_held_ = false;
  if (report.action == MouseReport::Action::Motion) button_held_ = report.Button >= 0;
  Give(event);
}

bool TerminalHost::HasMouse() {
  return mouse_reports_;
}

void TerminalHost::WantMouseMotion(bool motion) {
  // Only the buttons by default: in the editor every code types a character,
  // and a pointer merely crossing the window must not give any.
  const MouseReports wanted = motion ? MouseReports::kAnyMotion : MouseReports::kButtons;
  if (!mouse_reports_ || wanted == mouse_mode_) return;
  WriteTerminal(MouseReportChange(mouse_mode_, wanted));
  mouse_mode_ = wanted;
}

void TerminalHost::CopyToClipboard(std::string_view utf8) {
  WriteTerminal(ClipboardSequence(utf8));
}

void TerminalHost::WantPastes(bool pastes) {
  if (pastes == pastes_wanted_) return;
  pastes_wanted_ = pastes;
  WriteTerminal(pastes ? DecSet({DecMode::kBracketedPaste}) : DecReset({DecMode::kBracketedPaste}));
  // Every way out, a stop too, gives the terminal its plain pastes back.
  ReplaceRestoreBytes(WayOut());
}

// --- time, sound, the way out --------------------------------------------------

void TerminalHost::PlayTone(int /*hertz*/, int milliseconds) {
  Flush();
  WriteTerminal("\a");
  Sleep(milliseconds);
}

void TerminalHost::WriteStandardOutput(std::string_view bytes) {
  kept_output_.append(bytes);
}

void TerminalHost::WriteTerminal(std::string_view bytes) {
  // The picture goes out again whole once the terminal is taken again.
  if (background_) return;
  WriteAll(tty_fd_, bytes);
}

void TerminalHost::PutTerminalBack() {
  put_back_ = true;
  RestoreTerminalOnce();
  RemoveTerminalSignals();
  WriteAll(1, kept_output_);
  kept_output_.clear();
}

void TerminalHost::EndProgramOnHost(int exit_code) {
  ending_ = true;
  Flush();
  RemoveTemporaryFiles();  // a break may end a long copy part-way
  PutTerminalBack();
  std::exit(exit_code);
}

void TerminalHost::TerminalGone() {
  // As if the hang-up signal had come first; the one that follows waits.
  DeferEnding(SIGHUP);
  EndForSignal();
}

}  // namespace platform
