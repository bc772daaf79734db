// SPDX-License-Identifier: MIT
#include "try/form_state.h"

namespace tryform {

namespace {

// Holds the rules for filling a form: Step takes each key and edits the current field's text,
// follows a link to another field or ends the form. Typing changes a field's text alone;
// StoreValue turns it into the value when the field is left or on F10, and a text it refuses keeps
// the field current with a beep. Enter sets current, place, original and at_end together, so
// fields must be bound before StartInput. Field ids count from 1, with 0 for none, and FieldAt
// does not check them.
bool Exists(const FormState& form, int id) {
  return id >= 1 && id <= static_cast<int>(form.fields.size());
}

FormField& FieldAt(FormState& form, int id) {
  return form.fields[static_cast<size_t>(id - 1)];
}

const FormField& FieldAt(const FormState& form, int id) {
  return form.fields[static_cast<size_t>(id - 1)];
}

// Enter is called for editable fields alone, which is why place starts on a real place and not on
// 0.
bool Editable(const FormState& form, int id) {
  if (!Exists(form, id)) return false;
  const FormField& f = FieldAt(form, id);
  return f.kind != ValueKind::kNone && FirstPlace(f.picture) > 0;
}

void ShowValue(FormField& f) {
  switch (f.kind) {
    case ValueKind::kText:
      f.text = TextIntoPicture(f.value.s, f.picture);
      break;
    case ValueKind::kReal:
      f.text = RealIntoPicture(f.value.r, f.picture);
      break;
    case ValueKind::kNone:
      break;
    // The whole-number kinds share this path; their ranges matter when the text is read back.
    default:
      f.text = WholeIntoPicture(f.value.whole, f.picture);
      break;
  }
}

// Stores the field's text in its variable; false, with nothing stored, when
// the text is no number of the field's type and range.
bool StoreValue(FormField& f) {
  switch (f.kind) {
    case ValueKind::kNone:
      return true;
    case ValueKind::kText:
      f.value.s = TextValueOf(f.text, f.picture);
      return true;
    case ValueKind::kReal: {
      const std::optional<double> r = RealValueOf(f.text, f.picture);
      if (!r) return false;
      // Two zeros mean no limits. One limit other than 0 puts both in force: 0 to 10 refuses -1.
      if ((f.low_real != 0 || f.high_real != 0) && (*r < f.low_real || *r > f.high_real))
        return false;
      f.value.r = *r;
      return true;
    }
    default: {
      const std::optional<int64_t> n = WholeValueOf(f.text, f.picture, f.kind);
      if (!n) return false;
      // Comes on top of the kind's own range, which WholeValueOf has already tested.
      if ((f.low_whole != 0 || f.high_whole != 0) && (*n < f.low_whole || *n > f.high_whole))
        return false;
      f.value.whole = *n;
      return true;
    }
  }
}

// Where the link leads from field id: past fields that cannot be filled, at
// most once round; 0 for nowhere.
int LinkTarget(const FormState& form, int id, Link link) {
  int target = FieldAt(form, id).links[link];
  int steps = 0;
  const int count = static_cast<int>(form.fields.size());
  // The step count ends a ring of fields that cannot be filled, which would otherwise go round for
  // good.
  while (Exists(form, target) && !Editable(form, target) && steps < count) {
    target = FieldAt(form, target).links[link];
    ++steps;
  }
  // The target can be id itself when the links lead back to it; Follow then stores the value and
  // enters the same field afresh.
  return Editable(form, target) ? target : 0;
}

void Enter(FormState& form, int id) {
  form.current = id;
  // Kept so that Esc can put the text back.
  form.original = FieldAt(form, id).text;
  form.place = FirstPlace(FieldAt(form, id).picture);
  form.at_end = false;
}

void Follow(FormState& form, Link link, StepEffects& effects) {
  const int target = LinkTarget(form, form.current, link);
  // Checked before storing: with nowhere to go the key does nothing, and a bad text brings no beep
  // yet.
  if (target == 0) return;
  if (!StoreValue(FieldAt(form, form.current))) {
    effects.beep = true;
    return;
  }
  Enter(form, target);
}

void TypeCharacter(FormState& form, uint8_t ch, StepEffects& effects) {
  FormField& f = FieldAt(form, form.current);
  // Tested before Takes, because a digit place refuses a point when the picture has its own. It
  // works in a full field too, so at_end is cleared.
  if (f.kind == ValueKind::kReal && ch == '.' && PointPlace(f.picture) > 0) {
    form.at_end = false;
    AlignAtPoint(f.text, f.picture, form.place);
  } else if (!form.at_end && Takes(f.picture, form.place, f.kind, ch)) {
    f.text[static_cast<size_t>(form.place - 1)] = static_cast<char>(ch);
    const int next = NextPlace(f.picture, form.place);
    if (next > 0) {
      form.place = next;
    } else {
      // place stays on the last place and at_end marks the field full, so another character beeps
      // instead of overwriting the last one.
      form.at_end = true;
    }
  } else {
    effects.beep = true;
  }
}

void Backspace(FormState& form, FormField& f) {
  // In a full field place is already on the character typed last, so it is removed without
  // stepping back. After "123" in "999", Backspace leaves "12 " with place still 3.
  if (form.at_end) {
    form.at_end = false;
    RemovePlace(f.text, f.picture, form.place);
  } else if (PreviousPlace(f.picture, form.place) > 0) {
    form.place = PreviousPlace(f.picture, form.place);
    RemovePlace(f.text, f.picture, form.place);
  }
}

void End(FormState& form, const FormField& f) {
  const int end = EndPlace(f.text, f.picture);
  // Some place after the last character is free, or the field is blank and end is its first place.
  if (end > 0) {
    form.at_end = false;
    form.place = end;
    return;
  }
  // The last place is taken: the cursor goes there and the field counts as full, just as after
  // typing into it.
  form.at_end = true;
  while (NextPlace(f.picture, form.place) > 0) form.place = NextPlace(f.picture, form.place);
}

}  // namespace

void BindField(FormState& form, int id, ValueKind kind, const std::string& picture,
               int64_t low_whole, int64_t high_whole, double low_real, double high_real) {
  if (!Exists(form, id)) return;
  FormField& f = FieldAt(form, id);
  f.kind = kind;
  f.picture = picture;
  f.low_whole = low_whole;
  f.high_whole = high_whole;
  f.low_real = low_real;
  f.high_real = high_real;
  // Shows the value the field holds now; one set later needs ShowAllValues.
  ShowValue(f);
}

void ShowAllValues(FormState& form) {
  for (FormField& f : form.fields) ShowValue(f);
}

void StartInput(FormState& form, int first) {
  // Stays 0 when no field can be filled, which Step handles apart.
  form.current = 0;
  form.ended = FormEnd::kNone;
  if (Editable(form, first)) {
    Enter(form, first);
    return;
  }
  // When the wanted field cannot be filled, the lowest id that can be is taken.
  for (int id = 1; id <= static_cast<int>(form.fields.size()); ++id) {
    if (Editable(form, id)) {
      Enter(form, id);
      return;
    }
  }
}

StepEffects Step(FormState& form, uint16_t key) {
  StepEffects effects;
  if (form.ended != FormEnd::kNone) return effects;
  // With no field to fill, the keys that end the form still work and others pass without a beep.
  if (form.current == 0) {
    if (key == kFormF10) form.ended = FormEnd::kF10;
    if (key == kFormEsc) form.ended = FormEnd::kEsc;
    if (key == kFormInputEnded) form.ended = FormEnd::kInputEnded;
    return effects;
  }
  FormField& f = FieldAt(form, form.current);
  // Characters go to the field; control codes below 32 and keys above 255 are sorted out by the
  // switch.
  if (key >= 32 && key <= 255) {
    TypeCharacter(form, static_cast<uint8_t>(key), effects);
    return effects;
  }
  switch (key) {
    case kFormBackspace:
      Backspace(form, f);
      break;
    case kFormDel:
      // In a full field the input stands behind the last character, so there is nothing for Del to
      // remove.
      if (!form.at_end) RemovePlace(f.text, f.picture, form.place);
      break;
    case kFormLeft:
      // Leaving the full state is a step of its own: place is already on the last character and
      // stays there.
      if (form.at_end) {
        form.at_end = false;
      } else if (PreviousPlace(f.picture, form.place) > 0) {
        form.place = PreviousPlace(f.picture, form.place);
      } else {
        // From the first place the key leaves the field; the one before is entered at its first
        // place, not at its end.
        Follow(form, kLinkBefore2, effects);
      }
      break;
    case kFormRight:
      // On the last place, or in a full field, Right leaves by the link instead.
      if (!form.at_end && NextPlace(f.picture, form.place) > 0) {
        form.place = NextPlace(f.picture, form.place);
      } else {
        Follow(form, kLinkAfter2, effects);
      }
      break;
    case kFormHome:
      form.at_end = false;
      form.place = FirstPlace(f.picture);
      break;
    case kFormEnd:
      End(form, f);
      break;
    case kFormUp:
    case kFormShiftTab:
      Follow(form, kLinkBefore, effects);
      break;
    case kFormDown:
    case kFormTab:
    case kFormEnter:
      Follow(form, kLinkAfter, effects);
      break;
    case kFormF10:
      // Only the current field needs storing, as the others were stored when they were left.
      if (StoreValue(f)) {
        form.ended = FormEnd::kF10;
      } else {
        effects.beep = true;
      }
      break;
    case kFormEsc:
    case kFormInputEnded:
      // The text goes back to what it was on entry, and the value was not touched while typing.
      // Fields left earlier keep what was stored in them.
      f.text = form.original;
      form.ended = key == kFormEsc ? FormEnd::kEsc : FormEnd::kInputEnded;
      break;
    default:
      break;
  }
  return effects;
}

CursorPlace CursorOf(const FormState& form) {
  // A full field keeps the cursor on its last place, where the character
  // just typed stands, rather than on the cell after the field.
  return form.current == 0 ? CursorPlace{} : CursorPlace{form.current, form.place};
}

// Row 3, column 6, place 1 is cell 165. Widened before the arithmetic so that extreme rows or
// columns cannot overflow an int; the result may lie off the screen, which callers must check.
int64_t PlaceCell(const FormField& field, int p) {
  return (int64_t{field.row} - 1) * 80 + (int64_t{field.col} - 1) + (p - 1);
}

}  // namespace tryform
