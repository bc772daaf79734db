#include "platform/extended_attributes.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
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
  std::vector<char> names;
  if (!ReadGrowing(names, [&](char* at, size_t size) { return listxattr(from.c_str(), at, size); }))
    return errno == ENOTSUP;  // a file system without them has none to lose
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
}

}  // namespace platform
