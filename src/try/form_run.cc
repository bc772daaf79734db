/*
 * Connects the form's state to a screen and a source of keys. StartForm builds the state and draws
 * it, and RunForm then passes one key at a time to Step until the form has ended. The key sources
 * hide whether a keyboard or a script is read.
 */
#include "try/form_run.h"

#include "kit/cursor.h"
#include "platform/host.h"
#include "platform/terminal/scripted_host.h"
#include "try/form_screen.h"
#include "try/source_form.h"

namespace tryform {

namespace {

constexpr int kBeepHertz = 800;

uint16_t FormKeyOf(uint8_t ch) {
  // Both Enter bytes are Enter, as in the generated program.
  if (ch == 10) return kFormEnter;
  return ch;
}

}  // namespace

uint16_t ReadFormKey(kit::PcInput& input) {
  const uint8_t ch = input.ReadRawKey();
  if (ch != 0) return FormKeyOf(ch);
  // A zero byte announces an extended key, so the second read belongs to the same key.
  return static_cast<uint16_t>(kFormExtended + input.ReadRawKey());
}

// The function keeps a reference, so the input must outlive it.
FormKeySource HostKeys(kit::PcInput& input) {
  return [&input] { return ReadFormKey(input); };
}

FormKeySource ScriptKeys(kit::PcInput& input, platform::ScriptedHost& host) {
  return [&input, &host] {
    // Asked before reading, so no key is requested from a finished script.
    return host.ScriptDone() ? uint16_t{kFormInputEnded} : ReadFormKey(input);
  };
}

FormEnd RunForm(kit::Kit& kit, FormState& form, const FormKeySource& next_key) {
  while (form.ended == FormEnd::kNone) {
    // Fields count from 1 and 0 means none. Painting anew before each key also shows what the
    // previous one changed.
    if (form.current > 0) {
      PaintField(kit, form.fields[static_cast<size_t>(form.current - 1)], kActiveFieldAttr);
    }
    PlaceFormCursor(kit, form);
    const int left = form.current;
    const StepEffects effects = Step(form, next_key());
    if (effects.beep) kit.host.PlayTone(kBeepHertz, 0);
    // The field left goes back to the fields' colour.
    if (left > 0 && left != form.current) {
      PaintField(kit, form.fields[static_cast<size_t>(left - 1)], kFieldAttr);
    }
  }
  if (form.current > 0) {
    PaintField(kit, form.fields[static_cast<size_t>(form.current - 1)], kFieldAttr);
  }
  kit::HideCursor(kit);
  return form.ended;
}

// Set_up_screen, then the input from the first field.
void StartForm(kit::Kit& kit, const design::ParsedSource& source, FormState& form) {
  form = FormOfSource(source);
  PaintBackground(kit, source);
  PaintAllFields(kit, form);
  StartInput(form, 1);
}

}  // namespace tryform
