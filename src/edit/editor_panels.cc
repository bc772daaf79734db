// SPDX-License-Identifier: MIT
#include "edit/editor_panels.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "design/output_name.h"
#include "design/source_parser.h"
#include "edit/editor_form.h"
#include "edit/editor_keys.h"
#include "edit/editor_session.h"
#include "edit/field_rules.h"
#include "platform/cp437.h"
#include "platform/scan_codes.h"
#include "platform/utf8.h"
#include "try/source_form.h"

namespace edit {

using platform::InputEvent;

namespace {

constexpr uint8_t kEsc = 27, kEnter = 13;

// Arrow keys as a step of the column and row; both 0 for any other key.
void ArrowStep(const InputEvent& event, int& dcol, int& drow) {
  // Cleared before any return, so callers may pass variables they have not set.
  dcol = drow = 0;
  // A key that gives a character is not an arrow, whatever its scan code says.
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

// Covers rows 1 to 24 and leaves row 25, where the prompt puts its cursor, to the status line.
void Blank(EditorSession& s) {
  for (int row = 1; row <= 24; ++row) s.Text(1, row, std::string(80, ' '), kPanelAttr);
}

// --- F1 ----------------------------------------------------------------------

class HelpPanel : public FrontPanel {
 public:
  Panel Kind() const override { return Panel::kHelp; }
  // The key is not looked at: whichever comes closes the help.
  void Key(EditorSession& s, const InputEvent&) override { s.ClosePanel(); }
  // Painted from the table that also runs the keys, so a change there shows here. The keys have
  // columns 2 to 22 and the words start at column 23; longer keys would be overwritten.
  void Paint(EditorSession& s) override {
    Blank(s);
    s.Text(3, 1, "screen-designer edit: the keys", kPanelAttr);
    int row = 2;
    for (const KeyHelpRow& line : EditorKeyTable()) {
      s.Text(2, row, line.keys, kPanelAttr);
      s.Text(23, row, line.what, kPanelAttr);
      ++row;
    }
    s.Text(2, 24, kMarkerLegend, kPanelAttr);
  }
};

// --- F6 ----------------------------------------------------------------------

class PickerPanel : public FrontPanel {
 public:
  explicit PickerPanel(int code) : code_(code) {}
  Panel Kind() const override { return Panel::kPicker; }
  void Key(EditorSession& s, const InputEvent& event) override {
    int dcol, drow;
    ArrowStep(event, dcol, drow);
    if (dcol != 0 || drow != 0) {
      // Adding 16 keeps the remainder from going negative: Left in column 0 gives (0 - 1 + 16) %
      // 16 = 15. The move wraps within its own row, so Right from code 31 goes to 16, not 32.
      const int col = (code_ % 16 + dcol + 16) % 16;
      const int row = (code_ / 16 + drow + 16) % 16;
      code_ = row * 16 + col;
      return;
    }
    if (event.key.Character == kEnter) {
      // Copied before the panel closes, since closing may destroy the panel and code_ with it. The
      // character is typed after that, when the design has the keys again.
      const auto ch = static_cast<uint8_t>(code_);
      s.ClosePanel();
      s.TypeOrFill(ch);
    } else if (event.key.Character == kEsc) {
      s.ClosePanel();
    }
  }
  void Mouse(EditorSession& s, const platform::MouseReport& mouse) override {
    if (mouse.action != platform::MouseReport::Action::Press || mouse.Button != 0) return;
    // The table's cells, as the picker paints them: three columns a character.
    const int x = mouse.Col - kPickerLeft, y = mouse.Row - kPickerTop;
    // The table is 16 * 3 = 48 columns wide and 16 rows high. The character stands in the middle
    // one of its three columns, and a click on the gaps beside it is ignored.
    if (x < 0 || y < 0 || x >= 48 || y >= 16 || x % 3 != 1) return;
    // The reverse of the sum in Paint: x = 4 and y = 2 give 2 * 16 + 4 / 3 = 33.
    code_ = y * 16 + x / 3;
    // A click chooses by way of Key, so the mouse and Enter end in the same steps.
    InputEvent enter = InputEvent::Of(InputEvent::Kind::Key);
    enter.key = platform::Ordinary(kEnter);
    Key(s, enter);
  }
  void Paint(EditorSession& s) override {
    // The box starts two cells left of the table and two above it: 52 columns, and 20 rows from
    // the title down to two blank rows below the table.
    const int left = kPickerLeft - 2, top = kPickerTop - 2;
    for (int row = top; row < kPickerTop + 18; ++row) {
      s.Text(left, row, std::string(52, ' '), kPanelAttr);
    }
    char title[64];
    std::snprintf(title, sizeof title, "Character %3d: arrows, Enter or a click; Esc", code_);
    s.Text(left + 2, top, title, kPanelAttr);
    platform::CellBuffer& cells = s.CellsToPaint();
    for (int code = 0; code < 256; ++code) {
      // Code 65 has column 65 % 16 = 1 and row 65 / 16 = 4, so it is painted 4 columns right of
      // kPickerLeft and 4 rows below kPickerTop. Mouse depends on this layout; change both
      // together.
      const int col = kPickerLeft + (code % 16) * 3 + 1, row = kPickerTop + code / 16;
      // Columns and rows count from 1 but the cells from 0, row after row of 80: column 1 of row 2
      // is cell 80.
      cells[static_cast<size_t>((row - 1) * 80 + col - 1)] = platform::ScreenCell{
          static_cast<uint8_t>(code), code == code_ ? kChosenAttr : kPanelAttr};
    }
  }

 private:
  // Stays within 0 to 255, as the arrows wrap and clicks outside the table are dropped; the casts
  // to a byte rely on that.
  int code_;
};

// --- F7 ----------------------------------------------------------------------

class FieldsPanel : public FrontPanel {
 public:
  Panel Kind() const override { return Panel::kFields; }
  void Key(EditorSession& s, const InputEvent& event) override {
    int dcol, drow;
    ArrowStep(event, dcol, drow);
    const design::FieldTable& fields = s.Fields();
    // One numbering runs through the whole list: the fields from 1 to FieldCount, then the
    // warnings. Paint adds its lines in the same order.
    const int count = fields.FieldCount + static_cast<int>(s.Warnings().size());
    if (drow != 0) {
      // With an empty list the upper bound would be 0, below the lower one, which std::clamp does
      // not allow; max keeps it at 1.
      choice_ = std::clamp(choice_ + drow, 1, std::max(1, count));
      return;
    }
    if (event.key.Character == kEnter && count > 0) {
      s.ClosePanel();
      if (choice_ <= fields.FieldCount) {
        // Entries is counted from 1, so the choice is the index as it stands.
        const design::Field& field = fields.Entries[static_cast<size_t>(choice_)];
        // One column left of FieldColumn, the same column that Paint shows in the list.
        return s.MoveTo(field.FieldColumn - 1, field.FieldRow, false);
      }
      // The warnings are counted from 0: with 3 fields, choice 4 is warning 4 - 3 - 1 = 0.
      const design::LintWarning& w =
          s.Warnings()[static_cast<size_t>(choice_ - fields.FieldCount - 1)];
      return s.MoveTo(w.Column, w.Line, false);
    }
    // Enter gets this far when the list is empty, and then just closes the panel.
    if (event.key.Character == kEsc || event.key.Character == kEnter) s.ClosePanel();
  }
  void Paint(EditorSession& s) override {
    // Refreshes the fields and warnings from the grid before they are read.
    s.Scan();
    const design::FieldTable& fields = s.Fields();
    const std::vector<design::LintWarning>& warnings = s.Warnings();
    // The links as the converted program makes them.
    design::ParsedSource source;
    design::SourceParseError error;
    tryform::FormState form;
    // When the source does not read back, form stays empty and the links below all show as 0.
    if (design::ParseGeneratedSource(ConvertedSource(s.Grid(), s.Colours()), source, error)) {
      form = tryform::FormOfSource(source);
    }
    Blank(s);
    s.Text(2, 1, "No Type Picture              Wid Row Col Link  (Enter goes there, Esc back)",
           kPanelAttr);
    std::vector<std::string> lines;
    for (int k = 1; k <= fields.FieldCount; ++k) {
      const design::Field& f = fields.Entries[static_cast<size_t>(k)];
      // form.fields counts from 0 and Entries from 1, hence k - 1. A field the form does not have
      // gets zeros instead of a read past the end.
      const std::array<int, 4> links = k <= static_cast<int>(form.fields.size())
                                           ? form.fields[static_cast<size_t>(k - 1)].links
                                           : std::array<int, 4>{};
      const int before = links[tryform::kLinkBefore], after = links[tryform::kLinkAfter];
      char line[128];
      // The picture is cut to 20 characters so the columns stay aligned, while the width column
      // still gives its full length. The links read before>after.
      std::snprintf(line, sizeof line, "%2d  %c   %-20.20s %3d %3d %3d %2d>%-2d %s", k, f.FieldType,
                    std::string(f.FieldPicture.View()).c_str(),
                    static_cast<int>(f.FieldPicture.Length()), f.FieldRow, f.FieldColumn - 1,
                    before, after, std::string(KindOfLetter(f.FieldType).name).c_str());
      lines.emplace_back(line);
    }
    for (const design::LintWarning& w : warnings) {
      // The text is turned from UTF-8 into code page 437, where each character takes one cell.
      lines.push_back("lint " + std::to_string(w.Line) + ":" + std::to_string(w.Column) + " " +
                      platform::Utf8NameToCp437(w.Text));
    }
    // The list scrolls so that the choice shows.
    const int first = std::max(1, choice_ - 20);
    // At most 21 lines, on screen rows 3 to 23, above the legend on row 24. With choice 25 the
    // first line is 5 and the choice stands on the last row; up to choice 21 nothing scrolls.
    for (int k = first; k <= static_cast<int>(lines.size()) && k - first < 21; ++k) {
      s.Text(2, k - first + 3, lines[static_cast<size_t>(k - 1)],
             k == choice_ ? kChosenAttr : kPanelAttr);
    }
    // Warnings may still follow from row 3, so the message has row 2 to itself.
    if (fields.FieldCount == 0) s.Text(2, 2, "The design has no fields.", kPanelAttr);
    s.Text(2, 24, kMarkerLegend, kPanelAttr);
  }

 private:
  // Counts from 1 through the fields and on into the warnings.
  int choice_ = 1;
};

// --- Ctrl-Q ------------------------------------------------------------------

class Question : public FrontPanel {
 public:
  Question(Panel kind, std::string text, std::function<void(EditorSession&)> yes,
           std::function<void(EditorSession&)> no)
      : kind_(kind), text_(std::move(text)), yes_(std::move(yes)), no_(std::move(no)) {}
  Panel Kind() const override { return kind_; }
  void Key(EditorSession& s, const InputEvent& event) override {
    const uint8_t ch = event.key.Character;
    if (ch == 'y' || ch == 'Y' || ch == 'n' || ch == 'N') {
      // A copy, not a reference: closing the panel may destroy yes_ and no_ before the call.
      const auto then = ch == 'y' || ch == 'Y' ? yes_ : no_;
      s.ClosePanel();
      // Runs after the panel has closed, so the answer can open another panel in its place.
      then(s);
    } else if (ch == kEsc) {
      // Esc runs neither answer.
      s.ClosePanel();
    } else {
      s.Beep();
    }
  }
  std::string Status(EditorSession&) override { return text_; }

 private:
  Panel kind_;
  std::string text_;
  // Called without a test, so both must be set; an empty std::function would throw.
  std::function<void(EditorSession&)> yes_, no_;
};

// --- Ctrl-S on a file another program changed ------------------------------

class ChangedOnDisk : public FrontPanel {
 public:
  Panel Kind() const override { return Panel::kChangedOnDisk; }
  void Key(EditorSession& s, const InputEvent& event) override {
    const uint8_t ch = event.key.Character;
    if (ch == 'o' || ch == 'O') {
      // The one answer that goes on with the save, and so the one that does not call
      // ForgetAfterSave. R and Esc give the save up.
      s.ClosePanel();
      s.SaveOver();
    } else if (ch == 'r' || ch == 'R') {
      s.ClosePanel();
      s.ForgetAfterSave();
      s.Reload();
    } else if (ch == kEsc) {
      s.ClosePanel();
      s.ForgetAfterSave();
    } else {
      s.Beep();
    }
  }
  std::string Status(EditorSession&) override {
    return "changed on disk: O overwrite / R reload / Esc cancel";
  }
};

// --- a line typed on the status row ----------------------------------------

class PromptPanel : public FrontPanel {
 public:
  explicit PromptPanel(PromptLine prompt) : prompt_(std::move(prompt)) {}
  // The same panel serves both kinds of prompt; name_prompt decides which one the session sees.
  Panel Kind() const override { return prompt_.name_prompt ? Panel::kNamePrompt : Panel::kPrompt; }
  void Key(EditorSession& s, const InputEvent& event) override {
    const uint8_t ch = event.key.Character;
    // Refers into the panel, so it must not be used once the panel has closed.
    std::string& text = prompt_.text;
    if (ch == kEsc) {
      // Copied before closing for the same reason as the answers of Question. Unlike enter, escape
      // may be empty and is tested before the call.
      auto escape = prompt_.escape;
      s.ClosePanel();
      if (escape) escape(s);
    } else if (ch == kEnter) {
      // An empty line is refused and the prompt stays open, so enter is never handed an empty
      // string.
      if (text.empty()) return s.Beep();
      auto enter = prompt_.enter;
      // The handler gets this copy, as text may be gone by the time it runs.
      const std::string typed = text;
      s.ClosePanel();
      enter(s, typed);
    } else if (ch == 8) {
      // In code page 437 a character is one byte, so dropping a byte drops exactly one character.
      if (!text.empty()) text.pop_back();
    } else if (ch >= 32 && ch != 127 && text.size() < 60) {
      // Takes codes 32 to 255 except 127, up to 60 characters; anything beyond that beeps.
      text += static_cast<char>(ch);
    } else {
      s.Beep();
    }
  }
  // The first line of a paste, its characters as code page 437 has them.
  void Paste(EditorSession& s, const std::string& utf8) override {
    std::string_view rest(utf8);
    // Stops without a beep at the 60 characters that Key also allows.
    while (!rest.empty() && prompt_.text.size() < 60) {
      const platform::Utf8Character c = platform::DecodeUtf8(rest);
      rest.remove_prefix(c.length);
      // What was taken before the bad bytes stays in the line.
      if (c.status != platform::Utf8Character::Status::kValid) return s.Beep();
      // A line end stops the paste but does not count as Enter; the user still confirms the line.
      if (c.code_point == '\n' || c.code_point == '\r') return;
      // Control characters become -1 and so fail the next test: a tab beeps and ends the paste.
      const int code = c.code_point < 32 ? -1 : platform::UnicodeToCp437(c.code_point);
      // The same range that Key accepts, so a paste cannot bring in what typing would refuse.
      if (code < 32 || code == 127) return s.Beep();
      prompt_.text += static_cast<char>(code);
    }
  }
  std::string Status(EditorSession&) override { return prompt_.label + prompt_.text; }
  std::optional<std::pair<int, int>> Cursor(const EditorSession&) const override {
    // Just after the last character: a label of 10 and a text of 5 put the cursor in column 16. It
    // stops at column 80 when the line is longer.
    return std::pair(std::min(80, static_cast<int>(prompt_.label.size() + prompt_.text.size()) + 1),
                     25);
  }

 private:
  PromptLine prompt_;
};

// --- F8 ----------------------------------------------------------------------

class ConvertPanel : public FrontPanel {
 public:
  explicit ConvertPanel(ColourPanel choices) : panel_(std::move(choices)) {}
  Panel Kind() const override { return Panel::kColours; }
  // Goes from the screen colour to the text colour and then, if a string was selected, to its
  // colour and blinking. The cases that break out of the switch have the last answer and go on to
  // write the source; those that return wait for another key.
  void Key(EditorSession& s, const InputEvent& event) override {
    ColourPanel& panel = panel_;
    int dcol, drow;
    ArrowStep(event, dcol, drow);
    // An arrow sets just one of the two, so the sum is -1, 0 or 1: Right and Down go to the next
    // colour, Left and Up to the one before.
    const int step = dcol + drow;
    const uint8_t ch = event.key.Character;
    // Works in each step and loses the choices made so far, as the session is not told of them
    // before the end.
    if (ch == kEsc) return s.ClosePanel();
    // Adding count lets the colour wrap at both ends: with 8 colours, 0 - 1 + 8 gives 7, and 7 + 1
    // + 8 gives 0.
    const auto turn = [step](uint8_t& colour, int count) {
      colour = static_cast<uint8_t>((colour + step + count) % count);
    };
    switch (panel.step) {
      case ColourPanel::Step::kScreen:
        // The screen has 8 colours and the text 16, as in a text mode attribute, where the
        // background has three bits and the foreground four.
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
        // Without a selected string the text colour is the last choice.
        break;
      case ColourPanel::Step::kString:
        if (step != 0) turn(panel.string->Colour, 16);
        if (ch == kEnter) panel.step = ColourPanel::Step::kBlink;
        return;
      case ColourPanel::Step::kBlink:
        if (ch == 'y' || ch == 'Y' || ch == 'n' || ch == 'N') {
          panel.string->Blink = ch == 'y' || ch == 'Y';
          // The string joins the choices once its colour and blinking are both known, so a
          // cancelled panel leaves no half-chosen string behind.
          panel.choices.Strings.push_back(*panel.string);
          break;
        }
        return;
    }
    // A copy that outlasts the panel, because the source is written after closing.
    const design::ConversionChoices written = panel.choices;
    s.Choose(written);
    s.ClosePanel();
    s.WriteSource(written);
  }
  std::string Status(EditorSession&) override {
    const ColourPanel& p = panel_;
    switch (p.step) {
      case ColourPanel::Step::kScreen:
        return std::string("Screen colour: ") + ColourName(p.choices.ScreenColour) +
               " (arrows choose, Enter takes, Esc cancels)";
      case ColourPanel::Step::kText:
        return std::string("Text colour: ") + ColourName(p.choices.TextColour) +
               " (arrows choose, Enter takes)";
      case ColourPanel::Step::kString:
        // The string is there in this step: Key enters it just when panel.string is set.
        return std::string("Colour of the selected string: ") + ColourName(p.string->Colour) +
               " (arrows, Enter)";
      case ColourPanel::Step::kBlink:
        return "Does the string blink? Y/N";
    }
    // Reached by no listed step; it gives the function a value on the path after the switch.
    return "";
  }

 private:
  ColourPanel panel_;
};

// --- F9 ----------------------------------------------------------------------

class PreviewPanel : public FrontPanel {
 public:
  Panel Kind() const override { return Panel::kForm; }
  // Must return true before the panel is opened, because Key and Cursor use the session without
  // testing that it is there.
  bool Start(const std::string& source) { return StartFormPanel(form_, source); }
  void Key(EditorSession& s, const InputEvent& event) override {
    const tryform::FormChange change = form_.session->Hand(tryform::FormKeyOf(event.key));
    if (change.beep) s.Beep();
    // Comes last, since closing may destroy the panel and its form.
    if (change.ended) s.ClosePanel();
  }
  // The form's canvas replaces all the cells to paint, so nothing of the design shows through.
  void Paint(EditorSession& s) override { s.CellsToPaint() = form_.canvas.Cells(); }
  std::string Status(EditorSession&) override {
    return "The form runs: Esc or F10 comes back to editing";
  }
  std::optional<std::pair<int, int>> Cursor(const EditorSession&) const override {
    // No field is current, so there is no place for a cursor.
    if (form_.session->Form().current <= 0) return std::nullopt;
    return std::pair(form_.canvas.CursorCol(), form_.canvas.CursorRow());
  }

 private:
  // The kit is built on the canvas beside it, so the panel is made in place on the heap and just
  // its pointer is moved.
  FormPanel form_;
};

}  // namespace

void OpenHelp(EditorSession& s) {
  s.OpenPanel(std::make_unique<HelpPanel>());
}

void OpenPicker(EditorSession& s) {
  // Opens on the character under the cursor, so Enter at once picks that same character.
  s.OpenPanel(std::make_unique<PickerPanel>(s.Grid().Char(s.CursorCol(), s.CursorRow())));
}

void OpenFields(EditorSession& s) {
  // Key reads the fields and warnings without scanning, so they are brought up to date before the
  // panel can get a key.
  s.Scan();
  s.OpenPanel(std::make_unique<FieldsPanel>());
}

void OpenQuitQuestion(EditorSession& s) {
  // Y saves and then quits, N ends at once, and Esc goes back to editing.
  s.OpenPanel(std::make_unique<Question>(
      Panel::kQuitQuestion, "Save changes? Y/N/Esc", [](EditorSession& t) { t.QuitAfterSave(); },
      [](EditorSession& t) { t.EndNow(); }));
}

void OpenChangedOnDisk(EditorSession& s) {
  s.OpenPanel(std::make_unique<ChangedOnDisk>());
}

void OpenQuestion(EditorSession& s, std::string question, std::function<void(EditorSession&)> yes,
                  std::function<void(EditorSession&)> no) {
  s.OpenPanel(std::make_unique<Question>(Panel::kQuestion, std::move(question), std::move(yes),
                                         std::move(no)));
}

void OpenPrompt(EditorSession& s, PromptLine prompt) {
  s.OpenPanel(std::make_unique<PromptPanel>(std::move(prompt)));
}

void OpenPreview(EditorSession& s) {
  auto panel = std::make_unique<PreviewPanel>();
  // The form is started before the panel is opened. When that fails, the panel is dropped here and
  // the editor stays as it was, with a message.
  if (!panel->Start(ConvertedSource(s.Grid(), s.Colours()))) {
    s.Say("The form cannot be run.");
    return;
  }
  s.OpenPanel(std::move(panel));
}

void OpenConvert(EditorSession& s) {
  // The source's name is derived from the design's, so without a name there is nothing to write
  // to.
  if (s.Name().empty()) {
    s.Say("Save the design first: the source is named after it.");
    return s.Beep();
  }
  // A file at the source's name that this program did not write stays,
  // as convert leaves it.
  const std::string source = design::DerivedOutputName(s.Name());
  // Tested before any colour is asked for, so the user does not choose colours for a source that
  // cannot be written.
  if (!MayReplaceSource(source)) {
    s.Say(source + " is not a source this program wrote: it stays.");
    return s.Beep();
  }
  // Colours from a source or painted here go as they are.
  if (s.ColoursKnown()) return s.WriteSource(s.Colours());
  ColourPanel colours;
  colours.choices = s.Colours();
  // Starts from the session's screen and text colours but with no strings; the one selected now is
  // added by the panel after its last question.
  colours.choices.Strings.clear();
  if (const std::optional<Rect> rect = s.Selection(); rect && rect->Height() == 1) {
    // A selection of a single row counts as the string to colour; a taller block is ignored. The
    // string starts with colour 15 and no blinking, which the panel then lets the user change.
    colours.string = design::ColouredStringChoice{rect->top, rect->left, rect->right, 15, false};
  }
  s.OpenPanel(std::make_unique<ConvertPanel>(std::move(colours)));
}

}  // namespace edit
