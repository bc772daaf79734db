// SPDX-License-Identifier: MIT
// Undo and redo without limit inside a run. Each step keeps only the cells
// it changed (each as it was before and after), with the cursor and the
// design's number on both sides (and the colours, where it changed them),
// so the history grows with the size of the changes rather than with a copy
// of the design a step. The number tells whether the design is the one last
// saved.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "design/conversion_choices.h"
#include "edit/design_grid.h"

namespace edit {

struct DesignVersion {
  DesignGrid grid;
  // The colours of the source made from it (kept there, not in the file):
  // blue screen and yellow text until a source or a choice says otherwise.
  design::ConversionChoices colours{1, 14, {}};
  int col = 1, row = 1;
  uint64_t id = 0;  // each design made gets a new one; undo brings the old back
};

class EditHistory {
 public:
  // The current version before a change; the change itself is made after.
  // Until the next Record or Undo, the step stays open: one copy of the
  // design, the step's before, is all it holds.
  void Record(const DesignVersion& before);
  bool CanUndo() const { return open_.has_value() || !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Swaps the current version for the one before (after); false when none.
  // The other side keeps the current version's cursor, as it stood.
  bool Undo(DesignVersion& current);
  bool Redo(DesignVersion& current);
  size_t Steps() const { return undo_.size() + (open_ ? 1 : 0); }
  // What the history holds, in bytes (its steps' cells and the open copy).
  size_t HeldBytes() const;

 private:
  struct Cell {
    uint16_t at;
    uint8_t before_char, after_char;
    Arms before_arms, after_arms;
  };
  struct Place {
    int col = 1, row = 1;
    uint64_t id = 0;
  };
  struct Step {
    std::vector<Cell> cells;
    Place before, after;
    // The colours before and after, kept only by a step that changed them.
    std::optional<std::pair<design::ConversionChoices, design::ConversionChoices>> colours;
  };

  void Close(const DesignVersion& after);
  static Place PlaceOf(const DesignVersion& v) { return {v.col, v.row, v.id}; }
  static void Apply(const Step& step, bool forward, DesignVersion& current);

  std::optional<DesignVersion> open_;
  std::vector<Step> undo_, redo_;
};

}  // namespace edit
