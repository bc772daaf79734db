// SPDX-License-Identifier: MIT
// The form a generated source declares: its fields, placed and linked by
// its Add_Field lines and bound by its field calls, every value zero as its
// Reset_Fields leaves them.
#pragma once

#include "design/source_parser.h"
#include "try/form_state.h"

namespace tryform {

FormState FormOfSource(const design::ParsedSource& source);

// The items member of a field type ('S', 'R', ...): s, r, i, b, w or l.
char MemberOf(ValueKind kind);

}  // namespace tryform
