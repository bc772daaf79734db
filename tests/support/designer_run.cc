// SPDX-License-Identifier: MIT
#include "support/designer_run.h"

#include <cstdlib>
#include <filesystem>

#include "designer/program_start.h"

using namespace platform;
using namespace designer;
using namespace design;

namespace testkit {

namespace fs = std::filesystem;

WorkFolder::WorkFolder() : TempFolder(kAsWorkingDirectory, "designer-run") {
  // With the sticky bit, users who may all write here still cannot remove one another's files.
  fs::permissions(state_.Path(), fs::perms::all | fs::perms::sticky_bit);
  for (const char* name : {"XDG_STATE_HOME", "HOME", "TMPDIR"}) {
    const char* old = std::getenv(name);
    // Copied before setenv, which may make the old pointer invalid. An unset variable is kept as
    // nullopt, apart from one set to an empty text.
    previous_environment_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    setenv(name, state_.Path().c_str(), 1);
  }
}

// This body runs before the members and the base are destroyed, so the variables are back before
// the state folder object goes.
WorkFolder::~WorkFolder() {
  for (const auto& [name, value] : previous_environment_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

std::map<std::string, std::string> WorkFolder::KeptFiles() const {
  std::map<std::string, std::string> files;
  std::error_code error;
  // With an error code, a folder that does not exist gives no entries instead of throwing, so a
  // run that kept nothing gives an empty map.
  for (const auto& entry : fs::directory_iterator(KeptDesigns(), error))
    files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

// Other exceptions pass through to the caller. A body that simply returns leaves both flags false
// and the exit code at -1.
RunOutcome RunUntilEnd(ScriptedHost& host, const std::function<void()>& body) {
  RunOutcome outcome;
  try {
    body();
  } catch (const ProgramEnded& end) {
    outcome.ended = true;
    outcome.exit_code = end.exit_code;
  } catch (const ScriptExhausted&) {
    outcome.script_exhausted = true;
  }
  outcome.standard_output = host.StandardOutput();
  return outcome;
}

DesignerRun RunDesigner(ScriptedHost& host, const std::map<std::string, std::string>& files) {
  // Made first, so that the files and the run use it as working directory; its files are read
  // before it is destroyed at the return.
  WorkFolder folder;
  for (const auto& [name, bytes] : files) folder.Write(name, bytes);
  DesignerRun run;
  run.outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
  run.files = folder.Files();
  return run;
}

void EditScript(platform::ScriptedHost& host, const std::string& name, const std::string& typed) {
  Press(host, kit::kKeyF1);
  host.Keys(name);
  Press(host, kit::kKeyEnter);
  host.Key('x');  // chooses typing; not typed
  host.Keys(typed);
  Press(host, kit::kKeyF10);
  Press(host, kit::kKeyEnter, 2);
  host.Key('n');
}

void ConvertScript(platform::ScriptedHost& host, const std::string& name) {
  Press(host, kit::kKeyF2);
  host.Keys(name);
  Press(host, kit::kKeyEnter, 3);
  host.Key('n');
}

}  // namespace testkit
