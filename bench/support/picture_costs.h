// SPDX-License-Identifier: MIT
// What a change of picture costs: the bytes the picture writer sends for
// it and the fewest any writer could, for the benchmarks' rows.
#pragma once

#include <cstddef>
#include <string>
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

// The writer's bytes by what they do, as the least counts them: glyphs,
// blanks (written spaces, erases and clears), moves (cursor sequences and
// the control characters that move), colours (SGR) and the cursor's own
// changes (shown, hidden, shape).
platform::LowerBoundParts SentParts(const std::string& bytes);

// Where `sent` goes over `least`, part by part, per key: "moves +6.1,
// colours +2.0"; empty where no part does.
std::string OverTheLeast(const platform::LowerBoundParts& sent,
                         const platform::LowerBoundParts& least, size_t keys = 1);

// A total over so many keys, a key at a time: "36.4".
std::string PerKey(size_t total, size_t keys);

// Adds b's parts to a's.
void AddParts(platform::LowerBoundParts& a, const platform::LowerBoundParts& b);
