// SPDX-License-Identifier: MIT
#include "try/form_session.h"

#include "kit/cursor.h"
#include "platform/host.h"
#include "try/form_screen.h"
#include "try/source_form.h"

namespace tryform {

namespace {

// Joins the form's state to its screen: the constructor builds the form, paints it and starts the
// input, and Hand passes one key to Step and then repaints the fields it may have touched. form_
// holds the truth, and the screen follows it after each key.
constexpr int kBeepHertz = 800;

}  // namespace

uint16_t FormKeyOf(platform::PcKey key) {
  if (key.Character == 10) return kFormEnter;
  if (key.Character != 0) return key.Character;
  return static_cast<uint16_t>(kFormExtended + key.Scan);
}

FormSession::FormSession(kit::Kit& kit, const design::ParsedSource& source) : kit_(kit) {
  form_ = FormOfSource(source);
  PaintBackground(kit_, source);
  PaintAllFields(kit_, form_);
  StartInput(form_, 1);
  // StartInput may have chosen another field than 1, or none, so current is read back.
  if (form_.current > 0) {
    PaintField(kit_, form_.fields[static_cast<size_t>(form_.current - 1)], kActiveFieldAttr);
  }
  PlaceFormCursor(kit_, form_);
}

FormChange FormSession::Hand(uint16_t key) {
  FormChange change;
  if (Ended()) return {false, 0, true};
  // Kept before Step, which may move current.
  const int left = form_.current;
  change.beep = Step(form_, key).beep;
  if (change.beep) kit_.host.PlayTone(kBeepHertz, 0);
  // The field left goes back to the fields' colour.
  if (left > 0 && left != form_.current) {
    change.left = left;
    PaintField(kit_, form_.fields[static_cast<size_t>(left - 1)], kFieldAttr);
  }
  change.ended = Ended();
  // Repainted even when the field stays current, since the key may have changed its text or Esc
  // put the old one back.
  if (form_.current > 0) {
    PaintField(kit_, form_.fields[static_cast<size_t>(form_.current - 1)],
               change.ended ? kFieldAttr : kActiveFieldAttr);
  }
  if (change.ended) {
    kit::HideCursor(kit_);
  } else {
    PlaceFormCursor(kit_, form_);
  }
  return change;
}

}  // namespace tryform
