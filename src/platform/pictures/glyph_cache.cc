// SPDX-License-Identifier: MIT
#include "platform/pictures/glyph_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr char kMagic[8] = {'S', 'D', 'G', 'L', 'Y', 'P', 'H', '1'};

// FNV-1a, to tell a file cut short or changed from one whole.
uint64_t Checksum(const std::string& bytes) {
  uint64_t h = 14695981039346656037u;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211u;
  return h;
}

void PutNumber(std::string& out, uint64_t n) {
  for (int k = 0; k < 8; ++k) out += static_cast<char>(n >> (8 * k));
}

// What the cache says of the font it was made from: where it is, and what
// its file was then.
std::string Stamp(const std::string& font_path, const struct stat& font) {
  std::string stamp;
  for (uint64_t n :
       {static_cast<uint64_t>(font.st_dev), static_cast<uint64_t>(font.st_ino),
        static_cast<uint64_t>(font.st_size), static_cast<uint64_t>(font.st_mtim.tv_sec),
        static_cast<uint64_t>(font.st_mtim.tv_nsec), static_cast<uint64_t>(font.st_ctim.tv_sec),
        static_cast<uint64_t>(font.st_ctim.tv_nsec), static_cast<uint64_t>(font_path.size())})
    PutNumber(stamp, n);
  return stamp + font_path;
}

// The whole cache file: magic, stamp, glyphs, checksum.
std::string CacheBytes(const std::string& font_path, const struct stat& font,
                       const GlyphFont& glyphs) {
  std::string bytes(kMagic, sizeof kMagic);
  bytes += Stamp(font_path, font);
  for (const auto& glyph : glyphs.Glyphs) bytes.append(glyph.begin(), glyph.end());
  PutNumber(bytes, Checksum(bytes));
  return bytes;
}

// A folder only this user may change: made private where it is missing.
bool PrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 022) == 0;
}

std::string Folder(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

}  // namespace

std::string GlyphCachePath() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  std::string base;
  if (cache != nullptr && cache[0] == '/') {
    base = cache;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return "";
    base = std::string(home) + "/.cache";
  }
  return base + "/screen-designer/glyphs";
}

bool ReadGlyphCache(const std::string& cache_path, const std::string& font_path,
                    const struct stat& font, GlyphFont& glyphs) {
  if (cache_path.empty()) return false;
  const int fd = open(cache_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  GlyphFont kept;
  const std::string want = CacheBytes(font_path, font, kept);
  std::string bytes(want.size() + 1, '\0');
  struct stat st {};
  ssize_t got = -1;
  // Only the user's own private regular file, of just the right size.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
      (st.st_mode & 077) == 0 && static_cast<size_t>(st.st_size) == want.size())
    got = read(fd, bytes.data(), bytes.size());
  close(fd);
  if (got != static_cast<ssize_t>(want.size())) return false;
  bytes.resize(want.size());
  // The same font, unchanged, and the whole file as it was written.
  const size_t head = sizeof kMagic + Stamp(font_path, font).size();
  if (bytes.compare(0, head, want, 0, head) != 0) return false;
  const size_t end = bytes.size() - 8;
  if (bytes.compare(end, 8, [&] {
        std::string sum;
        PutNumber(sum, Checksum(bytes.substr(0, end)));
        return sum;
      }()) != 0)
    return false;
  for (size_t code = 0; code < 256; ++code)
    std::memcpy(kept.Glyphs[code].data(), bytes.data() + head + 16 * code, 16);
  glyphs = kept;
  return true;
}

void WriteGlyphCache(const std::string& cache_path, const std::string& font_path,
                     const struct stat& font, const GlyphFont& glyphs) {
  if (cache_path.empty()) return;
  const std::string folder = Folder(cache_path);
  // The cache home itself may be missing too; the program's folder in it
  // must be private.
  if (mkdir(Folder(folder).c_str(), 0700) != 0 && errno != EEXIST) return;
  if (!PrivateFolder(folder)) return;
  std::string temp = folder + "/.glyphs-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);  // private: mode 0600
  if (fd < 0) return;
  const std::string bytes = CacheBytes(font_path, font, glyphs);
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (close(fd) != 0 || !written || rename(temp.c_str(), cache_path.c_str()) != 0)
    unlink(temp.c_str());
}

}  // namespace platform
