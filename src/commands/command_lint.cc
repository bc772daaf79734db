// lint: compiler-style warnings about a screen file, on standard output.
#include "commands/command_line.h"
#include "commands/command_run.h"
#include "design/design_lint.h"
#include "platform/shown_text.h"

namespace commands {

using namespace design;

int RunLint(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "lint");
  ParsedArguments parsed;
  int status = kExitSuccess;
  if (!run.Arguments(args, parsed, status)) return status;
  if (parsed.operands.empty()) return run.Usage("no design given");
  if (parsed.operands.size() > 1) {
    return run.Usage("one design at a time: '" + parsed.operands[1] + "' is one too many");
  }
  const std::string& design = parsed.operands[0];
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

}  // namespace commands
