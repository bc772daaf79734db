// SPDX-License-Identifier: MIT
// The specified editor's screen files: the file-name rule, the load onto
// the display and the save from it. What the file's bytes are is the
// sheet's (design/screen_sheet.h).
#pragma once

#include <string_view>

#include "design/screen_image.h"
#include "kit/bounded_string.h"
#include "kit/kit.h"
#include "platform/files/text_file.h"

namespace designer {

inline constexpr std::string_view ScreenFileExtension = ".txt";

// The editor's rule: ".txt" appended to whatever was typed, cut to 80.
kit::Text80 ScreenFileNameFor(std::string_view typed);

// The editor's load: rows 1 to 24 of the file onto the display, white on black.
void ShowScreenFile(kit::Kit& kit, std::string_view name);
// The editor's save: rows 1 to 24 of the display into the file. An old file
// there that is not exactly what saving its own load would write (a text
// file of other lines, a longer one, one with bytes after an end-of-file
// mark) is kept as NAME~ first.
void SaveScreenFile(kit::Kit& kit, std::string_view name);
// Rows 1 to 24 of the display as the save writes them.
std::string DisplayedScreenFile(kit::Kit& kit);

}  // namespace designer
