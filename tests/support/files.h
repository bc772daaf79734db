// SPDX-License-Identifier: MIT
// Whole files and the line ends of the files this system writes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file with these bytes; false when they could not all be
// written, which a test that arranges a fault may expect.
bool WriteFile(const std::filesystem::path& path, std::string_view bytes);

// Each line followed by 13 10, as the screen files and the generated
// sources end their lines.
std::string CrLfLines(const std::vector<std::string>& lines);
// The text with spaces after it up to `width`; a longer text stays whole.
std::string Padded(std::string_view text, size_t width = 80);
// A screen file as the editor writes it: 24 lines of 80 characters, the
// rows given first and blank rows after them.
std::string ScreenFile(const std::vector<std::string>& first_rows);
// The text without the spaces and line ends after it, as a pane's row or a
// command's output ends.
std::string TrimmedEnd(std::string text);

}  // namespace testkit
