// SPDX-License-Identifier: MIT
#include "commands/command_table.h"

#include "commands/command_run.h"
#include "commands/command_usage.h"

namespace commands {

// Holds each command's name, usage, options and function in one table, searched by exact name.
// RunCommandLine finds the function to call here, and CommandRun::Arguments finds the options and
// usage again by name, so the name a command gives its CommandRun must match its row.
const std::vector<Command>& CommandTable() {
  // Built once, on the first call, and kept until exit, so the pointers FindCommand gives out stay
  // valid.
  static const std::vector<Command> table = {
      {"convert",
       kConvertUsage,
       {{"--screen-colour", true},
        {"--text-colour", true},
        {"--string", true},
        {"--like", true},
        {"--to", true},
        {"-o", true}},
       RunConvert},
      {"check", kCheckUsage, {{"--to", true}}, RunCheck},
      {"lint", kLintUsage, {}, RunLint},
      {"show",
       kShowUsage,
       {{"--ansi", false},
        {"--html", false},
        {"--png", true},
        {"--text", false},
        {"--font", true},
        {"--no-fields", false},
        {"--as-edit", false},
        {"--like", true}},
       RunShow},
      {"try",
       kTryUsage,
       {{"--keys", true},
        {"--json", false},
        {"--window", false},
        {"--screen-colour", true},
        {"--text-colour", true},
        {"--string", true},
        {"--like", true}},
       RunTry},
      {"edit", kEditUsage, {{"--window", false}, {"--like", true}}, RunEdit},
  };
  return table;
}

const Command* FindCommand(std::string_view name) {
  for (const Command& command : CommandTable()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace commands
