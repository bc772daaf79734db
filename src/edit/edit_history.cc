// SPDX-License-Identifier: MIT
#include "edit/edit_history.h"

#include <cstring>

namespace edit {

// Keeps undo and redo as lists of cell changes. Record holds a full copy of the design as the open
// step; the next Record or Undo closes it by comparing the copy with the design as it then is.
// Undo and Redo move a step from one list to the other and write its before or after side into the
// current version, so that version must be the one the last step led to.
void EditHistory::Record(const DesignVersion& before) {
  if (open_) Close(before);
  open_ = before;
  redo_.clear();
}

// The open step ends at `after`: the cells that differ are kept, then the
// copy goes. A step that changed nothing stays a step, as it was made.
void EditHistory::Close(const DesignVersion& after) {
  Step step;
  step.before = PlaceOf(*open_);
  step.after = PlaceOf(after);
  const DesignGrid& from = open_->grid;
  const DesignGrid& to = after.grid;
  // A row at a time, so that the rows a step left alone cost one compare.
  constexpr size_t kRow = kGridColumns;
  for (size_t start = 0; start < static_cast<size_t>(kGridCells); start += kRow) {
    // Equal bytes mean equal rows; where bytes differ, the cell compare below decides.
    if (std::memcmp(&from.sheet.chars[start], &to.sheet.chars[start], kRow) == 0 &&
        std::memcmp(&from.arms[start], &to.arms[start], kRow * sizeof(Arms)) == 0) {
      continue;
    }
    for (size_t i = start; i < start + kRow; ++i) {
      if (from.sheet.chars[i] == to.sheet.chars[i] && from.arms[i] == to.arms[i]) continue;
      step.cells.push_back(Cell{static_cast<uint16_t>(i), from.sheet.chars[i], to.sheet.chars[i],
                                from.arms[i], to.arms[i]});
    }
  }
  // A closed step gains no more cells, so spare room is given back.
  step.cells.shrink_to_fit();
  if (open_->colours != after.colours) step.colours.emplace(open_->colours, after.colours);
  undo_.push_back(std::move(step));
  open_.reset();
}

void EditHistory::Apply(const Step& step, bool forward, DesignVersion& current) {
  for (const Cell& cell : step.cells) {
    current.grid.sheet.chars[cell.at] = forward ? cell.after_char : cell.before_char;
    current.grid.arms[cell.at] = forward ? cell.after_arms : cell.before_arms;
  }
  if (step.colours) current.colours = forward ? step.colours->second : step.colours->first;
  const Place& place = forward ? step.after : step.before;
  current.col = place.col;
  current.row = place.row;
  current.id = place.id;
}

bool EditHistory::Undo(DesignVersion& current) {
  if (open_) Close(current);
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  // The cursor may have moved since the step was made; Redo then returns to where it stands now.
  step.after = PlaceOf(current);
  Apply(step, false, current);
  redo_.push_back(std::move(step));
  return true;
}

bool EditHistory::Redo(DesignVersion& current) {
  // There is no open step to close here: Record empties redo_, and Undo closes the open step
  // before it adds to redo_.
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  step.before = PlaceOf(current);
  Apply(step, true, current);
  undo_.push_back(std::move(step));
  return true;
}

size_t EditHistory::HeldBytes() const {
  size_t bytes = open_ ? sizeof(DesignVersion) : 0;
  for (const std::vector<Step>* steps : {&undo_, &redo_}) {
    bytes += steps->capacity() * sizeof(Step);
    for (const Step& step : *steps) bytes += step.cells.capacity() * sizeof(Cell);
  }
  return bytes;
}

}  // namespace edit
