#include "platform/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/files/temporary_files.h"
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

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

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
std::string RestoreBytes(bool mouse, std::string_view cursor_reset) {
  std::string s;
  if (mouse) s += kMouseOff;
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
  for (const auto& [bytes, key] : facts.keys) decoder_.AddSequence(bytes, key);
  decoder_.SetBackspaceSends127(facts.backspace_sends_127);
  if (looks_.depth == ColourDepth::Mono) cursor_top_ = 12, cursor_bottom_ = 13;

  if (pipe2(wake_.data(), O_CLOEXEC | O_NONBLOCK) != 0) wake_ = {-1, -1};
  InstallTerminalSignals(tty_fd_, saved_, RestoreBytes(mouse_reports_, ""), wake_[1]);
  TakeTerminal();

  cells_.fill(ScreenCell{32, 7});
  CheckSize();
}

void TerminalHost::TakeTerminal() {
  termios raw = RawMode(saved_);
  // A stop may cut the call short (started in the background, say).
  while (tcsetattr(tty_fd_, TCSADRAIN, &raw) != 0 && errno == EINTR) {
  }
  std::string start(kAutowrapOff);
  start += kMetaOn;
  if (mouse_reports_) start += MouseReportChange(MouseReports::kOff, mouse_mode_);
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

// --- the cells and the cursor ------------------------------------------------

ScreenCell TerminalHost::ReadCell(int cell) {
  return Inside(cell) ? cells_[cell] : ScreenCell{32, 7};
}

void TerminalHost::WriteCell(int cell, ScreenCell value) {
  if (!Inside(cell)) return;
  cells_[cell] = value;
  dirty_ = true;
}

void TerminalHost::WriteChar(int cell, uint8_t ch) {
  if (!Inside(cell)) return;
  cells_[cell].Character = ch;
  dirty_ = true;
}

void TerminalHost::WriteAttr(int cell, uint8_t attribute) {
  if (!Inside(cell)) return;
  cells_[cell].Attribute = attribute;
  dirty_ = true;
}

void TerminalHost::SetCursorPos(int col, int row) {
  cursor_col_ = col;
  cursor_row_ = row;
  dirty_ = true;
}

void TerminalHost::GetCursorPos(int& col, int& row) {
  col = cursor_col_;
  row = cursor_row_;
}

void TerminalHost::SetCursorShape(uint8_t top, uint8_t bottom) {
  cursor_top_ = top;
  cursor_bottom_ = bottom;
  dirty_ = true;
}

void TerminalHost::GetCursorShape(uint8_t& top, uint8_t& bottom) {
  top = cursor_top_;
  bottom = cursor_bottom_;
}

void TerminalHost::ClearScreen() {
  // A terminal cannot tell the colour under its cursor: light gray on black.
  cells_.fill(ScreenCell{32, 7});
  SetCursorPos(1, 1);
}

DisplayFacts TerminalHost::StartupDisplayFacts() {
  DisplayFacts facts;
  facts.Monochrome = looks_.depth == ColourDepth::Mono;
  facts.EgaOrVga = true;
  facts.Rows = kDisplayRows;
  return facts;
}

void TerminalHost::Flush() {
  if (too_small_ || !dirty_) return;
  WantedCursor cursor{cursor_col_, cursor_row_, cursor_top_, cursor_bottom_};
  // The last picture sets no shape of its own when none was set before:
  // the way out would only replace it, and the user's own shape stays.
  TerminalLooks looks = looks_;
  if (ending_ && !shape_set_) looks.cursor_styles = false;
  WriteTerminal(UpdatePicture(shown_, cells_, cursor, looks));
  dirty_ = false;
  if (!shape_set_ && shown_.CursorStyle >= 0) NoteShapeSet();
}

void TerminalHost::NoteShapeSet() {
  shape_set_ = true;
  if (cursor_reset_.empty()) return;
  // From now on every way out puts the shape back.
  ReplaceRestoreBytes(RestoreBytes(mouse_reports_, cursor_reset_));
}

void TerminalHost::TakeCursorStyle(int style) {
  // The shape the terminal showed before the program set one, the user's
  // own: every way out puts it back, not the terminal's default.
  cursor_reset_ = "\x1b[" + std::to_string(style) + " q";
  if (shape_set_) ReplaceRestoreBytes(RestoreBytes(mouse_reports_, cursor_reset_));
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
  dirty_ = true;
  too_small_ = cols < kDisplayColumns || rows < kDisplayRows;
  if (!too_small_) return;
  WriteTerminal(SizeNotice(cols, rows));
  // A hold cannot go on unseen either.
  mouse_.Left = mouse_.Right = false;
  clicked_ = {false, false};
}

void TerminalHost::WaitWhileTooSmall() {
  // While the notice shows nothing acts: the wait goes on until the picture
  // can be shown again. A break still ends the program.
  while (too_small_ && !break_pending_) Pump(-1);
}

// --- input -------------------------------------------------------------------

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
  if (ready > 0 && (fds[1].revents & POLLIN)) TakeWakeBytes();
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    char buffer[4096];
    ssize_t n = read(tty_fd_, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)), NowMs(), inputs);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      TerminalGone();
    }
  }
  decoder_.Expire(NowMs(), inputs);
  for (const TerminalInput& in : inputs) TakeInput(in);
  ActOnSignals();
}

void TerminalHost::TakeWakeBytes() {
  char bytes[64];
  ssize_t n;
  while ((n = read(wake_[0], bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (bytes[i] == kWakeBreak) break_pending_ = true;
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
      break_pending_ = true;
      break;
    case TerminalInput::Kind::Mouse:
      if (too_small_) {  // unseen: dropped, but the next motion counts from here
        last_report_col_ = input.mouse.Col;
        last_report_row_ = input.mouse.Row;
        break;
      }
      TakeMouse(input.mouse);
      break;
    case TerminalInput::Kind::CursorStyle:
      TakeCursorStyle(input.cursor_style);
      break;
    case TerminalInput::Kind::Key:
      if (too_small_) break;  // typed blind: dropped, not kept for later
      keys_.push_back(input.key.Character);
      if (input.key.Character == 0) keys_.push_back(input.key.Scan);
      // A button held gives its code on every read and so would keep the
      // keyboard out; a terminal can lose a release, and a key typed says
      // the hand has left the mouse: the hold ends here.
      mouse_.Left = mouse_.Right = false;
      break;
  }
}

void TerminalHost::TakeMouse(const MouseReport& report) {
  MouseState before = mouse_;
  // The pointer is the program's own: the terminal's pointer only tells how
  // far it moved since its last report. A press or the wheel only says where
  // the pointer now is: where motion is reported only while a button is held
  // (the editor), the way there was not a drag.
  const bool moves =
      report.action == MouseReport::Action::Motion || report.action == MouseReport::Action::Release;
  if (last_report_col_ > 0 && moves) {
    const int dcol = report.Col - last_report_col_, drow = report.Row - last_report_row_;
    mouse_.Col = std::clamp(mouse_.Col + dcol, 1, kDisplayColumns);
    mouse_.Row = std::clamp(mouse_.Row + drow, 1, kDisplayRows);
    if (pausing_) moved_in_pause_col_ += dcol, moved_in_pause_row_ += drow;
  }
  last_report_col_ = report.Col;
  last_report_row_ = report.Row;
  bool pressed = false;
  switch (report.action) {
    case MouseReport::Action::Press:
      // A press that came while the program paused is counted, but like a
      // polled mouse's it is not seen as held unless it still is.
      if (report.Button == 0) ++presses_[0], mouse_.Left = pressed = true;
      if (report.Button == 2) ++presses_[1], mouse_.Right = pressed = true;
      if (pressed && !pausing_) clicked_[report.Button == 0 ? 0 : 1] = true;
      break;
    case MouseReport::Action::Release:
      if (report.Button == 0 || report.Button < 0) mouse_.Left = false;
      if (report.Button == 2 || report.Button < 0) mouse_.Right = false;
      break;
    case MouseReport::Action::Motion:
      mouse_.Left = report.Button == 0;
      mouse_.Right = report.Button == 2;
      break;
    case MouseReport::Action::Wheel:
      break;
  }
  bool changed = pressed || mouse_.Col != before.Col || mouse_.Row != before.Row ||
                 mouse_.Left != before.Left || mouse_.Right != before.Right;
  if (changed) mouse_unread_ = true;
}

bool TerminalHost::KeyWaiting() {
  Pump(0);
  WaitWhileTooSmall();
  // Nothing but input can change the answer, so the wait blocks: until a
  // key, a break or a change of the mouse that the next MouseRead should
  // see. It does not start when the last MouseRead may have given a code:
  // the reader would then end its pass only after the next input. A resize
  // repaints inside the wait; an Esc waiting to be told from a key sequence
  // ends it when its time is up.
  const bool may_block = !mouse_may_give_;
  mouse_may_give_ = false;
  if (may_block && keys_.empty() && !break_pending_ && !mouse_unread_) {
    Flush();  // only before waiting: keys typed ahead are taken first
    while (keys_.empty() && !break_pending_ && !mouse_unread_) Pump(-1);
  }
  // One early answer per mouse change, read or not, so polling never spins.
  mouse_unread_ = false;
  if (break_pending_) EndOnBreak(*this);
  return !keys_.empty();
}

void TerminalHost::AttendToInput() {
  Pump(0);
  if (break_pending_) EndOnBreak(*this);
}

uint8_t TerminalHost::ReadRawKey() {
  // A key already taken (KeyWaiting has just looked) needs no new look.
  if (keys_.empty()) Pump(0);
  WaitWhileTooSmall();
  if (keys_.empty() && !break_pending_) Flush();
  while (keys_.empty() && !break_pending_) Pump(-1);
  if (break_pending_) EndOnBreak(*this);
  uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

bool TerminalHost::MouseReset() {
  mouse_ = MouseState{};
  presses_ = {0, 0};
  clicked_ = {false, false};
  moved_in_pause_col_ = moved_in_pause_row_ = 0;
  return mouse_reports_;
}

void TerminalHost::MouseMoveTo(int col, int row) {
  // A drag reported while the program paused after the button's code moves
  // the pointer from here, or the next read would never see it: with a
  // button held the program spends nearly all its time in that pause.
  mouse_.Col = std::clamp(col + moved_in_pause_col_, 1, kDisplayColumns);
  mouse_.Row = std::clamp(row + moved_in_pause_row_, 1, kDisplayRows);
  moved_in_pause_col_ = moved_in_pause_row_ = 0;
}

MouseState TerminalHost::MouseRead() {
  Pump(0);
  mouse_unread_ = false;
  // A click whose press and release came in one report still shows once as
  // a button held, as it would have on a polled mouse.
  MouseState state = mouse_;
  state.Left = state.Left || clicked_[0];
  state.Right = state.Right || clicked_[1];
  clicked_ = {false, false};
  // A lone button gives a code on every read, and a state unlike the last
  // one may give one.
  mouse_may_give_ = state.Left != state.Right || state.Col != last_read_.Col ||
                    state.Row != last_read_.Row || state.Left != last_read_.Left ||
                    state.Right != last_read_.Right;
  last_read_ = state;
  return state;
}

void TerminalHost::WantMouseMotion(bool motion) {
  // Only the buttons by default: in the editor every code types a character,
  // and a pointer merely crossing the window must not give any.
  const MouseReports wanted = motion ? MouseReports::kAnyMotion : MouseReports::kButtons;
  if (!mouse_reports_ || wanted == mouse_mode_) return;
  WriteTerminal(MouseReportChange(mouse_mode_, wanted));
  mouse_mode_ = wanted;
}

int TerminalHost::MousePressCount(int button) {
  if (button < 0 || button > 1) return 0;
  // Asked right after the pause: what comes now came during it.
  pausing_ = true;
  Pump(0);
  pausing_ = false;
  int n = presses_[button];
  presses_[button] = 0;
  return n;
}

// --- time, sound, the way out --------------------------------------------------

void TerminalHost::Sleep(int milliseconds) {
  int64_t until = NowMs() + milliseconds;
  for (int64_t left = milliseconds; left > 0; left = until - NowMs()) {
    pollfd fd{wake_[0], POLLIN, 0};
    if (poll(&fd, wake_[0] >= 0 ? 1 : 0, static_cast<int>(left)) > 0) TakeWakeBytes();
    ActOnSignals();
  }
}

void TerminalHost::Pause(int milliseconds) {
  Flush();
  Sleep(milliseconds);
  // What came during the pause is taken as having come then.
  pausing_ = true;
  Pump(0);
  pausing_ = false;
}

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
