// SPDX-License-Identifier: MIT
// The scan codes of the PC keyboard's extended keys: the byte that follows a
// 0 when a key gives no character. The Alt letters follow the keyboard's
// rows (Q to P, A to L, Z to M); a row of function keys counts up from its
// F1 (F1 to F10, then Shift, Ctrl and Alt with them).
#pragma once

#include <cstdint>

namespace platform {

// Names the codes that the key decoder puts into extended keys. The decoder also computes with
// them: for letters, the digits 1 to 9 and function keys it adds an index to the first code of a
// run, so the codes within a run must stay consecutive. The cursor keys and punctuation are paired
// one by one instead, because their codes with Ctrl or Alt follow no order the decoder relies on.
inline constexpr uint8_t kScanAltEsc = 1;
inline constexpr uint8_t kScanCtrlAt = 3;  // Ctrl-@, Ctrl-Space
inline constexpr uint8_t kScanAltBackspace = 14;
// Shift-Tab has no form with Alt: WithAlt gives nothing for it.
inline constexpr uint8_t kScanShiftTab = 15;

// AltKey adds the letter's place in "qwertyuiop" to this code: e is at 2, so Alt-E is 16 + 2 = 18.
inline constexpr uint8_t kScanAltQ = 16;
inline constexpr uint8_t kScanAltW = 17;
inline constexpr uint8_t kScanAltE = 18;
inline constexpr uint8_t kScanAltR = 19;
inline constexpr uint8_t kScanAltT = 20;
inline constexpr uint8_t kScanAltY = 21;
inline constexpr uint8_t kScanAltU = 22;
inline constexpr uint8_t kScanAltI = 23;
inline constexpr uint8_t kScanAltO = 24;
inline constexpr uint8_t kScanAltP = 25;
inline constexpr uint8_t kScanAltLeftBracket = 26;
inline constexpr uint8_t kScanAltRightBracket = 27;
inline constexpr uint8_t kScanAltEnter = 28;
// The middle row starts afresh here, since 29 is no Alt letter; d is at 2 in "asdfghjkl", which
// gives 32.
inline constexpr uint8_t kScanAltA = 30;
inline constexpr uint8_t kScanAltS = 31;
inline constexpr uint8_t kScanAltD = 32;
inline constexpr uint8_t kScanAltF = 33;
inline constexpr uint8_t kScanAltG = 34;
inline constexpr uint8_t kScanAltH = 35;
inline constexpr uint8_t kScanAltJ = 36;
inline constexpr uint8_t kScanAltK = 37;
inline constexpr uint8_t kScanAltL = 38;
inline constexpr uint8_t kScanAltSemicolon = 39;
inline constexpr uint8_t kScanAltQuote = 40;
inline constexpr uint8_t kScanAltBackquote = 41;
inline constexpr uint8_t kScanAltBackslash = 43;
// Start of the bottom row: v is at 3 in "zxcvbnm", which gives 47.
inline constexpr uint8_t kScanAltZ = 44;
inline constexpr uint8_t kScanAltX = 45;
inline constexpr uint8_t kScanAltC = 46;
inline constexpr uint8_t kScanAltV = 47;
inline constexpr uint8_t kScanAltB = 48;
inline constexpr uint8_t kScanAltN = 49;
inline constexpr uint8_t kScanAltM = 50;
inline constexpr uint8_t kScanAltComma = 51;
inline constexpr uint8_t kScanAltPeriod = 52;
inline constexpr uint8_t kScanAltSlash = 53;

// F1 to F10 are one run, and WithAlt moves a key to the Alt row by the distance between the two
// rows: F3 is 61, and 61 + (104 - 59) = 106, Alt-F3.
inline constexpr uint8_t kScanF1 = 59;
inline constexpr uint8_t kScanF2 = 60;
inline constexpr uint8_t kScanF3 = 61;
inline constexpr uint8_t kScanF4 = 62;
inline constexpr uint8_t kScanF5 = 63;
inline constexpr uint8_t kScanF6 = 64;
inline constexpr uint8_t kScanF7 = 65;
inline constexpr uint8_t kScanF8 = 66;
inline constexpr uint8_t kScanF9 = 67;
inline constexpr uint8_t kScanF10 = 68;

// The cursor block and the keypad.
inline constexpr uint8_t kScanHome = 71;
inline constexpr uint8_t kScanUp = 72;
inline constexpr uint8_t kScanPgUp = 73;
inline constexpr uint8_t kScanLeft = 75;
// The 5 has a code plain and with Ctrl (143) but none with Alt, so the decoder gives no key for
// Alt with it.
inline constexpr uint8_t kScanKeypad5 = 76;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanEnd = 79;
inline constexpr uint8_t kScanDown = 80;
inline constexpr uint8_t kScanPgDn = 81;
inline constexpr uint8_t kScanIns = 82;
inline constexpr uint8_t kScanDel = 83;

// Each of these three names only the first of ten codes; the others are reached by adding 0 to 9,
// so Shift-F3 is 84 + 2 = 86.
inline constexpr uint8_t kScanShiftF1 = 84;  // to Shift-F10 at 93
inline constexpr uint8_t kScanCtrlF1 = 94;   // to Ctrl-F10 at 103
inline constexpr uint8_t kScanAltF1 = 104;   // to Alt-F10 at 113

inline constexpr uint8_t kScanCtrlLeft = 115;
inline constexpr uint8_t kScanCtrlRight = 116;
inline constexpr uint8_t kScanCtrlEnd = 117;
inline constexpr uint8_t kScanCtrlPgDn = 118;
inline constexpr uint8_t kScanCtrlHome = 119;

// The digits run from 1, not 0: Alt-7 is 120 + ('7' - '1') = 126. Alt-0 comes after Alt-9 and so
// needs its own entry in the decoder's punctuation table.
inline constexpr uint8_t kScanAlt1 = 120;  // to Alt-9 at 128
inline constexpr uint8_t kScanAlt0 = 129;
inline constexpr uint8_t kScanAltMinus = 130;
inline constexpr uint8_t kScanAltEquals = 131;
// Ctrl-PgUp lies apart from the other Ctrl codes of the cursor block, 115 to 119.
inline constexpr uint8_t kScanCtrlPgUp = 132;

// F11 and F12 do not follow F10 (68), so they are handled apart from the first ten, in pairs:
// plain, Shift, Ctrl, Alt.
inline constexpr uint8_t kScanF11 = 133;
inline constexpr uint8_t kScanF12 = 134;
inline constexpr uint8_t kScanShiftF11 = 135;
inline constexpr uint8_t kScanShiftF12 = 136;
inline constexpr uint8_t kScanCtrlF11 = 137;
inline constexpr uint8_t kScanCtrlF12 = 138;
inline constexpr uint8_t kScanAltF11 = 139;
inline constexpr uint8_t kScanAltF12 = 140;

inline constexpr uint8_t kScanCtrlUp = 141;
inline constexpr uint8_t kScanCtrlKeypad5 = 143;
inline constexpr uint8_t kScanCtrlDown = 145;
inline constexpr uint8_t kScanCtrlIns = 146;
inline constexpr uint8_t kScanCtrlDel = 147;
// From here to Alt-Del each code is the plain key's plus 80: Home 71 gives 151, Del 83 gives 163.
inline constexpr uint8_t kScanAltHome = 151;
inline constexpr uint8_t kScanAltUp = 152;
inline constexpr uint8_t kScanAltPgUp = 153;
inline constexpr uint8_t kScanAltLeft = 155;
inline constexpr uint8_t kScanAltRight = 157;
inline constexpr uint8_t kScanAltEnd = 159;
inline constexpr uint8_t kScanAltDown = 160;
inline constexpr uint8_t kScanAltPgDn = 161;
inline constexpr uint8_t kScanAltIns = 162;
inline constexpr uint8_t kScanAltDel = 163;
inline constexpr uint8_t kScanAltTab = 165;

}  // namespace platform
