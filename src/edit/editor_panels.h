// SPDX-License-Identifier: MIT
// The panels that come in front of the design and take the keys while they
// are up, each with its own state: the help, the character picker, the
// fields list, the quit question, the prompts (a name, a place, a text),
// the conversion's colours and the running form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace edit {

class EditorSession;

inline constexpr uint8_t kPanelAttr = 0x1F;   // white on blue
inline constexpr uint8_t kChosenAttr = 0x4F;  // white on red: a panel's choice

void OpenHelp(EditorSession& s);
void OpenPicker(EditorSession& s);
void OpenFields(EditorSession& s);
void OpenQuitQuestion(EditorSession& s);
// The file changed on disk since it was read: O overwrites, R reloads, Esc
// cancels the save.
void OpenChangedOnDisk(EditorSession& s);
void OpenConvert(EditorSession& s);
void OpenPreview(EditorSession& s);
void OpenCommandList(EditorSession& s);    // command_list.cc
void OpenFieldDialog(EditorSession& s);    // field_dialog.cc
void OpenColourChooser(EditorSession& s);  // editor_colours.cc
// Ctrl-K's painting: the block, the string under the cursor or, on a blank,
// the whole screen's text colour.
void PaintColours(EditorSession& s, uint8_t foreground, uint8_t background, bool blink);

// A line typed on the status row after the label; Enter hands it over
// (not when empty), Esc gives up.
struct PromptLine {
  std::string label;  // "Save as: "
  std::string text;   // what stands there at first
  std::function<void(EditorSession&, const std::string&)> enter;
  std::function<void(EditorSession&)> escape;
  bool name_prompt = false;  // the save's own prompt
};
void OpenPrompt(EditorSession& s, PromptLine prompt);

// Ctrl-G, Ctrl-F, Ctrl-L (editor_files.cc): a place or a text asked for and
// gone to; a place outside the design or a text not there says so.
void AskToGoTo(EditorSession& s);
void GoTo(EditorSession& s, const std::string& text);
void AskToFind(EditorSession& s);
void FindAgain(EditorSession& s);

// A question on the status row: Y runs `yes`, N runs `no`, Esc nothing.
void OpenQuestion(EditorSession& s, std::string question, std::function<void(EditorSession&)> yes,
                  std::function<void(EditorSession&)> no);

}  // namespace edit
