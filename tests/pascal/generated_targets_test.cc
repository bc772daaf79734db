// SPDX-License-Identifier: MIT
// Every Pascal source the designer's tests generate, written again as the
// same form in C and in Python: each C source compiles with the runtime in
// c/ under gcc -std=c11 -Wall -Wextra -Werror -pedantic (also as a program
// of its own, -DSCREENFORM_MAIN), and each Python module passes py_compile,
// flake8 and pyflakes, without a message. A design without fields, which
// no Pascal compiler takes, gives a C and a Python form that build.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "design/c_source.h"
#include "design/python_source.h"
#include "design/source_parser.h"
#include "pascal/pascal_build.h"
#include "support/tmux_session.h"

using namespace testkit;

namespace {

namespace fs = std::filesystem;

TEST(GeneratedSources, EveryOneAsCAndPythonBuildsWithoutAMessage) {
  TempFolder work;
  std::vector<std::string> names;
  std::error_code missing;
  size_t without_fields = 0;
  for (const auto& entry : fs::directory_iterator(GENERATED_SOURCES_DIR, missing)) {
    design::ParsedSource form;
    design::SourceParseError error;
    // Files a run left unfinished are no sources; the other test counts them.
    if (!design::ParseGeneratedSource(ReadFile(entry.path().string()), form, error)) continue;
    const std::string name = "form" + std::to_string(names.size());
    WriteFile(work / (name + ".c"), design::CSourceBytes(form, name));
    WriteFile(work / (name + ".h"), design::CHeaderBytes(form, name));
    WriteFile(work / (name + ".py"), design::PythonSourceBytes(form));
    names.push_back(name);
    if (form.Fields.empty()) ++without_fields;
  }
  ASSERT_GE(names.size(), 50u) << "too few sources were collected in " << GENERATED_SOURCES_DIR
                               << " (CTest's fixture generated_sources collects them)";
  EXPECT_GT(without_fields, 0u);
  const std::string folder = ShellQuote(work.Path().string());

  std::vector<CommandResult> compiled(names.size());
  std::atomic<size_t> next = 0;
  auto compile = [&] {
    for (size_t i = next++; i < names.size(); i = next++) {
      compiled[i] =
          RunCommand("cd " + folder + " && gcc -std=c11 -Wall -Wextra -Werror " +
                     "-pedantic -DSCREENFORM_MAIN -fsyntax-only -I" + ShellQuote(C_RUNTIME_DIR) +
                     " " + names[i] + ".c $(pkg-config --cflags ncursesw)");
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < std::min(8u, std::max(1u, std::thread::hardware_concurrency())); ++t)
    workers.emplace_back(compile);
  for (std::thread& w : workers) w.join();
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(compiled[i].status, 0) << names[i] << ".c\n" << compiled[i].output;
    EXPECT_EQ(compiled[i].output, "") << names[i] << ".c";
  }
  // The runtime itself, and one form built into a program with it.
  const CommandResult runtime = RunCommand(
      "cd " + folder + " && gcc -std=c11 -Wall -Wextra -Werror -pedantic -DSCREENFORM_MAIN -I" +
      ShellQuote(C_RUNTIME_DIR) + " " + names[0] + ".c " + ShellQuote(C_RUNTIME_DIR) +
      "/screenform.c -o form $(pkg-config --cflags --libs ncursesw)");
  EXPECT_EQ(runtime.status, 0) << runtime.output;
  EXPECT_EQ(runtime.output, "");

  fs::copy_file(std::string(PYTHON_RUNTIME_DIR) + "/screenform.py", work / "screenform.py");
  const CommandResult linted = RunCommand(
      "cd " + folder + " && python3 -m py_compile *.py && flake8 *.py && pyflakes3 *.py");
  EXPECT_EQ(linted.status, 0) << linted.output;
  EXPECT_EQ(linted.output, "");
  std::cout << names.size() << " generated sources as C and Python, " << without_fields
            << " of them without fields\n";
}

}  // namespace
