// SPDX-License-Identifier: MIT
#include "design/source_generator.h"

#include <algorithm>
#include <string_view>

#include "design/pascal_text.h"
#include "design/source_text.h"
#include "platform/ascii_text.h"

namespace design {

using platform::NumberToText;

namespace {

// Builds the generated Pascal program as a list of lines, in which fixed blocks alternate with
// lines made from the screen, the coloured strings and the fields. SourceLines limits both counts
// first and passes them to the helpers, which index the tables without checks of their own. The
// helpers append to one shared vector, so the order of the calls is the order of the program.
std::string Num(int32_t value) {
  return NumberToText(value);
}

// One Add_Field line: the field, its neighbours before and after (each named
// twice), then where it stands.
std::string LinkLine(int field, int before, int after, int16_t column, int16_t row) {
  return "Add_Field(" + Num(field) + "," + Num(before) + "," + Num(after) + "," + Num(before) +
         "," + Num(after) + "," + Num(column) + "," + Num(row) + ");";
}

void AddLinkLines(std::vector<std::string>& out, const FieldTable& fields, int n) {
  // The fields form a ring: the first has the last before it, and the last has the first after it.
  // With 3 fields, field 1 gets 3 and 2, field 2 gets 1 and 3, and field 3 gets 2 and 1.
  out.push_back(LinkLine(1, n, 2, fields.Entries[1].FieldColumn, fields.Entries[1].FieldRow));
  for (int k = 2; k <= n - 1; ++k) {
    out.push_back(
        LinkLine(k, k - 1, k + 1, fields.Entries[k].FieldColumn, fields.Entries[k].FieldRow));
  }
  // With no fields this line names field 0, which has no place: 0 and 0.
  const int16_t column = n >= 1 ? fields.Entries[n].FieldColumn : 0;
  const int16_t row = n >= 1 ? fields.Entries[n].FieldRow : 0;
  out.push_back(LinkLine(n, n - 1, 1, column, row));
}

void AddFieldLines(std::vector<std::string>& out, const FieldTable& fields, int n) {
  for (int k = 1; k <= n; ++k) {
    for (const FieldCall& f : kFieldCalls) {
      // A field whose type has no entry in kFieldCalls adds no line.
      if (f.type != fields.Entries[k].FieldType) continue;
      out.push_back(std::string(f.call) + Num(k) + ",items[" + Num(k) + std::string(f.member) +
                    PascalQuoted(fields.Entries[k].FieldPicture.View()) + std::string(f.tail));
    }
  }
}

void AddScreenLines(std::vector<std::string>& out, const ScreenImage& image,
                    const ColourSettings& colours, const ColouredStringTable& strings, int m) {
  const std::string text = colours.TextColourName.Str();
  const std::string screen = colours.ScreenColourName.Str();
  for (int y = 1; y <= kScreenFileRows; ++y) {
    out.push_back("FastWrite(1," + Num(y) + ",attr(" + text + "," + screen + ")," +
                  PascalQuoted(image.Row(y).View()) + ");");
  }
  // The strings follow all 24 rows, so their calls run after the rows they stand on have been
  // written. They share the screen colour and bring their own text colour.
  for (int j = 1; j <= m; ++j) {
    out.push_back("WriteAT(" + Num(strings.Entries[j].StringColumn) + "," +
                  Num(strings.Entries[j].StringRow) + "," +
                  strings.Entries[j].StringColourName.Str() + "," + screen + "," +
                  PascalQuoted(strings.Entries[j].StringText.View()) + ");");
  }
}

}  // namespace

std::vector<std::string> SourceLines(const ScreenImage& image, const FieldTable& fields,
                                     const ColourSettings& colours,
                                     const ColouredStringTable& strings) {
  // The scan never counts past the table; a count outside it is read no
  // further than the table reaches.
  const int n = std::clamp<int>(fields.FieldCount, 0, FieldTable::MaxFields);
  const int m = std::clamp<int>(strings.StringCount, 0, ColouredStringTable::MaxColouredStrings);

  std::vector<std::string> out(kSourceHead.begin(), kSourceHead.end());
  // The array bound, Create_Fields and the loop near the end all use the same limited n and must
  // stay in step.
  out.push_back("var   items:array[1.." + Num(n) + "] of Item_Rec;");
  out.insert(out.end(), kSetUpHead.begin(), kSetUpHead.end());
  AddScreenLines(out, image, colours, strings, m);
  out.push_back("Create_Fields(" + Num(n) + ");");
  AddLinkLines(out, fields, n);
  AddFieldLines(out, fields, n);
  out.insert(out.end(), kResetHead.begin(), kResetHead.end());
  out.push_back("  For a:=1 to " + Num(n) + " do");
  out.insert(out.end(), kSourceTail.begin(), kSourceTail.end());
  return out;
}

void WriteSourceFile(const ScreenImage& image, const FieldTable& fields,
                     const ColourSettings& colours, const ColouredStringTable& strings,
                     platform::TextFile& work_file) {
  for (const std::string& line : SourceLines(image, fields, colours, strings)) {
    work_file.WriteLine(line);
  }
}

}  // namespace design
