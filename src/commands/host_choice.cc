// SPDX-License-Identifier: MIT
#include "commands/host_choice.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/page_host.h"
#else
#include "platform/terminal/terminal_host.h"
#include "platform/window/window_start.h"
#endif

namespace commands {

std::unique_ptr<platform::Host> MakeHost(HostKind kind, std::string& why) {
#ifdef __EMSCRIPTEN__
  // In a web page the page is the only device, whatever was asked for.
  (void)kind;
  return platform::OpenPageHost(why);
#else
  if (kind == HostKind::kWindow) return platform::OpenWindowHost(why);
  return std::make_unique<platform::TerminalHost>();
#endif
}

}  // namespace commands
