// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "commands/command_run.h"
#include "commands/host_choice.h"
#include "edit/edit_run.h"
#include "edit/editor_form.h"
#include "platform/cp437.h"
#include "platform/host.h"

namespace commands {

// Settles the whole edit command line before the terminal or window is taken, so a refusal still
// goes out as a plain line on standard error. CommandRun sorts the arguments, the path and the
// --like source are tested, and only then is a host made and lent to the editor, whose result
// becomes the exit status.
int RunEdit(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "edit");
  ParsedArguments parsed;
  int status = kExitSuccess;
  if (!run.Arguments(args, parsed, status)) return status;
  if (parsed.operands.size() > 1) {
    return run.Usage("one design at a time: '" + parsed.operands[1] + "' is one too many");
  }
  const std::string path = parsed.operands.empty() ? std::string() : parsed.operands[0];
  // A name that stands for something other than a file cannot be edited;
  // say so before the terminal is taken.
  struct stat st {};
  // A name that stat cannot find passes, so a design that does not exist yet can be opened.
  if (!path.empty() && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return run.Fail("cannot edit " + path + ": not a regular file");
  }
  bool window = false;
  std::string like;
  for (const auto& [name, value] : parsed.options) {
    window = window || name == "--window";
    // The last --like wins, and an empty value counts as none given.
    if (name == "--like") like = value;
  }
  if (!like.empty() && !edit::ChoicesOfExistingSource(platform::Utf8NameToCp437(like))) {
    return run.Fail("cannot take the colours of " + like +
                    ": no source this program generated is there");
  }
  std::string why;
  const std::unique_ptr<platform::Host> host =
      MakeHost(window ? HostKind::kWindow : HostKind::kTerminal, why);
  if (!host) return run.Fail(why);
  const std::string name = platform::Utf8NameToCp437(path);
  host->NameTheWork(name);  // a window's title
  return edit::RunEditor(*host, name, platform::Utf8NameToCp437(like));
}

}  // namespace commands
