// The program itself in a child process, a folder for such runs, and the
// screen files they work on.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ProgramOutcome {
  int status = -1;  // the exit status, or 128 + the signal
  std::string out;
  std::string err;
};

// Runs the program with the arguments in the folder, its standard input
// /dev/null and its output read through pipes (so not a terminal);
// `stdout_file` names a file to take standard output instead. Killed after
// 30 seconds.
ProgramOutcome RunProgram(const std::vector<std::string>& args, const std::string& folder = ".",
                          const std::optional<std::string>& stdout_file = std::nullopt);

// A fresh folder under the system's temporary folder, removed with all it
// holds afterwards; the working directory stays as it is.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A screen file as the editor writes it: 24 lines of 80 characters, the
// first ones given.
std::string EditorScreenFile(const std::vector<std::string>& first_rows);
