// SPDX-License-Identifier: MIT
#include "support/key_runs.h"

#include <string_view>

namespace {

constexpr int kTypedPerRow = 60;
constexpr int kStrokesPerRow = 70;
constexpr std::string_view kText = "The quick brown fox jumps over the lazy dog, 0123456789. ";

// Puts both lists forward together, so that one index serves for a key and its mark.
void Add(KeyRun& run, const BenchKey& key, bool measured) {
  run.keys.push_back(key);
  run.measured.push_back(measured);
}

}  // namespace

std::vector<BenchKey> ToEditor() {
  return {EnterKey(), Letter('b'), EnterKey(), Letter('x')};
}

std::vector<Action> EditingRun() {
  return {
      {"Enter at the main menu (menu closes, screen cleared, name prompt)", EnterKey()},
      {"one character typed at the name prompt", Letter('b')},
      {"Enter at the name prompt (editor and status row shown)", EnterKey()},
      {"first key in the editor (text typing; status labels)", Letter('x')},
      {"one typed character in the editor", Letter('A')},
      {"one cursor move (Right while typing text)", ArrowKey('R')},
      {"F1 (pen mode; status labels)", FunctionKey(1)},
      {"one pen stroke (Right with the pen)", ArrowKey('R')},
  };
}

KeyRun TypedText(int count) {
  KeyRun run;
  for (int typed = 0; typed < count; ++typed) {
    // Back to the row's first column: 120 characters make 120 measured keys and 61 others, one
    // Down and 60 Lefts. No such move follows the last row.
    if (typed > 0 && typed % kTypedPerRow == 0) {
      Add(run, ArrowKey('D'), false);
      for (int k = 0; k < kTypedPerRow; ++k) Add(run, ArrowKey('L'), false);
    }
    // The text is 57 characters long, so the second row starts at its fourth character and
    // neighbouring rows differ.
    Add(run, Letter(kText[static_cast<size_t>(typed) % kText.size()]), true);
  }
  return run;
}

KeyRun PenStrokes(int count) {
  KeyRun run;
  Add(run, FunctionKey(1), false);
  bool right = true;
  for (int stroke = 0, along = 0; stroke < count; ++stroke) {
    // The Down uses up one of the strokes: a count of 72 gives 70 Rights, a Down and one Left
    // after the F1.
    if (along == kStrokesPerRow) {
      Add(run, ArrowKey('D'), true);
      along = 0;
      right = !right;
      continue;
    }
    Add(run, ArrowKey(right ? 'R' : 'L'), true);
    ++along;
  }
  return run;
}

KeyRun Mixed(int count) {
  KeyRun run;
  while (static_cast<int>(run.keys.size()) < count) {
    // One round is 766 keys of typing (400 and six row changes of 61), 401 of drawing and the F2,
    // 1,168 in all.
    for (const KeyRun& part : {TypedText(400), PenStrokes(400)})
      for (size_t k = 0; k < part.keys.size(); ++k) Add(run, part.keys[k], part.measured[k]);
    Add(run, FunctionKey(2), false);  // back to text typing
  }
  // Whole rounds overshoot, so both lists are cut to the same length.
  run.keys.resize(static_cast<size_t>(count));
  run.measured.resize(static_cast<size_t>(count));
  return run;
}
