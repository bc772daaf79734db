// SPDX-License-Identifier: MIT
#include "kit/menu_selection.h"

#include "kit/text_utilities.h"

namespace kit {

namespace {

struct Grid {
  int n;      // topics
  int slots;  // column slots
};

int Wrapped(int topic, const Grid& g) {
  if (topic > g.n) return 1;
  if (topic < 1) return g.n;
  return topic;
}

int SlotOf(int topic, const Grid& g) {
  const int slot = topic % g.slots;
  return slot == 0 ? g.slots : slot;
}

// The top of the next column slot once the bottom is passed. With fewer
// topics than slots the rule can point past the last topic; the highlight
// then wraps round like Right does.
int Down(int cur, const Grid& g) {
  if (cur + g.slots <= g.n) return cur + g.slots;
  return Wrapped(cur % g.slots + 1, g);
}

// The lowest topic of the previous column slot once the top is passed; with
// fewer topics than slots, wrapping as Left does.
int Up(int cur, const Grid& g) {
  if (cur - g.slots >= 1) return cur - g.slots;
  const int v = g.slots * (g.n / g.slots) - g.slots + cur - 1;
  return Wrapped(v + g.slots <= g.n ? v + g.slots : v, g);
}

int MouseUp(int cur, const Grid& g) {
  return cur - g.slots >= 1 ? cur - g.slots : cur;
}
int MouseDown(int cur, const Grid& g) {
  return cur + g.slots <= g.n ? cur + g.slots : cur;
}
int MouseLeft(int cur, const Grid& g) {
  return cur > 1 && SlotOf(cur, g) != 1 ? cur - 1 : cur;
}
int MouseRight(int cur, const Grid& g) {
  return cur + 1 <= g.n && cur % g.slots != 0 ? cur + 1 : cur;
}

// Style 4: the first topic from the highlighted one on whose first capital
// is the letter; 0 when none is.
int FirstCapitalMatch(const MenuRecord& menu, KeyCode letter, int cur, const Grid& g) {
  for (int step = 0; step < g.n; ++step) {
    const int topic = (cur - 1 + step) % g.n + 1;
    if (FirstCapital(menu.Topic[topic]) == letter) return topic;
  }
  return 0;
}

MenuMove Chosen(int topic) {
  return {static_cast<int16_t>(topic), MenuOutcome::kChosen};
}
MenuMove Moved(int topic) {
  return {static_cast<int16_t>(topic), MenuOutcome::kGoOn};
}

MenuMove HotKey(const MenuRecord& menu, KeyCode key, int cur, const Grid& g) {
  const uint8_t style = menu.HotKeyStyle;
  if (key >= kKeyF1 && key <= kKeyF10) {
    const int n = key - kKeyF1 + 1;
    return style == kFunctionHotKeys && n <= g.n ? Chosen(n) : Moved(cur);
  }
  if (key >= '0' && key <= '9') {
    const int n = key - '0';
    const bool digits = style == kNumberHotKeys || style == kFunctionHotKeys;
    return digits && n >= 1 && n <= g.n ? Chosen(n) : Moved(cur);
  }
  if (key >= 'A' && key <= 'Z') {
    if (style == kLetterHotKeys) {
      const int n = key - 'A' + 1;
      return n <= g.n ? Chosen(n) : Moved(cur);
    }
    if (style == kCapitalHotKeys) {
      const int n = FirstCapitalMatch(menu, key, cur, g);
      return n != 0 ? Chosen(n) : Moved(cur);
    }
  }
  return Moved(cur);
}

}  // namespace

MenuMove SelectByKey(const MenuRecord& menu, KeyCode key, int16_t current) {
  const Grid g{menu.TopicCount, menu.TopicsPerLine == 0 ? 1 : menu.TopicsPerLine};
  const int cur = current;
  switch (UpperCased(key)) {
    case 0:
      return {current, MenuOutcome::kHookEnded};
    case kKeyEnter:
    case kMouseLeftButton:
      return Chosen(cur);
    case kKeyEsc:
    case kMouseRightButton:
      if (menu.EscapeAllowed) return {current, MenuOutcome::kEscaped};
      return Moved(g.n);
    case kKeySpace:
    case kKeyRight:
      return Moved(Wrapped(cur + 1, g));
    case kKeyLeft:
      return Moved(Wrapped(cur - 1, g));
    case kKeyDown:
      return Moved(Down(cur, g));
    case kKeyUp:
      return Moved(Up(cur, g));
    case kKeyHome:
      return Moved(1);
    case kKeyEnd:
      return Moved(g.n);
    case kMouseUp:
      return Moved(MouseUp(cur, g));
    case kMouseDown:
      return Moved(MouseDown(cur, g));
    case kMouseLeft:
      return Moved(MouseLeft(cur, g));
    case kMouseRight:
      return Moved(MouseRight(cur, g));
    default:
      return HotKey(menu, UpperCased(key), cur, g);
  }
}

}  // namespace kit
