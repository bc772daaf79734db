// SPDX-License-Identifier: MIT
// Filling the form on a host: the form session (form_session.h) handed the
// keys the host's keyboard gives until it ends. Ctrl-C ends the program
// through the host (^C, exit status 255).
#pragma once

#include <cstdint>
#include <functional>

#include "kit/kit.h"
#include "try/form_session.h"

namespace tryform {

// The next key in the form's codes; kFormInputEnded when the input is over.
using FormKeySource = std::function<uint16_t()>;

// One key of the host's keyboard in the form's codes.
uint16_t ReadFormKey(kit::PcInput& input);
// The keys of a terminal, which never end but with the program.
FormKeySource HostKeys(kit::PcInput& input);

FormEnd RunForm(FormSession& session, const FormKeySource& next_key);

}  // namespace tryform
