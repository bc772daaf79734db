// SPDX-License-Identifier: MIT
// Copies of the Pascal sources the tests generate, for the test that compiles
// every one of them with the shipped units: when KEEP_GENERATED_SOURCES names
// a folder, each source is copied there, named after a hash of its bytes, so
// that a source made twice is kept once. Otherwise nothing happens.
#pragma once

#include <string>
#include <string_view>

namespace testkit {

void KeepGeneratedSource(std::string_view bytes);
// Every file of the folder whose name ends in ".PAS".
void KeepGeneratedSources(const std::string& folder);

}  // namespace testkit
