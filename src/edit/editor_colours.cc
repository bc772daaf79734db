// SPDX-License-Identifier: MIT
// Ctrl-K: the colour chooser (16 foregrounds, 8 backgrounds, blink) and the
// painting it does, by the rules of the source's coloured strings.
#include <memory>
#include <string>

#include "edit/colour_paint.h"
#include "edit/editor_form.h"
#include "edit/editor_panels.h"
#include "edit/editor_session.h"
#include "platform/scan_codes.h"

namespace edit {

using platform::InputEvent;

namespace {

// Lets the user pick a foreground, a background and blink in a panel, then writes the pick into
// the session's conversion choices. OpenColourChooser starts the panel from the attribute at the
// cursor and names what would be painted. Enter closes the panel and calls PaintColours, which
// works out the target again from the selection or the cell at the cursor. The choices are edited
// as a copy and handed back in one call to Choose, after which the block is let go.
constexpr int kLeft = 16, kTop = 6, kWidth = 50;

class ColourChooser : public FrontPanel {
 public:
  ColourChooser(uint8_t attr, std::string what)
      : fg_(attr & 15), bg_((attr >> 4) & 7), blink_((attr & 0x80) != 0), what_(std::move(what)) {}
  Panel Kind() const override { return Panel::kPaint; }

  void Key(EditorSession& s, const InputEvent& event) override {
    const uint8_t ch = event.key.Character;
    if (ch == 27) return s.ClosePanel();
    if (ch == 13 || ch == 10) {
      // The picks are copied out first because the session owns this panel through a unique_ptr,
      // and the members must not be read once ClosePanel may have destroyed it.
      const uint8_t fg = fg_, bg = bg_;
      const bool blink = blink_;
      s.ClosePanel();
      return PaintColours(s, fg, bg, blink);
    }
    if (ch == 0 && (event.key.Scan == platform::kScanUp || event.key.Scan == platform::kScanDown)) {
      line_ = (line_ + (event.key.Scan == platform::kScanUp ? 2 : 1)) % 3;
      return;
    }
    if (ch == 9) {
      line_ = (line_ + 1) % 3;
      return;
    }
    int step = 0;
    if (ch == 0 && event.key.Scan == platform::kScanLeft) step = -1;
    if (ch == 0 && event.key.Scan == platform::kScanRight) step = 1;
    if (ch == ' ') step = 1;
    if (step == 0) return s.Beep();
    // The added 16 keeps the sum from going negative: Left on colour 0 gives 15, Right on 15 gives
    // 0. The background does the same with 8.
    if (line_ == 0) fg_ = static_cast<uint8_t>((fg_ + step + 16) % 16);
    if (line_ == 1) bg_ = static_cast<uint8_t>((bg_ + step + 8) % 8);
    // Blink has two states, so Left, Right and Space all just flip it.
    if (line_ == 2) blink_ = !blink_;
  }

  void Paint(EditorSession& s) override {
    for (int row = kTop; row < kTop + 9; ++row)
      s.Text(kLeft, row, std::string(kWidth, ' '), kPanelAttr);
    s.Text(kLeft + 2, kTop, "Colours for " + what_, kPanelAttr);
    const std::string lines[3] = {
        std::string("Foreground: < ") + ColourName(fg_) + " >",
        std::string("Background: < ") + ColourName(bg_) + " >  (the screen's)",
        std::string("Blink:      ") + (blink_ ? "yes" : "no"),
    };
    for (int i = 0; i < 3; ++i) {
      s.Text(kLeft + 2, kTop + 2 + i, lines[i], i == line_ ? kChosenAttr : kPanelAttr);
    }
    // The reverse of the split in the constructor, so the sample is shown in the very attribute
    // chosen.
    const auto sample = static_cast<uint8_t>((bg_ << 4) | fg_ | (blink_ ? 0x80 : 0));
    s.Text(kLeft + 2, kTop + 6, " Sample text ", sample);
    s.Text(kLeft + 2, kTop + 8, "Up Down: the line; Left Right: the colour; Enter", kPanelAttr);
  }

  std::string Status(EditorSession&) override {
    return "Colours: arrows choose, Enter paints, Esc leaves them";
  }

 private:
  uint8_t fg_, bg_;
  bool blink_;
  std::string what_;
  int line_ = 0;
};

}  // namespace

void OpenColourChooser(EditorSession& s) {
  std::string what = "the whole screen";
  if (const std::optional<Rect> rect = s.Selection()) {
    what = "the block of " + std::to_string(rect->Width()) + "x" + std::to_string(rect->Height());
  } else if (s.Grid().Char(s.CursorCol(), s.CursorRow()) != ' ') {
    what = "the string under the cursor";
  }
  const uint8_t attr = FormAttributeAt(s.Colours(), s.CursorCol(), s.CursorRow());
  s.OpenPanel(std::make_unique<ColourChooser>(attr, what));
}

// The background is always the screen's (a coloured string has none of its
// own in the source), so a new one is the whole screen's.
void PaintColours(EditorSession& s, uint8_t foreground, uint8_t background, bool blink) {
  design::ConversionChoices colours = s.Colours();
  std::string said;
  if (background != colours.ScreenColour) {
    colours.ScreenColour = background;
    said = std::string("The background is the screen's: all of it is ") + ColourName(background) +
           " now. ";
  }
  const DesignGrid& grid = s.Grid();
  // Rows count from 1, which leaves top at 0 free to mean that there are no strings to paint.
  // Otherwise the four values bound the cells to paint, edges included: the block, or the unbroken
  // run of non-blank cells around the cursor. In "AB CD" with the cursor on C, that is CD alone.
  int top = s.Row(), bottom = s.Row(), from = s.Col(), to = s.Col();
  if (const std::optional<Rect> rect = s.Selection()) {
    top = rect->top, bottom = rect->bottom, from = rect->left, to = rect->right;
  } else if (grid.Char(from, top) != ' ') {
    while (from > 1 && grid.Char(from - 1, top) != ' ') --from;
    while (to < kGridColumns && grid.Char(to + 1, top) != ' ') ++to;
  } else {
    // On a blank: the text colour of the whole screen.
    colours.TextColour = foreground;
    if (blink) said += "The screen's text does not blink: only strings do. ";
    top = 0;
  }
  if (top > 0) {
    // The fields are scanned before they are read below, so that they match the grid as it is now.
    s.Scan();
    said += PaintStrings(colours, s.Fields(), top, bottom, from, to, foreground, blink).unpainted;
  }
  s.Choose(colours);
  s.Blocks().LetGo();
  if (!said.empty()) s.Say(said);
}

}  // namespace edit
