#include "designer/program_start.h"
#include "platform/terminal_host.h"

int main() {
  platform::TerminalHost host;  // the console starts first
  designer::RunScreenDesigner(host);
}
