#include "support/designer_run.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "designer/program_start.h"

namespace fs = std::filesystem;

namespace {

std::string MakeTemporaryFolder(const char* name) {
  std::string pattern = (fs::temp_directory_path() / name).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  return buffer.data();
}

}  // namespace

WorkFolder::WorkFolder() {
  path_ = MakeTemporaryFolder("designer-run-XXXXXX");
  state_ = MakeTemporaryFolder("designer-state-XXXXXX");
  fs::permissions(state_, fs::perms::all | fs::perms::sticky_bit);
  for (const char* name : {"XDG_STATE_HOME", "HOME", "TMPDIR"}) {
    const char* old = std::getenv(name);
    previous_environment_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    setenv(name, state_.c_str(), 1);
  }
  previous_ = fs::current_path().string();
  fs::current_path(path_);
}

WorkFolder::~WorkFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
  fs::remove_all(state_, ignored);
  for (const auto& [name, value] : previous_environment_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

std::map<std::string, std::string> WorkFolder::KeptFiles() const {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(KeptDesigns(), error)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

void WorkFolder::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(fs::path(path_) / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

bool WorkFolder::Exists(const std::string& name) const {
  return fs::exists(fs::path(path_) / name);
}

std::string WorkFolder::Read(const std::string& name) const {
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> WorkFolder::Files() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(path_)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    files[name] = Read(name);
  }
  return files;
}

RunOutcome RunUntilEnd(ScriptedHost& host, const std::function<void()>& body) {
  RunOutcome outcome;
  try {
    body();
  } catch (const ProgramEnded& end) {
    outcome.ended = true;
    outcome.exit_code = end.exit_code;
  } catch (const ScriptExhausted&) {
    outcome.script_exhausted = true;
  }
  outcome.standard_output = host.StandardOutput();
  return outcome;
}

DesignerRun RunDesigner(ScriptedHost& host, const std::map<std::string, std::string>& files) {
  WorkFolder folder;
  for (const auto& [name, bytes] : files) folder.Write(name, bytes);
  DesignerRun run;
  run.outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
  run.files = folder.Files();
  return run;
}

ScriptedHost& Press(ScriptedHost& host, KeyCode code, int times) {
  for (int i = 0; i < times; ++i) {
    if (code >= kKeyF1) {
      host.Extended(static_cast<uint8_t>(code - 128));
    } else {
      host.Key(code);
    }
  }
  return host;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string Padded(std::string_view text, size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}
