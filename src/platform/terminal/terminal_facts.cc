// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_facts.h"

#if __has_include(<term.h>)
#include <curses.h>
#include <term.h>
#define HAVE_TERMINFO 1
#endif

#include <array>
#include <string_view>

namespace platform {

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

#ifdef HAVE_TERMINFO
const char* StringCap(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

// A capability's sequence without its padding ($<...>).
std::string WithoutPadding(const char* value) {
  std::string bare;
  for (const char* p = value; *p;) {
    if (p[0] == '$' && p[1] == '<') {
      while (*p && *p != '>') ++p;
      if (*p) ++p;
      continue;
    }
    bare += *p++;
  }
  return bare;
}

// Whether a string capability is there and, padding aside, the sequence
// the picture writer sends for it.
bool CapIs(const char* name, std::string_view sequence) {
  const char* value = StringCap(name);
  return value != nullptr && WithoutPadding(value) == sequence;
}

struct KeyCap {
  const char* name;
  NamedKey key;
};

constexpr std::array<KeyCap, 24> kPlainCaps = {{
    {"kcuu1", NamedKey::Up},    {"kcud1", NamedKey::Down},  {"kcub1", NamedKey::Left},
    {"kcuf1", NamedKey::Right}, {"khome", NamedKey::Home},  {"kend", NamedKey::End},
    {"kpp", NamedKey::PgUp},    {"knp", NamedKey::PgDn},    {"kich1", NamedKey::Ins},
    {"kdch1", NamedKey::Del},   {"kb2", NamedKey::Keypad5}, {"kcbt", NamedKey::ShiftTab},
    {"kf1", NamedKey::F1},      {"kf2", NamedKey::F2},      {"kf3", NamedKey::F3},
    {"kf4", NamedKey::F4},      {"kf5", NamedKey::F5},      {"kf6", NamedKey::F6},
    {"kf7", NamedKey::F7},      {"kf8", NamedKey::F8},      {"kf9", NamedKey::F9},
    {"kf10", NamedKey::F10},    {"kf11", NamedKey::F11},    {"kf12", NamedKey::F12},
}};

// xterm's names for modified cursor keys: the name, then the modifier
// parameter (2 Shift, 3 Alt, 5 Ctrl ...).
constexpr std::array<KeyCap, 10> kModifiedCaps = {{
    {"kUP", NamedKey::Up},
    {"kDN", NamedKey::Down},
    {"kLFT", NamedKey::Left},
    {"kRIT", NamedKey::Right},
    {"kHOM", NamedKey::Home},
    {"kEND", NamedKey::End},
    {"kPRV", NamedKey::PgUp},
    {"kNXT", NamedKey::PgDn},
    {"kIC", NamedKey::Ins},
    {"kDC", NamedKey::Del},
}};

void AddKey(TerminalFacts& facts, const char* cap, NamedKey key, int modifier) {
  const char* seq = StringCap(cap);
  if (seq == nullptr) return;
  if (auto pc = NamedKeyWithModifiers(key, modifier))
    facts.keys.push_back({seq, *pc, ModifiersOfParameter(modifier)});
}
#endif

}  // namespace

ColourDepth DepthForColours(int colours) {
  if (colours >= 256) return ColourDepth::Colours256;
  if (colours >= 16) return ColourDepth::Colours16;
  if (colours >= 8) return ColourDepth::Colours8;
  return ColourDepth::Mono;
}

bool NameReportsMouse(const std::string& name) {
  return StartsWith(name, "xterm") || StartsWith(name, "tmux") || StartsWith(name, "screen") ||
         StartsWith(name, "rxvt");
}

bool NameTakesCursorStyles(const std::string& name) {
  return StartsWith(name, "xterm") || StartsWith(name, "tmux");
}

bool NameTakesBrightColours(const std::string& name) {
  // xterm and the programs that emulate it, the Linux console (which shows
  // them by intensity), and the multiplexers, which pass them on.
  for (std::string_view prefix : {"xterm", "linux", "tmux", "screen", "rxvt", "putty"})
    if (StartsWith(name, prefix)) return true;
  return false;
}

bool NameTakes256Colours(const std::string& name) {
  // xterm has taken 256 colours since 1999 and is built so by every
  // distribution; its plain descriptions still count 8. Not xterm-color,
  // the name other terminals of 8 colours give themselves.
  for (std::string_view xterm : {"xterm", "xterm-new", "xterm-16color"})
    if (name == xterm) return true;
  return StartsWith(name, "mlterm");
}

ColourDepth DepthForTerminal(int colours, const std::string& name) {
  ColourDepth depth = DepthForColours(colours);
  // The 256-colour form gives the VGA colours far more closely than the
  // terminal's palette of 8 or 16, which the user may have changed.
  if (depth != ColourDepth::Mono && NameTakes256Colours(name)) return ColourDepth::Colours256;
  // Bright foregrounds are all the PC's sixteen colours need: its
  // backgrounds are the eight dark ones.
  if (depth == ColourDepth::Colours8 && NameTakesBrightColours(name)) return ColourDepth::Colours16;
  return depth;
}

TerminalFacts ReadTerminalFacts(const char* term_name, int fd) {
  TerminalFacts facts;
  facts.looks.depth = ColourDepth::Mono;
  facts.looks.cursor_styles = false;
  facts.looks.erase_takes_colour = facts.looks.erase_line = facts.looks.erase_cells = false;
  facts.looks.takes_cr = facts.looks.takes_bs = facts.looks.takes_lf = false;
  facts.looks.takes_ri = facts.looks.takes_ht = facts.looks.takes_vpa = false;
  if (term_name == nullptr || *term_name == 0) return facts;
#ifndef HAVE_TERMINFO
  // No terminal database (a web page): nothing more is known.
  (void)fd;
  return facts;
#else
  std::string name = term_name;
  int error = 0;
  if (setupterm(term_name, fd, &error) != OK) return facts;
  facts.looks.depth = DepthForTerminal(tigetnum(const_cast<char*>("colors")), name);
  facts.looks.cursor_styles = StringCap("Ss") != nullptr || NameTakesCursorStyles(name);
  // Without Se the terminal's configured shape (DECSCUSR 0) is the best guess.
  if (facts.looks.cursor_styles)
    facts.cursor_reset = StringCap("Se") != nullptr ? WithoutPadding(StringCap("Se")) : "\x1b[0 q";
  facts.looks.erase_takes_colour = tigetflag(const_cast<char*>("bce")) > 0;
  facts.looks.erase_line = CapIs("el", "\x1b[K");
  facts.looks.erase_cells = CapIs("ech", "\x1b[%p1%dX");
  // The short moves, each where the description has it as the writer sends
  // it. Never the tab: the stops are the user's to set (tabs(1)), no
  // terminal tells where they stand, and setting them would change the
  // user's terminal for good; a picture drawn by the wrong stops is wrong.
  facts.looks.takes_cr = CapIs("cr", "\r");
  facts.looks.takes_bs = CapIs("cub1", "\b");
  facts.looks.takes_lf = CapIs("cud1", "\n");
  facts.looks.takes_ri = CapIs("ri", "\x1bM");
  facts.looks.takes_ht = false;
  facts.looks.takes_vpa = CapIs("vpa", "\x1b[%i%p1%dd");
  facts.mouse = StringCap("kmous") != nullptr || NameReportsMouse(name);
  if (StringCap("smcup") != nullptr && StringCap("rmcup") != nullptr) {
    facts.enter_alternate = WithoutPadding(StringCap("smcup"));
    facts.leave_alternate = WithoutPadding(StringCap("rmcup"));
  }
  const char* backspace = StringCap("kbs");
  facts.backspace_sends_127 = backspace != nullptr && std::string_view(backspace) == "\x7f";
  for (const KeyCap& k : kPlainCaps) AddKey(facts, k.name, k.key, 1);
  for (const KeyCap& k : kModifiedCaps) {
    for (int modifier = 2; modifier <= 7; ++modifier) {
      std::string cap = std::string(k.name) + (modifier == 2 ? "" : std::to_string(modifier));
      AddKey(facts, cap.c_str(), k.key, modifier);
    }
  }
  del_curterm(cur_term);
  return facts;
#endif
}

}  // namespace platform
