// SPDX-License-Identifier: MIT
// SDL2, loaded only when a window is asked for: the terminal program runs
// where SDL is not installed, and the binary does not link it. SDL's headers
// give the functions' types; the library gives the functions.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace platform {

struct SdlLibrary {
#define SDL_ENTRY(name) decltype(&::SDL_##name) name = nullptr;
#include "platform/window/sdl_functions.inc"
#undef SDL_ENTRY
};

// Opens libSDL2 and takes every function of the table. False, with the line
// that says why, when the library or one of its functions is missing. The
// library stays loaded for the rest of the run.
bool LoadSdlLibrary(SdlLibrary& sdl, std::string& why);

}  // namespace platform
