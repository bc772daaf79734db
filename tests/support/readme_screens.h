// SPDX-License-Identifier: MIT
// The screens the README shows, reached by keys on the scripted host as a
// user reaches them: the main menu; the editor with a frame, labels and field
// markers; the text colour menu over the redisplayed design in a conversion;
// the example order form being filled by try; the example in edit, a block
// selected.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/picture_writer.h"

namespace testkit {

struct ReadmeScreen {
  std::string Name;  // the picture's file name without ".png"
  platform::CellBuffer Cells;
};

// Each in a run of its own in a temporary folder; throws std::runtime_error
// when a run does not stop where it should.
std::vector<ReadmeScreen> ReadmeScreens();

}  // namespace testkit
