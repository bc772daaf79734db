// The usage texts of the command line, as --help prints them.
#pragma once

#include <string_view>

namespace commands {

std::string_view ProgramUsage();
// Empty for a name that is no command.
std::string_view CommandUsage(std::string_view command);

}  // namespace commands
