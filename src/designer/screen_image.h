// The converter's in-memory copy of the screen: 24 rows of at most 80
// characters, row k for line k of the screen file.
#pragma once

#include <array>

#include "kit/bounded_string.h"

constexpr int kScreenFileRows = 24;

struct ScreenImage {
  std::array<Text80, kScreenFileRows> Rows;
  Text80& Row(int k) { return Rows[k - 1]; }  // k from 1 to 24
  const Text80& Row(int k) const { return Rows[k - 1]; }
};
