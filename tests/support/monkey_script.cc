// SPDX-License-Identifier: MIT
#include "support/monkey_script.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/designer_run.h"
#include "support/files.h"

using namespace platform;
using namespace kit;

namespace testkit {

namespace fs = std::filesystem;

namespace {

// One entry of a script before it is queued on the host.
struct Step {
  enum Kind { kCode, kScan, kMoveBy, kMoveTo, kClick, kBreak } kind;
  int a = 0, b = 0;
};

using Script = std::vector<Step>;

Step Code(KeyCode code) {
  return {Step::kCode, code};
}

// No character is ever a slash: whatever the keys make of a typed name, it
// then names a file in the run's own folder and never one elsewhere.
Step Character(int code) {
  return Code(static_cast<KeyCode>(code == '/' ? '.' : code));
}

const std::string kMarkers = "[|\\~]{";
const std::vector<KeyCode> kArrows = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
const std::vector<KeyCode> kMenuMoves = {kKeyUp,   kKeyDown, kKeyLeft, kKeyRight,
                                         kKeyHome, kKeyEnd,  kKeyPgUp, kKeyPgDn};

// Any key or mouse action at all: every byte as a character, every scan
// code (accepted or dropped), motion, clicks.
Step AnyStep(MonkeyRandom& rnd) {
  switch (rnd.Below(6)) {
    case 0:
    case 1:
      return Character(rnd.Between(1, 255));
    case 2:
    case 3:
      return {Step::kScan, rnd.Between(0, 255)};
    case 4:
      return rnd.Chance(50) ? Step{Step::kMoveBy, rnd.Between(-6, 6), rnd.Between(-4, 4)}
                            : Step{Step::kMoveTo, rnd.Between(1, 80), rnd.Between(1, 25)};
    default:
      return {Step::kClick, rnd.Chance(50), rnd.Chance(50)};
  }
}

Step MouseStep(MonkeyRandom& rnd) {
  switch (rnd.Below(4)) {
    case 0:
      return {Step::kMoveBy, 0, rnd.Chance(50) ? 3 : -3};  // up or down
    case 1:
      return {Step::kMoveBy, rnd.Chance(50) ? 4 : -4, 0};  // left or right
    case 2:
      return {Step::kMoveBy, rnd.Between(-1, 1), rnd.Between(-1, 1)};  // too small to count
    default:
      return {Step::kClick, rnd.Chance(60), rnd.Chance(40)};
  }
}

// The editor's keys, weighted toward what draws and types.
Step EditorStep(MonkeyRandom& rnd) {
  const int r = rnd.Below(100);
  if (r < 35) return Code(rnd.Pick(kArrows));
  if (r < 42) return Code(rnd.Chance(50) ? kKeyF1 : kKeyF2);
  if (r < 62) return Code(static_cast<KeyCode>(rnd.Chance(50) ? rnd.Between('A', 'Z') : ' '));
  if (r < 72) return Code(static_cast<KeyCode>(kMarkers[static_cast<size_t>(rnd.Below(6))]));
  if (r < 77) return Code(static_cast<KeyCode>(rnd.Between('0', '9')));
  if (r < 80) return Code(static_cast<KeyCode>(rnd.Between(176, 178)));  // Alt-B, N, M
  if (r < 83) return Code(rnd.Chance(50) ? 127 : '\'');
  if (r < 87)
    return Code(rnd.Pick(
        std::vector<KeyCode>{kKeyEnter, kKeyEsc, kKeyBackspace, kKeyTab, kKeyHome, kKeyDel}));
  if (r < 94) return MouseStep(rnd);
  return AnyStep(rnd);
}

Step MenuStep(MonkeyRandom& rnd) {
  const int r = rnd.Below(100);
  if (r < 45) return Code(rnd.Pick(kMenuMoves));
  if (r < 60) return Code(static_cast<KeyCode>(rnd.Between('A', 'R') + (rnd.Chance(50) ? 32 : 0)));
  if (r < 70) return Code(static_cast<KeyCode>(rnd.Between('0', '9')));
  if (r < 80) return Code(static_cast<KeyCode>(rnd.Between(kKeyF1, kKeyF10)));
  if (r < 90) return MouseStep(rnd);
  return AnyStep(rnd);
}

Step PromptStep(MonkeyRandom& rnd) {
  const int r = rnd.Below(100);
  if (r < 40) return Code(static_cast<KeyCode>(rnd.Between('a', 'z')));
  if (r < 75)
    return Code(rnd.Pick(std::vector<KeyCode>{kKeyBackspace, kKeyDel, kKeyHome, kKeyEnd, kKeyLeft,
                                              kKeyRight, kKeyIns, kKeyAltD}));
  if (r < 85) return Character(rnd.Between(32, 126));
  if (r < 92) return MouseStep(rnd);
  return AnyStep(rnd);
}

// Builds the script of one run, segment by segment, with some share of keys
// replaced by anything at all.
class ScriptBuilder {
 public:
  ScriptBuilder(MonkeyRandom& rnd, int chaos) : rnd_(rnd), chaos_(chaos) {}

  void Add(Step step) { script_.push_back(rnd_.Chance(chaos_) ? AnyStep(rnd_) : step); }
  void Add(KeyCode code) { Add(Code(code)); }
  template <typename Make>
  void AddSome(int low, int high, Make make) {
    for (int n = rnd_.Between(low, high); n > 0; --n) Add(make(rnd_));
  }

  void Name(const std::vector<std::string>& names) {
    std::string name;
    if (!names.empty() && rnd_.Chance(75)) {
      name = rnd_.Pick(names);
    } else {
      for (int n = rnd_.Between(1, 6); n > 0; --n)
        name.push_back(static_cast<char>(rnd_.Between('A', 'Z')));
    }
    for (char c : name) {
      if (rnd_.Chance(8)) Add(PromptStep(rnd_));
      Add(Character(static_cast<uint8_t>(c)));
    }
    const int r = rnd_.Below(100);
    Add(r < 88 ? Code(kKeyEnter) : r < 94 ? Code(kKeyEsc) : Step{Step::kClick, 1, 0});
  }

  void MainMenu(MonkeyPath path) {
    switch (path) {
      case MonkeyPath::kEdit:
        Add(rnd_.Pick(std::vector<KeyCode>{kKeyEnter, kKeyF1, '1', kKeyEsc}));
        break;
      case MonkeyPath::kConvert:
        if (rnd_.Chance(30)) {
          Add(kKeyDown);
          Add(kKeyEnter);
        } else {
          Add(rnd_.Pick(std::vector<KeyCode>{kKeyF2, '2'}));
        }
        break;
      case MonkeyPath::kExit:
        Add(rnd_.Pick(std::vector<KeyCode>{kKeyF3, '3', kKeyUp}));
        Add(kKeyEnter);
        break;
      case MonkeyPath::kWander:
        AddSome(1, 12, MenuStep);
        Add(kKeyEnter);
        break;
    }
  }

  void Editor() {
    // Most runs draw and type a lot; some leave at once.
    AddSome(0, rnd_.Chance(15) ? 3 : 250, EditorStep);
    Add(kKeyF10);
  }

  void ColourMenu() {
    AddSome(0, 6, MenuStep);
    Add(rnd_.Chance(80) ? kKeyEnter : kKeyEsc);
  }

  void YesNo(bool yes) {
    if (rnd_.Chance(15)) Add(PromptStep(rnd_));
    Add(rnd_.Pick(yes ? std::vector<KeyCode>{'y', kKeyEnter} : std::vector<KeyCode>{'n', 'N'}));
  }

  void Pieces() {
    for (int pieces = rnd_.Between(1, 4); pieces > 0; --pieces) {
      AddSome(0, 12, [](MonkeyRandom& r) { return Code(r.Pick(kArrows)); });
      Add(kKeyEnter);
      AddSome(0, 12, [](MonkeyRandom& r) { return Code(r.Pick(kArrows)); });
      Add(kKeyEnter);
      ColourMenu();
      YesNo(rnd_.Chance(30));
      Add(pieces == 1 ? KeyCode{kKeyF10} : rnd_.Pick(std::vector<KeyCode>{kKeyEnter, 'x'}));
    }
  }

  void Conversion() {
    ColourMenu();
    ColourMenu();
    const bool individual = rnd_.Chance(40);
    YesNo(individual);
    if (individual) Pieces();
  }

  // Keys that finish any state: F10 ends the editor and the picking, Enter
  // accepts a prompt or a menu, "n" answers no. Drawn at random so that no
  // loop can lock onto the same key at the same point of every pass.
  void Tail() {
    for (int n = 0; n < 150; ++n)
      script_.push_back(
          Code(rnd_.Pick(std::vector<KeyCode>{kKeyF10, kKeyF10, kKeyEnter, kKeyEnter, 'n'})));
  }

  Script& Steps() { return script_; }

 private:
  MonkeyRandom& rnd_;
  int chaos_;
  Script script_;
};

void Queue(ScriptedHost& host, const Step& step) {
  switch (step.kind) {
    case Step::kCode:
      Press(host, static_cast<KeyCode>(step.a));
      break;
    case Step::kScan:
      host.Extended(static_cast<uint8_t>(step.a));
      break;
    case Step::kMoveBy:
      host.MouseBy(step.a, step.b);
      break;
    case Step::kMoveTo:
      host.MouseTo(step.a, step.b);
      break;
    case Step::kClick:
      host.MouseButtons(step.a != 0, step.b != 0);
      host.MouseButtons(false, false);
      break;
    case Step::kBreak:
      host.Break();
      break;
  }
}

}  // namespace

uint64_t MonkeyRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int MonkeyRandom::Below(int n) {
  return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n));
}

int MonkeyRandom::Between(int low, int high) {
  return low + Below(high - low + 1);
}

bool MonkeyRandom::Chance(int percent) {
  return Below(100) < percent;
}

MonkeyPlan QueueMonkeyRun(ScriptedHost& host, uint64_t seed,
                          const std::vector<std::string>& names) {
  MonkeyRandom rnd(seed);
  MonkeyPlan plan;
  const int p = rnd.Below(100);
  plan.path = p < 50   ? MonkeyPath::kEdit
              : p < 85 ? MonkeyPath::kConvert
              : p < 90 ? MonkeyPath::kExit
                       : MonkeyPath::kWander;
  plan.mouse_present = rnd.Chance(80);
  plan.sends_break = rnd.Chance(3);
  plan.chaos_percent = rnd.Pick(std::vector<int>{0, 0, 2, 5, 15, 40});

  ScriptBuilder build(rnd, plan.chaos_percent);
  build.MainMenu(plan.path);
  if (plan.path == MonkeyPath::kEdit || plan.path == MonkeyPath::kWander) {
    build.Name(names);
    build.Editor();
  } else if (plan.path == MonkeyPath::kConvert) {
    build.Name(names);
  }
  build.Conversion();
  build.Tail();

  Script& steps = build.Steps();
  if (plan.sends_break) {
    const auto at = static_cast<long>(rnd.Below(static_cast<int>(steps.size())));
    steps.insert(steps.begin() + at, Step{Step::kBreak});
  }
  host.SetMousePresent(plan.mouse_present);
  for (const Step& step : steps) Queue(host, step);
  plan.events = steps.size();
  return plan;
}

std::string Describe(const MonkeyPlan& plan) {
  static constexpr const char* kPaths[] = {"edit", "convert", "exit", "wander"};
  std::ostringstream out;
  out << "aiming at " << kPaths[static_cast<int>(plan.path)] << ", "
      << (plan.mouse_present ? "with" : "without") << " a mouse, " << plan.chaos_percent
      << "% chaos, " << plan.events << " steps" << (plan.sends_break ? ", with a break" : "");
  return out.str();
}

// ---------------------------------------------------------------------------
// Judging what a run left.

namespace {

bool IsMarker(char c) {
  return std::string_view("[|\\~]{").find(c) != std::string_view::npos;
}

bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// A line that carries a quoted text from the screen: a 10 between its first
// and its last quote is part of that text.
bool LineFreeOfBareLineFeeds(const std::string& line, bool quoted) {
  if (!quoted) return line.find('\n') == std::string::npos;
  const size_t first = line.find('\'');
  const size_t last = line.rfind('\'');
  if (first == std::string::npos || first == last) return line.find('\n') == std::string::npos;
  return line.substr(0, first).find('\n') == std::string::npos &&
         line.substr(last).find('\n') == std::string::npos;
}

const std::vector<std::string_view> kFieldCalls = {"String_field(",  "Real_field(",
                                                   "Integer_field(", "Byte_field(",
                                                   "Word_field(",    "LongInt_field("};

bool IsFieldLine(const std::string& line) {
  return std::any_of(kFieldCalls.begin(), kFieldCalls.end(),
                     [&](std::string_view call) { return StartsWith(line, call); });
}

}  // namespace

// The 24 rows a reader takes from a screen file: each line up to its first
// 13, 26 or the end, at most 80 bytes; the rest of a longer line dropped; a
// 26 or the end leaves every later row empty.
std::vector<std::string> ScreenRows(const std::string& bytes) {
  std::vector<std::string> rows(24);
  size_t pos = 0;
  bool stopped = false;
  auto at_stop = [&] { return pos >= bytes.size() || bytes[pos] == '\x1A'; };
  for (std::string& row : rows) {
    if (stopped || at_stop()) {
      stopped = true;
      continue;
    }
    while (!at_stop() && bytes[pos] != '\r' && row.size() < 80) row.push_back(bytes[pos++]);
    while (!at_stop() && bytes[pos] != '\r') ++pos;
    if (at_stop()) {
      stopped = true;
      continue;
    }
    ++pos;  // the 13
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return rows;
}

// The fields a conversion of these bytes declares: one per marker that does
// not stand inside an earlier marker's picture, at most 40.
int FieldsOf(const std::string& screen_file) {
  int count = 0;
  for (const std::string& row : ScreenRows(screen_file)) {
    for (size_t x = 0; x < row.size(); ++x) {
      if (!IsMarker(row[x])) continue;
      ++count;
      while (x + 1 < row.size() && row[x + 1] != ' ') ++x;  // the picture
    }
  }
  return std::min(count, 40);
}

// The output name a conversion derives from a screen file's name.
std::string OutputNameFor(std::string name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) {
    if (name.size() > 8) name.resize(8);
  } else {
    name.resize(dot);
  }
  return name + ".PAS";
}

// Problems of a saved screen file, or empty.
std::string ScreenFileProblems(const std::string& bytes) {
  if (bytes.size() != 1968) return "is " + std::to_string(bytes.size()) + " bytes, not 1968";
  for (size_t line = 0; line < 24; ++line) {
    const std::string text = bytes.substr(line * 82, 80);
    if (bytes.compare(line * 82 + 80, 2, "\r\n") != 0)
      return "line " + std::to_string(line + 1) + " does not end with 13 10 after 80 bytes";
    if (text.find_first_of("\r\x1A") != std::string::npos)
      return "line " + std::to_string(line + 1) + " holds a 13 or a 26";
  }
  return "";
}

// Problems of a generated source for a screen file with `fields` fields, or
// empty.
std::string SourceProblems(const std::string& bytes, int fields) {
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
    return "does not end with 13 10";
  std::vector<std::string> lines;
  for (size_t pos = 0; pos < bytes.size();) {
    const size_t end = bytes.find("\r\n", pos);
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  int writes = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool quoted =
        StartsWith(line, "FastWrite(") || StartsWith(line, "WriteAT(") || IsFieldLine(line);
    if (line.find('\r') != std::string::npos)
      return "line " + std::to_string(i + 1) + " holds a 13";
    if (!LineFreeOfBareLineFeeds(line, quoted))
      return "line " + std::to_string(i + 1) + " holds a 10 outside its quotes";
    if (StartsWith(line, "WriteAT(")) ++writes;
  }
  const int n = fields;
  const size_t expected = 68 + writes + n + std::max(0, n - 2);
  if (lines.size() != expected)
    return std::to_string(lines.size()) + " lines, not " + std::to_string(expected) + " for " +
           std::to_string(n) + " fields and " + std::to_string(writes) + " coloured strings";
  if (lines.front() != "Uses fastkit,iokit,misckit,crt,dos;") return "first line " + lines.front();
  if (lines.back() != "End.") return "last line " + lines.back();
  if (lines[11] != "var   items:array[1.." + std::to_string(n) + "] of Item_Rec;")
    return "declares " + lines[11];
  // The set-up procedure: 24 rows, the coloured strings, the fields.
  size_t at = 15;
  for (int y = 1; y <= 24; ++y, ++at) {
    if (!StartsWith(lines[at], "FastWrite(1," + std::to_string(y) + ",attr("))
      return "row " + std::to_string(y) + " written as " + lines[at];
  }
  at += static_cast<size_t>(writes);
  if (lines[at++] != "Create_Fields(" + std::to_string(n) + ");") return "no Create_Fields line";
  for (int k = 0; k < std::max(2, n); ++k, ++at) {
    if (!StartsWith(lines[at], "Add_Field(")) return "link line " + lines[at];
  }
  for (int k = 0; k < n; ++k, ++at) {
    if (!IsFieldLine(lines[at])) return "field line " + lines[at];
  }
  if (lines[at] != "Display_All_Fields;") return "after the fields " + lines[at];
  return "";
}

// Files above this are compared by their size alone.
constexpr uintmax_t kLargestCompared = 16 << 20;

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      entries[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    } else if (entry.is_directory()) {
      entries[name] = "<folder>";
    } else if (!entry.is_regular_file()) {
      entries[name] = "<special file>";  // a FIFO is never opened: it could block
    } else if (entry.file_size() > kLargestCompared) {
      entries[name] = "<file of " + std::to_string(entry.file_size()) + " bytes>";
    } else {
      entries[name] = ReadFile(entry.path());
    }
  }
  return entries;
}

}  // namespace testkit
