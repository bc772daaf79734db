#include "support/designer_run.h"

#include "designer/program_start.h"

using namespace platform;
using namespace designer;

namespace testkit {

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
  TempFolder folder(TempFolder::kAsWorkingDirectory, "designer-run");
  for (const auto& [name, bytes] : files) folder.Write(name, bytes);
  DesignerRun run;
  run.outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
  run.files = folder.Files();
  return run;
}

}  // namespace testkit
