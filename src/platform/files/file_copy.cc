#include "platform/files/file_copy.h"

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
  data = lseek(from, pos, SEEK_DATA);
  if (data < 0) data = errno == ENXIO ? size : pos;
  hole = data < size ? lseek(from, data, SEEK_HOLE) : size;
  if (hole < 0 || hole > size) hole = size;
}

}  // namespace

CopyResult CopyFileBytes(int from, int to, bool seekable, const std::function<void()>& between) {
  struct stat st {};
  if (fstat(from, &st) != 0) return {errno, true};
  const off_t size = st.st_size;
  std::vector<char> block(kBlock);
  const off_t start = seekable ? lseek(to, 0, SEEK_CUR) : 0;
  off_t pos = 0, since_between = 0;
  bool shortened = false;  // the file became shorter: all there was is copied
  while (pos < size && !shortened) {
    off_t data = pos, hole = size;
    if (seekable) NextData(from, pos, size, data, hole);
    if (data > pos && lseek(to, data - pos, SEEK_CUR) < 0) return {errno, false};
    pos = data;
    if (pos >= size) break;
    if (lseek(from, pos, SEEK_SET) < 0) return {errno, true};
    while (pos < hole && !shortened) {
      ssize_t n =
          read(from, block.data(), static_cast<size_t>(std::min<off_t>(kBlock, hole - pos)));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return {errno, true};
      if (n == 0) {
        shortened = true;
        break;
      }
      if (!WriteAll(to, block.data(), static_cast<size_t>(n))) return {errno, false};
      pos += n;
      since_between += n;
      if (since_between >= kBetweenEvery && between) {
        since_between = 0;
        between();
      }
    }
  }
  // A hole at the end has no byte to write: the size makes it.
  if (seekable && ftruncate(to, start + pos) != 0) return {errno, false};
  return {};
}

}  // namespace platform
