// SPDX-License-Identifier: MIT
#include "try/form_run.h"

namespace tryform {

// Turns raw key bytes into form keys and feeds them to a session until it ends; a first byte of 0
// means that a scan code follows.
uint16_t ReadFormKey(kit::PcInput& input) {
  platform::PcKey key;
  key.Character = input.ReadRawKey();
  if (key.Character == 0) key.Scan = input.ReadRawKey();
  return FormKeyOf(key);
}

// The source keeps a reference, so input must outlive it.
FormKeySource HostKeys(kit::PcInput& input) {
  return [&input] { return ReadFormKey(input); };
}

FormEnd RunForm(FormSession& session, const FormKeySource& next_key) {
  while (!session.Ended()) session.Hand(next_key());
  return session.Form().ended;
}

}  // namespace tryform
