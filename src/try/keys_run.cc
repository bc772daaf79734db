// SPDX-License-Identifier: MIT
#include "try/keys_run.h"

#include <vector>

#include "kit/cursor.h"
#include "kit/kit.h"
#include "platform/cell_canvas.h"
#include "platform/terminal/key_decoder.h"
#include "try/form_session.h"

namespace tryform {

namespace {

// The bytes a terminal sends, as the keys and breaks a terminal host gives.
std::vector<platform::TerminalInput> InputsOfBytes(std::string_view bytes) {
  platform::KeyDecoder decoder;
  std::vector<platform::TerminalInput> inputs;
  decoder.Feed(bytes, 0, inputs);
  decoder.Finish(inputs);
  return inputs;
}

}  // namespace

KeysRun RunFormWithKeys(const design::ParsedSource& source, std::string_view keys) {
  platform::CellCanvas canvas;
  kit::Kit kit(canvas);
  kit::ClearScreen(kit);
  KeysRun run;
  FormSession session(kit, source);
  const auto hand = [&](platform::PcKey key) {
    if (!session.Ended() && session.Hand(FormKeyOf(key)).beep) ++run.beeps;
  };
  for (const platform::TerminalInput& in : InputsOfBytes(keys)) {
    if (session.Ended()) break;
    if (in.kind == platform::TerminalInput::Kind::Break) {
      // The console's break: "^C", a line end, exit status 255.
      run.standard_output = "^C\n";
      run.status = 255;
      break;
    }
    if (in.kind == platform::TerminalInput::Kind::Key) hand(in.key);
    // As in a terminal, where try does not ask for pastes: typed.
    if (in.kind == platform::TerminalInput::Kind::Paste) {
      for (const platform::PcKey key : platform::PasteAsKeys(in.paste)) hand(key);
    }
  }
  if (run.status == 0 && !session.Ended()) {
    run.waiting = canvas.Cells();
    run.cursor_col = canvas.CursorCol();
    run.cursor_row = canvas.CursorRow();
    run.cursor_top = canvas.CursorTop();
    run.cursor_bottom = canvas.CursorBottom();
    if (session.Hand(kFormInputEnded).beep) ++run.beeps;
  }
  run.form = session.Form();
  run.cells = canvas.Cells();
  return run;
}

}  // namespace tryform
