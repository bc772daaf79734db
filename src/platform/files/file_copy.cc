// SPDX-License-Identifier: MIT
#include "platform/files/file_copy.h"

#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#endif
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace platform {

namespace {

constexpr size_t kBlock = 1 << 20;
constexpr off_t kBetweenEvery = off_t{8} << 20;

bool WriteAll(int fd, const char* bytes, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return false;
    if (w == 0) {
      errno = EIO;
      return false;
    }
    bytes += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Where the data at or after `pos` starts and where it ends again. Without
// hole support everything up to the size is data.
void NextData(int from, off_t pos, off_t size, off_t& data, off_t& hole) {
#ifdef SEEK_DATA
  data = lseek(from, pos, SEEK_DATA);
  if (data < 0) data = errno == ENXIO ? size : pos;
  hole = data < size ? lseek(from, data, SEEK_HOLE) : size;
  if (hole < 0 || hole > size) hole = size;
#else
  (void)from;
  data = pos;
  hole = size;
#endif
}

// Copies one run of data, from `pos` up to `end` of `from`, to `to` at
// `out` (both advanced). The kernel copies it where it can, without the
// bytes passing through here; `kernel` becomes false where it cannot (other
// file systems on old kernels, no support) or fails.
CopyResult CopyData(int from, off_t& pos, off_t end, int to, off_t& out, bool& kernel,
                    std::vector<char>& block, bool& shortened, off_t& since_between,
                    const std::function<void()>& between) {
  while (pos < end && !shortened) {
    const size_t want = static_cast<size_t>(std::min<off_t>(off_t{kBlock} * 64, end - pos));
    ssize_t n = -1;
#ifdef __linux__
    if (kernel) {
      loff_t in_at = pos, out_at = out;
      n = copy_file_range(from, &in_at, to, &out_at, want, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // Unsupported here, or a real fault: the bytes read and written
        // show which side it is, or copy them after all.
        kernel = false;
        continue;
      }
    }
#else
    kernel = false;  // no kernel copy outside Linux (a web page's file system)
#endif
    if (!kernel) {
      if (lseek(from, pos, SEEK_SET) < 0 || lseek(to, out, SEEK_SET) < 0) return {errno, true};
      n = read(from, block.data(), std::min(want, kBlock));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return {errno, true};
      if (n > 0 && !WriteAll(to, block.data(), static_cast<size_t>(n))) return {errno, false};
    }
    if (n == 0) {
      shortened = true;
      break;
    }
    pos += n;
    out += n;
    since_between += n;
    if (since_between >= kBetweenEvery && between) {
      since_between = 0;
      between();
    }
  }
  return {};
}

}  // namespace

CopyResult CopyFileBytes(int from, int to, bool seekable, const std::function<void()>& between) {
  struct stat st {};
  if (fstat(from, &st) != 0) return {errno, true};
  const off_t size = st.st_size;
  std::vector<char> block(kBlock);
  if (!seekable) {
    // A FIFO or a device: read and write, from the start, with no seeking.
    off_t pos = 0, since_between = 0;
    if (lseek(from, 0, SEEK_SET) < 0) return {errno, true};
    while (pos < size) {
      ssize_t n =
          read(from, block.data(), static_cast<size_t>(std::min<off_t>(kBlock, size - pos)));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return {errno, true};
      if (n == 0) break;
      if (!WriteAll(to, block.data(), static_cast<size_t>(n))) return {errno, false};
      pos += n;
      since_between += n;
      if (since_between >= kBetweenEvery && between) {
        since_between = 0;
        between();
      }
    }
    return {};
  }
  const off_t start = lseek(to, 0, SEEK_CUR);
  if (start < 0) return {errno, false};
    // A file system that shares blocks between files (a clone) copies the
    // whole file at once, holes and all.
#ifdef FICLONE
  struct stat out_st {};
  if (start == 0 && fstat(to, &out_st) == 0 && out_st.st_size == 0 && size > 0 &&
      ioctl(to, FICLONE, from) == 0) {
    if (lseek(to, size, SEEK_SET) < 0) return {errno, false};
    return {};
  }
#endif
  off_t pos = 0, out = start, since_between = 0;
  bool kernel = true;
  bool shortened = false;  // the file became shorter: all there was is copied
  while (pos < size && !shortened) {
    off_t data = pos, hole = size;
    NextData(from, pos, size, data, hole);
    out += data - pos;  // a hole stays a hole
    pos = data;
    if (pos >= size) break;
    CopyResult result =
        CopyData(from, pos, hole, to, out, kernel, block, shortened, since_between, between);
    if (result.err != 0) return result;
  }
  // A hole at the end has no byte to write: the size makes it.
  if (ftruncate(to, start + pos) != 0) return {errno, false};
  if (lseek(to, start + pos, SEEK_SET) < 0) return {errno, false};
  return {};
}

}  // namespace platform
