// SPDX-License-Identifier: MIT
// The program in a window of its own, on an X server of the test's own
// (Xvfb), driven by xdotool as a user's keyboard and mouse would drive it;
// the window's pixels read back by a screenshot of it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/pictures/picture_render.h"
#include "support/png_decode.h"

namespace testkit {

// What the window's tests need and this machine lacks (Xvfb, xdotool,
// ImageMagick's import, SDL2, the font), in one line; empty when nothing.
std::string MissingForWindowTests();

// An Xvfb of its own on a display number it chose itself, ended (by its
// process id) with the object.
class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Started() const { return !display_.empty(); }
  const std::string& Why() const { return why_; }
  const std::string& Display() const { return display_; }  // ":N"
  // Ends the server, as a desktop goes when its user logs out.
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string display_, why_;
};

// The windows shown on the server's screen (mapped as children of its
// root), as a window manager sees them come and go, from the watch's start.
class ShownWindows {
 public:
  explicit ShownWindows(const XServer& server);
  ~ShownWindows();
  ShownWindows(const ShownWindows&) = delete;
  ShownWindows& operator=(const ShownWindows&) = delete;

  // The ids of the windows shown so far, in the order they were shown.
  std::vector<unsigned long> Shown();

 private:
  void* display_ = nullptr;  // Xlib's Display, kept out of this header
  std::vector<unsigned long> shown_;
};

// One run of the program with `args` in the folder `folder`, its standard
// output and error kept in files there.
class WindowRun {
 public:
  WindowRun(const XServer& server, const std::vector<std::string>& args, const std::string& folder);
  ~WindowRun();  // a program still running is killed, by its process id
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  // Waits for the window and gives it the keyboard's focus; false, at
  // once, should the program end first.
  bool WaitForWindow();
  // Why the wait for the window failed.
  const std::string& WaitWhy() const { return wait_why_; }
  const std::string& Title() const { return title_; }
  const std::string& WindowId() const { return window_; }  // as a decimal number
  std::string CurrentTitle() const;
  // xdotool's key names, one press each ("alt+b", "F1", "Return").
  void Keys(const std::vector<std::string>& keys) const;
  void Type(const std::string& text) const;
  // One press of `key` let go only after `held`, as a loaded machine may
  // hold any of the presses above.
  void Hold(const std::string& key, std::chrono::milliseconds held) const;
  void MoveBy(int dx, int dy) const;
  void Click(int button) const;
  // The window's pixels now; Ok false when the screenshot failed.
  DecodedPng Shot() const;
  // Asks the window to close, as a window manager does for its close button.
  bool AskToClose() const;
  // Ends the program's connection to the server, as xkill does.
  bool KillClient() const;
  // Destroys the window from another client, the program still connected.
  bool DestroyWindow() const;
  // Sends the program a signal, by its process id.
  bool Signal(int sig) const;
  // Waits for the program's end; its wait status then.
  bool WaitForEnd(int& status);
  std::string Output() const;  // what it wrote to standard output
  std::string Errors() const;

 private:
  std::string Xdotool(const std::string& arguments) const;
  // Whether the program has ended; its wait status is then kept.
  bool Ended();

  const XServer& server_;
  std::string folder_;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string window_, title_, wait_why_;
};

// The pixels of the screenshot that differ from the picture of `cells`
// scaled by a whole number (the scale the screenshot's width tells),
// skipping the cell (from 1) `skip_col`, `skip_row` (0: none). -1 when the
// screenshot is not of a whole scale.
long DifferingPixels(const DecodedPng& shot, const platform::CellBuffer& cells,
                     const platform::GlyphFont& font, int skip_col = 0, int skip_row = 0);

}  // namespace testkit
