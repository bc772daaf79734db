// Menu records the kit's tests share: the application's main menu, filled
// here by hand since the kit's tests cannot use the application.
#pragma once

#include "kit/pop_up_menu.h"

namespace testkit {

inline kit::MenuRecord MainMenu() {
  kit::MenuRecord m;
  m.Heading1 = "Editor and Converter";
  m.Heading2 = "Main Menu";
  m.Topic[1] = "Edit a Screen";
  m.Topic[2] = "Convert Screen File to Turbo Pascal";
  m.Topic[3] = "Exit to DOS";
  m.TopicCount = 3;
  m.TopicsPerLine = 1;
  m.HotKeyStyle = 3;
  m.LeftColumn = 8;
  m.TopRow = 8;
  m.BoxStyle = 8;
  m.HighlightFore = 15;
  m.HighlightBack = 7;
  m.NormalFore = 9;
  m.NormalBack = 4;
  m.FrameFore = 14;
  m.Margin = 2;
  m.EscapeAllowed = 1;
  return m;
}

}  // namespace testkit
