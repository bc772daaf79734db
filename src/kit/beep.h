// SPDX-License-Identifier: MIT
// The short tone with which an input field refuses a key.
#pragma once

#include "kit/kit.h"

namespace kit {

void Beep(Kit& kit);

}  // namespace kit
