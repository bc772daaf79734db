#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

TerminalInput K(uint8_t ch) {
  TerminalInput in;
  in.key = Ordinary(ch);
  return in;
}

TerminalInput X(uint8_t scan) {
  TerminalInput in;
  in.key = ExtendedKey(scan);
  return in;
}

TerminalInput Brk() {
  TerminalInput in;
  in.kind = TerminalInput::Kind::Break;
  return in;
}

TerminalInput M(MouseReport::Action action, int button, int col, int row) {
  TerminalInput in;
  in.kind = TerminalInput::Kind::Mouse;
  in.mouse = MouseReport{action, button, col, row};
  return in;
}

std::string Show(const std::vector<TerminalInput>& v) {
  std::string s;
  for (const TerminalInput& in : v) {
    switch (in.kind) {
      case TerminalInput::Kind::Key:
        s += in.key.Character ? "ch" + std::to_string(in.key.Character)
                              : "scan" + std::to_string(in.key.Scan);
        break;
      case TerminalInput::Kind::Break:
        s += "break";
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

// All the bytes in one read, then the Esc time passes.
std::vector<TerminalInput> DecodeAll(std::string_view bytes) {
  KeyDecoder d;
  std::vector<TerminalInput> out;
  d.Feed(bytes, 1000, out);
  d.Expire(1000 + KeyDecoder::kEscapeWaitMs, out);
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<TerminalInput> want;
};

void RunTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(DecodeAll(c.bytes)), Show(c.want));
  }
}

TEST(KeyDecoder, OrdinaryKeysGiveTheirPcCharacters) {
  RunTable({
      {"letter", "a", {K('a')}},
      {"capital", "Z", {K('Z')}},
      {"Enter", "\r", {K(13)}},
      {"Backspace as DEL", "\x7f", {K(8)}},
      {"Backspace as ^H", "\b", {K(8)}},
      {"Tab", "\t", {K(9)}},
      {"Ctrl-A", "\x01", {K(1)}},
      {"Ctrl-Z", "\x1a", {K(26)}},
      {"Ctrl-@", std::string(1, '\0'), {X(3)}},
      {"Ctrl-C is the break", "\x03", {Brk()}},
      {"e acute in UTF-8", "\xc3\xa9", {K(130)}},
      {"smiley", "\xe2\x98\xba", {K(1)}},
      {"light shade", "\xe2\x96\x91", {K(176)}},
      {"euro sign, not in code page 437", "\xe2\x82\xac", {}},
      {"four-byte character, dropped", "\xf0\x9f\x98\x80", {}},
      {"stray continuation byte",
       "\x80"
       "a",
       {K('a')}},
      {"several keys in one read", "ab\x1b[Ax", {K('a'), K('b'), X(72), K('x')}},
  });
}

TEST(KeyDecoder, EscapeAloneAndAltKeys) {
  RunTable({
      {"Esc alone", "\x1b", {K(27)}},
      {"Alt-Esc", "\x1b\x1b", {X(1)}},
      {"Alt-Q", "\x1bq", {X(16)}},
      {"Alt-P in capitals", "\x1bP", {X(25)}},
      {"Alt-A",
       "\x1b"
       "a",
       {X(30)}},
      {"Alt-L", "\x1bL", {X(38)}},
      {"Alt-Z", "\x1bz", {X(44)}},
      {"Alt-M", "\x1bm", {X(50)}},
      {"Alt-1",
       "\x1b"
       "1",
       {X(120)}},
      {"Alt-8",
       "\x1b"
       "8",
       {X(127)}},
      {"Alt-9",
       "\x1b"
       "9",
       {X(128)}},
      {"Alt-0",
       "\x1b"
       "0",
       {X(129)}},
      {"Alt-minus", "\x1b-", {X(130)}},
      {"Alt-equals", "\x1b=", {X(131)}},
      {"Alt-Backspace", "\x1b\x7f", {X(14)}},
      {"Alt-Enter", "\x1b\r", {X(28)}},
      {"Alt-[ alone", "\x1b[", {X(26)}},
      {"Alt-O alone", "\x1bO", {X(24)}},
      {"Esc then a control key", "\x1b\x01", {K(27), K(1)}},
      {"Alt-D by modifyOtherKeys", "\x1b[27;3;100~", {X(32)}},
      {"Alt-A by CSI u", "\x1b[97;3u", {X(30)}},
  });
}

TEST(KeyDecoder, FunctionKeysWithEveryModifier) {
  RunTable({
      {"F1 SS3", "\x1bOP", {X(59)}},
      {"F4 SS3", "\x1bOS", {X(62)}},
      {"F1 rxvt", "\x1b[11~", {X(59)}},
      {"F5", "\x1b[15~", {X(63)}},
      {"F6", "\x1b[17~", {X(64)}},
      {"F10", "\x1b[21~", {X(68)}},
      {"F11", "\x1b[23~", {X(133)}},
      {"F12", "\x1b[24~", {X(134)}},
      {"F1 Linux console", "\x1b[[A", {X(59)}},
      {"F5 Linux console", "\x1b[[E", {X(63)}},
      {"Shift-F1", "\x1b[1;2P", {X(84)}},
      {"Shift-F1 older xterm", "\x1bO2P", {X(84)}},
      {"Shift-F10", "\x1b[21;2~", {X(93)}},
      {"Ctrl-F1", "\x1b[1;5P", {X(94)}},
      {"Ctrl-F10", "\x1b[21;5~", {X(103)}},
      {"Alt-F1", "\x1b[1;3P", {X(104)}},
      {"Alt-F10", "\x1b[21;3~", {X(113)}},
      {"Shift-F11", "\x1b[23;2~", {X(135)}},
      {"Shift-F12", "\x1b[24;2~", {X(136)}},
      {"Ctrl-F11", "\x1b[23;5~", {X(137)}},
      {"Ctrl-F12", "\x1b[24;5~", {X(138)}},
      {"Alt-F11", "\x1b[23;3~", {X(139)}},
      {"Alt-F12", "\x1b[24;3~", {X(140)}},
      {"Ctrl-Alt-F3 counts as Ctrl", "\x1b[1;7R", {X(96)}},
  });
}

TEST(KeyDecoder, CursorBlockInEveryForm) {
  RunTable({
      {"Up CSI", "\x1b[A", {X(72)}},
      {"Up SS3", "\x1bOA", {X(72)}},
      {"Down", "\x1b[B", {X(80)}},
      {"Right", "\x1b[C", {X(77)}},
      {"Left", "\x1b[D", {X(75)}},
      {"Home CSI H", "\x1b[H", {X(71)}},
      {"Home SS3", "\x1bOH", {X(71)}},
      {"Home 1~", "\x1b[1~", {X(71)}},
      {"Home 7~", "\x1b[7~", {X(71)}},
      {"End CSI F", "\x1b[F", {X(79)}},
      {"End 4~", "\x1b[4~", {X(79)}},
      {"End 8~", "\x1b[8~", {X(79)}},
      {"PgUp", "\x1b[5~", {X(73)}},
      {"PgDn", "\x1b[6~", {X(81)}},
      {"Ins", "\x1b[2~", {X(82)}},
      {"Del", "\x1b[3~", {X(83)}},
      {"keypad 5 CSI E", "\x1b[E", {X(76)}},
      {"keypad 5 SS3", "\x1bOE", {X(76)}},
      {"keypad 5 CSI G", "\x1b[G", {X(76)}},
      {"Shift-Tab", "\x1b[Z", {X(15)}},
      {"Shift-Up is Up", "\x1b[1;2A", {X(72)}},
      {"Ctrl-Left", "\x1b[1;5D", {X(115)}},
      {"Ctrl-Right", "\x1b[1;5C", {X(116)}},
      {"Ctrl-End", "\x1b[1;5F", {X(117)}},
      {"Ctrl-PgDn", "\x1b[6;5~", {X(118)}},
      {"Ctrl-Home", "\x1b[1;5H", {X(119)}},
      {"Ctrl-PgUp", "\x1b[5;5~", {X(132)}},
      {"Alt-Up", "\x1b[1;3A", {X(152)}},
      {"keypad digit in application mode", "\x1bOr", {K('2')}},
      {"keypad Enter in application mode", "\x1bOM", {K(13)}},
  });
}

TEST(KeyDecoder, SequencesThatAreNoKeysAreDropped) {
  RunTable({
      {"unknown tilde key",
       "\x1b[99~"
       "a",
       {K('a')}},
      {"device attributes answer",
       "\x1b[?1;2c"
       "b",
       {K('b')}},
      {"focus in",
       "\x1b[I"
       "c",
       {K('c')}},
      {"unfinished sequence at the Esc time", "\x1b[1;5", {}},
      {"unfinished mouse report", "\x1b[<0;1", {}},
      {"cut off UTF-8", "\xe2\x96", {}},
      {"broken UTF-8 keeps the next key",
       "\xc3"
       "a",
       {K('a')}},
  });
}

TEST(KeyDecoder, MouseReportsInBothForms) {
  using A = MouseReport::Action;
  auto x10 = [](int code, int col, int row) {
    return std::string("\x1b[M") + static_cast<char>(32 + code) + static_cast<char>(32 + col) +
           static_cast<char>(32 + row);
  };
  RunTable({
      {"SGR left press", "\x1b[<0;10;5M", {M(A::Press, 0, 10, 5)}},
      {"SGR left release", "\x1b[<0;10;5m", {M(A::Release, 0, 10, 5)}},
      {"SGR right press", "\x1b[<2;80;25M", {M(A::Press, 2, 80, 25)}},
      {"SGR motion, no button", "\x1b[<35;41;13M", {M(A::Motion, -1, 41, 13)}},
      {"SGR motion with left held", "\x1b[<32;42;13M", {M(A::Motion, 0, 42, 13)}},
      {"SGR motion with Ctrl", "\x1b[<51;42;13M", {M(A::Motion, -1, 42, 13)}},
      {"SGR wheel", "\x1b[<64;5;5M", {M(A::Wheel, -1, 5, 5)}},
      {"SGR large cell numbers", "\x1b[<0;300;200M", {M(A::Press, 0, 300, 200)}},
      {"X10 left press", x10(0, 10, 5), {M(A::Press, 0, 10, 5)}},
      {"X10 right press", x10(2, 3, 4), {M(A::Press, 2, 3, 4)}},
      {"X10 release", x10(3, 10, 5), {M(A::Release, -1, 10, 5)}},
      {"X10 motion", x10(35, 11, 5), {M(A::Motion, -1, 11, 5)}},
      {"report then key", "\x1b[<0;1;1Mq", {M(A::Press, 0, 1, 1), K('q')}},
  });
}

TEST(KeyDecoder, EscapeWaitsAtMostTheEscTime) {
  KeyDecoder d;
  std::vector<TerminalInput> out;
  d.Feed("\x1b", 0, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(d.MillisecondsToDeadline(20), KeyDecoder::kEscapeWaitMs - 20);
  d.Expire(KeyDecoder::kEscapeWaitMs - 1, out);
  EXPECT_TRUE(out.empty()) << "an Esc must wait for the rest of a sequence";
  d.Expire(KeyDecoder::kEscapeWaitMs, out);
  EXPECT_EQ(Show(out), Show({K(27)}));
  EXPECT_FALSE(d.Waiting());
  EXPECT_EQ(d.MillisecondsToDeadline(100), -1);
}

TEST(KeyDecoder, SequenceSplitOverReads) {
  struct Split {
    const char* name;
    std::vector<std::pair<std::string, int64_t>> reads;  // bytes, time
    std::vector<TerminalInput> want;
  };
  const std::vector<Split> cases = {
      {"arrow in two reads", {{"\x1b", 0}, {"[A", 10}}, {X(72)}},
      {"function key byte by byte",
       {{"\x1b", 0}, {"[", 20}, {"2", 40}, {"4", 60}, {"~", 80}},
       {X(134)}},
      {"Esc, then a letter too late for Alt", {{"\x1b", 0}, {"a", 60}}, {K(27), K('a')}},
      {"Esc, then an arrow too late", {{"\x1b", 0}, {"\x1b[B", 200}}, {K(27), X(80)}},
      {"UTF-8 in two reads", {{"\xc3", 0}, {"\xa9", 5}}, {K(130)}},
      {"mouse report in two reads",
       {{"\x1b[<0;4", 0}, {"0;13M", 3}},
       {M(MouseReport::Action::Press, 0, 40, 13)}},
  };
  for (const Split& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder d;
    std::vector<TerminalInput> out;
    for (const auto& [bytes, at] : c.reads) d.Feed(bytes, at, out);
    d.Expire(c.reads.back().second + KeyDecoder::kEscapeWaitMs, out);
    EXPECT_EQ(Show(out), Show(c.want));
  }
}

TEST(KeyDecoder, TerminalDescriptionWinsOverBuiltInSequences) {
  KeyDecoder d;
  // rxvt's Shift-F3 is what xterm would read as F13.
  d.AddSequence("\x1b[25~", ExtendedKey(86));
  d.AddSequence("\x1b[11~", ExtendedKey(133));
  d.AddSequence("x", ExtendedKey(1));  // single bytes are never taken from a description
  std::vector<TerminalInput> out;
  d.Feed("\x1b[25~\x1b[11~x\x1b[12~", 0, out);
  EXPECT_EQ(Show(out), Show({X(86), X(133), K('x'), X(60)}));
}

}  // namespace
