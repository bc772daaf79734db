// SPDX-License-Identifier: MIT
// The values a form ended with, as the generated program's variables hold
// them: one line a field in Pascal's own notation, or one JSON object.
#pragma once

#include <string>

#include "try/form_state.h"

namespace tryform {

// items[1].s = 'Jane Doe', items[2].i = 10442, items[4].r = 19.95: a text
// as a Pascal string constant (characters outside 32 to 126 as #n), a real
// as the shortest decimal that reads back as the same number.
std::string ValueLines(const FormState& form);

// {"end":"F10","fields":[{"field":1,"member":"s","value":"Jane Doe"},...]}
// with the texts in UTF-8.
std::string ValueJson(const FormState& form);

// How the input ended: F10, Esc or input-ended.
std::string EndName(FormEnd end);

// A real in Pascal's notation, the shortest that reads back exactly.
std::string RealText(double value);

}  // namespace tryform
