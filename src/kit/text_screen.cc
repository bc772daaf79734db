// SPDX-License-Identifier: MIT
// The start-up steps of the screen layer: what the display is, once.
#include "kit/text_screen.h"

#include "platform/host.h"

namespace kit {

using platform::DisplayFacts;

void StartScreenWriter(Kit& kit) {
  const DisplayFacts facts = kit.host.StartupDisplayFacts();
  kit.Screen.MonoDisplay = facts.Monochrome;
  // Only an old colour adapter needs its retrace waited for; the host offers
  // no such adapter, so in practice this stays off.
  kit.Screen.RetraceWait = !facts.Monochrome && !facts.EgaOrVga;
}

void StartWindowUnit(Kit& kit) {
  kit.Screen.ScreenRows = kit.host.StartupDisplayFacts().Rows;
  kit.Windows.WindowErrorCode = 0;
  kit.Windows.FatalWindowErrors = false;
  kit.Windows.ShadowColour = 8;
}

}  // namespace kit
