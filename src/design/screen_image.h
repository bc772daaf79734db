// SPDX-License-Identifier: MIT
// The converter's in-memory copy of the screen: 24 rows of at most 80
// characters, row k for line k of the screen file.
#pragma once

#include <array>

#include "kit/bounded_string.h"

namespace design {

constexpr int kScreenFileRows = 24;

struct ScreenImage {
  std::array<kit::Text80, kScreenFileRows> Rows;
  kit::Text80& Row(int k) { return Rows[k - 1]; }  // k from 1 to 24
  const kit::Text80& Row(int k) const { return Rows[k - 1]; }
};

}  // namespace design
