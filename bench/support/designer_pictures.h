// SPDX-License-Identifier: MIT
// The designer's display after each key of a scripted run, for the
// reference program to show and for the picture writer to predict the real
// run's bytes from.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/terminal/picture_writer.h"
#include "platform/terminal/scripted_host.h"

struct BenchKey {
  std::function<void(platform::ScriptedHost&)> script;  // the key on the scripted host
  std::string bytes;                                    // the key as xterm sends it
};

BenchKey EnterKey();
BenchKey FunctionKey(int n);        // F1 .. F4
BenchKey ArrowKey(char direction);  // 'U', 'D', 'L', 'R'
BenchKey Letter(char c);

struct Picture {
  platform::CellBuffer cells{};
  platform::WantedCursor cursor;
};

// The display when the designer, given these keys one by one, waits for
// the next: the first before any key, then one after each.
std::vector<Picture> PicturesOfRun(const std::vector<BenchKey>& keys);

// The pictures for the reference program: the first whole, then the cells
// that changed and the cursor.
void WritePictures(const std::string& path, const std::vector<Picture>& pictures);

// All the keys' bytes, one after another.
std::string BytesOf(const std::vector<BenchKey>& keys);
