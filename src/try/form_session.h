// SPDX-License-Identifier: MIT
// The form being filled, handed one key at a time, as the generated
// program's Process_input takes them: before each key the field being
// filled shows in its colour and the cursor on its place; a refused key
// beeps on the kit's host; at the end the field goes back to the fields'
// colour and the cursor is hidden. `try` loops over it with the keys it
// reads; edit's running form hands it the keys pushed to it.
#pragma once

#include <cstdint>

#include "design/source_parser.h"
#include "kit/kit.h"
#include "platform/input_event.h"
#include "try/form_state.h"

namespace tryform {

// A key as the generated program's keyboard unit gives it: a character
// (both Enter bytes are Enter), or kFormExtended + the scan code.
uint16_t FormKeyOf(platform::PcKey key);

// What a key changed.
struct FormChange {
  bool beep = false;   // refused: the tone has sounded on the kit's host
  int left = 0;        // the field left for another, or 0
  bool ended = false;  // the form is over: how, in the state's `ended`
};

class FormSession {
 public:
  // Set_up_screen, the fields with their values, the input at field 1.
  FormSession(kit::Kit& kit, const design::ParsedSource& source);

  FormChange Hand(uint16_t key);
  const FormState& Form() const { return form_; }
  bool Ended() const { return form_.ended != FormEnd::kNone; }

 private:
  kit::Kit& kit_;
  FormState form_;
};

}  // namespace tryform
