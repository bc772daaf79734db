#include "platform/files/file_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/cp437.h"
#include "platform/files/file_errors.h"
#include "platform/files/text_file.h"
#include "platform/run_time_error.h"

namespace platform {

std::string BackupNameOf(std::string_view name) {
  return std::string(name) + "~";
}

ReplacedFile LookAtReplacedFile(Host& host, std::string_view name, size_t most) {
  const std::string path = Cp437NameToUtf8(name);
  ReplacedFile file;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return file;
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

void KeepBackup(Host& host, std::string_view name) {
  struct stat st {};
  const unsigned mode = stat(Cp437NameToUtf8(name).c_str(), &st) == 0
                            ? static_cast<unsigned>(st.st_mode & 0777)
                            : 0600;
  TextFile backup(host);
  backup.Create(BackupNameOf(name), mode);
  backup.WriteCopyOf(name);
  backup.Close();
}

}  // namespace platform
