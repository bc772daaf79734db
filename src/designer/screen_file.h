// The screen file: 24 lines of 80 code page 437 characters ended by 13 10,
// read leniently, and the editor's file-name rule.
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
// Whether the bytes are what saving their own load writes: 24 lines of 80
// characters, none of them 13 or 26, each ended by 13 10.
bool IsSavedScreenFile(std::string_view bytes);
// The converter's load from a file already open for reading; it stays open.
void LoadScreenImage(platform::TextFile& file, design::ScreenImage& image);

}  // namespace designer
