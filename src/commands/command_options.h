// SPDX-License-Identifier: MIT
// A command's arguments the usual Unix way: options and operands in any
// order, "--" ends the options, a long option's value either as the next
// argument or after "=", a short one's also glued on ("-oOUT").
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace commands {

struct KnownOption {
  std::string_view name;  // "--like" or "-o"
  bool takes_value = false;
};

struct ParsedArguments {
  std::vector<std::pair<std::string, std::string>> options;  // name and value, in order
  std::vector<std::string> operands;
  bool help = false;  // --help (or -h) stood among the options
};

// True with the arguments sorted out (or with `help` set, whatever else is
// wrong), or false with a message naming the first argument that is wrong.
bool ParseArguments(const std::vector<std::string>& args, const std::vector<KnownOption>& known,
                    ParsedArguments& parsed, std::string& error);

}  // namespace commands
