// SPDX-License-Identifier: MIT
#include "edit/edit_history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace edit;

namespace {

// The history as it was first made: a whole copy of the design a step. The
// history by changed cells must behave exactly as this does.
class CopyHistory {
 public:
  void Record(const DesignVersion& before) {
    undo_.push_back(before);
    redo_.clear();
  }
  bool Undo(DesignVersion& current) { return Swap(undo_, redo_, current); }
  bool Redo(DesignVersion& current) { return Swap(redo_, undo_, current); }

 private:
  static bool Swap(std::vector<DesignVersion>& from, std::vector<DesignVersion>& to,
                   DesignVersion& current) {
    if (from.empty()) return false;
    to.push_back(current);
    current = from.back();
    from.pop_back();
    return true;
  }
  std::vector<DesignVersion> undo_, redo_;
};

void ExpectSame(const DesignVersion& a, const DesignVersion& b) {
  EXPECT_EQ(a.grid, b.grid);
  EXPECT_EQ(a.col, b.col);
  EXPECT_EQ(a.row, b.row);
  EXPECT_EQ(a.id, b.id);
}

// Random changes (some joined to the step still open, as a run of typing
// is, never after an undo or redo; some changing nothing), cursor moves, undos and redos, both
// histories side by side: the same version after every action, the same answers.
TEST(EditHistory, BehavesAsWholeCopiesDo) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    EditHistory cells;
    CopyHistory copies;
    DesignVersion a, b;
    uint64_t next_id = 1;
    bool open = false;
    for (int i = 0; i < 300; ++i) {
      const auto action = random() % 10;
      if (action < 4) {
        const bool joined = action == 0 && open;
        if (!joined) {
          cells.Record(a);
          copies.Record(b);
        }
        open = true;
        a.id = b.id = next_id++;
        const int count = static_cast<int>(random() % 4);  // 0: a step that changes nothing
        for (int k = 0; k < count; ++k) {
          const size_t at = random() % static_cast<size_t>(kGridCells);
          const uint8_t ch = static_cast<uint8_t>(random() % 256);
          const Arms arms{static_cast<uint8_t>(random() % 3), 0, static_cast<uint8_t>(random() % 3),
                          0};
          a.grid.sheet.chars[at] = b.grid.sheet.chars[at] = ch;
          a.grid.arms[at] = b.grid.arms[at] = arms;
        }
      } else if (action < 6) {
        a.col = b.col = 1 + static_cast<int>(random() % 80);
        a.row = b.row = 1 + static_cast<int>(random() % 24);
      } else if (action < 8) {
        EXPECT_EQ(cells.Undo(a), copies.Undo(b));
        open = false;
      } else {
        EXPECT_EQ(cells.Redo(a), copies.Redo(b));
        open = false;
      }
      ExpectSame(a, b);
      if (HasFailure()) return;
    }
  }
}

// What the history holds grows with the cells changed, not with the design:
// a thousand one-cell steps take less than twenty copies of it would.
TEST(EditHistory, HoldsTheChangedCellsOnly) {
  EditHistory history;
  DesignVersion current;
  for (int i = 0; i < 1000; ++i) {
    history.Record(current);
    current.grid.sheet.chars[static_cast<size_t>(i)] = 'x';
    current.id = static_cast<uint64_t>(i + 1);
  }
  EXPECT_EQ(history.Steps(), 1000u);
  EXPECT_LT(history.HeldBytes(), 20 * sizeof(DesignVersion));
  while (history.Undo(current)) {
  }
  EXPECT_EQ(current.grid, DesignGrid{});
  EXPECT_EQ(current.id, 0u);
}

}  // namespace
