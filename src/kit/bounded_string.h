// SPDX-License-Identifier: MIT
// A text of at most N bytes, N fixed by its declaration. Storing more keeps
// the first N; inserting into a full text drops what is pushed past N.
// Characters are code page 437 bytes. Positions here are 0-based.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

template <size_t N>
class BoundedString {
 public:
  static constexpr size_t kCapacity = N;

  BoundedString() = default;
  BoundedString(std::string_view s) { Assign(s); }  // NOLINT: a text converts freely
  BoundedString(const char* s) : BoundedString(std::string_view(s)) {}
  template <size_t M>
  BoundedString(const BoundedString<M>& other) {  // NOLINT
    Assign(other.View());
  }

  BoundedString& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  BoundedString& operator=(const char* s) { return *this = std::string_view(s); }
  template <size_t M>
  BoundedString& operator=(const BoundedString<M>& other) {
    Assign(other.View());
    return *this;
  }

  void Assign(std::string_view s) { text_.assign(s.substr(0, std::min(s.size(), N))); }
  void Append(std::string_view s) {
    text_.append(s.substr(0, std::min(s.size(), N - text_.size())));
  }
  void Append(uint8_t ch) {
    if (text_.size() < N) text_.push_back(static_cast<char>(ch));
  }
  void Insert(size_t pos, std::string_view s) {
    if (pos > text_.size()) pos = text_.size();
    text_.insert(pos, s);
    if (text_.size() > N) text_.resize(N);
  }
  void Delete(size_t pos, size_t count) {
    if (pos >= text_.size()) return;
    text_.erase(pos, count);
  }
  void Clear() { text_.clear(); }
  void Truncate(size_t length) {
    if (length < text_.size()) text_.resize(length);
  }

  size_t Length() const { return text_.size(); }
  bool Empty() const { return text_.empty(); }
  uint8_t At(size_t pos) const { return static_cast<uint8_t>(text_[pos]); }
  void Set(size_t pos, uint8_t ch) { text_[pos] = static_cast<char>(ch); }
  std::string_view View() const { return text_; }
  const std::string& Str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT

  template <size_t M>
  bool operator==(const BoundedString<M>& other) const {
    return View() == other.View();
  }
  bool operator==(std::string_view s) const { return View() == s; }

 private:
  std::string text_;
};

using Text80 = BoundedString<80>;
using Text40 = BoundedString<40>;
using Text255 = BoundedString<255>;

}  // namespace kit
