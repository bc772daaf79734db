// SPDX-License-Identifier: MIT
// The kit on a scripted host, started as the program starts it (StartKit:
// the screen writer, the key reader, the window unit and the prompted input),
// alone or with the designer's state on it; as a plain object for a loop of
// cases, and as a fixture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "designer/designer.h"
#include "kit/key_reader.h"
#include "kit/kit.h"
#include "platform/terminal/scripted_host.h"

namespace testkit {

// Queues a key by its KeyCode: F1 and above as an extended key (0 and the
// scan code), everything below as an ordinary character.
platform::ScriptedHost& Press(platform::ScriptedHost& host, kit::KeyCode code, int times = 1);

struct StartedKit {
  StartedKit() : StartedKit([](platform::ScriptedHost&) {}) {}
  // `prepare` sets the host up before the kit first looks at it.
  explicit StartedKit(const std::function<void(platform::ScriptedHost&)>& prepare);
  StartedKit(const StartedKit&) = delete;
  StartedKit& operator=(const StartedKit&) = delete;

  // Queues the keys, each as Press does.
  void PressKeys(const std::vector<kit::KeyCode>& keys);

  platform::ScriptedHost host;
  kit::Kit kit{host};
};

class KitTest : public ::testing::Test, protected StartedKit {};

struct StartedDesigner : StartedKit {
  // The three colour menus, as the program sets them up at its start.
  designer::Designer d{kit};
};

class DesignerTest : public ::testing::Test, protected StartedDesigner {
 protected:
  // The character the display shows in a cell.
  uint8_t At(int col, int row) const { return host.Cell(col, row).Character; }
  // The editor's cell and the host's cursor are both at (col, row).
  void ExpectCursorAt(int col, int row) const;
};

}  // namespace testkit
