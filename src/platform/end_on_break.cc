#include <cstdlib>

#include "platform/host.h"

void EndOnBreak(Host& host) {
  host.WriteStandardOutput("^C\n");
  host.EndProgram(255);
  std::abort();  // a virtual call does not carry [[noreturn]] through
}
