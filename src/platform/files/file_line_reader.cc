// SPDX-License-Identifier: MIT
#include "platform/files/file_line_reader.h"

#include <cstring>

namespace platform {

namespace {

constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kEndOfFileMark = 26;

// The first 13 or 26 among n bytes, or null.
const uint8_t* FindLineStop(const uint8_t* bytes, size_t n) {
  auto* cr = static_cast<const uint8_t*>(std::memchr(bytes, kCarriageReturn, n));
  size_t before_cr = cr ? static_cast<size_t>(cr - bytes) : n;
  // Looks only before the 13, so the earlier of the two wins.
  auto* eof = static_cast<const uint8_t*>(std::memchr(bytes, kEndOfFileMark, before_cr));
  return eof ? eof : cr;
}

}  // namespace

void LineReader::Start(Source source, HoleSkipper skip_hole) {
  source_ = std::move(source);
  skip_hole_ = std::move(skip_hole);
  // At least one byte: a read into an empty buffer would give 0 and pass for the end.
  buffer_.resize(buffer_size_ == 0 ? 1 : buffer_size_);
  pos_ = end_ = 0;
  stopped_ = false;
}

bool LineReader::EnsureByte() {
  // True may also mean stopped, with no byte at pos_, so callers test stopped_ before they look at
  // the buffer.
  if (pos_ < end_ || stopped_) return true;
  long n = source_(buffer_.data(), buffer_.size());
  if (n < 0) return false;
  pos_ = 0;
  end_ = static_cast<size_t>(n);
  if (n == 0) stopped_ = true;
  return true;
}

bool LineReader::ReadLine(size_t limit, std::string& line) {
  line.clear();
  if (stopped_) return true;
  return TakeText(limit, line) && SkipRest();
}

bool LineReader::TakeText(size_t limit, std::string& line) {
  while (line.size() < limit) {
    if (!EnsureByte()) return false;
    if (stopped_) return true;
    const uint8_t* start = buffer_.data() + pos_;
    // With limit 3, "ABCD" 13 10 gives "ABC" here; SkipRest then drops the D, the 13 and the 10.
    size_t n = std::min(end_ - pos_, limit - line.size());
    const uint8_t* stop = FindLineStop(start, n);
    size_t taken = stop ? static_cast<size_t>(stop - start) : n;
    line.append(reinterpret_cast<const char*>(start), taken);
    pos_ += taken;
    if (stop) break;  // SkipRest deals with the 13 or 26 itself
  }
  return true;
}

bool LineReader::SkipRest() {
  for (;;) {
    if (!EnsureByte()) return false;
    if (stopped_) return true;
    const uint8_t* start = buffer_.data() + pos_;
    const uint8_t* stop = FindLineStop(start, end_ - pos_);
    if (!stop) {
      // The rest of a long line: large blocks, and no bytes read where the
      // source knows there are none to find.
      pos_ = end_;
      // Resizing and skipping a hole are right only here, where the buffer is used up and the
      // source stands just after its last byte.
      if (buffer_.size() < skip_block_size_) buffer_.resize(skip_block_size_);
      if (skip_hole_ && !skip_hole_()) return false;
      continue;
    }
    pos_ += static_cast<size_t>(stop - start);
    if (*stop == kEndOfFileMark) {
      stopped_ = true;  // nothing past the mark is ever read
      return true;
    }
    ++pos_;  // the 13
    // The 13 may be the buffer's last byte, so the 10 may come only with the next fill.
    if (!EnsureByte()) return false;
    if (!stopped_ && buffer_[pos_] == kLineFeed) ++pos_;
    return true;
  }
}

}  // namespace platform
