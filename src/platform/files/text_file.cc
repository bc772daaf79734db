// SPDX-License-Identifier: MIT
#include "platform/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/cp437.h"
#include "platform/files/file_copy.h"
#include "platform/host.h"
#include "platform/run_time_error.h"

namespace platform {

namespace {

// A line of a screen file fits the buffer many times over; the rest of a long
// line is skipped in larger blocks.
constexpr size_t kSkipBlock = 1 << 20;
// How much a read takes between looks at the host's input: a few
// milliseconds of reading.
constexpr size_t kAttendEvery = 8 << 20;

// A missing file in an existing folder is "file not found"; when the folder
// itself is missing it is "path not found".
int NotFoundCode(const std::string& path) {
  struct stat st {};
  std::string folder = FolderOf(path);
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? kFileNotFound : kPathNotFound;
}

int OpenErrorCode(int err, const std::string& path) {
  return err == ENOENT ? NotFoundCode(path) : RunTimeErrorFromErrno(err, kAccessDenied);
}

}  // namespace

TextFile::TextFile(Host& host) : host_(host), reader_(LineReader::kDefaultBufferSize, kSkipBlock) {}

TextFile::~TextFile() {
  Discard();
}

void TextFile::Discard() {
  if (writing_) {
    AbandonOutput(output_);
  } else if (fd_ >= 0) {
    close(fd_);
  }
  fd_ = -1;
  writing_ = false;
}

void TextFile::Fail(int code, FileErrorLocation where) {
  Discard();
  RunTimeError(host_, code, where.segment, where.offset);
}

void TextFile::CheckOpen(bool for_writing, FileErrorLocation where) {
  if (!IsOpen()) Fail(kFileNotOpen, where);
  if (writing_ != for_writing)
    Fail(for_writing ? kFileNotOpenForOutput : kFileNotOpenForInput, where);
}

void TextFile::OpenForReading(std::string_view name) {
  if (IsOpen()) Close();
  std::string path = Cp437NameToUtf8(name);
  // Only a regular file is opened: a folder, a device or a FIFO is refused
  // before it is touched, so nothing can hang or read without end.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) Fail(OpenErrorCode(errno, path), kOpenLocation);
  if (!S_ISREG(st.st_mode)) Fail(kAccessDenied, kOpenLocation);
  int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) Fail(OpenErrorCode(errno, path), kOpenLocation);
  fd_ = fd;
  writing_ = false;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) Fail(kAccessDenied, kOpenLocation);
  read_known_ = true;
  read_device_ = st.st_dev;
  read_inode_ = st.st_ino;
  unattended_ = 0;
  reader_.Start([this](uint8_t* buffer, size_t size) { return ReadSome(buffer, size); },
                [this] { return SkipHole(); });
}

long TextFile::ReadSome(uint8_t* buffer, size_t size) {
  if (unattended_ >= kAttendEvery) {
    unattended_ = 0;
    host_.AttendToInput();  // may end the program: a break request
  }
  for (;;) {
    ssize_t n = read(fd_, buffer, size);
    if (n >= 0) unattended_ += static_cast<size_t>(n);
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

bool TextFile::SkipHole() {
  // A hole holds only zeros, so neither a 13 nor a 26: reading it would find
  // nothing. Where the file system cannot tell, everything counts as data.
  off_t here = lseek(fd_, 0, SEEK_CUR);
  if (here < 0) return true;
#ifdef SEEK_DATA
  if (lseek(fd_, here, SEEK_DATA) >= 0) return true;
  if (errno == ENXIO) lseek(fd_, 0, SEEK_END);  // nothing but a hole up to the end
#endif
  return true;
}

bool TextFile::NamesTheFileRead(std::string_view name) const {
  struct stat st {};
  return read_known_ && stat(Cp437NameToUtf8(name).c_str(), &st) == 0 &&
         st.st_dev == read_device_ && st.st_ino == read_inode_;
}

std::string TextFile::ReadLine(size_t limit) {
  CheckOpen(false, kReadLocation);
  std::string line;
  if (!reader_.ReadLine(limit, line))
    Fail(RunTimeErrorFromErrno(errno, kDiskReadError), kReadLocation);
  return line;
}

void TextFile::Create(std::string_view name) {
  Create(name, 0666);
}

void TextFile::Create(std::string_view name, unsigned new_file_mode) {
  if (IsOpen()) Close();
  std::string path = Cp437NameToUtf8(name);
  if (int err = FindWriteTarget(path, target_)) Fail(OpenErrorCode(err, path), kCreateLocation);
  target_.new_mode = new_file_mode;
  if (int err = OpenOutput(target_, output_)) {
    // Creating in a folder that is not there.
    Fail(err == ENOENT ? kPathNotFound : RunTimeErrorFromErrno(err, kAccessDenied),
         kCreateLocation);
  }
  fd_ = output_.fd;
  writing_ = true;
}

void TextFile::WriteLine(std::string_view bytes) {
  CheckOpen(true, kWriteLocation);
  std::string line;
  line.reserve(bytes.size() + 2);
  line.append(bytes);
  line.append("\r\n");
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(RunTimeErrorFromErrno(errno, kDiskWriteError), kWriteLocation);
    if (n == 0) Fail(kDiskWriteError, kWriteLocation);
    done += static_cast<size_t>(n);
  }
}

void TextFile::WriteCopyOf(std::string_view name) {
  CheckOpen(true, kWriteLocation);
  std::string path = Cp437NameToUtf8(name);
  // Closed however this ends, even by a break while the copy looks at input.
  struct Source {
    int fd;
    ~Source() {
      if (fd >= 0) close(fd);
    }
  } from{open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)};
  if (from.fd < 0) Fail(OpenErrorCode(errno, path), kOpenLocation);
  struct stat st {};
  if (fstat(from.fd, &st) != 0 || !S_ISREG(st.st_mode)) Fail(kAccessDenied, kOpenLocation);
  CopyResult result = CopyFileBytes(from.fd, fd_, output_.sync, [this] { host_.AttendToInput(); });
  if (result.err != 0 && result.reading)
    Fail(RunTimeErrorFromErrno(result.err, kDiskReadError), kReadLocation);
  if (result.err != 0) Fail(RunTimeErrorFromErrno(result.err, kDiskWriteError), kWriteLocation);
}

void TextFile::Close() {
  CheckOpen(writing_, kCloseLocation);
  if (!writing_) {
    int result = close(fd_);
    fd_ = -1;
    if (result != 0) Fail(RunTimeErrorFromErrno(errno, kDiskReadError), kCloseLocation);
    return;
  }
  int err = FinishOutput(target_, output_);
  fd_ = -1;
  writing_ = false;
  if (err != 0) Fail(RunTimeErrorFromErrno(err, kDiskWriteError), kCloseLocation);
}

}  // namespace platform
