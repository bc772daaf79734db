// What a change of picture costs: the bytes the picture writer sends for
// it and the fewest any writer could, for the benchmarks' rows.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/terminal/picture_bound.h"
#include "platform/terminal/picture_writer.h"
#include "support/designer_pictures.h"

// The terminal the benchmarks' pseudo-terminals stand for.
inline const platform::TerminalLooks kBenchTerminal{platform::ColourDepth::Colours256, true};

// The writer's bytes for each picture after the first, from a terminal that
// showed the one before as the writer left it; `before` gets the shown
// state before each.
std::vector<size_t> WriterBytes(const std::vector<Picture>& pictures,
                                std::vector<platform::ShownPicture>* before = nullptr);

// The fewest bytes for the change from what `shown` shows to `next`: from
// the cursor and the colours really in force there.
size_t LowerBound(const platform::ShownPicture& shown, const Picture& next,
                  const platform::TerminalLooks& looks = kBenchTerminal);

// The terminal as the last picture before the way out sees it: that picture
// sets no cursor shape (the way out puts the user's back).
platform::TerminalLooks LastPictureLooks();
