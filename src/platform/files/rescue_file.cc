// SPDX-License-Identifier: MIT
#include "platform/files/rescue_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/cp437.h"

namespace platform {

namespace {

// Bounds the name search in one folder: attempts 0 to 99, whose stamps end plain, then "-2", up to
// "-100".
constexpr int kAttempts = 100;
constexpr std::string_view kScreenFileEnding = ".txt";
constexpr std::string_view kLastFolder = "/tmp";

bool Absolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

// Makes the folder and the ones above it that are missing.
bool MakeFolders(const std::string& folder) {
  // The search starts at 1 to step over the root slash. For "/a/b" it makes "/a", then finds no
  // further slash, so the part is the whole name and the loop ends after making it.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // EEXIST also comes back for a plain file of that name, so the last part is checked to be a
  // folder; stat lets a link to one pass.
  struct stat st {};
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A count of zero is a failure too, since retrying without progress could loop forever.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A limit on the size of written files, raised to its hard limit for as long
// as the object lives: the rescue must not fail where the save did.
class FileSizeLimitLifted {
 public:
  FileSizeLimitLifted() {
    lifted_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0 && saved_.rlim_cur != saved_.rlim_max;
    if (lifted_) {
      rlimit raised{saved_.rlim_max, saved_.rlim_max};
      // Raising the soft limit up to the hard one needs no privilege. The limit belongs to the
      // whole process, and the destructor puts it back only if this call changed it.
      lifted_ = setrlimit(RLIMIT_FSIZE, &raised) == 0;
    }
  }
  ~FileSizeLimitLifted() {
    if (lifted_) setrlimit(RLIMIT_FSIZE, &saved_);
  }

 private:
  rlimit saved_{};
  bool lifted_ = false;
};

}  // namespace

int CreateKeptFile(const RescuePlace& place, const std::function<std::string(int)>& name_for,
                   std::string& path) {
  if (place.make && !MakeFolders(place.folder)) return -1;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path = place.folder + "/" + place.prefix + name_for(attempt);
    int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    // Only a taken name is worth another attempt; any other error returns -1 at once. O_EXCL keeps
    // an existing file or link from being opened, and the caller must close the descriptor it
    // gets.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The order is the order of trying. Unset, empty or relative folders are left out, but the last
// entry is unconditional, so the list is never empty.
std::vector<RescuePlace> RescuePlacesFor(const char* state_home, const char* home,
                                         const char* temp) {
  std::vector<RescuePlace> places;
  if (Absolute(state_home))
    places.push_back({std::string(state_home) + "/screen-designer", "", true});
  if (Absolute(home))
    places.push_back({std::string(home) + "/.local/state/screen-designer", "", true});
  // The temporary folder is everyone's: no folder of this program is made
  // there, where another user could have made it first.
  // A temporary folder that is set but unusable must not be the last word
  // while /tmp takes the file.
  if (Absolute(temp) && std::string_view(temp) != kLastFolder)
    places.push_back({std::string(temp), "screen-designer-", false});
  places.push_back({std::string(kLastFolder), "screen-designer-", false});
  return places;
}

std::vector<RescuePlace> RescuePlacesFromEnvironment() {
  return RescuePlacesFor(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"), std::getenv("TMPDIR"));
}

std::string RescueFileName(std::string_view design_name, const std::tm& when, int attempt) {
  // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
  std::string base = Cp437NameToUtf8(design_name.substr(design_name.rfind('/') + 1));
  if (base.size() >= kScreenFileEnding.size() &&
      base.compare(base.size() - kScreenFileEnding.size(), kScreenFileEnding.size(),
                   kScreenFileEnding) == 0)
    base.resize(base.size() - kScreenFileEnding.size());
  // A name that was only ".txt", or ended in a slash, has nothing left here.
  if (base.empty()) base = "design";
  return base + KeptFileStamp(when, attempt) + std::string(kScreenFileEnding);
}

std::string KeptFileStamp(const std::tm& when, int attempt) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", when.tm_year + 1900,
                when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  std::string text = stamp;
  // The second try, attempt 1, appends "-2".
  if (attempt > 0) text += "-" + std::to_string(attempt + 1);
  return text;
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm when{};
  localtime_r(&now, &when);
  return when;
}

std::string WriteRescueFile(const std::vector<RescuePlace>& places, std::string_view design_name,
                            std::string_view bytes) {
  // Taken once, so the names tried in every place carry the same time.
  const std::tm when = LocalTimeNow();
  FileSizeLimitLifted lifted;
  for (const RescuePlace& place : places) {
    std::string path;
    int fd = CreateKeptFile(
        place, [&](int attempt) { return RescueFileName(design_name, when, attempt); }, path);
    if (fd < 0) continue;
    bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    // The close comes first in the condition, so the descriptor is released even after a failed
    // write, and an error it reports counts as a failure too.
    if (close(fd) == 0 && written) return path;
    // An incomplete file is removed before the next place is tried.
    unlink(path.c_str());
  }
  return "";
}

}  // namespace platform
