// SPDX-License-Identifier: MIT
#include "support/tmux_session.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/child_run.h"
#include "support/poll.h"

namespace testkit {

namespace {

// Runs a program with these arguments; gives its standard output.
std::string Run(const std::vector<std::string>& args, int* status) {
  ChildOptions options;
  options.err = ChildOptions::kDiscard;
  const ChildResult child = RunExecutable(args, options);
  // A child that did not exit by itself, such as one ended by a signal, gives -1, which no exit
  // status can equal.
  if (status) *status = child.Exited() ? child.ExitCode() : -1;
  return child.out;
}

// Two digits even for small values: 0x1b gives "1b", 9 gives "09".
std::string Hex(unsigned char c) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[c >> 4], kDigits[c & 15]};
}

}  // namespace

// Nothing is special to sh inside single quotes but the quote itself, so each one closes the word,
// adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(std::string_view word) {
  std::string q = "'";
  for (char c : word) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

TmuxSession::TmuxSession(const std::string& command, const Options& options)
    : temp_(TempFolder::kAside, "sd-tmux"), folder_(temp_.Path().string()) {
  // A socket of its own keeps this server apart from the user's tmux and from other sessions.
  socket_ = folder_ + "/socket";
  {
    // The pane stays after its program ends, so the last picture and the
    // exit status can be read; no status line takes a row of the window.
    std::ofstream conf(folder_ + "/tmux.conf");
    conf << "set -g remain-on-exit on\n"
            "set -g remain-on-exit-format ''\n"
            "set -g status off\n"
            "set -g history-limit 1000\n"
            // A test that dies before its destructor leaves no server for
            // long: a watcher ends it after 15 minutes, and itself ends
            // within seconds of the server.
            "run-shell -b 'i=0; while [ $i -lt 180 ]; do sleep 5; tmux -S \""
         << socket_ << "\" has-session 2>/dev/null || exit 0; i=$((i+1)); done; tmux -S \""
         << socket_ << "\" kill-server'\n";
  }
  // The status goes into a file: tmux may count a pane as dead before it
  // has collected the status of its process.
  std::string line = "cd " + ShellQuote(folder_) + " && env TERM=" + ShellQuote(options.term);
  // The whole NAME=value is quoted as one word, so a value with spaces stays one argument of env.
  for (const std::string& e : options.env) line += " " + ShellQuote(e);
  // The command gets an inner sh, so even one that begins with exec leaves the outer shell alive
  // to write the status. The relative file name lands in the session's folder because of the cd
  // before it.
  line += " sh -c " + ShellQuote(command) + "; echo $? > .exit-status";
  int status = -1;
  // The configuration is read only when the server starts, so -f belongs to this first command.
  // With -d tmux needs no terminal here, and the window takes its size from -x and -y.
  Tmux({"-f", folder_ + "/tmux.conf", "new-session", "-d", "-s", "main", "-x",
        std::to_string(options.cols), "-y", std::to_string(options.rows), line},
       &status);
  started_ = status == 0;
}

// The pid has to be asked for while the server still answers. An empty answer becomes 0 and skips
// the wait, since kill with pid 0 would address the test's own process group. `temp_` is removed
// after this body.
TmuxSession::~TmuxSession() {
  if (!socket_.empty()) {
    // The pane's processes may still be writing into the folder after the
    // server is gone: wait for them (a bounded while) before removing it.
    const int pid = std::atoi(Tmux({"display-message", "-p", "-t", "main", "#{pane_pid}"}).c_str());
    Tmux({"kill-server"});
    if (pid > 0) PollUntil([pid] { return kill(pid, 0) != 0; }, std::chrono::seconds(3));
  }
}

// Every command names the socket, or it would reach the default server; -u has tmux use UTF-8.
std::string TmuxSession::Tmux(const std::vector<std::string>& args, int* status) const {
  std::vector<std::string> all = {"tmux", "-u", "-S", socket_};
  all.insert(all.end(), args.begin(), args.end());
  return Run(all, status);
}

void TmuxSession::SendKeys(std::initializer_list<std::string_view> names) {
  std::vector<std::string> args = {"send-keys", "-t", "main"};
  for (std::string_view n : names) args.emplace_back(n);
  Tmux(args);
}

void TmuxSession::SendText(std::string_view text) {
  // With -l the text is not looked up as key names: "Enter" types five letters.
  Tmux({"send-keys", "-t", "main", "-l", std::string(text)});
}

// With -H each argument is one byte in hexadecimal: ESC [ A goes out as 1b 5b 41.
void TmuxSession::SendBytes(std::string_view bytes) {
  std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
  for (char c : bytes) args.push_back(Hex(static_cast<unsigned char>(c)));
  Tmux(args);
}

// -N keeps trailing spaces, so blank cells at the end of a row are not lost.
std::string TmuxSession::Capture() const {
  return Tmux({"capture-pane", "-p", "-N", "-t", "main"});
}

std::string TmuxSession::CaptureWithEscapes() const {
  return Tmux({"capture-pane", "-p", "-e", "-N", "-t", "main"});
}

// Steps over row - 1 line ends. In "ab\ncd\n" row 2 starts at 3 and ends at 5, giving "cd"; row 4
// runs out of line ends and gives "". Each call takes a fresh capture, so two rows may come from
// different moments.
std::string TmuxSession::Row(int row) const {
  std::string all = Capture();
  size_t start = 0;
  for (int r = 1; r < row; ++r) {
    start = all.find('\n', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  size_t end = all.find('\n', start);
  return all.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool TmuxSession::WaitFor(const std::function<bool(const std::string&)>& test,
                          std::chrono::milliseconds limit) const {
  // The test is called again on a new capture at each poll, so it should not depend on being
  // called once.
  return PollUntil([&] { return test(Capture()); }, limit);
}

bool TmuxSession::WaitForText(std::string_view text, std::chrono::milliseconds limit) const {
  return WaitFor([&](const std::string& c) { return c.find(text) != std::string::npos; }, limit);
}

void TmuxSession::Resize(int cols, int rows) {
  Tmux({"resize-window", "-t", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

void TmuxSession::RecordOutput(const std::string& file) {
  // tmux hands this line to a shell, hence the quoting; -O copies only the pane's output, from
  // this call on.
  Tmux({"pipe-pane", "-O", "-t", "main", "cat > " + ShellQuote(file)});
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds limit) const {
  const std::string file = folder_ + "/.exit-status";
  std::optional<int> status;
  PollUntil(
      [&] {
        std::ifstream in(file);
        int read = -1;
        // The shell creates the file before echo writes to it. Reading an empty file fails and
        // leaves `status` unset, so the polling goes on until the number is there.
        if (in >> read) status = read;
        return status.has_value();
      },
      limit);
  return status;
}

// Walks the capture once, keeping a current style that escape sequences change and each glyph
// copies. The style runs on over line ends, as a terminal's does, until a sequence resets it.
std::vector<std::vector<StyledCell>> ParseStyledCapture(std::string_view capture) {
  std::vector<std::vector<StyledCell>> rows(1);
  StyledCell style;
  auto apply = [&](std::vector<int>& p) {
    // A bare ESC [ m means a reset, the same as parameter 0.
    if (p.empty()) p.push_back(0);
    for (size_t i = 0; i < p.size(); ++i) {
      int v = p[i];
      if (v == 0) {
        style = StyledCell{};
      } else if (v == 1) {
        style.bold = true;
      } else if (v == 22) {
        style.bold = false;
      } else if (v == 4) {
        style.underline = true;
      } else if (v == 24) {
        style.underline = false;
      } else if (v == 5) {
        style.blink = true;
      } else if (v == 25) {
        style.blink = false;
      } else if (v == 7) {
        style.reverse = true;
      } else if (v == 27) {
        style.reverse = false;
      } else if (v >= 30 && v <= 37) {
        style.fg = v - 30;
      } else if (v >= 90 && v <= 97) {
        // The bright colours follow the eight plain ones: 91 gives 9.
        style.fg = v - 90 + 8;
      } else if (v == 39) {
        style.fg = -1;
      } else if (v >= 40 && v <= 47) {
        style.bg = v - 40;
      } else if (v >= 100 && v <= 107) {
        style.bg = v - 100 + 8;
      } else if (v == 49) {
        style.bg = -1;
      } else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
        (v == 38 ? style.fg : style.bg) = p[i + 2];
        // Steps over the 5 and the index, which would otherwise be read as renditions of their
        // own: 38;5;1 would also set blink and bold.
        i += 2;
      }
    }
  };
  for (size_t i = 0; i < capture.size();) {
    unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
      size_t j = i + 2;
      std::vector<int> params;
      int value = 0;
      bool any = false;
      while (j < capture.size() &&
             ((capture[j] >= '0' && capture[j] <= '9') || capture[j] == ';')) {
        if (capture[j] == ';') {
          params.push_back(any ? value : 0);
          value = 0;
          any = false;
        } else {
          value = value * 10 + (capture[j] - '0');
          any = true;
        }
        ++j;
      }
      if (any || !params.empty()) params.push_back(any ? value : 0);
      // Sequences with another final byte are passed over without touching the style.
      if (j < capture.size() && capture[j] == 'm') apply(params);
      i = j + 1;
      continue;
    }
    if (c == '\n') {
      rows.emplace_back();
      ++i;
      continue;
    }
    // The lead byte tells how many bytes the glyph has: 0xE2, which begins the box-drawing
    // characters, gives 3.
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    StyledCell cell = style;
    cell.glyph = std::string(capture.substr(i, length));
    rows.back().push_back(cell);
    i += length;
  }
  // A line end opens a new row at once, so the one closing the capture leaves an empty row to
  // drop. Empty input gives no rows.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace testkit
