/*
 * Picks the host by kind; `why` is handed on for a window only and stays untouched for a terminal.
 */
#include "commands/host_choice.h"

#include "platform/terminal/terminal_host.h"
#include "platform/window/window_start.h"

namespace commands {

std::unique_ptr<platform::Host> MakeHost(HostKind kind, std::string& why) {
  if (kind == HostKind::kWindow) return platform::OpenWindowHost(why);
  return std::make_unique<platform::TerminalHost>();
}

}  // namespace commands
