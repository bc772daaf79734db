#include "try/keys_run.h"

#include <algorithm>

#include "kit/cursor.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/scripted_host.h"
#include "try/form_run.h"
#include "try/form_screen.h"
#include "try/source_form.h"

namespace tryform {

namespace {

// The bytes a terminal sends, as the keys the scripted host hands out.
void ScriptFromBytes(std::string_view bytes, platform::ScriptedHost& host) {
  platform::KeyDecoder decoder;
  std::vector<platform::TerminalInput> inputs;
  decoder.Feed(bytes, 0, inputs);
  decoder.Finish(inputs);
  auto key = [&](platform::PcKey k) {
    if (k.Character != 0) {
      host.Key(k.Character);
    } else {
      host.Extended(k.Scan);
    }
  };
  for (const platform::TerminalInput& in : inputs) {
    if (in.kind == platform::TerminalInput::Kind::Break) host.Break();
    if (in.kind == platform::TerminalInput::Kind::Key) key(in.key);
    // As in a terminal, where try does not ask for pastes: typed.
    if (in.kind == platform::TerminalInput::Kind::Paste) {
      for (platform::PcKey k : platform::PasteAsKeys(in.paste)) key(k);
    }
  }
}

}  // namespace

KeysRun RunFormWithKeys(const design::ParsedSource& source, std::string_view keys) {
  platform::ScriptedHost host;
  kit::Kit kit(host);
  kit::ClearScreen(kit);
  ScriptFromBytes(keys, host);
  KeysRun run;
  try {
    StartForm(kit, source, run.form);
    const FormKeySource script = ScriptKeys(kit.Pc, host);
    RunForm(kit, run.form, [&]() -> uint16_t {
      if (host.ScriptDone()) {
        run.waiting = host.Cells();
        run.cursor_col = host.CursorCol();
        run.cursor_row = host.CursorRow();
        run.cursor_top = host.CursorTop();
        run.cursor_bottom = host.CursorBottom();
      }
      return script();
    });
  } catch (const platform::ProgramEnded& ended) {
    run.status = ended.exit_code;
  }
  run.cells = host.Cells();
  run.standard_output = host.StandardOutput();
  run.beeps = static_cast<int>(host.Tones().size());
  return run;
}

}  // namespace tryform
