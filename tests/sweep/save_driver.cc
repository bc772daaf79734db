// SPDX-License-Identifier: MIT
// save-driver: the interactive paths that write files, run on the scripted
// host by a fixed script, so that a test can run each of them under strace
// with a fault injected at one system call. The files are real, in the
// working folder; the rescue files go where the environment says.
//
//   save-driver designer NAME   Edit a Screen on NAME.txt: "Z" typed, F10
//                               saves it and converts it into NAME.PAS
//   save-driver edit NAME       edit on NAME: "new" typed, Ctrl-S, Ctrl-Q
//   save-driver rescue NAME     edit on NAME: "new" typed, then the run ends
//                               as a hang-up ends it, keeping the design
//
// Just before the save begins (the key that starts it is handed over, or
// the ending comes) it calls getppid(), a mark in strace's listing. It
// prints what the program wrote to standard output and exits with the
// program's exit code.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "designer/program_start.h"
#include "edit/edit_run.h"
#include "kit/key_reader.h"
#include "platform/terminal/scripted_device.h"
#include "platform/terminal/scripted_host.h"
#include "support/started_kit.h"

namespace {

using platform::InputEvent;

constexpr uint8_t kCtrlS = 19, kCtrlQ = 17;

bool StartsTheSave(const InputEvent& event) {
  if (event.kind != InputEvent::Kind::Key) return false;
  if (event.key.Character == 0) return event.key.Scan == platform::kScanF10;
  return event.key.Character == kCtrlS;
}

// Marks the save's start; with `end_when_done`, a script that has run out
// ends the program as a hang-up does: the work kept first.
class MarkingDevice : public platform::ScriptedDevice {
 public:
  explicit MarkingDevice(bool end_when_done) : end_when_done_(end_when_done) {}
  InputEvent WaitForInput(int timeout_ms) override {
    if (end_when_done_ && State().script.empty()) {
      (void)getppid();
      WriteStandardOutput(KeepWork());
      EndProgram(129);
    }
    InputEvent event = ScriptedDevice::WaitForInput(timeout_ms);
    if (StartsTheSave(event)) (void)getppid();
    return event;
  }

 private:
  bool end_when_done_;
};

int Run(const std::string& mode, const std::string& name, platform::ScriptedHost& host) {
  if (mode == "designer") {
    testkit::Press(host, kit::kKeyF1);
    host.Keys(name);
    testkit::Press(host, kit::kKeyEnter);
    host.Key('x');  // chooses typing; not typed
    host.Key('Z');
    testkit::Press(host, kit::kKeyF10);
    testkit::Press(host, kit::kKeyEnter, 2);
    host.Key('n');
    designer::RunScreenDesigner(host);
  }
  host.Keys("new");
  if (mode == "edit") host.Key(kCtrlS).Key(kCtrlQ);
  return edit::RunEditor(host, name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: save-driver designer|edit|rescue NAME\n");
    return 2;
  }
  const std::string mode = argv[1], name = argv[2];
  platform::ScriptedHost host(std::make_unique<MarkingDevice>(mode == "rescue"));
  int code = 0;
  try {
    code = Run(mode, name, host);
  } catch (const platform::ProgramEnded& ended) {
    code = ended.exit_code;
  } catch (const platform::ScriptExhausted&) {
    std::fprintf(stderr, "save-driver: the script ran out\n");
    code = 98;
  }
  std::fputs(host.StandardOutput().c_str(), stdout);
  return code;
}
