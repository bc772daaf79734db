// SPDX-License-Identifier: MIT
#include "support/files.h"

#include <fstream>
#include <iterator>

namespace testkit {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open equals the end iterator at once, which gives the empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a fault that shows only then is counted in the
  // result.
  out.close();
  return !out.fail();
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string Padded(std::string_view text, size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

std::string ScreenFile(const std::vector<std::string>& first_rows) {
  std::vector<std::string> lines;
  // Rows past the 24th are dropped. With no row over 80 characters the file is 24 times 82, or
  // 1968 bytes.
  for (size_t k = 0; k < 24; ++k)
    lines.push_back(Padded(k < first_rows.size() ? first_rows[k] : ""));
  return CrLfLines(lines);
}

// Stops at a carriage return, so "ab \r\n" loses only its last byte.
std::string TrimmedEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace testkit
