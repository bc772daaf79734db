// SPDX-License-Identifier: MIT
#include "platform/window/sdl_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

// The runtime package's library, the name SDL's own ABI keeps.
constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

// The pointer's type is deduced from `function`, so one template serves entries of different
// signatures; on failure `function` stays as it was and `why` is set.
template <typename Function>
bool Take(void* library, const char* name, Function& function, std::string& why) {
  void* address = dlsym(library, name);
  if (address == nullptr) {
    why = std::string(kSdlLibraryName) + " has no " + name + ": an SDL2 too old for the window";
    return false;
  }
  function = reinterpret_cast<Function>(address);
  return true;
}

}  // namespace

bool LoadSdlLibrary(SdlLibrary& sdl, std::string& why) {
  void* library = dlopen(kSdlLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    why = std::string("the window needs SDL2 (") + kSdlLibraryName +
          ", Debian's package libsdl2-2.0-0), which is not installed";
    return false;
  }
  // Filled aside and handed over only once each entry is found, so a failure part-way leaves the
  // caller's `sdl` untouched.
  SdlLibrary loaded;
// Each table entry expands to a lookup with an early return, so the first missing name is the one
// `why` reports.
#define SDL_ENTRY(name) \
  if (!Take(library, "SDL_" #name, loaded.name, why)) return false;
#include "platform/window/sdl_functions.inc"
#undef SDL_ENTRY
  sdl = loaded;
  return true;
}

}  // namespace platform
