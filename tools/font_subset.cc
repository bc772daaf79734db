// SPDX-License-Identifier: MIT
// Picks out of a font in hex form ("CODEPOINT:BITMAP" lines) the lines of
// code page 437's 256 characters, for the web page, which carries only
// those. Built for the machine that builds the page.
//
//   font-subset FONT.hex OUT.hex
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "platform/cp437.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: font-subset FONT.hex OUT.hex\n";
    return 2;
  }
  std::set<unsigned long> wanted;
  for (int code = 0; code < 256; ++code)
    wanted.insert(platform::Cp437ToUnicode(static_cast<uint8_t>(code)));
  std::ifstream in(argv[1]);
  std::ofstream out(argv[2]);
  std::string line;
  size_t kept = 0;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (wanted.count(std::stoul(line.substr(0, colon), nullptr, 16)) == 0) continue;
    out << line << '\n';
    ++kept;
  }
  if (!in.eof() || !out || kept != wanted.size()) {
    std::cerr << "font-subset: " << argv[1] << ": " << kept << " of " << wanted.size()
              << " glyphs found\n";
    return 1;
  }
  return 0;
}
