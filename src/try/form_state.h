// SPDX-License-Identifier: MIT
// The form of a generated program as a value: its fields with their links,
// pictures, texts and variables, the field being filled and the cursor; and
// one key's step from one state to the next. Pure: painting and reading keys
// are the run's business, so every rule can be tried with a table of keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "try/field_picture.h"

namespace tryform {

// The keys as the generated program's keyboard unit gives them: a character
// as its code page 437 code, an extended key as 256 plus its PC scan code.
enum FormKey : uint16_t {
  kFormBackspace = 8,
  kFormTab = 9,
  kFormEnter = 13,
  kFormEsc = 27,
  kFormExtended = 256,
  kFormShiftTab = kFormExtended + 15,
  kFormF10 = kFormExtended + 68,
  kFormHome = kFormExtended + 71,
  kFormUp = kFormExtended + 72,
  kFormLeft = kFormExtended + 75,
  kFormRight = kFormExtended + 77,
  kFormEnd = kFormExtended + 79,
  kFormDown = kFormExtended + 80,
  kFormDel = kFormExtended + 83,
  kFormInputEnded = 0xFFFF,
};

enum Link { kLinkBefore = 0, kLinkAfter = 1, kLinkBefore2 = 2, kLinkAfter2 = 3 };

// The variable a field is bound to; the member of its kind holds the value.
struct FieldValue {
  std::string s;
  double r = 0;
  int64_t whole = 0;  // integer, byte, word or longint
};

struct FormField {
  ValueKind kind = ValueKind::kNone;
  std::string picture;
  std::string text;  // what the field shows, place by place
  int col = 0, row = 0;
  std::array<int, 4> links{};  // before, after, before2, after2
  int64_t low_whole = 0, high_whole = 0;
  double low_real = 0, high_real = 0;
  FieldValue value;
};

enum class FormEnd { kNone, kF10, kEsc, kInputEnded };

struct FormState {
  std::vector<FormField> fields;  // field k at index k - 1
  int current = 0;                // 0: no field can be filled
  int place = 0;                  // the cursor's place in the current field
  bool at_end = false;            // a character went into the last place
  std::string original;           // the current field's text when entered
  FormEnd ended = FormEnd::kNone;
};

struct StepEffects {
  bool beep = false;
};

// Binds field id (from 1) to a value of that kind with its picture and
// range (both 0: the kind's own), and shows the value in it.
void BindField(FormState& form, int id, ValueKind kind, const std::string& picture,
               int64_t low_whole = 0, int64_t high_whole = 0, double low_real = 0,
               double high_real = 0);

// Every field shows its variable's value (Display_All_Fields).
void ShowAllValues(FormState& form);

// The input starts at field `first`, or at the lowest field that can be
// filled when that one cannot.
void StartInput(FormState& form, int first);

// One key; ended is set when the key ends the input.
StepEffects Step(FormState& form, uint16_t key);

// The field and place the cursor stands on; place 0 when no field is filled.
struct CursorPlace {
  int field = 0;
  int place = 0;
};
CursorPlace CursorOf(const FormState& form);

// The cell of place p (from 1) of a field, counting cells from 0 row after
// row; fields run on into the next row as texts do.
int64_t PlaceCell(const FormField& field, int p);

}  // namespace tryform
