// SPDX-License-Identifier: MIT
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Sets no kind, so it counts on a fresh TerminalInput being a Key; with another default, Show
// would print the wrong kind for each expectation built here.
TerminalInput K(uint8_t ch) {
  TerminalInput in;
  in.key = Ordinary(ch);
  return in;
}

// An expected key without a character. Show prints the scan code when Character is zero, so X(72)
// reads "scan72" as long as ExtendedKey leaves Character at zero.
TerminalInput X(uint8_t scan) {
  TerminalInput in;
  in.key = ExtendedKey(scan);
  return in;
}

// A break carries no payload, so its kind alone is what the comparison sees.
TerminalInput Brk() {
  TerminalInput in;
  in.kind = TerminalInput::Kind::Break;
  return in;
}

// The style is the number from the terminal's answer; 0 is expected when the answer holds no
// number.
TerminalInput Style(int style) {
  TerminalInput in;
  in.kind = TerminalInput::Kind::CursorStyle;
  in.cursor_style = style;
  return in;
}

// Fills MouseReport in its member order: action, button, column, row. Button is -1 where the
// report names none, as for plain motion, the wheel and an X10 release. Column and row are the
// report's own numbers, so "10;5" is expected as 10, 5.
TerminalInput M(MouseReport::Action action, int button, int col, int row) {
  TerminalInput in;
  in.kind = TerminalInput::Kind::Mouse;
  in.mouse = MouseReport{action, button, col, row};
  return in;
}

// Both sides of a comparison go through this text, so a failure prints readable keys instead of
// raw structs. Modifiers are left out: "Shift-Up is Up" compares scan 72 alone, and a wrong
// modifier would not show up in any test that compares through here.
std::string Show(const std::vector<TerminalInput>& v) {
  std::string s;
  for (const TerminalInput& in : v) {
    switch (in.kind) {
      case TerminalInput::Kind::Key:
        // A nonzero Character decides that this is an ordinary key. Character 0 therefore can't be
        // shown as one, which fits Ctrl-@ being expected as extended key 3.
        s += in.key.Character ? "ch" + std::to_string(in.key.Character)
                              : "scan" + std::to_string(in.key.Scan);
        break;
      case TerminalInput::Kind::Break:
        s += "break";
        break;
      case TerminalInput::Kind::CursorStyle:
        s += "style" + std::to_string(in.cursor_style);
        break;
      case TerminalInput::Kind::Paste:
        // No helper in this file builds a paste, so a paste that turns up by mistake appears with
        // its text and fails the comparison.
        s += "paste[" + in.paste + "]";
        break;
      case TerminalInput::Kind::Mouse:
        // The action is printed as its enum number, so a left press at column 10, row 5 reads
        // "mouse0/0@10,5". Reordering the enum changes this text on both sides alike.
        s += "mouse" + std::to_string(static_cast<int>(in.mouse.action)) + "/" +
             std::to_string(in.mouse.Button) + "@" + std::to_string(in.mouse.Col) + "," +
             std::to_string(in.mouse.Row);
        break;
    }
    // The space closes every entry, the last one too, so that "scan7 scan2" can't be confused with
    // "scan72".
    s += " ";
  }
  return s;
}

// All the bytes in one read, then the Esc time passes.
std::vector<TerminalInput> DecodeAll(std::string_view bytes) {
  // A new decoder for each call, so that neither a half-read sequence nor a held mouse button
  // leaks from one table row into the next.
  KeyDecoder d;
  std::vector<TerminalInput> out;
  d.Feed(bytes, 1000, out);
  // The wait is over at exactly kEscapeWaitMs after the read, not one millisecond later. Without
  // this call a lone Esc, or an Alt-[ that could still begin a sequence, would never come out.
  d.Expire(1000 + KeyDecoder::kEscapeWaitMs, out);
  return out;
}

// One table row. An empty want means that the bytes must produce nothing at all. bytes is a
// std::string so that it can hold a NUL, but a plain literal would stop at it; such a row has to
// give the length, as Ctrl-@ does with std::string(1, '\0').
struct Case {
  const char* name;
  std::string bytes;
  std::vector<TerminalInput> want;
};

// Uses EXPECT, so one failing row doesn't hide the rows after it; the trace puts the row's name
// into the failure message.
void RunTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(DecodeAll(c.bytes)), Show(c.want));
  }
}

// Characters are expected as their code page 437 numbers: e acute, the UTF-8 bytes C3 A9, becomes
// 130. A character outside that page gives nothing. Different input may share a number, as the
// smiley and Ctrl-A both give 1.
TEST(KeyDecoder, OrdinaryKeysGiveTheirPcCharacters) {
  // Some literals are split, as "\x80" "a", because a hex escape takes in every hex digit that
  // follows; written as one literal, the letter a would become part of the number.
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

// Esc and a key in the same read are one Alt key. Alt-[ and Alt-O are also the start of longer
// sequences, so they come out as keys once the Esc time has passed with nothing behind them.
// Ctrl-A has no Alt form, so the Esc before it stays a key. In "27;3;100" the modifier is one plus
// its bits: 3 - 1 = 2 is Alt, and 100 is the letter d, which gives scan code 32.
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

// Backspace is 8 however it comes; with Ctrl, where the terminal tells the
// two apart, it is character 127, the only way to type that character.
TEST(KeyDecoder, CtrlBackspaceIsCharacter127) {
  // The modifier parameter is one plus Shift 1, Alt 2, Ctrl 4. So 5 is Ctrl and 6 is Ctrl with
  // Shift, and both give 127; 2 is Shift alone and stays 8. 7 is Ctrl with Alt, where Alt wins and
  // gives scan code 14, the opposite of the function keys, where Ctrl wins.
  RunTable({
      {"Ctrl-Backspace by CSI u", "\x1b[127;5u", {K(127)}},
      {"Ctrl-Backspace by modifyOtherKeys", "\x1b[27;5;127~", {K(127)}},
      {"Ctrl-Backspace as ^H by modifyOtherKeys", "\x1b[27;5;8~", {K(127)}},
      {"Ctrl-Backspace as ^H by CSI u", "\x1b[8;5u", {K(127)}},
      {"Ctrl-Shift-Backspace", "\x1b[127;6u", {K(127)}},
      {"Backspace by CSI u", "\x1b[127u", {K(8)}},
      {"Shift-Backspace", "\x1b[127;2u", {K(8)}},
      {"Shift-Backspace by modifyOtherKeys", "\x1b[27;2;127~", {K(8)}},
      {"Alt-Backspace by CSI u", "\x1b[127;3u", {X(14)}},
      {"Ctrl-Alt-Backspace counts as Alt", "\x1b[127;7u", {X(14)}},
      {"plain DEL byte", "\x7f", {K(8)}},
      {"plain ^H byte", "\b", {K(8)}},
  });
}

// Where the terminal's Backspace key sends 127, as xterm's, rxvt's, kitty's
// and alacritty's does, the 8 they send for Ctrl-Backspace is told apart.
TEST(KeyDecoder, LoneCtrlHIsCtrlBackspaceWhereBackspaceSends127) {
  // Rows have no name here; the trace below identifies them by the flag and the expected keys.
  struct Row {
    bool backspace_sends_127;
    std::string bytes;
    std::vector<TerminalInput> want;
  };
  // The flag changes what a lone byte 8 means; byte 127 gives character 8 under either setting.
  // "\x1b[8;5u" names its Ctrl itself and gives 127 on a default decoder too, as the table in the
  // test before shows.
  const std::vector<Row> rows = {
      {true, "\b", {K(127)}},
      {true, "\x7f", {K(8)}},
      {true, "a\bb\x7f", {K('a'), K(127), K('b'), K(8)}},
      {true, "\x1b\b", {X(14)}},  // Alt-Ctrl-Backspace counts as Alt
      {true, "\x1b[8;5u", {K(127)}},
      {false, "\b", {K(8)}},
      {false, "\x7f", {K(8)}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.backspace_sends_127 << " " << Show(r.want));
    KeyDecoder d;
    // Set before the first Feed, since the bytes are to be read under this setting.
    d.SetBackspaceSends127(r.backspace_sends_127);
    std::vector<TerminalInput> out;
    d.Feed(r.bytes, 1000, out);
    d.Expire(1000 + KeyDecoder::kEscapeWaitMs, out);
    EXPECT_EQ(Show(out), Show(r.want));
  }
}

// The terminal's answer to the request for its cursor style comes among the
// keys; it is taken as the style, never as keys, while Alt-Shift-P and the
// keys after it stay keys.
TEST(KeyDecoder, CursorStyleAnswerIsSwallowedAndGivesTheStyle) {
  // The answer starts with the same bytes as Alt-P in capitals, so the decoder has to hold them
  // until they can be told apart. When they turn out not to be an answer, the held bytes come back
  // as keys: "\x1bP1x" gives Alt-P, 1 and x, in that order. The "cut short" row shows that nothing
  // has come out by the Esc time; no held byte is typed.
  RunTable({
      {"underline", "\x1bP1$r4 q\x1b\\", {Style(4)}},
      {"steady block", "\x1bP1$r2 q\x1b\\", {Style(2)}},
      {"no number: the default", "\x1bP1$r q\x1b\\", {Style(0)}},
      {"between keys", "a\x1bP1$r3 q\x1b\\b", {K('a'), Style(3), K('b')}},
      {"not understood: nothing", "\x1bP0$r\x1b\\x", {K('x')}},
      {"another answer: nothing", "\x1bP1$r0m\x1b\\x", {K('x')}},
      {"Alt-P in capitals, then a letter", "\x1bPx", {X(25), K('x')}},
      {"Alt-P in capitals, then a digit", "\x1bP1", {X(25), K('1')}},
      {"Alt-P in capitals, then a digit and more", "\x1bP1x", {X(25), K('1'), K('x')}},
      {"cut short: dropped", "\x1bP1$r4 q", {}},
  });
  KeyDecoder d;
  std::vector<TerminalInput> out;
  d.Feed("\x1bP1$r", 0, out);
  // This read ends between the two bytes of the terminator, Esc and backslash. The Esc must be
  // kept as part of the answer, or the next read would turn into Alt-backslash or a typed
  // backslash.
  d.Feed("6 q\x1b", 5, out);
  d.Feed("\\", 10, out);
  // No Expire is needed before this: the style is out as soon as the terminator is complete.
  EXPECT_EQ(Show(out), Show({Style(6)})) << "an answer in three reads";
}

// Also used by EscInFrontOfEveryTableSequence, which needs exactly one wanted key per row. F1 to
// F10 are 59 to 68 plain, 84 to 93 with Shift, 94 to 103 with Ctrl and 104 to 113 with Alt; F11
// and F12 lie apart, from 133 on. In "\x1b[1;7R", 7 - 1 = 6 is Ctrl with Alt on F3; Ctrl wins, so
// 94 + 2 = 96.
std::vector<Case> FunctionKeyCases() {
  return {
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
  };
}

TEST(KeyDecoder, FunctionKeysWithEveryModifier) {
  RunTable(FunctionKeyCases());
}

// Shares the one-key-per-row rule of FunctionKeyCases. The Ctrl codes follow no offset from the
// plain ones and have to be listed: Left is 115, but PgUp is 132. Alt-Up is the plain code plus
// 80, 72 + 80 = 152. In application mode the keypad's final byte is its character plus 64: r is
// 114, and 114 - 64 = 50 is the digit 2.
std::vector<Case> CursorBlockCases() {
  return {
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
      {"keypad plus in application mode", "\x1bOk", {K('+')}},
  };
}

TEST(KeyDecoder, CursorBlockInEveryForm) {
  RunTable(CursorBlockCases());
}

// A sequence without a meaning must be consumed to its final byte; the letter behind it shows that
// decoding is back in step and that no digit was typed. Unfinished sequences are thrown away at
// the Esc time, while a bare Alt-[ counts as a key. A UTF-8 lead byte followed by a plain letter
// loses itself, not the letter.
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
  // The X10 form sends code, column and row as single bytes, each raised by 32: column 10 is byte
  // 42. A byte ends at 255, so cells past 223 can't be written this way, and the row with large
  // cell numbers uses SGR.
  auto x10 = [](int code, int col, int row) {
    return std::string("\x1b[M") + static_cast<char>(32 + code) + static_cast<char>(32 + col) +
           static_cast<char>(32 + row);
  };
  // In the code, 32 marks motion, 16 Ctrl and 64 the wheel, and the low two bits are the button, 3
  // meaning none: 51 = 32 + 16 + 3 is motion with Ctrl and no button. SGR tells a release by its
  // small m and keeps the button; X10 sends code 3 for it, so the button is -1. The drag row sends
  // its press first, because a held button is believed only after its press.
  RunTable({
      {"SGR left press", "\x1b[<0;10;5M", {M(A::Press, 0, 10, 5)}},
      {"SGR left release", "\x1b[<0;10;5m", {M(A::Release, 0, 10, 5)}},
      {"SGR right press", "\x1b[<2;80;25M", {M(A::Press, 2, 80, 25)}},
      {"SGR motion, no button", "\x1b[<35;41;13M", {M(A::Motion, -1, 41, 13)}},
      {"SGR motion with left held",
       "\x1b[<0;41;13M\x1b[<32;42;13M",
       {M(A::Press, 0, 41, 13), M(A::Motion, 0, 42, 13)}},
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
  // The deadline counts from the read at 0, so 20 ms later that much less is left.
  EXPECT_EQ(d.MillisecondsToDeadline(20), KeyDecoder::kEscapeWaitMs - 20);
  // One millisecond early must change nothing; the next call, at the exact limit, must give the
  // Esc. Together they pin the boundary.
  d.Expire(KeyDecoder::kEscapeWaitMs - 1, out);
  EXPECT_TRUE(out.empty()) << "an Esc must wait for the rest of a sequence";
  d.Expire(KeyDecoder::kEscapeWaitMs, out);
  EXPECT_EQ(Show(out), Show({K(27)}));
  EXPECT_FALSE(d.Waiting());
  // -1 means that nothing is held and there is no deadline to wait for.
  EXPECT_EQ(d.MillisecondsToDeadline(100), -1);
}

// The wait starts anew with each read. The byte-by-byte row takes 80 ms in all and still gives
// F12, although a single gap of 60 ms is enough to part Esc from a letter.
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
    // Expire isn't called between reads, so Feed itself must settle what is overdue at its time
    // before it takes the new bytes. The two "too late" rows depend on that: the Esc comes out
    // first, then the new key.
    for (const auto& [bytes, at] : c.reads) d.Feed(bytes, at, out);
    d.Expire(c.reads.back().second + KeyDecoder::kEscapeWaitMs, out);
    EXPECT_EQ(Show(out), Show(c.want));
  }
}

TEST(KeyDecoder, TerminalDescriptionWinsOverBuiltInSequences) {
  KeyDecoder d;
  // rxvt's Shift-F3 is what xterm would read as F13.
  d.AddSequence("\x1b[25~", ExtendedKey(86));
  // Built in, this sequence is F1, scan code 59, so getting 133 shows that the added one wins.
  d.AddSequence("\x1b[11~", ExtendedKey(133));
  d.AddSequence("x", ExtendedKey(1));  // single bytes are never taken from a description
  std::vector<TerminalInput> out;
  // The last sequence was not added and still gives the built-in F2, scan code 60: a description
  // adds to the built-in table and doesn't replace it.
  d.Feed("\x1b[25~\x1b[11~x\x1b[12~", 0, out);
  EXPECT_EQ(Show(out), Show({X(86), X(133), K('x'), X(60)}));
}

// Esc in front of a sequence, as a terminal sends Meta with a cursor or
// function key (or as Esc typed just before one): that key with Alt, or
// nothing where the PC keyboard has no such key. The expectations are the
// PC's Alt codes, written out.
TEST(KeyDecoder, EscInFrontOfASequenceIsThatKeyWithAlt) {
  using A = MouseReport::Action;
  // Alt wins over Shift, so Shift-F1 becomes 104, and Ctrl wins over Alt, so Ctrl-F1 stays 94;
  // Backspace is the exception and becomes Alt-Backspace. The q behind the sequences without an
  // Alt key shows that all their bytes were consumed. With three Escs the first two pair up as
  // Alt-Esc, and the third begins a plain Up.
  RunTable({
      {"Alt-Up, CSI", "\x1b\x1b[A", {X(152)}},
      {"Alt-Up, SS3", "\x1b\x1bOA", {X(152)}},
      {"Alt-Down", "\x1b\x1b[B", {X(160)}},
      {"Alt-Right", "\x1b\x1b[C", {X(157)}},
      {"Alt-Left, SS3", "\x1b\x1bOD", {X(155)}},
      {"Alt-Home, CSI H", "\x1b\x1b[H", {X(151)}},
      {"Alt-Home, SS3", "\x1b\x1bOH", {X(151)}},
      {"Alt-Home, 1~", "\x1b\x1b[1~", {X(151)}},
      {"Alt-Home, 7~", "\x1b\x1b[7~", {X(151)}},
      {"Alt-End, CSI F", "\x1b\x1b[F", {X(159)}},
      {"Alt-End, 4~", "\x1b\x1b[4~", {X(159)}},
      {"Alt-End, 8~", "\x1b\x1b[8~", {X(159)}},
      {"Alt-PgUp", "\x1b\x1b[5~", {X(153)}},
      {"Alt-PgDn", "\x1b\x1b[6~", {X(161)}},
      {"Alt-Ins", "\x1b\x1b[2~", {X(162)}},
      {"Alt-Del", "\x1b\x1b[3~", {X(163)}},
      {"Alt-F1, SS3", "\x1b\x1bOP", {X(104)}},
      {"Alt-F4, SS3", "\x1b\x1bOS", {X(107)}},
      {"Alt-F1, rxvt", "\x1b\x1b[11~", {X(104)}},
      {"Alt-F5", "\x1b\x1b[15~", {X(108)}},
      {"Alt-F10", "\x1b\x1b[21~", {X(113)}},
      {"Alt-F11", "\x1b\x1b[23~", {X(139)}},
      {"Alt-F12", "\x1b\x1b[24~", {X(140)}},
      {"Alt-F1, Linux console", "\x1b\x1b[[A", {X(104)}},
      {"Alt-F5, Linux console", "\x1b\x1b[[E", {X(108)}},
      {"Shift-F1 with Esc: Alt wins", "\x1b\x1b[1;2P", {X(104)}},
      {"Shift-F1 older xterm with Esc", "\x1b\x1bO2P", {X(104)}},
      {"Shift-F12 with Esc", "\x1b\x1b[24;2~", {X(140)}},
      {"Shift-Up with Esc", "\x1b\x1b[1;2A", {X(152)}},
      {"Alt-Up with Esc stays Alt-Up", "\x1b\x1b[1;3A", {X(152)}},
      {"Ctrl-F1 with Esc: Ctrl wins", "\x1b\x1b[1;5P", {X(94)}},
      {"Ctrl-Left with Esc", "\x1b\x1b[1;5D", {X(115)}},
      {"Ctrl-PgUp with Esc", "\x1b\x1b[5;5~", {X(132)}},
      {"Alt-A by CSI u", "\x1b\x1b[97u", {X(30)}},
      {"Alt-D by modifyOtherKeys with Esc", "\x1b\x1b[27;3;100~", {X(32)}},
      {"Alt-Backspace from Ctrl-Backspace", "\x1b\x1b[127;5u", {X(14)}},
      {"Alt-2 from the keypad", "\x1b\x1bOr", {X(121)}},
      {"Alt-Enter from the keypad", "\x1b\x1bOM", {X(28)}},
      // No such key on the PC: nothing, and none of the bytes typed.
      {"keypad 5, CSI E", "\x1b\x1b[Eq", {K('q')}},
      {"keypad 5, SS3", "\x1b\x1bOEq", {K('q')}},
      {"keypad 5, CSI G", "\x1b\x1b[Gq", {K('q')}},
      {"Shift-Tab", "\x1b\x1b[Zq", {K('q')}},
      {"keypad plus", "\x1b\x1bOkq", {K('q')}},
      {"Ctrl-A by CSI u", "\x1b\x1b[97;5uq", {K('q')}},
      {"unknown tilde key", "\x1b\x1b[99~q", {K('q')}},
      {"focus in", "\x1b\x1b[Iq", {K('q')}},
      {"unfinished at the Esc time", "\x1b\x1b[1;3", {}},
      // No sequence behind: the Esc key with Alt, as before.
      {"Alt-Esc", "\x1b\x1b", {X(1)}},
      {"Alt-Esc, then a letter", "\x1b\x1bq", {X(1), K('q')}},
      {"Alt-Esc, then Alt-[ alone", "\x1b\x1b[", {X(26)}},
      {"three Escs and Up", "\x1b\x1b\x1b[A", {X(1), X(72)}},
      // A mouse report has no Alt: the Esc is a key of its own.
      {"Esc, then a mouse report", "\x1b\x1b[<0;10;5M", {K(27), M(A::Press, 0, 10, 5)}},
  });
}

// Two Escs may be Alt-Esc or the start of an Alt sequence, so they are held like a single one. In
// the last row 60 ms have passed: Alt-Esc is given, and the arrow that follows is plain Up.
TEST(KeyDecoder, EscInFrontOfASequenceWaitsForTheRestOfIt) {
  struct Split {
    const char* name;
    std::vector<std::pair<std::string, int64_t>> reads;  // bytes, time
    std::vector<TerminalInput> want;
  };
  const std::vector<Split> cases = {
      {"Esc Esc, then the arrow", {{"\x1b\x1b", 0}, {"[A", 10}}, {X(152)}},
      {"byte by byte", {{"\x1b", 0}, {"\x1b", 10}, {"O", 20}, {"P", 30}}, {X(104)}},
      {"Alt-Esc, then an arrow too late for it", {{"\x1b\x1b", 0}, {"\x1b[A", 60}}, {X(1), X(72)}},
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

// Every sequence of the tables above, and every sequence a terminal's
// description adds, with Esc in front: one key at most, the key with Alt,
// and never one of the sequence's bytes as a character.
TEST(KeyDecoder, EscInFrontOfEveryTableSequence) {
  // Reusing the tables means that a sequence added to either one is tested with Esc in front as
  // well.
  std::vector<Case> cases = FunctionKeyCases();
  for (const Case& c : CursorBlockCases()) cases.push_back(c);
  for (const Case& c : std::vector<Case>{
           {"CSI u letter", "\x1b[100u", {K('d')}},
           {"CSI u Ctrl letter", "\x1b[100;5u", {K(4)}},
           {"CSI u Alt letter", "\x1b[100;3u", {X(32)}},
           {"CSI u Shift-Tab", "\x1b[9;2u", {X(15)}},
           {"modifyOtherKeys Ctrl-Backspace", "\x1b[27;5;127~", {K(127)}},
           {"modifyOtherKeys e acute", "\x1b[27;1;233~", {K(130)}},
       })
    cases.push_back(c);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // want[0] is read below, so a row with no key or several must stop the test here.
    ASSERT_EQ(c.want.size(), 1u);
    // The expectation with Alt is derived from this row's key, so it means something only if the
    // sequence alone already decodes to that key.
    ASSERT_EQ(Show(DecodeAll(c.bytes)), Show(c.want)) << "the table itself";
    std::vector<TerminalInput> want;
    // X(0) is a mere shell whose key is replaced at once. F1, 59, becomes 104; keypad 5, 76, has
    // no Alt form, so want stays empty and the sequence must give nothing. The codes come from
    // WithAlt itself; the test of WithAlt below holds them as written numbers.
    if (auto alt = WithAlt(c.want[0].key)) want.push_back(X(0)), want.back().key = *alt;
    EXPECT_EQ(Show(DecodeAll("\x1b" + c.bytes)), Show(want));
  }
  // A description's own sequences: Shift-F3 as rxvt sends it.
  KeyDecoder d;
  d.AddSequence("\x1b[25~", ExtendedKey(86));
  d.AddSequence("\x1b[1;2Q", ExtendedKey(85));
  std::vector<TerminalInput> out;
  // Sequences added from a description take Alt the same way as built-in ones: Shift-F3 goes from
  // 86 to 106 and Shift-F2 from 85 to 105.
  d.Feed("\x1b\x1b[25~\x1b\x1b[1;2Q", 0, out);
  EXPECT_EQ(Show(out), Show({X(106), X(105)}));
}

// Checks the mapping without the decoder, so a failure here points to the table of codes and not
// to the parsing.
TEST(KeyDecoder, WithAltGivesThePcAltCodes) {
  struct AltCase {
    const char* name;
    PcKey key;
    // nullopt stands for a key that has no form with Alt, which the decoder turns into no input.
    std::optional<PcKey> want;
  };
  // F1 to F10 move up by 45 and their Shift forms by 20, so both end on the same code: 59 + 45 =
  // 84 + 20 = 104. F11 moves by 6, Shift-F11 by 4, and the cursor block by 80. Keys that already
  // carry Ctrl or Alt come back unchanged, so applying Alt twice does no harm to them.
  const std::vector<AltCase> cases = {
      {"letter", Ordinary('b'), ExtendedKey(48)},
      {"capital", Ordinary('M'), ExtendedKey(50)},
      {"digit", Ordinary('9'), ExtendedKey(128)},
      {"Esc", Ordinary(27), ExtendedKey(1)},
      {"a character without Alt", Ordinary('+'), std::nullopt},
      {"a control character", Ordinary(1), std::nullopt},
      {"F1", ExtendedKey(59), ExtendedKey(104)},
      {"F10", ExtendedKey(68), ExtendedKey(113)},
      {"Shift-F1", ExtendedKey(84), ExtendedKey(104)},
      {"Shift-F10", ExtendedKey(93), ExtendedKey(113)},
      {"F11", ExtendedKey(133), ExtendedKey(139)},
      {"F12", ExtendedKey(134), ExtendedKey(140)},
      {"Shift-F11", ExtendedKey(135), ExtendedKey(139)},
      {"Shift-F12", ExtendedKey(136), ExtendedKey(140)},
      {"Up", ExtendedKey(72), ExtendedKey(152)},
      {"Down", ExtendedKey(80), ExtendedKey(160)},
      {"Left", ExtendedKey(75), ExtendedKey(155)},
      {"Right", ExtendedKey(77), ExtendedKey(157)},
      {"Home", ExtendedKey(71), ExtendedKey(151)},
      {"End", ExtendedKey(79), ExtendedKey(159)},
      {"PgUp", ExtendedKey(73), ExtendedKey(153)},
      {"PgDn", ExtendedKey(81), ExtendedKey(161)},
      {"Ins", ExtendedKey(82), ExtendedKey(162)},
      {"Del", ExtendedKey(83), ExtendedKey(163)},
      {"keypad 5", ExtendedKey(76), std::nullopt},
      {"Shift-Tab", ExtendedKey(15), std::nullopt},
      {"Ctrl-F1 stays", ExtendedKey(94), ExtendedKey(94)},
      {"Ctrl-Right stays", ExtendedKey(116), ExtendedKey(116)},
      {"Ctrl-F12 stays", ExtendedKey(138), ExtendedKey(138)},
      {"Alt-F1 stays", ExtendedKey(104), ExtendedKey(104)},
      {"Alt-Up stays", ExtendedKey(152), ExtendedKey(152)},
      {"Alt-Q stays", ExtendedKey(16), ExtendedKey(16)},
  };
  for (const AltCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the optionals directly and not through Show, so a missing key and a wrong key both
    // fail.
    EXPECT_EQ(WithAlt(c.key), c.want);
  }
}

}  // namespace
