// SPDX-License-Identifier: MIT
// The key decoder on input as it really arrives: pastes in many reads and
// past their limit, terminal replies nobody asked for, broken mouse reports,
// and the keys a terminal's description names with their modifiers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scan_codes.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_facts.h"

using namespace platform;

namespace {

constexpr std::string_view kStart = "\x1b[200~";
constexpr std::string_view kEnd = "\x1b[201~";

// What came out, in short: pastes by their length and first and last
// bytes, refusals, keys by their code and modifiers, mouse reports.
std::string Show(const std::vector<TerminalInput>& inputs) {
  std::string s;
  for (const TerminalInput& in : inputs) {
    switch (in.kind) {
      case TerminalInput::Kind::Key:
        s += in.key.Character ? "ch" + std::to_string(in.key.Character)
                              : "scan" + std::to_string(in.key.Scan);
        if (in.modifiers) s += "+" + std::to_string(in.modifiers);
        break;
      case TerminalInput::Kind::Break:
        s += "break";
        break;
      case TerminalInput::Kind::CursorStyle:
        s += "style" + std::to_string(in.cursor_style);
        break;
      case TerminalInput::Kind::Paste:
        if (in.paste_refused) {
          s += "refused";
        } else {
          s += "paste" + std::to_string(in.paste.size());
        }
        break;
      case TerminalInput::Kind::Mouse:
        s += "mouse" + std::to_string(static_cast<int>(in.mouse.action)) + "/" +
             std::to_string(in.mouse.Button) + "@" + std::to_string(in.mouse.Col) + "," +
             std::to_string(in.mouse.Row);
        break;
    }
    s += " ";
  }
  return s;
}

// Reads at their times (ms); then the longest wait passes.
std::vector<TerminalInput> Decode(const std::vector<std::pair<std::string, int64_t>>& reads,
                                  KeyDecoder d = {}) {
  std::vector<TerminalInput> out;
  for (const auto& [bytes, at] : reads) d.Feed(bytes, at, out);
  d.Expire(reads.back().second + KeyDecoder::kStringWaitMs, out);
  EXPECT_FALSE(d.Waiting());
  return out;
}

// The bytes in reads of `size`, `gap_ms` apart.
std::vector<std::pair<std::string, int64_t>> InReads(std::string_view bytes, size_t size,
                                                     int64_t gap_ms) {
  std::vector<std::pair<std::string, int64_t>> reads;
  int64_t at = 1000;
  for (size_t i = 0; i < bytes.size(); i += size, at += gap_ms)
    reads.emplace_back(std::string(bytes.substr(i, size)), at);
  return reads;
}

// Lines "line 00" to "line NN" as a text editor's copy gives them.
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "line " + std::string(i < 10 ? "0" : "") + std::to_string(i);
    text += std::string(77, '.') + "\n";
  }
  return text;
}

std::string Bracketed(std::string_view text) {
  return std::string(kStart) + std::string(text) + std::string(kEnd);
}

TEST(KeyDecoderStreams, APasteComesWholeHoweverItArrives) {
  const std::string hundred(100, 'p');
  std::string with_quit = std::string(4274, 'a') + "\x11y";  // Ctrl-Q and y in its tail
  struct Case {
    const char* name;
    std::string text;
    size_t read_size;
    int64_t gap_ms;
  };
  const std::vector<Case> cases = {
      {"8,400 bytes in a terminal's 4 KiB reads", Lines(100), 4096, 0},
      {"Ctrl-Q and y in the tail of the last read", with_quit, 1000, 1},
      {"byte by byte", Lines(3), 1, 1},
      {"reads further apart than the Esc time", Lines(20), 300, 200},
      {"the end marker alone in the last read", Lines(2), Lines(2).size() + kStart.size(), 20},
  };
  {
    SCOPED_TRACE("40 + 60 bytes 5 ms apart, as over ssh");
    const std::vector<TerminalInput> out =
        Decode({{std::string(kStart) + hundred.substr(0, 40), 1000},
                {hundred.substr(40) + std::string(kEnd) + "q", 1005}});
    ASSERT_EQ(Show(out), "paste100 ch113 ");
    EXPECT_EQ(out[0].paste, hundred);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TerminalInput> out =
        Decode(InReads(Bracketed(c.text) + "q", c.read_size, c.gap_ms));
    ASSERT_EQ(Show(out), "paste" + std::to_string(c.text.size()) + " ch113 ");
    EXPECT_EQ(out[0].paste, c.text);
  }
}

TEST(KeyDecoderStreams, AnEndMarkerCutAnywhereStillEndsThePaste) {
  const std::string bytes = Bracketed("abc") + "x";
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    // Within the paste, a gap longer than the Esc time changes nothing.
    const int64_t gap = cut < kStart.size() ? 5 : 60;
    const std::vector<TerminalInput> out =
        Decode({{bytes.substr(0, cut), 1000}, {bytes.substr(cut), 1000 + gap}});
    ASSERT_EQ(Show(out), "paste3 ch120 ");
    EXPECT_EQ(out[0].paste, "abc");
  }
}

// Past its limit a paste is refused whole, never typed; what follows its
// end is typed again.
TEST(KeyDecoderStreams, APastePastItsLimitIsRefusedWhole) {
  const std::string longest(KeyDecoder::kLongestPaste, 'a');
  EXPECT_EQ(Show(Decode(InReads(Bracketed(longest) + "q", 4096, 0))), "paste1048576 ch113 ");
  std::string over = longest + "\x11y\r";
  EXPECT_EQ(Show(Decode(InReads(Bracketed(over) + "q", 4096, 0))), "refused ch113 ");
  EXPECT_EQ(Show(Decode(InReads(Bracketed(over) + Bracketed("ok"), 1 << 16, 0))),
            "refused paste2 ");
}

// A paste whose end marker never comes is given as it stands once no byte
// has come for the string wait; till then every byte, keys too, is its text.
TEST(KeyDecoderStreams, APasteWhoseEndNeverComesIsGivenAfterItsWait) {
  KeyDecoder d;
  std::vector<TerminalInput> out;
  d.Feed(std::string(kStart) + "abc\x1b[20", 1000, out);
  d.Expire(1000 + KeyDecoder::kEscapeWaitMs * 4, out);
  d.Feed("q", 1300, out);
  EXPECT_TRUE(out.empty()) << Show(out);
  EXPECT_EQ(d.MillisecondsToDeadline(1300), KeyDecoder::kStringWaitMs);
  d.Expire(1300 + KeyDecoder::kStringWaitMs, out);
  ASSERT_EQ(Show(out), "paste8 ");
  EXPECT_EQ(out[0].paste, "abc\x1b[20q");
  d.Feed("z", 9000, out);
  EXPECT_EQ(Show(out), "paste8 ch122 ");

  // At the end of the input (a file of keys) it is given at once.
  KeyDecoder ended;
  std::vector<TerminalInput> rest;
  ended.Feed(std::string(kStart) + "tail", 0, rest);
  ended.Finish(rest);
  EXPECT_EQ(Show(rest), "paste4 ");
  EXPECT_FALSE(ended.Waiting());
}

TEST(KeyDecoderStreams, RepliesNobodyAskedForAreSwallowedWhole) {
  const std::string base64(10000, 'Q');
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int64_t>> reads;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"OSC 52 answer ended by BEL", {{"\x1b]52;c;aGVsbG8=\x07q", 0}}, "ch113 "},
      {"OSC 11 answer ended by ST", {{"\x1b]11;rgb:ffff/ffff/ffff\x1b\\q", 0}}, "ch113 "},
      {"a long OSC 52 in many reads", InReads("\x1b]52;c;" + base64 + "\x07q", 4096, 100),
       "ch113 "},
      {"OSC cut by a pause longer than the Esc time",
       {{"\x1b]11;rgb:ff", 0}, {"ff/ffff/ffff\x1b", 120}, {"\\q", 240}},
       "ch113 "},
      {"an unfinished OSC, then a key after the wait",
       {{"\x1b]11;rgb:ffff", 0}, {"q", 100 + KeyDecoder::kStringWaitMs}},
       "ch113 "},
      {"an unfinished OSC ended by a cursor key",
       {{"\x1b]11;rgb:ff", 0}, {"\x1b[A", 70}},
       "scan72 "},
      {"an unfinished DCS", {{"\x1bP1$r2 q", 0}, {"w", 200 + KeyDecoder::kStringWaitMs}}, "ch119 "},
      {"another DCS answer (XTVERSION)", {{"\x1bP>|xterm(390)\x1b\\w", 0}}, "ch119 "},
      {"a DCS longer than any key",
       {{"\x1bP1+r" + std::string(200, '6') + "\x1b", 0}, {"\\w", 10}},
       "ch119 "},
      {"the cursor style's answer cut over reads", {{"\x1bP1$r", 0}, {"4 q\x1b\\", 90}}, "style4 "},
      {"a CSI with huge parameters", {{"\x1b[" + std::string(5000, '9') + "~q", 0}}, "ch113 "},
      {"a CSI with huge parameters in many reads",
       InReads("\x1b[1;" + std::string(9000, '5') + "Cq", 1000, 1), "ch113 "},
      {"a modifier no key has", {{"\x1b[1;99999999Cq", 0}}, "ch113 "},
      {"an X10 report of control bytes", {{std::string("\x1b[M\0\0\0q", 7), 0}}, "ch113 "},
      {"an X10 report at column 0", {{"\x1b[M  %q", 0}}, "ch113 "},
      {"an SGR report at a negative column", {{"\x1b[<0;-5;3Mq", 0}}, "ch113 "},
      {"an SGR report of another final byte", {{"\x1b[<0;5;3xq", 0}}, "ch113 "},
      // The keys these sequences start with stay keys.
      {"Alt-] alone", {{"\x1b]", 0}}, "scan27+2 "},
      {"Alt-] then a letter", {{"\x1b]a", 0}}, "scan27+2 ch97 "},
      {"Alt-P then a letter", {{"\x1bPa", 0}}, "scan25+2 ch97 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(Decode(c.reads)), c.want);
  }
}

// A release outside the window still ends the hold, where the pointer
// last was.
TEST(KeyDecoderStreams, AReleaseOutsideTheWindowIsTakenWhereThePointerWas) {
  EXPECT_EQ(Show(Decode({{"\x1b[<0;5;3M\x1b[<0;-2;3m", 0}})), "mouse0/0@5,3 mouse1/0@5,3 ");
  EXPECT_EQ(Show(Decode({{"\x1b[<0;5;3M\x1b[M#\x20\x20", 0}})), "mouse0/0@5,3 mouse1/-1@5,3 ");
}

// urxvt reports plain motion as motion with the left button held, and never
// a press: a held button counts only after its press.
TEST(KeyDecoderStreams, MotionClaimsAHeldButtonOnlyAfterItsPress) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"motion alone", "\x1b[<32;40;13M\x1b[<32;41;13M", "mouse2/-1@40,13 mouse2/-1@41,13 "},
      {"a drag", "\x1b[<0;40;13M\x1b[<32;41;13M\x1b[<0;41;13m",
       "mouse0/0@40,13 mouse2/0@41,13 mouse1/0@41,13 "},
      {"motion after the release", "\x1b[<0;40;13M\x1b[<0;40;13m\x1b[<32;41;13M",
       "mouse0/0@40,13 mouse1/0@40,13 mouse2/-1@41,13 "},
      {"the right button pressed, motion claiming the left", "\x1b[<2;40;13M\x1b[<32;41;13M",
       "mouse0/2@40,13 mouse2/-1@41,13 "},
      {"in X10 form", "\x1b[M@HM", "mouse2/-1@40,45 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(Decode({{c.bytes, 0}})), c.want);
  }
}

// urxvt's Shift+Right is ESC [ c, its Ctrl+Right ESC O c, its Shift+Home
// ESC [ 7 $: the modifiers the description's key names carry (kRIT, kRIT5,
// kHOM) go with the key.
TEST(KeyDecoderStreams, KeysOfTheDescriptionCarryTheModifiersOfTheirNames) {
  const TerminalFacts facts = ReadTerminalFacts("rxvt-unicode", 1);
  KeyDecoder d;
  for (const KeySequence& k : facts.keys) d.AddSequence(k.bytes, k.key, k.modifiers);
  struct Case {
    const char* name;
    std::string bytes;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"Shift+Right", "\x1b[c", "scan77+1 "},
      {"Shift+Left", "\x1b[d", "scan75+1 "},
      {"Shift+Up", "\x1b[a", "scan72+1 "},
      {"Shift+Down", "\x1b[b", "scan80+1 "},
      {"Ctrl+Right", "\x1bOc", "scan116+4 "},
      {"Ctrl+Up", "\x1bOa", "scan141+4 "},
      {"Shift+Home, a letter after it", "\x1b[7$a", "scan71+1 ch97 "},
      {"Ctrl+End", "\x1b[8^", "scan117+4 "},
      {"plain Right", "\x1b[C", "scan77 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(Decode({{c.bytes, 0}}, d)), c.want);
  }
}

}  // namespace
