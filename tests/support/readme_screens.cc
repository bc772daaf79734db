// SPDX-License-Identifier: MIT
#include "support/readme_screens.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "design/design_conversion.h"
#include "design/source_parser.h"
#include "designer/program_start.h"
#include "edit/editor_session.h"
#include "platform/scan_codes.h"
#include "support/designer_run.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "try/keys_run.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;

namespace testkit {

namespace {

// Drives the editor's cursor, which the keys move one cell at a time.
class Keyboard {
 public:
  explicit Keyboard(ScriptedHost& host) : host_(host) {}

  void MoveTo(int col, int row) {
    Press(host_, col > col_ ? kKeyRight : kKeyLeft, std::abs(col - col_));
    Press(host_, row > row_ ? kKeyDown : kKeyUp, std::abs(row - row_));
    col_ = col, row_ = row;
  }
  // The pen draws one stroke a key.
  void Stroke(KeyCode arrow, int times) {
    Press(host_, arrow, times);
    if (arrow == kKeyRight) col_ += times;
    if (arrow == kKeyLeft) col_ -= times;
    if (arrow == kKeyDown) row_ += times;
    if (arrow == kKeyUp) row_ -= times;
  }
  void Type(int col, int row, std::string_view text) {
    MoveTo(col, row);
    host_.Keys(text);
    col_ += static_cast<int>(text.size());
  }

 private:
  ScriptedHost& host_;
  int col_ = 1, row_ = 1;  // the editor starts at the top left
};

// "Edit a Screen", the file "order", and the design drawn and typed.
void EditOrder(ScriptedHost& host) {
  Press(host, kKeyF1);
  host.Keys("order");
  Press(host, kKeyEnter);
  Keyboard keys(host);
  Press(host, kKeyF2);
  keys.MoveTo(11, 4);
  // A frame from column 10 to 61 over rows 4 to 15; the pen's last stroke,
  // down, closes the top-left corner.
  Press(host, kKeyF1);
  keys.Stroke(kKeyRight, 50);
  keys.Stroke(kKeyDown, 11);
  keys.Stroke(kKeyLeft, 51);
  keys.Stroke(kKeyUp, 11);
  keys.Stroke(kKeyDown, 1);
  Press(host, kKeyF2);
  keys.Type(12, 6, "CUSTOMER ORDER");
  keys.Type(12, 8, "Name:     [XXXXXXXXXXXXXXXXXXXX");
  keys.Type(12, 9, "Quantity: \\999");
  keys.Type(12, 10, "Price:    |9999.99");
  keys.Type(12, 11, "Paid:     ~9");
}

// Runs the designer until it waits for a key the script does not hold.
// The example order form tried: a name, an account number with a letter
// refused among its digits, and the branch being typed.
CellBuffer TryingTheDemo() {
  const std::string design = ReadFile(std::string(TESTS_SOURCE_DIR) + "/../pascal/demo/ORDER.txt");
  if (design.empty()) throw std::runtime_error("the example design cannot be read");
  const std::string source_bytes = design::SourceFileBytes(
      design::ConvertDesign(design::ScreenImageFromBytes(design), {1, 14, {}}));
  design::ParsedSource source;
  design::SourceParseError error;
  if (!design::ParseGeneratedSource(source_bytes, source, error)) {
    throw std::runtime_error("the example's source does not read back: " + error.Message);
  }
  return tryform::RunFormWithKeys(source, "Jane Doe\t104x42\t19").waiting;
}

// edit on the example order form: the labels of four rows selected as a
// block with Shift and the arrows, the status row below.
CellBuffer EditingTheDemo() {
  const std::string design = ReadFile(std::string(TESTS_SOURCE_DIR) + "/../pascal/demo/ORDER.txt");
  if (design.empty()) throw std::runtime_error("the example design cannot be read");
  TempFolder folder(TempFolder::kAsWorkingDirectory, "readme-screens");
  folder.Write("ORDER.txt", design);
  ScriptedHost host;
  edit::EditorSession session(host, "ORDER.txt");
  auto scan = [&session](uint8_t code, int times, uint8_t modifiers = kNoModifier) {
    for (int i = 0; i < times; ++i) {
      InputEvent e = InputEvent::Of(InputEvent::Kind::Key);
      e.key = ExtendedKey(code);
      e.modifiers = modifiers;
      session.Handle(e);
    }
  };
  // From the C of "Customer:" to the end of "Quantity:".
  scan(kScanDown, 4);
  scan(kScanRight, 5);
  scan(kScanRight, 9, kShift);
  scan(kScanDown, 2, kShift);
  if (!session.Selection()) throw std::runtime_error("edit shows no selection");
  return session.Cells();
}

CellBuffer ScreenWhenWaiting(ScriptedHost& host, const std::string& name) {
  TempFolder folder(TempFolder::kAsWorkingDirectory, "readme-screens");
  RunOutcome outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
  if (!outcome.script_exhausted)
    throw std::runtime_error("the run for " + name + " ended (exit code " +
                             std::to_string(outcome.exit_code) + ") before its picture");
  return host.Cells();
}

}  // namespace

std::vector<ReadmeScreen> ReadmeScreens() {
  std::vector<ReadmeScreen> screens;
  {
    ScriptedHost host;
    screens.push_back({"main-menu", ScreenWhenWaiting(host, "main-menu")});
  }
  {
    ScriptedHost host;
    EditOrder(host);
    screens.push_back({"editing", ScreenWhenWaiting(host, "editing")});
  }
  {
    // F10 saves and converts at once: a blue screen, then the text colour
    // menu, its highlight moved up to the last topic, Bright White.
    ScriptedHost host;
    EditOrder(host);
    Press(host, kKeyF10);
    Press(host, kKeyF2);
    Press(host, kKeyUp);
    screens.push_back({"converting", ScreenWhenWaiting(host, "converting")});
  }
  screens.push_back({"trying", TryingTheDemo()});
  screens.push_back({"edit", EditingTheDemo()});
  return screens;
}

}  // namespace testkit
