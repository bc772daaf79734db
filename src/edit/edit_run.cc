// SPDX-License-Identifier: MIT
#include "edit/edit_run.h"

#include "design/screen_sheet.h"
#include "edit/editor_session.h"
#include "kit/beep.h"
#include "kit/cursor.h"
#include "kit/kit.h"
#include "platform/files/rescue_file.h"
#include "platform/host.h"
#include "platform/shown_text.h"

namespace edit {

using platform::InputEvent;

std::optional<InputEvent> NextEvent(platform::Host& host) {
  InputEvent event = host.WaitForInput(-1);
  if (event.kind == InputEvent::Kind::None || event.kind == InputEvent::Kind::Resize) {
    return std::nullopt;
  }
  return event;
}

namespace {

// An event that has already come, without waiting; a resize is passed over
// (the host repaints by itself).
std::optional<InputEvent> WaitingEvent(platform::Host& host) {
  for (;;) {
    InputEvent event = host.WaitForInput(0);
    if (event.kind == InputEvent::Kind::None) return std::nullopt;
    if (event.kind != InputEvent::Kind::Resize) return event;
  }
}

// Only the cells that changed go to the host, so a key costs what it shows.
void Show(kit::Kit& kit, EditorSession& session, platform::CellBuffer& shown) {
  const platform::CellBuffer& cells = session.Cells();
  for (int cell = 0; cell < platform::kDisplayCells; ++cell) {
    const size_t i = static_cast<size_t>(cell);
    if (cells[i] == shown[i]) continue;
    kit.host.WriteCell(cell, cells[i]);
    shown[i] = cells[i];
  }
  if (session.CursorShown()) {
    kit::UseUnderlineCursor(kit);
    kit::PlaceCursor(kit, static_cast<uint8_t>(session.CursorCol()),
                     static_cast<uint8_t>(session.CursorRow()));
  } else {
    kit::HideCursor(kit);
  }
}

// The keeper lets go however the run is left, so none outlives the session.
class KeeperSet {
 public:
  KeeperSet(platform::Host& host, const EditorSession& session) : host_(host) {
    // Any signal that ends the editor keeps the work: its user cannot tell
    // one ending from another.
    host_.SetWorkKeeper([&session] { return KeepDesign(session); },
                        platform::Host::KeptOn::kEveryEndingSignal);
  }
  ~KeeperSet() { host_.SetWorkKeeper({}); }
  KeeperSet(const KeeperSet&) = delete;
  KeeperSet& operator=(const KeeperSet&) = delete;

 private:
  platform::Host& host_;
};

}  // namespace

std::string KeepDesign(const EditorSession& session) {
  if (!session.Changed()) return {};
  const std::string path =
      platform::WriteRescueFile(platform::RescuePlacesFromEnvironment(), session.Name(),
                                design::SavedSheetBytes(session.Grid().sheet));
  return path.empty() ? "The design could not be kept.\n"
                      : "The design was kept in " + platform::ShownText(path) + ".\n";
}

int RunEditor(platform::Host& host, const std::string& name, const std::string& like) {
  kit::Kit kit(host);
  EditorSession session(host, name, like);
  // Any ending signal or a failed save keeps unsaved work.
  const KeeperSet keeper(host, session);
  // Here the mouse is a pointer and Ctrl-C is copy: the keys and events of
  // an editor of today, pastes whole.
  host.WantAlternateScreen();
  host.WantPastes(true);
  host.WantBreakAsKey(true);
  host.WantMouseMotion(false);
  kit::ClearScreen(kit);
  platform::CellBuffer shown;
  shown.fill(platform::ScreenCell{' ', 7});
  int beeps = 0;
  while (!session.Finished()) {
    Show(kit, session, shown);
    // The keys already waiting are taken before the next picture: one
    // picture (and one scan of the design) for a burst of keys.
    for (std::optional<InputEvent> event = NextEvent(host); event && !session.Finished();
         event = WaitingEvent(host)) {
      session.Handle(*event);
      for (; beeps < session.Beeps(); ++beeps) kit::Beep(kit);
      if (std::string copied = session.TakeClipboardText(); !copied.empty()) {
        host.CopyToClipboard(copied);
      }
    }
  }
  host.WantPastes(false);
  host.WantBreakAsKey(false);
  kit::ClearScreen(kit);
  host.WriteEndingNotes();  // where the saves kept old files
  return session.ExitCode();
}

}  // namespace edit
