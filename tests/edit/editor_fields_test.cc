// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "edit/editor_events.h"
#include "edit/editor_session.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace edit;
using namespace edittest;
using namespace platform;
using testkit::TempFolder;

namespace {

TEST(FieldDialog, PlacesTheMarkerAndPictureOfTheTypeChosen) {
  ScriptedHost host;
  EditorSession s(host, "");
  GoTo(s, 7, 2);
  s.Handle(KeyEvent(CtrlKey('N')));
  ASSERT_EQ(s.CurrentPanel(), Panel::kFieldDialog);
  s.Handle(KeyEvent(13));  // a String of 10 places
  EXPECT_EQ(Row(s, 2).substr(6, 12), "[XXXXXXXXXX ");
  // An Integer of 5 places, chosen by its letter, its width typed.
  GoTo(s, 7, 4);
  s.Handle(KeyEvent(CtrlKey('N')));
  Type(s, "i");
  s.Handle(KeyEvent(9));
  s.Handle(KeyEvent(8));
  s.Handle(KeyEvent(8));
  Type(s, "5");
  EXPECT_NE(ShownRow(s, 12).find("Picture: 99999"), std::string::npos) << ShownRow(s, 12);
  s.Handle(KeyEvent(13));
  EXPECT_EQ(Row(s, 4).substr(6, 7), "\\99999 ");
  // A Real with a picture typed: places, a point, a literal.
  GoTo(s, 20, 6);
  s.Handle(KeyEvent(CtrlKey('N')));
  Press(s, kScanRight);  // String -> Real
  Press(s, kScanUp);     // the picture's line
  for (int i = 0; i < 10; ++i) s.Handle(KeyEvent(8));
  Type(s, "#99.99%");
  s.Handle(KeyEvent(13));
  EXPECT_EQ(Row(s, 6).substr(19, 8), "|#99.99%");
  Press(s, kScanF7);
  EXPECT_NE(ShownRow(s, 5).find(" 3  R   #99.99%"), std::string::npos) << ShownRow(s, 5);
  EXPECT_NE(ShownRow(s, 5).find("Real"), std::string::npos);
  s.Handle(KeyEvent(27));
  // Each placing is one step of the history.
  s.Handle(KeyEvent(CtrlKey('Z')));
  s.Handle(KeyEvent(CtrlKey('Z')));
  s.Handle(KeyEvent(CtrlKey('Z')));
  EXPECT_FALSE(s.Changed());
}

struct RefusedField {
  const char* name;
  int col;
  const char* type_keys;  // typed on the type line
  const char* picture;    // typed on the picture line after clearing it; null: the default
  const char* says;
};

class FieldRefused : public ::testing::TestWithParam<RefusedField> {};

TEST_P(FieldRefused, WithOneLineAndTheDesignUnchanged) {
  const RefusedField& c = GetParam();
  ScriptedHost host;
  EditorSession s(host, "");
  GoTo(s, 40, 3);
  Type(s, "#");  // something at column 40 of row 3
  GoTo(s, c.col, 3);
  s.Handle(KeyEvent(CtrlKey('N')));
  Type(s, c.type_keys);
  if (c.picture != nullptr) {
    Press(s, kScanUp);
    for (int i = 0; i < 12; ++i) s.Handle(KeyEvent(8));
    Type(s, c.picture);
  }
  const DesignGrid before = s.Grid();
  s.Handle(KeyEvent(13));
  EXPECT_EQ(s.Grid(), before);
  EXPECT_EQ(s.CurrentPanel(), Panel::kFieldDialog);
  EXPECT_NE(ShownRow(s, 25).find(c.says), std::string::npos) << ShownRow(s, 25);
}

const RefusedField kRefused[] = {
    {"TooWide", 75, "", nullptr, "would end at column 85: the row has 80"},
    {"AnXInANumber", 2, "w", "99X", "X takes any character: a Word field's places are 9 or #"},
    {"APointInAWholeNumber", 2, "b", "9.9", "A point belongs to a Real"},
    {"NoPlace", 2, "", "--", "no place to type in"},
    {"JoinsTheTextAfter", 29, "", nullptr, "would join it"},
};
INSTANTIATE_TEST_SUITE_P(Cases, FieldRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(FieldsList, ShowsLintsWarningsWithTheirPlaceAndEnterGoesThere) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  std::string row1(79, ' ');
  row1 += '[';  // a marker in column 80: a field with no room
  folder.Write("w.txt", testkit::ScreenFile({"Name: [XXXX", "", row1}));
  ScriptedHost host;
  EditorSession s(host, "w.txt");
  ASSERT_FALSE(s.StatusText().find("lint 0") != std::string::npos);
  Press(s, kScanF7);
  std::string shown;
  for (int row = 3; row <= 23; ++row) shown += ShownRow(s, row) + "\n";
  const size_t lint = shown.find("lint 3:80 ");
  ASSERT_NE(lint, std::string::npos) << shown;
  EXPECT_NE(ShownRow(s, 24).find("[=S string"), std::string::npos);
  // The warnings come after the two fields.
  Press(s, kScanDown, 2);
  s.Handle(KeyEvent(13));
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(80, 3));
}

}  // namespace
