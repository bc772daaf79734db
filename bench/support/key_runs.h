// SPDX-License-Identifier: MIT
// The key sequences the benchmark feeds the designer and the reference.
#pragma once

#include <string>
#include <vector>

#include "support/designer_pictures.h"

// One action of the editing run: its label and the key that does it.
struct Action {
  std::string label;
  BenchKey key;
};

// From the main menu to the editor: "Edit a Screen", the name "b", the
// first key (it picks text typing and is not typed).
std::vector<BenchKey> ToEditor();

// The editing run, each action with its label: the keys of ToEditor, a
// typed character, a cursor move, F1, a pen stroke.
std::vector<Action> EditingRun();

// Keys in the editor, text typing on; `measured` tells which of them are
// the kind being timed.
struct KeyRun {
  std::vector<BenchKey> keys;
  std::vector<bool> measured;
};

// `count` typed characters, 60 to a row from column 1 (Down and Left back
// between rows, not counted), from the row the cursor is on.
KeyRun TypedText(int count);
// F1 (not counted), then `count` pen strokes: right along a row, down,
// left along the next, down, and so on.
KeyRun PenStrokes(int count);
// Typing and drawing in turns until there are `count` keys: text, F1, the
// pen, F2, and again.
KeyRun Mixed(int count);
