// Filling the form on a host, as the generated program's Process_input
// does: before each key the field being filled shows in its colour and the
// cursor on its place; a refused key beeps; at the end the field goes back
// to the fields' colour and the cursor is hidden. Ctrl-C ends the program
// through the host (^C, exit status 255).
#pragma once

#include <cstdint>
#include <functional>

#include "design/source_parser.h"
#include "kit/kit.h"
#include "platform/terminal/scripted_host.h"
#include "try/form_state.h"

namespace tryform {

// The next key in the form's codes; kFormInputEnded when the input is over.
using FormKeySource = std::function<uint16_t()>;

// One key of the host's keyboard: a character or an extended key as the
// generated program's keyboard unit gives it.
uint16_t ReadFormKey(kit::PcInput& input);
// The keys of a terminal, which never end but with the program.
FormKeySource HostKeys(kit::PcInput& input);
// The keys of a script; the input ends with the script.
FormKeySource ScriptKeys(kit::PcInput& input, platform::ScriptedHost& host);

// Set_up_screen, the fields with their values, and the input at field 1.
void StartForm(kit::Kit& kit, const design::ParsedSource& source, FormState& form);

FormEnd RunForm(kit::Kit& kit, FormState& form, const FormKeySource& next_key);

}  // namespace tryform
