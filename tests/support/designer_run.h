// Running the designer, or a part of it that ends the program, on a scripted
// host inside a temporary folder, and looking at what the run left behind.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/key_reader.h"
#include "platform/scripted_host.h"

// A fresh folder under the system's temporary folder that is the working
// directory while the object lives; removed with all it holds afterwards.
// A second fresh folder beside it is the user's state folder meanwhile
// (XDG_STATE_HOME), and home and temporary folder too (HOME, TMPDIR), so
// designs kept by a run land there and nowhere else; anyone may write it, as
// a run may go on as another user.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Where a run keeps a design: the state folder's own folder for the program.
  std::string KeptDesigns() const { return state_ + "/screen-designer"; }
  // The files kept there, by name, with their bytes.
  std::map<std::string, std::string> KeptFiles() const;
  void Write(const std::string& name, std::string_view bytes) const;
  bool Exists(const std::string& name) const;
  std::string Read(const std::string& name) const;  // empty when missing
  // Every regular file of the folder by name, with its bytes.
  std::map<std::string, std::string> Files() const;

 private:
  std::string path_;
  std::string previous_;
  std::string state_;
  // The variables as they were, to be put back.
  std::map<std::string, std::optional<std::string>> previous_environment_;
};

// How a run ended.
struct RunOutcome {
  bool ended = false;             // the program called EndProgram
  int exit_code = -1;             // its exit code when it ended
  bool script_exhausted = false;  // it asked for a key the script did not hold
  std::string standard_output;
};

// Runs `body` until the program ends or the script runs out.
RunOutcome RunUntilEnd(ScriptedHost& host, const std::function<void()>& body);

// A whole run of the program in a fresh folder that holds `files` first.
struct DesignerRun {
  RunOutcome outcome;
  std::map<std::string, std::string> files;  // the folder's files afterwards
};
DesignerRun RunDesigner(ScriptedHost& host, const std::map<std::string, std::string>& files = {});

// Queues a key by its KeyCode: F1 and above as an extended key (0 and the
// scan code), everything below as an ordinary character.
ScriptedHost& Press(ScriptedHost& host, KeyCode code, int times = 1);

// Text helpers for expected files.
std::string CrLfLines(const std::vector<std::string>& lines);  // each line, then 13 10
std::string Padded(std::string_view text, size_t width = 80);
