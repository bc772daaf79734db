// SPDX-License-Identifier: MIT
#include "platform/files/temporary_files.h"

#include <limits.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

// A few slots: the program writes one file at a time, a backup and its save
// at most one after the other.
constexpr size_t kSlots = 4;

struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX] = {};
};

std::array<Slot, kSlots>& Slots() {
  static std::array<Slot, kSlots> slots;
  return slots;
}

// The path as it names the file from any working folder.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char here[PATH_MAX];
  if (!getcwd(here, sizeof here)) return path;
  return std::string(here) + "/" + path;
}

}  // namespace

int NoteTemporaryFile(const std::string& path) {
  const std::string absolute = Absolute(path);
  if (absolute.size() >= PATH_MAX) return -1;
  for (size_t i = 0; i < kSlots; ++i) {
    Slot& slot = Slots()[i];
    if (slot.used.load()) continue;
    std::memcpy(slot.path, absolute.c_str(), absolute.size() + 1);
    slot.used.store(true);  // only now may a handler look at the path
    return static_cast<int>(i);
  }
  return -1;
}

void ForgetTemporaryFile(int note) {
  if (note >= 0 && note < static_cast<int>(kSlots))
    Slots()[static_cast<size_t>(note)].used.store(false);
}

void RemoveTemporaryFiles() {
  for (Slot& slot : Slots()) {
    if (slot.used.exchange(false)) unlink(slot.path);
  }
}

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before_);
}

SignalsHeld::~SignalsHeld() {
  sigprocmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace platform
