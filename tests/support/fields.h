// SPDX-License-Identifier: MIT
// Several texts in one, each after its length, as a child process hands
// its findings back through one pipe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testkit {

void PutField(std::string& to, std::string_view field);
// The field at `pos`, which moves past it; empty when none is left.
std::string TakeField(const std::string& from, size_t& pos);

}  // namespace testkit
