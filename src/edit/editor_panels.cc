// What the keys do while a panel is up: the help, the character picker, the
// fields list, the quit question, the name prompt, the running form and the
// conversion's colours.
#include <algorithm>

#include "design/output_name.h"
#include "edit/editor_form.h"
#include "edit/editor_session.h"
#include "platform/scan_codes.h"

namespace edit {

using platform::InputEvent;

namespace {

constexpr uint8_t kEsc = 27, kEnter = 13;

// Arrow keys as a step of the column and row; both 0 for any other key.
void ArrowStep(const InputEvent& event, int& dcol, int& drow) {
  dcol = drow = 0;
  if (event.key.Character != 0) return;
  switch (event.key.Scan) {
    case platform::kScanUp:
      drow = -1;
      break;
    case platform::kScanDown:
      drow = 1;
      break;
    case platform::kScanLeft:
      dcol = -1;
      break;
    case platform::kScanRight:
      dcol = 1;
      break;
    default:
      break;
  }
}

}  // namespace

void EditorSession::HandlePanelKey(const InputEvent& event) {
  const uint8_t ch = event.key.Character;
  switch (panel_) {
    case Panel::kHelp:
      panel_ = Panel::kNone;
      return;
    case Panel::kPicker:
      HandlePickerKey(event);
      return;
    case Panel::kFields:
      HandleFieldsKey(event);
      return;
    case Panel::kNamePrompt:
      HandleNameKey(event);
      return;
    case Panel::kForm:
      HandleFormKey(event);
      return;
    case Panel::kColours:
      HandleColoursKey(event);
      return;
    case Panel::kChangedOnDisk:
      HandleChangedKey(event);
      return;
    case Panel::kQuitQuestion:
      if (ch == 'y' || ch == 'Y') {
        panel_ = Panel::kNone;
        quit_after_save_ = true;
        Save();
      } else if (ch == 'n' || ch == 'N') {
        panel_ = Panel::kNone;
        finished_ = true;
      } else if (ch == kEsc) {
        panel_ = Panel::kNone;
      } else {
        Beep();
      }
      return;
    case Panel::kNone:
      return;
  }
}

void EditorSession::HandlePickerKey(const InputEvent& event) {
  int dcol, drow;
  ArrowStep(event, dcol, drow);
  if (dcol != 0 || drow != 0) {
    const int col = (picker_code_ % 16 + dcol + 16) % 16;
    const int row = (picker_code_ / 16 + drow + 16) % 16;
    picker_code_ = row * 16 + col;
    return;
  }
  if (event.key.Character == kEnter) {
    panel_ = Panel::kNone;
    selecting_ ? FillSelection(static_cast<uint8_t>(picker_code_))
               : TypeChar(static_cast<uint8_t>(picker_code_));
  } else if (event.key.Character == kEsc) {
    panel_ = Panel::kNone;
  }
}

void EditorSession::PickerMouse(const platform::MouseReport& mouse) {
  if (mouse.action != platform::MouseReport::Action::Press || mouse.Button != 0) return;
  // The table's cells, as the picker paints them: three columns a character.
  const int x = mouse.Col - kPickerLeft, y = mouse.Row - kPickerTop;
  if (x < 0 || y < 0 || x >= 48 || y >= 16 || x % 3 != 1) return;
  picker_code_ = y * 16 + x / 3;
  InputEvent enter;
  enter.kind = InputEvent::Kind::Key;
  enter.key = platform::Ordinary(kEnter);
  HandlePickerKey(enter);
}

void EditorSession::HandleFieldsKey(const InputEvent& event) {
  int dcol, drow;
  ArrowStep(event, dcol, drow);
  if (drow != 0) {
    fields_choice_ = std::clamp(fields_choice_ + drow, 1, std::max<int>(1, fields_.FieldCount));
    return;
  }
  if (event.key.Character == kEnter && fields_.FieldCount > 0) {
    const design::Field& field = fields_.Entries[static_cast<size_t>(fields_choice_)];
    panel_ = Panel::kNone;
    MoveTo(field.FieldColumn - 1, field.FieldRow, false);
  } else if (event.key.Character == kEsc || event.key.Character == kEnter) {
    panel_ = Panel::kNone;
  }
}

void EditorSession::HandleChangedKey(const InputEvent& event) {
  const uint8_t ch = event.key.Character;
  if (ch == 'o' || ch == 'O') {
    panel_ = Panel::kNone;
    SaveOver();
  } else if (ch == 'r' || ch == 'R') {
    panel_ = Panel::kNone;
    quit_after_save_ = false;
    Reload();
  } else if (ch == kEsc) {
    panel_ = Panel::kNone;
    quit_after_save_ = false;
  } else {
    Beep();
  }
}

void EditorSession::HandleNameKey(const InputEvent& event) {
  const uint8_t ch = event.key.Character;
  if (ch == kEsc) {
    panel_ = Panel::kNone;
    quit_after_save_ = false;
  } else if (ch == kEnter) {
    if (typed_name_.empty()) return Beep();
    panel_ = Panel::kNone;
    SaveAs(typed_name_);
  } else if (ch == 8) {
    if (!typed_name_.empty()) typed_name_.pop_back();
  } else if (ch >= 32 && ch != 127 && typed_name_.size() < 60) {
    typed_name_ += static_cast<char>(ch);
  } else {
    Beep();
  }
}

void EditorSession::StartForm() {
  design::ConversionChoices choices = DefaultChoices();
  form_ = std::make_unique<FormPanel>();
  if (!StartFormPanel(*form_, ConvertedSource(current_.grid, choices))) {
    form_.reset();
    message_ = "The form cannot be run.";
    return;
  }
  panel_ = Panel::kForm;
}

void EditorSession::HandleFormKey(const InputEvent& event) {
  const tryform::FormChange change = form_->session->Hand(tryform::FormKeyOf(event.key));
  if (change.beep) Beep();
  if (change.ended) {
    panel_ = Panel::kNone;
    form_.reset();
  }
}

design::ConversionChoices EditorSession::DefaultChoices() const {
  if (!name_.empty()) {
    const std::optional<design::ConversionChoices> old =
        ChoicesOfExistingSource(design::DerivedOutputName(name_));
    if (old) return *old;
  }
  return chosen_;
}

void EditorSession::Convert() {
  if (name_.empty()) {
    message_ = "Save the design first: the source is named after it.";
    return Beep();
  }
  colours_ = std::make_unique<ColourPanel>();
  const std::optional<design::ConversionChoices> old =
      ChoicesOfExistingSource(design::DerivedOutputName(name_));
  if (old) {
    colours_->choices = *old;
    WriteSource();
    return;
  }
  colours_->choices = chosen_;
  colours_->choices.Strings.clear();
  if (const std::optional<Rect> rect = Selection(); rect && rect->Height() == 1) {
    colours_->string = design::ColouredStringChoice{rect->top, rect->left, rect->right, 15, false};
  }
  panel_ = Panel::kColours;
}

void EditorSession::HandleColoursKey(const InputEvent& event) {
  ColourPanel& panel = *colours_;
  int dcol, drow;
  ArrowStep(event, dcol, drow);
  const int step = dcol + drow;
  const uint8_t ch = event.key.Character;
  if (ch == kEsc) {
    panel_ = Panel::kNone;
    colours_.reset();
    return;
  }
  const auto turn = [step](uint8_t& colour, int count) {
    colour = static_cast<uint8_t>((colour + step + count) % count);
  };
  switch (panel.step) {
    case ColourPanel::Step::kScreen:
      if (step != 0) turn(panel.choices.ScreenColour, 8);
      if (ch == kEnter) panel.step = ColourPanel::Step::kText;
      return;
    case ColourPanel::Step::kText:
      if (step != 0) turn(panel.choices.TextColour, 16);
      if (ch != kEnter) return;
      if (panel.string) {
        panel.step = ColourPanel::Step::kString;
        return;
      }
      break;
    case ColourPanel::Step::kString:
      if (step != 0) turn(panel.string->Colour, 16);
      if (ch == kEnter) panel.step = ColourPanel::Step::kBlink;
      return;
    case ColourPanel::Step::kBlink:
      if (ch == 'y' || ch == 'Y' || ch == 'n' || ch == 'N') {
        panel.string->Blink = ch == 'y' || ch == 'Y';
        panel.choices.Strings.push_back(*panel.string);
        break;
      }
      return;
  }
  chosen_ = panel.choices;
  chosen_.Strings.clear();
  WriteSource();
}

}  // namespace edit
