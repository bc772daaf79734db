// SPDX-License-Identifier: MIT
#include "kit/pop_up_menu.h"

#include <algorithm>
#include <string>

#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "kit/frames.h"
#include "kit/menu_layout.h"
#include "kit/menu_selection.h"
#include "kit/text_utilities.h"
#include "kit/window_stack.h"
#include "platform/host.h"

namespace kit {

namespace {

constexpr uint8_t kPointer = 16;
constexpr uint8_t kUpperHalfBlock = 223;
constexpr uint8_t kRule = 196;

// Refers to the caller's objects without owning them: RunMenu builds it around its own record copy
// and layout, which outlive every drawing and selecting step.
struct Menu {
  Kit& kit;
  const MenuRecord& record;
  const MenuLayout& layout;
};

// Paints one topic in either state, along with the cell to its left. Both states rewrite that
// cell, so drawing a topic unhighlighted also wipes the pointer an earlier highlight left there.
void DrawTopic(const Menu& m, int n, bool highlighted) {
  const MenuRecord& r = m.record;
  const int x = TopicColumn(r, m.layout, n);
  const int y = TopicRow(r, m.layout, n);
  if (highlighted) {
    WriteAT(m.kit, Byte(x), Byte(y), r.HighlightFore, r.HighlightBack, r.Topic[n]);
    WriteAT(m.kit, Byte(x - 1), Byte(y), r.FrameFore, r.HighlightBack, OneChar(kPointer));
    return;
  }
  WriteAT(m.kit, Byte(x), Byte(y), r.NormalFore, r.NormalBack, r.Topic[n]);
  WriteAT(m.kit, Byte(x - 1), Byte(y), r.NormalFore, r.NormalBack, " ");
  // Runs after the topic's text because it overwrites one letter of it. The position is 1-based,
  // hence x - 1 + p: for "eXit" p is 2 and the X is recoloured at column x + 1. A highlighted
  // topic has returned by now and keeps a single colour.
  if (r.HotKeyStyle == kCapitalHotKeys) {
    // Without a capital the position is 0: the pointer cell gets character 0.
    const int p = FirstCapitalPos(r.Topic[n]);
    WriteAT(m.kit, Byte(x - 1 + p), Byte(y), r.HighlightFore, r.NormalBack,
            OneChar(FirstCapital(r.Topic[n])));
  }
}

// A window painted straight onto the screen, shadow of blanks included.
void PaintWindow(const Menu& m) {
  const MenuRecord& r = m.record;
  const MenuLayout& l = m.layout;
  BlankRect(m.kit, Byte(l.LeftColumn), Byte(l.TopRow), Byte(l.RightColumn), Byte(l.BottomRow),
            r.NormalFore, r.NormalBack);
  // The shadow needs a free column on the left, which a window at column 1 lacks.
  if (!l.Shadowed || l.LeftColumn <= 1) return;
  for (int row = l.TopRow + 1; row <= l.BottomRow + 1; ++row) {
    WriteAT(m.kit, Byte(l.LeftColumn - 1), Byte(row), r.NormalFore, 0, " ");
  }
  // For columns 10 to 30 this writes 19 blanks, columns 10 to 28, so the shadow stops two columns
  // short of the right edge.
  WriteAT(m.kit, Byte(l.LeftColumn), Byte(l.BottomRow + 1), r.NormalFore, 0,
          RepeatChar(Byte(l.RightColumn - l.LeftColumn - 1), ' '));
}

// Goes over the window's edge even after OpenWindow, which was given NormalFore; this pass applies
// FrameFore.
void DrawMenuFrame(const Menu& m) {
  const MenuRecord& r = m.record;
  const MenuLayout& l = m.layout;
  const uint8_t style = r.BoxStyle;
  if (style == kNoBox) return;
  if (style == kBarBox) {
    const uint8_t width = Byte(l.RightColumn - l.LeftColumn + 1);
    WriteAT(m.kit, Byte(l.LeftColumn), Byte(l.TopRow), r.FrameFore, r.NormalBack,
            RepeatChar(width, kUpperHalfBlock));
    // The rule takes the last heading row: with TopRow 5 and HeadingRows 3 it lies on row 7.
    WriteAT(m.kit, Byte(l.LeftColumn), Byte(l.TopRow + l.HeadingRows - 1), r.FrameFore,
            r.NormalBack, RepeatChar(width, kRule));
    return;
  }
  // DrawFrame gets the plain kind here; the shadow that a shadowed style adds is painted with the
  // window.
  DrawFrame(m.kit, static_cast<int16_t>(l.LeftColumn), static_cast<int16_t>(l.TopRow),
            static_cast<int16_t>(l.RightColumn), static_cast<int16_t>(l.BottomRow), r.FrameFore,
            r.NormalBack, style < kShadowedBoxStyles ? style : style - kShadowedBoxStyles);
}

void DrawHeadings(const Menu& m) {
  const MenuRecord& r = m.record;
  const MenuLayout& l = m.layout;
  const uint8_t left = Byte(l.LeftColumn), right = Byte(l.RightColumn);
  if (!r.Heading1.Empty()) {
    WriteCentredSpan(m.kit, left, right, Byte(Heading1Row(l)), r.HighlightFore, r.NormalBack,
                     r.Heading1);
  }
  if (!r.Heading2.Empty()) {
    WriteCentredSpan(m.kit, left, right, Byte(Heading2Row(l)), r.HighlightFore, r.NormalBack,
                     r.Heading2);
  }
}

// Works from back to front, as each step overwrites cells of the one before: window, frame,
// headings, topics, then the highlight. The choice must already be within 1 to TopicCount.
void DrawMenu(const Menu& m, bool restore_screen, int choice) {
  const MenuRecord& r = m.record;
  const MenuLayout& l = m.layout;
  // OpenWindow saves the covered cells for CloseWindow; PaintWindow saves nothing, so that menu
  // stays on the screen afterwards.
  if (restore_screen) {
    OpenWindow(m.kit, static_cast<int16_t>(l.LeftColumn), static_cast<int16_t>(l.TopRow),
               static_cast<int16_t>(l.RightColumn), static_cast<int16_t>(l.BottomRow), r.NormalFore,
               r.NormalBack, r.BoxStyle);
  } else {
    PaintWindow(m);
  }
  DrawMenuFrame(m);
  DrawHeadings(m);
  for (int n = 1; n <= r.TopicCount; ++n) DrawTopic(m, n, false);
  DrawTopic(m, choice, true);
}

// Reads keys until the menu ends; the hook sees every key first.
void Select(const Menu& m, int16_t& choice, int16_t& code) {
  uint8_t col = 0, row = 0, top = 0, bottom = 0;
  // Must come before HideCursor, so that the shape put back at the end is the one the caller had.
  GetCursor(m.kit, col, row, top, bottom);
  HideCursor(m.kit);
  // The highlight follows the mouse without a button held.
  m.kit.host.WantMouseMotion(true);
  // The hook's code is the menu's own variable; it starts at 0 and keeps
  // whatever the hook leaves in it from one key to the next.
  int16_t hook_code = 0;
  for (;;) {
    KeyCode key = ReadKeyCode(m.kit);
    if (m.record.KeyHook) m.record.KeyHook(key, choice, hook_code);
    const MenuMove move = SelectByKey(m.record, key, choice);
    // Only the two affected topics are repainted, and this happens before the outcome is looked
    // at, so a key that both moves and ends still shows its final choice.
    if (move.Choice != choice) {
      DrawTopic(m, choice, false);
      DrawTopic(m, move.Choice, true);
      choice = move.Choice;
    }
    if (move.Outcome == MenuOutcome::kGoOn) continue;
    // A hook that ends the menu with 0 or 1 in its code gives the caller the same result as a
    // choice or an escape.
    code = move.Outcome == MenuOutcome::kChosen    ? 0
           : move.Outcome == MenuOutcome::kEscaped ? 1
                                                   : hook_code;
    break;
  }
  SetCursorShape(m.kit, top, bottom);
}

}  // namespace

void SetMenuDefaults(Kit& kit, MenuRecord& menu) {
  const bool mono = kit.Screen.MonoDisplay;
  menu.Heading1.Clear();
  menu.Heading2.Clear();
  menu.Topic[1].Clear();
  // The caller sets the count along with the topics; only the first topic is cleared here.
  menu.TopicCount = 0;
  menu.TopicsPerLine = 1;
  menu.HotKeyStyle = kNumberHotKeys;
  menu.LeftColumn = 0;
  menu.TopRow = 0;
  menu.BoxStyle = kBarBox;
  menu.HighlightFore = 15;
  // On a monochrome display both backgrounds are 0, so the highlight stands out by foreground 15
  // against 7 and by the pointer.
  menu.HighlightBack = mono ? 0 : 4;
  menu.NormalFore = 7;
  menu.NormalBack = mono ? 0 : 1;
  menu.FrameFore = mono ? 15 : 12;
  menu.Margin = 5;
  menu.EscapeAllowed = true;
  menu.KeyHook = nullptr;
}

// Lays out, draws, then selects. The record is taken by value, so nothing done to it here reaches
// the caller's.
MenuResult RunMenu(Kit& kit, MenuRecord menu, bool restore_screen, int16_t first_choice) {
  const MenuLayout layout = LayOutMenu(menu, kit.Screen.ScreenRows);
  // A menu cut to fit the screen may have fewer topics than the caller's
  // first choice; the highlight starts on a topic that is shown.
  MenuResult result;
  // With 5 topics a first choice of 7 becomes 5 and 0 becomes 1. The clamp requires a TopicCount
  // of at least 1, and has to follow the layout, which can lower the count.
  result.Choice = std::clamp<int16_t>(first_choice, 1, menu.TopicCount);
  const Menu m{kit, menu, layout};
  DrawMenu(m, restore_screen, result.Choice);
  kit.Keys.MouseColumnThreshold = 2;
  Select(m, result.Choice, result.Code);
  // Takes the top entry off the window stack, so a window opened by the hook has to be closed
  // before the menu ends.
  if (restore_screen) CloseWindow(kit);
  return result;
}

}  // namespace kit
