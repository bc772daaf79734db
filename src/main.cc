#include "designer/program_start.h"
#include "platform/terminal_host.h"

int main() {
  TerminalHost host;  // the console starts first
  RunScreenDesigner(host);
}
