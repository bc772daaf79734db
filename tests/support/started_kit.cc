// SPDX-License-Identifier: MIT
#include "support/started_kit.h"

#include "designer/colour_choices.h"
#include "designer/program_start.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;

namespace testkit {

// Feeds keys to the scripted host and starts the kit on it. Keys are only queued here; they are
// read when the code under test asks for input, so a test queues them before it runs that code.
ScriptedHost& Press(ScriptedHost& host, KeyCode code, int times) {
  for (int i = 0; i < times; ++i) {
    if (code >= kKeyF1) {
      host.Extended(static_cast<uint8_t>(code - kExtendedKeyBase));
    } else {
      host.Key(static_cast<uint8_t>(code));
    }
  }
  return host;
}

StartedKit::StartedKit(const std::function<void(ScriptedHost&)>& prepare) {
  // The host and the kit object are already built when this body runs; what `prepare` sets must be
  // in place before StartKit.
  prepare(host);
  StartKit(kit);
}

void StartedKit::PressKeys(const std::vector<KeyCode>& keys) {
  for (KeyCode k : keys) Press(host, k);
}

void DesignerTest::ExpectCursorAt(int col, int row) const {
  EXPECT_EQ(d.Editor.Col, col);
  EXPECT_EQ(d.Editor.Row, row);
  EXPECT_EQ(host.CursorCol(), col);
  EXPECT_EQ(host.CursorRow(), row);
}

}  // namespace testkit
