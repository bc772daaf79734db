#include "platform/host.h"

void EndOnBreak(Host& host) {
  host.WriteStandardOutput("^C\n");
  host.EndProgram(255);
}
