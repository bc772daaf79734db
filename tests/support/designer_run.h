// Running the designer, or a part of it that ends the program, on a scripted
// host inside a temporary folder, and looking at what the run left behind.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/scripted_host.h"
#include "support/files.h"
#include "support/started_kit.h"
#include "support/temp_folder.h"

namespace testkit {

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

}  // namespace testkit
