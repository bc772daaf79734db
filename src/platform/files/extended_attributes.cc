// SPDX-License-Identifier: MIT
#include "platform/files/extended_attributes.h"

#include <sys/types.h>
// Emscripten declares the calls but its libc has none of them.
#if __has_include(<sys/xattr.h>) && !defined(__EMSCRIPTEN__)
#include <sys/xattr.h>
#define HAVE_EXTENDED_ATTRIBUTES 1
#endif

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// The list of names or one value, grown until it fits: it may change
// between the call that measures and the one that reads.
template <typename Read>
bool ReadGrowing(std::vector<char>& bytes, Read read) {
  for (int tries = 0; tries < 8; ++tries) {
    ssize_t need = read(nullptr, 0);
    if (need < 0) return false;
    bytes.resize(static_cast<size_t>(need) + 1);
    ssize_t got = read(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
  return false;
}

}  // namespace

bool CopyExtendedAttributes(const std::string& from, int to) {
#ifndef HAVE_EXTENDED_ATTRIBUTES
  // A file system without them (a web page's) has none to lose.
  (void)from;
  (void)to;
  return true;
#else
  std::vector<char> names;
  if (!ReadGrowing(names, [&](char* at, size_t size) { return listxattr(from.c_str(), at, size); }))
    return errno == ENOTSUP;  // a file system without them has none to lose
  // A new file may have been given some of its own (the folder's default
  // ACL): those the old file lacks go.
  std::vector<char> own;
  if (!ReadGrowing(own, [&](char* at, size_t size) { return flistxattr(to, at, size); }))
    return false;
  const std::string_view old_names(names.data(), names.size());
  for (size_t at = 0; at < own.size(); at += std::strlen(own.data() + at) + 1) {
    const std::string name = std::string(own.data() + at) + '\0';
    const bool shared = old_names.substr(0, name.size()) == name ||
                        old_names.find('\0' + name) != std::string_view::npos;
    if (!shared && fremovexattr(to, own.data() + at) != 0) return false;
  }
  std::vector<char> value;
  for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
    const char* name = names.data() + at;
    if (!ReadGrowing(value, [&](char* into, size_t size) {
          return getxattr(from.c_str(), name, into, size);
        }))
      return false;
    if (fsetxattr(to, name, value.data(), value.size(), 0) != 0) return false;
  }
  return true;
#endif
}

}  // namespace platform
