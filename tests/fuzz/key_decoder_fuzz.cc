// SPDX-License-Identifier: MIT
// Bytes from the terminal in, keys and mouse actions out. The first byte of
// each chunk says how long after the previous chunk it came.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/terminal/key_decoder.h"

using namespace platform;

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void CheckInputs(const std::vector<TerminalInput>& inputs) {
  for (const auto& in : inputs) {
    if (in.kind == TerminalInput::Kind::Key) {
      // An ordinary key is a character 1..255; an extended key has a scan code.
      Check(in.key.Character != 0 || in.key.Scan != 0, "key with neither character nor scan");
    }
    if (in.kind == TerminalInput::Kind::Mouse) {
      Check(in.mouse.Col >= 1 && in.mouse.Row >= 1, "mouse report outside the window");
    }
    if (in.kind == TerminalInput::Kind::Paste) {
      Check(in.paste.size() <= KeyDecoder::kLongestPaste, "paste past its limit");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KeyDecoder decoder;
  std::vector<TerminalInput> out;
  int64_t now = 1000;
  size_t i = 0;
  while (i < size) {
    now += data[i] % 80;  // sometimes within the Esc time, sometimes past it
    size_t len = std::min<size_t>(size - i - 1, 1 + data[i] / 32);
    std::string_view chunk(reinterpret_cast<const char*>(data + i + 1), len);
    if (decoder.MillisecondsToDeadline(now) == 0) decoder.Expire(now, out);
    decoder.Feed(chunk, now, out);
    i += 1 + len;
    int wait = decoder.MillisecondsToDeadline(now);
    Check(wait >= -1 && wait <= KeyDecoder::kStringWaitMs, "deadline out of range");
  }
  decoder.Expire(now + KeyDecoder::kStringWaitMs, out);
  Check(!decoder.Waiting(), "bytes left waiting after the longest wait");
  CheckInputs(out);
  return 0;
}
