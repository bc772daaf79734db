// SPDX-License-Identifier: MIT
// Ctrl-P: every named command of the key table with its key; typing
// filters, the arrows choose, Enter runs the one chosen, Esc closes.
#include <algorithm>
#include <cctype>
#include <memory>

#include "edit/editor_keys.h"
#include "edit/editor_panels.h"
#include "edit/editor_session.h"
#include "platform/scan_codes.h"

namespace edit {

using platform::InputEvent;

namespace {

// Runs a list of commands: the typed text filters them by substring, and the chosen one is run
// with the event its own key would make. Key and Paint both rebuild the list through Shown, so
// choice_ is an index into the filtered list and has to fit the text typed so far. A new panel
// starts with an empty filter and the first command chosen.
constexpr int kLeft = 20, kTop = 2, kWidth = 40, kShownLines = 20;

bool Contains(std::string_view name, std::string_view typed) {
  // tolower takes unsigned char values; a plain char above 127 could be negative.
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  return std::search(name.begin(), name.end(), typed.begin(), typed.end(), [&](char a, char b) {
           return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b));
         }) != name.end();
}

// The event the command's first key makes, for its function to read.
InputEvent EventOf(const EditorCommand& command) {
  InputEvent event = InputEvent::Of(InputEvent::Kind::Key);
  // A named command needs at least one chord, since front() of an empty list is undefined.
  const KeyChord& chord = command.chords.front();
  event.key = chord.character != 0 ? platform::Ordinary(chord.character)
                                   : platform::ExtendedKey(chord.scan);
  event.modifiers = chord.modifiers;
  return event;
}

class CommandList : public FrontPanel {
 public:
  Panel Kind() const override { return Panel::kCommands; }

  void Key(EditorSession& s, const InputEvent& event) override {
    const uint8_t ch = event.key.Character;
    const std::vector<const EditorCommand*> shown = Shown();
    if (ch == 27) return s.ClosePanel();
    if (ch == 13 || ch == 10) {
      if (shown.empty()) return s.Beep();
      const EditorCommand& command = *shown[static_cast<size_t>(choice_)];
      // Closed before the run, so that a panel the command opens is not the one closed here.
      s.ClosePanel();
      return command.run(s, EventOf(command));
    }
    if (ch == 0 && (event.key.Scan == platform::kScanUp || event.key.Scan == platform::kScanDown)) {
      const int step = event.key.Scan == platform::kScanUp ? -1 : 1;
      // The inner max keeps the upper bound at 0 when nothing matches; clamp needs it no lower
      // than the lower one.
      choice_ = std::clamp(choice_ + step, 0, std::max(0, static_cast<int>(shown.size()) - 1));
      return;
    }
    if (ch == 8) {
      if (!typed_.empty()) typed_.pop_back();
    } else if (ch >= 32 && ch < 127 && typed_.size() < 30) {
      typed_ += static_cast<char>(ch);
    } else {
      return s.Beep();
    }
    // A changed filter may give a shorter list, so the old index could lie past its end.
    choice_ = 0;
  }

  void Paint(EditorSession& s) override {
    const std::vector<const EditorCommand*> shown = Shown();
    const int lines = std::min<int>(kShownLines, std::max<int>(1, static_cast<int>(shown.size())));
    for (int row = kTop; row <= kTop + lines + 1; ++row) {
      s.Text(kLeft, row, std::string(kWidth, ' '), kPanelAttr);
    }
    s.Text(kLeft + 1, kTop, "Commands: type to filter, Enter runs", kPanelAttr);
    // Scrolls just far enough to show the choice: index 25 gives 6, so entries 6 to 25 fill the 20
    // lines.
    const int first = std::max(0, choice_ - kShownLines + 1);
    for (int i = first; i < static_cast<int>(shown.size()) && i - first < kShownLines; ++i) {
      const EditorCommand& command = *shown[static_cast<size_t>(i)];
      std::string line = " " + std::string(command.name);
      // The name is padded or cut to 26 characters, so the keys line up in the last 14.
      line.resize(kWidth - 14, ' ');
      line += command.key;
      line.resize(kWidth, ' ');
      s.Text(kLeft, kTop + 1 + i - first, line, i == choice_ ? kChosenAttr : kPanelAttr);
    }
    if (shown.empty()) s.Text(kLeft + 1, kTop + 1, "No command has that in its name.", kPanelAttr);
  }

  std::string Status(EditorSession&) override { return "Command: " + typed_; }
  std::optional<std::pair<int, int>> Cursor(const EditorSession&) const override {
    // "Command: " takes nine columns, so the typed text starts at column 10.
    return std::pair(10 + static_cast<int>(typed_.size()), 25);
  }

 private:
  std::vector<const EditorCommand*> Shown() const {
    std::vector<const EditorCommand*> shown;
    for (const EditorCommand* command : NamedCommands()) {
      if (Contains(command->name, typed_)) shown.push_back(command);
    }
    return shown;
  }
  std::string typed_;
  int choice_ = 0;
};

}  // namespace

void OpenCommandList(EditorSession& s) {
  s.OpenPanel(std::make_unique<CommandList>());
}

}  // namespace edit
