// SPDX-License-Identifier: MIT
// `screen-designer edit` on a host: the session's cells and cursor onto the
// display, the host's input into events, the design kept when an ending
// would lose it.
#pragma once

#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/input_event.h"

namespace platform {
class Host;
}  // namespace platform

namespace edit {

// The one place where the host's input becomes the editor's events. Today's
// hosts give the PC's key codes alone (no modifiers, no pastes, no mouse
// reports), so that is what comes through; empty when the host has nothing.
std::optional<platform::InputEvent> NextEvent(platform::Host& host);

class EditorSession;
// What an ending keeps of the session: unsaved changes go to a rescue file;
// the line that says where, or empty when there was nothing to keep.
std::string KeepDesign(const EditorSession& session);

// Runs the editor on the host until it is quit; its exit code. `name`:
// code page 437 bytes, empty for a design without a name yet; `like`: the
// source whose colours the design shows in, empty for the one beside it.
int RunEditor(platform::Host& host, const std::string& name, const std::string& like = "");

}  // namespace edit
