// SPDX-License-Identifier: MIT
#include "platform/files/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <vector>

#include "platform/files/extended_attributes.h"
#include "platform/files/file_copy.h"
#include "platform/files/temporary_files.h"

namespace platform {

namespace {

constexpr int kTemporaryNameTries = 100;
// Room for the dots and the random part within one name part.
constexpr size_t kMaxTemporaryBase = 200;
// CreateTemporary's answer when the temporary would not give the same file
// back after all; the name is then written in place.
constexpr int kNotTheSameFile = -1;

std::string BaseOf(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& base) {
  if (folder == ".") return base;
  if (!folder.empty() && folder.back() == '/') return folder + base;
  return folder + "/" + base;
}

std::string TemporaryName(const std::string& target, std::mt19937& random) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string base = BaseOf(target).substr(0, kMaxTemporaryBase);
  std::string name = "." + base + ".";
  std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
  for (int i = 0; i < 6; ++i) name.push_back(kLetters[pick(random)]);
  return Join(FolderOf(target), name);
}

bool InGroup(gid_t group) {
  if (getegid() == group) return true;
  int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(n));
  n = getgroups(n, groups.data());
  return n > 0 && std::find(groups.begin(), groups.begin() + n, group) != groups.begin() + n;
}

// Whether a new file renamed over this one gives the same file back: no
// other name keeps the old one, the new one can have its owner and group,
// and the folder lets the user create and rename (in a sticky folder the
// user owns the file, which that needs).
bool RenameGivesSameFile(const std::string& name, const struct stat& st) {
  if (st.st_nlink != 1) return false;
  if (geteuid() != 0 && (st.st_uid != geteuid() || !InGroup(st.st_gid))) return false;
  return faccessat(AT_FDCWD, FolderOf(name).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

int WriteInPlace(const WriteTarget& target, OpenedOutput& out) {
  // Non-blocking only for the open, so a FIFO nobody reads fails at once
  // instead of waiting for a reader. No O_CREAT for a name that is there:
  // the kernel refuses it for other users' files in sticky folders.
  // Not truncated by the open: a second writer of the same file waits for
  // the first's lock before it empties the file.
  int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  if (target.kind == WriteTarget::Kind::kMissing) flags |= O_CREAT;  // a dangling link
  int fd = open(target.path.c_str(), flags, target.new_mode);
  if (fd < 0) return errno;
  int status = fcntl(fd, F_GETFL);
  if (status >= 0) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  struct stat st {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (regular) {
    // Held until the close. A file system without locks still gets written.
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    if (ftruncate(fd, 0) != 0) {
      const int err = errno;
      close(fd);
      return err;
    }
  }
  out.fd = fd;
  out.temporary.clear();
  out.sync = regular;
  return 0;
}

// Where the rename cannot put the temporary over the name (a file mounted
// on its own, as in a container), its bytes go into the name in place.
int CopyInPlace(const WriteTarget& target, const std::string& temporary) {
  const int from = open(temporary.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (from < 0) return errno;
  OpenedOutput out;
  int err = WriteInPlace(target, out);
  if (err == 0) {
    err = CopyFileBytes(from, out.fd, out.sync, {}).err;
    if (err == 0 && out.sync && fsync(out.fd) != 0) err = errno;
    if (close(out.fd) != 0 && err == 0) err = errno;
  }
  close(from);
  return err;
}

// Gives the temporary the old file's owner, group and permissions; false
// when it could not take them all.
bool TakeOldFilesLooks(int fd, const WriteTarget& target, int& err) {
  // The owner first: changing it may clear set-id bits that fchmod restores.
  if (fchown(fd, target.owner, target.group) != 0) {
    // Checked below: without them the file would not be the same.
  }
  if (fchmod(fd, target.mode) != 0) {
    err = errno;
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    err = errno;
    return false;
  }
  err = kNotTheSameFile;
  if (st.st_uid != target.owner || st.st_gid != target.group) return false;
  // The ACL and the other extended attributes after the mode: setting the
  // ACL puts its mask in the group bits, as the old file has them.
  if (!CopyExtendedAttributes(target.path, fd)) return false;
  return fstat(fd, &st) == 0 && (st.st_mode & 07777) == target.mode;
}

int CreateTemporary(const WriteTarget& target, OpenedOutput& out) {
  bool existing = target.kind == WriteTarget::Kind::kRegular;
  // An old file cannot be replaced where it could not be written over.
  if (existing && faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  std::mt19937 random(std::random_device{}());
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    std::string name = TemporaryName(target.path, random);
    const SignalsHeld held;  // until the file is noted for the handlers
    // A new file gets its mode less the umask from the system itself.
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                  existing ? 0600 : target.new_mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return existing && (errno == EACCES || errno == EPERM) ? kNotTheSameFile : errno;
    }
    int err = 0;
    if (existing && !TakeOldFilesLooks(fd, target, err)) {
      close(fd);
      unlink(name.c_str());
      return err;
    }
    out.fd = fd;
    out.temporary = name;
    out.sync = true;
    out.note = NoteTemporaryFile(name);
    return 0;
  }
  return EEXIST;
}

}  // namespace

std::string FolderOf(const std::string& name) {
  size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

int FindWriteTarget(const std::string& name, WriteTarget& target) {
  target = WriteTarget{};
  target.path = name;
  struct stat st {};
  if (lstat(name.c_str(), &st) != 0) {
    if (errno != ENOENT) return errno;
    // A new name; a missing folder shows when the temporary is created.
    target.by_rename = true;
    return 0;
  }
  const bool link = S_ISLNK(st.st_mode);
  if (link && stat(name.c_str(), &st) != 0) {
    // A dangling link: the plain open makes its target.
    return errno == ENOENT ? 0 : errno;
  }
  target.kind = S_ISREG(st.st_mode)   ? WriteTarget::Kind::kRegular
                : S_ISDIR(st.st_mode) ? WriteTarget::Kind::kDirectory
                                      : WriteTarget::Kind::kOther;
  target.mode = static_cast<unsigned>(st.st_mode & 07777);
  target.owner = st.st_uid;
  target.group = st.st_gid;
  target.by_rename =
      !link && target.kind == WriteTarget::Kind::kRegular && RenameGivesSameFile(name, st);
  return 0;
}

int OpenOutput(const WriteTarget& target, OpenedOutput& out) {
  if (target.kind == WriteTarget::Kind::kDirectory) return EISDIR;
  if (target.by_rename) {
    int err = CreateTemporary(target, out);
    if (err != kNotTheSameFile) return err;
  }
  return WriteInPlace(target, out);
}

int FinishOutput(const WriteTarget& target, OpenedOutput& out) {
  int err = 0;
  if (out.sync && fsync(out.fd) != 0) err = errno;
  if (close(out.fd) != 0 && err == 0) err = errno;
  out.fd = -1;
  if (out.temporary.empty()) return err;
  const bool renamed = err == 0 && rename(out.temporary.c_str(), target.path.c_str()) == 0;
  if (err == 0 && !renamed) {
    err = errno;
    if (err == EBUSY || err == EXDEV) err = CopyInPlace(target, out.temporary);
  }
  if (!renamed) unlink(out.temporary.c_str());
  ForgetTemporaryFile(out.note);
  out.note = -1;
  out.temporary.clear();
  return err;
}

void AbandonOutput(OpenedOutput& out) {
  if (out.fd >= 0) close(out.fd);
  out.fd = -1;
  if (!out.temporary.empty()) unlink(out.temporary.c_str());
  ForgetTemporaryFile(out.note);
  out.note = -1;
  out.temporary.clear();
}

}  // namespace platform
