// SPDX-License-Identifier: MIT
#include "platform/host.h"

namespace platform {

void EndOnBreak(Host& host) {
  host.WriteStandardOutput("^C\n");
  host.EndProgram(255);
}

}  // namespace platform
