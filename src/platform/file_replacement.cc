#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

namespace platform {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryNameTries = 100;
// Room for the dots and the random part within one name part.
constexpr size_t kMaxTemporaryBase = 200;

std::string BaseOf(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& base) {
  if (folder == ".") return base;
  if (!folder.empty() && folder.back() == '/') return folder + base;
  return folder + "/" + base;
}

int ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buf(256);
  for (;;) {
    ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
    if (n < 0) return errno;
    if (static_cast<size_t>(n) < buf.size()) {
      target.assign(buf.data(), static_cast<size_t>(n));
      return 0;
    }
    buf.resize(buf.size() * 2);
  }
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

int WriteDirectly(const WriteTarget& target, OpenedOutput& out) {
  // Non-blocking only for the open, so a FIFO nobody reads fails at once
  // instead of waiting for a reader.
  int fd = open(target.path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  out.fd = fd;
  out.temporary.clear();
  return 0;
}

int CreateTemporary(const WriteTarget& target, OpenedOutput& out) {
  bool existing = target.kind == WriteTarget::Kind::kRegular;
  // An old file cannot be replaced where it could not be written over.
  if (existing && faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  std::mt19937 random(std::random_device{}());
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    std::string name = TemporaryName(target.path, random);
    // A new file gets 0666 less the umask from the system itself.
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                  existing ? 0600 : 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    if (existing) {
      // The owner first: changing it may clear set-id bits that fchmod restores.
      if (fchown(fd, target.owner, target.group) != 0) {
        // Only a privileged user may give a file away; keeping ours is fine.
      }
      if (fchmod(fd, target.mode) != 0) {
        int err = errno;
        close(fd);
        unlink(name.c_str());
        return err;
      }
    }
    out.fd = fd;
    out.temporary = name;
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
  std::string path = name;
  for (int hop = 0;; ++hop) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      // A missing name (or the missing target of a link) is made anew; a
      // missing folder shows when the temporary file is created.
      target = WriteTarget{WriteTarget::Kind::kMissing, path, 0, 0, 0};
      return 0;
    }
    if (S_ISLNK(st.st_mode)) {
      if (hop == kMaxLinkHops) return ELOOP;
      std::string link;
      if (int err = ReadLink(path, link)) return err;
      path = (!link.empty() && link[0] == '/') ? link : Join(FolderOf(path), link);
      continue;
    }
    WriteTarget::Kind kind = S_ISREG(st.st_mode)   ? WriteTarget::Kind::kRegular
                             : S_ISDIR(st.st_mode) ? WriteTarget::Kind::kDirectory
                                                   : WriteTarget::Kind::kOther;
    target =
        WriteTarget{kind, path, static_cast<unsigned>(st.st_mode & 07777), st.st_uid, st.st_gid};
    return 0;
  }
}

int OpenOutput(const WriteTarget& target, OpenedOutput& out) {
  switch (target.kind) {
    case WriteTarget::Kind::kDirectory:
      return EISDIR;
    case WriteTarget::Kind::kOther:
      return WriteDirectly(target, out);
    case WriteTarget::Kind::kRegular:
    case WriteTarget::Kind::kMissing:
      break;
  }
  return CreateTemporary(target, out);
}

int FinishOutput(const WriteTarget& target, OpenedOutput& out) {
  int err = 0;
  if (!out.temporary.empty() && fsync(out.fd) != 0) err = errno;
  if (close(out.fd) != 0 && err == 0) err = errno;
  out.fd = -1;
  if (out.temporary.empty()) return err;
  if (err == 0 && rename(out.temporary.c_str(), target.path.c_str()) != 0) err = errno;
  if (err != 0) unlink(out.temporary.c_str());
  out.temporary.clear();
  return err;
}

void AbandonOutput(OpenedOutput& out) {
  if (out.fd >= 0) close(out.fd);
  out.fd = -1;
  if (!out.temporary.empty()) unlink(out.temporary.c_str());
  out.temporary.clear();
}

}  // namespace platform
