// SPDX-License-Identifier: MIT
#include "platform/terminal/dec_mode.h"

namespace platform {

namespace {

// Writes one complete sequence for each mode, in the list's order: kMouseClicks with 'h' gives ESC
// [ ? 1000 h. The four public builders differ only in the final byte, and MouseReportChange joins
// their results.
std::string Sequences(std::initializer_list<DecMode> modes, char final) {
  std::string out;
  for (DecMode mode : modes) {
    out += "\x1b[?";
    out += std::to_string(static_cast<int>(mode));
    out += final;
  }
  return out;
}

}  // namespace

std::string DecSet(std::initializer_list<DecMode> modes) {
  return Sequences(modes, 'h');
}

std::string DecReset(std::initializer_list<DecMode> modes) {
  return Sequences(modes, 'l');
}

std::string DecSave(std::initializer_list<DecMode> modes) {
  return Sequences(modes, 's');
}

std::string DecRestore(std::initializer_list<DecMode> modes) {
  return Sequences(modes, 'r');
}

std::string MouseReportChange(MouseReports from, MouseReports to) {
  using enum DecMode;
  if (from == to) return "";
  switch (to) {
    case MouseReports::kOff:
      return DecReset({kMouseSgr, kMouseAnyMotion, kMouseButtonMotion, kMouseClicks});
    case MouseReports::kButtons:
      if (from == MouseReports::kOff) return DecSet({kMouseClicks, kMouseButtonMotion, kMouseSgr});
      // The reset must come first, as it would end the button tracking if that were set before it.
      // The SGR form and clicks stay set.
      return DecReset({kMouseAnyMotion}) + DecSet({kMouseButtonMotion});
    case MouseReports::kAnyMotion:
      if (from == MouseReports::kOff) return DecSet({kMouseClicks, kMouseAnyMotion, kMouseSgr});
      // Coming from the buttons, clicks and the SGR form are already on, so only the tracking mode
      // changes.
      return DecSet({kMouseAnyMotion});
  }
  return "";
}

}  // namespace platform
