// Undo and redo without limit inside a run: each step keeps the design as
// it was before, with the cursor where it stood, and a number that tells
// whether the design is the one last saved.
#pragma once

#include <cstdint>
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
  void Record(const DesignVersion& before) {
    undo_.push_back(before);
    redo_.clear();
  }
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Swaps the current version for the one before (after); false when none.
  bool Undo(DesignVersion& current) { return Swap(undo_, redo_, current); }
  bool Redo(DesignVersion& current) { return Swap(redo_, undo_, current); }
  size_t Steps() const { return undo_.size(); }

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

}  // namespace edit
