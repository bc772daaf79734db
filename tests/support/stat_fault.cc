// SPDX-License-Identifier: MIT
#include "support/stat_fault.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace testkit {

// Installs a seccomp filter that answers one form of newfstatat with the given error and lets
// every other call through. The filter is built for the machine's own architecture, and either
// prctl failing gives its error text back. Once installed it cannot be taken off, and child
// processes inherit it.
std::string FailStatsFollowingLinks(int err) {
#if defined(__x86_64__)
  constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
  (void)err;
  return "no seccomp filter for this machine";
#endif
#if defined(__x86_64__) || defined(__aarch64__)
  // The low 16 bits of the filter's answer carry the errno: EACCES, 13, gives 0x0005000d. The mask
  // keeps a larger value out of the action bits.
  const auto fail =
      static_cast<unsigned>(SECCOMP_RET_ERRNO | (static_cast<unsigned>(err) & 0xFFFF));
  // newfstatat(dirfd, path, buf, flags): the flags are the fourth argument;
  // only the lower half of it holds them.
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_newfstatat, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[3])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, fail),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  // Jump offsets count from the following instruction. The first two tests skip the ALLOW below
  // them on a match; the last skips the failing return when the flags are not 0, as with lstat's
  // AT_SYMLINK_NOFOLLOW.
  sock_fprog filter{static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
  // Must come first: without it the kernel refuses a filter from an unprivileged process.
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return std::strerror(errno);
  if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) return std::strerror(errno);
  return "";
#endif
}

}  // namespace testkit
