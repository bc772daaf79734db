// try: the form of a generated source or a screen file, run as the program
// generated from it runs it, without a Pascal compiler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/command_io.h"

namespace tryform {

// The arguments after "try"; gives the exit status: 0 when the form ends
// by F10 or Esc (or its keys end), 255 on Ctrl-C, 2 on bad input.
int RunTry(const std::vector<std::string>& args, platform::CommandIo& io);

std::string_view TryUsage();

}  // namespace tryform
