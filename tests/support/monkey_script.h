// SPDX-License-Identifier: MIT
// Seeded random scripts of keys and mouse actions for whole runs of the
// program. The same seed always gives the same script, so a failing run can
// be replayed from its seed alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kit/key_reader.h"
#include "platform/terminal/scripted_host.h"
#include "support/files.h"

namespace testkit {

// A small deterministic generator (splitmix64), independent of the standard
// library's distributions so that a seed means the same script everywhere.
class MonkeyRandom {
 public:
  explicit MonkeyRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  int Below(int n);                // 0 .. n-1
  int Between(int low, int high);  // low .. high, both included
  bool Chance(int percent);        // true in about `percent` of the calls
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  uint64_t state_;
};

// What the run's script aims at; the keys in between may still lead it
// anywhere.
enum class MonkeyPath { kEdit, kConvert, kExit, kWander };

struct MonkeyPlan {
  MonkeyPath path = MonkeyPath::kEdit;
  bool mouse_present = true;
  bool sends_break = false;
  int chaos_percent = 0;  // share of keys replaced by any key at all
  size_t events = 0;      // length of the script
};

// Queues one whole run's script on the host and sets whether a mouse is
// present. `names` are the file names the monkey types at a name prompt
// (besides short names of its own); a slash in them, as in any key, is
// typed as a dot, so every file a run makes stays in its folder. Buttons are always released again
// right after they go down, so no read can see a button held for ever.
MonkeyPlan QueueMonkeyRun(platform::ScriptedHost& host, uint64_t seed,
                          const std::vector<std::string>& names);

// A readable summary of a plan for failure messages.
std::string Describe(const MonkeyPlan& plan);

// ---------------------------------------------------------------------------
// What a whole run leaves behind, judged by readings of its own that share
// nothing with the program's code.

// The 24 rows a reader takes from a screen file.
std::vector<std::string> ScreenRows(const std::string& bytes);
// The fields a conversion of a screen file declares: one per marker outside
// an earlier marker's picture, at most 40.
int FieldsOf(const std::string& screen_file);
// The output name a conversion derives from a screen file's name.
std::string OutputNameFor(std::string name);
// What is wrong with a file the editor saved, or empty.
std::string ScreenFileProblems(const std::string& bytes);
// What is wrong with a generated source for a screen with `fields` fields, or
// empty.
std::string SourceProblems(const std::string& bytes, int fields);

// Every entry under a folder by its name relative to it: a file's bytes, or
// a mark for a folder, a link or a special file; a file above 16 MB by its
// size alone.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);
bool EndsWith(const std::string& s, std::string_view suffix);

}  // namespace testkit
