// SPDX-License-Identifier: MIT
#include "platform/files/file_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/cp437.h"
#include "platform/files/extended_attributes.h"
#include "platform/files/file_copy.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_replacement.h"
#include "platform/files/rescue_file.h"
#include "platform/files/temporary_files.h"
#include "platform/run_time_error.h"
#include "platform/shown_text.h"

namespace platform {

std::string BackupNameOf(std::string_view name) {
  return std::string(name) + "~";
}

std::string KeptOldFileNote(std::string_view name, const std::string& kept) {
  return "The old " + ShownText(Cp437NameToUtf8(name)) + " was kept as " + ShownText(kept) + ".\n";
}

ReplacedFile LookAtReplacedFile(Host& host, std::string_view name, size_t most) {
  const std::string path = Cp437NameToUtf8(name);
  ReplacedFile file;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    // Nothing there (or a folder of the name is a file): nothing to keep.
    // Any other failure leaves unknown what stands there, so the save must
    // not go on: it could replace a file that needed its backup.
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return file;
    RunTimeError(host, RunTimeErrorFromErrno(err, kDiskReadError), kOpenLocation.segment,
                 kOpenLocation.offset);
  }
  if (!S_ISREG(st.st_mode)) return file;
  file.version = {true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                  static_cast<uint64_t>(st.st_size),
                  static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    RunTimeError(host, RunTimeErrorFromErrno(err, kAccessDenied), kOpenLocation.segment,
                 kOpenLocation.offset);
  }
  file.regular = true;
  file.size = static_cast<uint64_t>(st.st_size);
  file.start.resize(most);
  size_t got = 0;
  while (got < most) {
    ssize_t n = read(fd, file.start.data() + got, most - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      close(fd);
      RunTimeError(host, RunTimeErrorFromErrno(err, kDiskReadError), kReadLocation.segment,
                   kReadLocation.offset);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  file.start.resize(got);
  return file;
}

namespace {

// A folder and the ones in it may hold names of at most this length.
constexpr size_t kMaxTemporaryBase = 200;

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

std::string BaseOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// Copies the old file into the new one, gives it the mode and the old
// file's attributes, and flushes it. No look at the input meanwhile: a break
// waits until the save is done. `result` tells a failure's side.
bool FillBackup(int from, const std::string& from_path, int to, mode_t mode, CopyResult& result) {
  if (lseek(from, 0, SEEK_SET) < 0) {
    result = {errno, true};
    return false;
  }
  result = CopyFileBytes(from, to, true, {});
  if (result.err != 0) return false;
  // The mode first: an access ACL set afterwards puts its mask in the group
  // bits. Where the attributes cannot all be carried, the copy is private,
  // never wider than the file.
  if (fchmod(to, mode) != 0 || !CopyExtendedAttributes(from_path, to)) fchmod(to, mode & 0700);
  if (fsync(to) != 0) {
    result = {errno, false};
    return false;
  }
  return true;
}

// Whether NAME~ may be replaced by a rename: nothing there, a link (the
// link itself goes, never what it points at), or the user's own regular
// file. A folder, a FIFO, a device or another user's file stays.
bool BesideMayBeReplaced(const std::string& backup) {
  struct stat st {};
  if (lstat(backup.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISLNK(st.st_mode)) return true;
  return S_ISREG(st.st_mode) && (st.st_uid == geteuid() || geteuid() == 0);
}

// NAME~ as a new file made beside it and renamed over the name; empty when
// that cannot be done.
std::string KeepBeside(int from, const std::string& path, mode_t mode, CopyResult& result) {
  const std::string backup = path + "~";
  if (!BesideMayBeReplaced(backup)) return "";
  std::string temporary =
      FolderOf(path) + "/." + BaseOf(path).substr(0, kMaxTemporaryBase) + "~" + "XXXXXX";
  Descriptor to{mkostemp(temporary.data(), O_CLOEXEC)};
  if (to.fd < 0) return "";
  const int note = NoteTemporaryFile(temporary);
  bool kept = FillBackup(from, path, to.fd, mode, result);
  kept = close(std::exchange(to.fd, -1)) == 0 && kept;
  kept = kept && rename(temporary.c_str(), backup.c_str()) == 0;
  if (!kept) unlink(temporary.c_str());
  ForgetTemporaryFile(note);
  return kept ? backup : "";
}

// A private copy named after the file and the time, at the first of the
// rescue files' places that takes it whole; empty when none does.
std::string KeepAside(int from, const std::string& path, mode_t mode, CopyResult& result) {
  const std::tm when = LocalTimeNow();
  const std::string base = BaseOf(path);
  for (const RescuePlace& place : RescuePlacesFromEnvironment()) {
    std::string kept;
    Descriptor to{CreateKeptFile(
        place, [&](int attempt) { return base + KeptFileStamp(when, attempt) + "~"; }, kept)};
    if (to.fd < 0) continue;
    bool whole = FillBackup(from, path, to.fd, mode & 0700, result);
    whole = close(std::exchange(to.fd, -1)) == 0 && whole;
    if (whole) return kept;
    unlink(kept.c_str());
  }
  return "";
}

}  // namespace

std::string KeepBackup(Host& host, std::string_view name) {
  const std::string path = Cp437NameToUtf8(name);
  Descriptor from{open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)};
  struct stat st {};
  if (from.fd < 0 || fstat(from.fd, &st) != 0) {
    const int err = errno;
    RunTimeError(host, RunTimeErrorFromErrno(err, kAccessDenied), kOpenLocation.segment,
                 kOpenLocation.offset);
  }
  const mode_t mode = st.st_mode & 0777;
  CopyResult result;
  std::string kept = KeepBeside(from.fd, path, mode, result);
  if (kept.empty()) kept = KeepAside(from.fd, path, mode, result);
  if (!kept.empty()) return kept;
  // No place took the copy: the save does not go on, so the file stays.
  const FileErrorLocation where = result.reading ? kReadLocation : kWriteLocation;
  RunTimeError(host,
               RunTimeErrorFromErrno(result.err != 0 ? result.err : EACCES,
                                     result.reading ? kDiskReadError : kDiskWriteError),
               where.segment, where.offset);
}

}  // namespace platform
