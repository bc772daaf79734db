// SPDX-License-Identifier: MIT
// The cases of the differential tests of forms: seeded random designs with
// fields of every kind, a design with a field of each kind, and random key
// bytes as a terminal sends them. FORM_SEED=<seed> replays a run's cases.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testkit {

uint32_t FormSeed();
// Rows of labels, each with a field marker and its picture.
std::vector<std::string> RandomFormDesign(std::mt19937& random);
// A field of every kind, with literals, signs and points.
std::vector<std::string> EveryKindDesign();
// Characters, editing and moving keys, F10 and Ctrl-C now and then; ending
// with F10, with Esc, or with nothing (the input ends).
std::string RandomFormKeys(std::mt19937& random);
// The bytes as a C string would write them, for a failure's message.
std::string ShownKeys(const std::string& keys);

}  // namespace testkit
