// SPDX-License-Identifier: MIT
// lint: compiler-style warnings about screen files, on standard output; the
// exit status is the worst of them.
#include "commands/command_line.h"
#include "commands/command_run.h"
#include "design/design_lint.h"
#include "platform/shown_text.h"

namespace commands {

using namespace design;

namespace {

int LintOne(CommandRun& run, const std::string& design) {
  std::string bytes;
  if (!run.Read(design, bytes)) return kExitTrouble;
  const std::vector<LintWarning> warnings = LintDesign(bytes);
  // One line a warning, whatever the name holds.
  const std::string shown = platform::ShownText(design);
  std::string out;
  for (const LintWarning& w : warnings) {
    out += shown + ":" + std::to_string(w.Line) + ":" + std::to_string(w.Column) +
           ": warning: " + platform::ShownText(w.Text) + "\n";
  }
  if (!run.Out(out)) return kExitTrouble;
  return warnings.empty() ? kExitSuccess : kExitFinding;
}

}  // namespace

int RunLint(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "lint");
  ParsedArguments parsed;
  int status = kExitSuccess;
  if (!run.Arguments(args, parsed, status)) return status;
  if (parsed.operands.empty()) return run.Usage("no design given");
  for (const std::string& design : parsed.operands) {
    if (parsed.operands.size() > 1) run.AtDesign(design);
    status = WorstStatus(status, LintOne(run, design));
  }
  return status;
}

}  // namespace commands
