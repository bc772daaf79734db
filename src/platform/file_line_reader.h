// The reading rules of a text file as a streaming core: a line is its bytes up
// to the first 13, 26 or the end, at most `limit` of them; the rest of a long
// line is skipped up to and past the next 13, and past one 10 right after it.
// Once a 26 or the end is reached every further line is empty and the source
// is never asked again. Memory stays at one buffer whatever the file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class LineReader {
 public:
  // Fills the buffer: the bytes given, 0 at the end, or a negative count on a
  // failure (errno tells which).
  using Source = std::function<long(uint8_t* buffer, size_t size)>;

  static constexpr size_t kDefaultBufferSize = 64 * 1024;
  explicit LineReader(size_t buffer_size = kDefaultBufferSize) : buffer_size_(buffer_size) {}

  void Start(Source source);
  // False when the source failed; `line` then holds what was taken so far.
  bool ReadLine(size_t limit, std::string& line);
  bool Stopped() const { return stopped_; }

 private:
  bool TakeText(size_t limit, std::string& line);
  bool SkipRest();
  bool EnsureByte();  // false on failure; at the end it sets stopped_

  size_t buffer_size_;
  Source source_;
  std::vector<uint8_t> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool stopped_ = true;
};

}  // namespace platform
