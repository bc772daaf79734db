// SPDX-License-Identifier: MIT
#include "try/source_form.h"

namespace tryform {

namespace {

// An unknown letter gives a field without a kind, which is shown nowhere in the values and cannot
// be filled.
ValueKind KindOf(char type) {
  switch (type) {
    case 'S':
      return ValueKind::kText;
    case 'R':
      return ValueKind::kReal;
    case 'I':
      return ValueKind::kInteger;
    case 'B':
      return ValueKind::kByte;
    case 'W':
      return ValueKind::kWord;
    case 'L':
      return ValueKind::kLongInt;
    default:
      return ValueKind::kNone;
  }
}

void AddField(FormState& form, int id, int before, int after, int col, int row) {
  if (id < 1 || id > static_cast<int>(form.fields.size())) return;
  FormField& f = form.fields[static_cast<size_t>(id - 1)];
  f.col = col;
  f.row = row;
  // The second pair repeats the first, so Left and Right at a field's edges lead where Up and Down
  // lead.
  f.links = {before, after, before, after};
}

}  // namespace

FormState FormOfSource(const design::ParsedSource& source) {
  FormState form;
  const int n = static_cast<int>(source.Fields.size());
  form.fields.resize(source.Fields.size());
  const auto at = [&](int k) { return source.Fields[static_cast<size_t>(k - 1)]; };
  // The generator's Add_Field lines in their order: the first field's, the
  // middle ones', the last one's; with one field the last line, naming it
  // again, is the one that holds.
  if (n >= 1) {
    AddField(form, 1, n, 2, at(1).Column, at(1).Row);
    for (int k = 2; k <= n - 1; ++k) AddField(form, k, k - 1, k + 1, at(k).Column, at(k).Row);
    // With three fields the links are 3 and 2, 1 and 3, 2 and 1. With a single field this
    // overwrites 1 and 2 by 0 and 1: nowhere before it, itself after it.
    AddField(form, n, n - 1, 1, at(n).Column, at(n).Row);
  }
  for (int k = 1; k <= n; ++k) BindField(form, k, KindOf(at(k).Type), at(k).Picture);
  ShowAllValues(form);
  return form;
}

char MemberOf(ValueKind kind) {
  switch (kind) {
    case ValueKind::kText:
      return 's';
    case ValueKind::kReal:
      return 'r';
    case ValueKind::kInteger:
      return 'i';
    case ValueKind::kByte:
      return 'b';
    case ValueKind::kWord:
      return 'w';
    case ValueKind::kLongInt:
      return 'l';
    default:
      return '?';
  }
}

}  // namespace tryform
