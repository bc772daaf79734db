// SPDX-License-Identifier: MIT
#include "commands/command_options.h"

namespace commands {

namespace {

const KnownOption* Find(const std::vector<KnownOption>& known, std::string_view name) {
  for (const KnownOption& option : known) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

bool ParseArguments(const std::vector<std::string>& args, const std::vector<KnownOption>& known,
                    ParsedArguments& parsed, std::string& error) {
  parsed = ParsedArguments{};
  error.clear();
  // A wrong argument is noted and the rest still looked at: --help after
  // it still asks for the usage.
  std::string first_error;
  auto wrong = [&first_error](std::string message) {
    if (first_error.empty()) first_error = std::move(message);
  };
  bool options_ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is a name like any other.
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    const bool long_option = arg[1] == '-';
    const size_t equals = long_option ? arg.find('=') : std::string::npos;
    // A short option's name is its first two characters; the rest is its value.
    const std::string name = long_option ? arg.substr(0, equals) : arg.substr(0, 2);
    const KnownOption* option = Find(known, name);
    if (option == nullptr) {
      wrong("unknown option '" + name + "'");
      continue;
    }
    if (!option->takes_value) {
      if (equals != std::string::npos || (!long_option && arg.size() > 2)) {
        wrong("option '" + name + "' takes no value");
        continue;
      }
      parsed.options.emplace_back(name, "");
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (!long_option && arg.size() > 2) {
      value = arg.substr(2);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      wrong("option '" + name + "' needs a value");
      continue;
    }
    parsed.options.emplace_back(name, value);
  }
  if (parsed.help || first_error.empty()) return true;
  error = first_error;
  return false;
}

}  // namespace commands
