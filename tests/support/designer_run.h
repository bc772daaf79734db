// SPDX-License-Identifier: MIT
// Running the designer, or a part of it that ends the program, on a scripted
// host inside a temporary folder, and looking at what the run left behind.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/terminal/scripted_host.h"
#include "support/files.h"
#include "support/started_kit.h"
#include "support/temp_folder.h"

namespace testkit {

// The working directory of a designer run: a fresh folder, entered while the
// object lives. A second fresh folder is meanwhile the user's state folder
// (XDG_STATE_HOME), home and temporary folder (HOME, TMPDIR), so designs kept
// by a run land there and nowhere else; anyone may write it, as a run may go
// on as another user.
class WorkFolder : public TempFolder {
 public:
  WorkFolder();
  ~WorkFolder();

  // Where a run keeps a design: the state folder's own folder for the program.
  std::string KeptDesigns() const { return state_ / "screen-designer"; }
  // The files kept there, by name, with their bytes.
  std::map<std::string, std::string> KeptFiles() const;

 private:
  TempFolder state_{TempFolder::kAside, "designer-state"};
  // The variables as they were, to be put back.
  std::map<std::string, std::optional<std::string>> previous_environment_;
};

// How a run ended.
struct RunOutcome {
  bool ended = false;             // the program called EndProgram
  int exit_code = -1;             // its exit code when it ended
  bool script_exhausted = false;  // it asked for a key the script did not hold
  std::string standard_output;
};

// Runs `body` until the program ends or the script runs out.
RunOutcome RunUntilEnd(platform::ScriptedHost& host, const std::function<void()>& body);

// A whole run of the program in a fresh folder that holds `files` first.
struct DesignerRun {
  RunOutcome outcome;
  std::map<std::string, std::string> files;  // the folder's files afterwards
};
DesignerRun RunDesigner(platform::ScriptedHost& host,
                        const std::map<std::string, std::string>& files = {});

// The keys that edit the named screen file from the main menu (the first
// key chooses typing and is not typed, then `typed` at column 1 of row 1),
// save it by F10 and convert it without individual colours.
void EditScript(platform::ScriptedHost& host, const std::string& name, const std::string& typed);
// The keys that convert the named file without individual colours.
void ConvertScript(platform::ScriptedHost& host, const std::string& name);

}  // namespace testkit
