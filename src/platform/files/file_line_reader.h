// SPDX-License-Identifier: MIT
// The reading rules of a text file as a streaming core: a line is its bytes up
// to the first 13, 26 or the end, at most `limit` of them; the rest of a long
// line is skipped up to and past the next 13, and past one 10 right after it.
// Once a 26 or the end is reached every further line is empty and the source
// is never asked again. Memory stays at one buffer whatever the file holds;
// it grows once, to the skip block, when a line's rest has to be skipped.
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
  // Moves the source past bytes at its position that hold neither 13 nor 26,
  // if it knows of any (a hole of a sparse file); false on a failure.
  using HoleSkipper = std::function<bool()>;

  static constexpr size_t kDefaultBufferSize = 64 * 1024;
  // A skip block of 0 is the buffer's size.
  explicit LineReader(size_t buffer_size = kDefaultBufferSize, size_t skip_block_size = 0)
      : buffer_size_(buffer_size), skip_block_size_(skip_block_size) {}

  void Start(Source source, HoleSkipper skip_hole = {});
  // False when the source failed; `line` then holds what was taken so far.
  bool ReadLine(size_t limit, std::string& line);
  bool Stopped() const { return stopped_; }

 private:
  bool TakeText(size_t limit, std::string& line);
  bool SkipRest();
  bool EnsureByte();  // false on failure; at the end it sets stopped_

  size_t buffer_size_;
  size_t skip_block_size_;
  Source source_;
  HoleSkipper skip_hole_;
  std::vector<uint8_t> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool stopped_ = true;
};

}  // namespace platform
