// SPDX-License-Identifier: MIT
#include "support/terminal_answers.h"

#include <cstdlib>

namespace {

// Walks a program's terminal output byte by byte, tracking a cursor on a 25 by 80 screen and
// gathering replies to the queries it meets. Plain bytes move the cursor at once; an escape
// sequence is first measured, then either answered or, if it is another CSI sequence, followed for
// its cursor move. The cursor report is built from the same row and column the walk keeps, so it
// reflects just the output before the query, and pieces must be passed in the order the program
// wrote them.
constexpr int kRows = 25, kColumns = 80;

// The numbers of a CSI sequence's parameters, 0 for an empty one.
int Parameter(std::string_view parameters, int index, int otherwise) {
  int k = 0;
  size_t start = 0;
  while (k < index) {
    const size_t semicolon = parameters.find(';', start);
    if (semicolon == std::string_view::npos) return otherwise;
    start = semicolon + 1;
    ++k;
  }
  // atoi stops at the next semicolon, so "12;40" gives 12 for index 0 and 40 for index 1. A
  // missing, empty or zero parameter takes the default, as CSI H means row 1, column 1.
  const int value = std::atoi(std::string(parameters.substr(start)).c_str());
  return value == 0 ? otherwise : value;
}

int Clamp(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

}  // namespace

std::string TerminalAnswers::To(std::string_view output) {
  std::string text = carry_ + std::string(output);
  carry_.clear();
  std::string answers;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\x1b') {
      std::string answer;
      const size_t length = Sequence(std::string_view(text).substr(i), answer);
      if (length == 0) {
        // Cut short: the text from its ESC on waits in carry_ and is read again in front of the
        // next piece, so nothing before it is answered or counted twice.
        carry_ = text.substr(i);
        break;
      }
      if (!answer.empty()) {
        answers += answer;
        ++answered_;
      }
      i += length;
      continue;
    }
    // The cursor as printing moves it, UTF-8's continuation bytes aside.
    if (c == '\r') {
      col_ = 1;
    } else if (c == '\n') {
      row_ = Clamp(row_ + 1, 1, kRows);
    } else if (c == '\b') {
      col_ = Clamp(col_ - 1, 1, kColumns);
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 &&
               static_cast<unsigned char>(c) >= 32) {
      // The last column holds the cursor: text past column 80 leaves it there and does not wrap to
      // the next row.
      col_ = Clamp(col_ + 1, 1, kColumns);
    }
    ++i;
  }
  return answers;
}

size_t TerminalAnswers::Sequence(std::string_view s, std::string& answer) {
  if (s.size() < 2) return 0;
  if (s[1] == '[') {
    size_t end = 2;
    while (end < s.size() && (s[end] < 0x40 || s[end] > 0x7E)) ++end;
    if (end == s.size()) return 0;
    const char final = s[end];
    const std::string_view parameters = s.substr(2, end - 2);
    if (final == 'c' && (parameters.empty() || parameters == "0")) {
      answer = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
    } else if (final == 'c' && (parameters == ">" || parameters == ">0")) {
      answer = "\x1b[>41;379;0c";
    } else if (final == 'q' && (parameters == ">" || parameters == ">0")) {
      answer = "\x1bP>|XTerm(379)\x1b\\";
    } else if (final == 'n' && parameters == "5") {
      answer = "\x1b[0n";
    } else if (final == 'n' && parameters == "6") {
      answer = "\x1b[" + std::to_string(row_) + ";" + std::to_string(col_) + "R";
    } else if (final == 'p' && parameters.size() > 2 && parameters.front() == '?' &&
               parameters.back() == '$') {
      // The mode's number comes back with 2, for reset, whatever the program set before: ?25$ is
      // answered with ?25;2$y.
      answer = "\x1b[" + std::string(parameters.substr(0, parameters.size() - 1)) + ";2$y";
    } else {
      Follow(final, parameters);
    }
    return end + 1;
  }
  if (s[1] == ']' || s[1] == 'P') {
    // An OSC or DCS string, ended by BEL or ST.
    for (size_t end = 2; end < s.size(); ++end) {
      const bool bel = s[end] == '\a';
      const bool st = s[end] == '\x1b' && end + 1 < s.size() && s[end + 1] == '\\';
      // An ESC at the very end may be the first half of ST, so the string counts as unfinished
      // until the next byte comes.
      if (s[end] == '\x1b' && end + 1 == s.size()) return 0;
      if (!bel && !st) continue;
      const std::string_view body = s.substr(2, end - 2);
      if (s[1] == ']' && (body == "10;?" || body == "11;?")) {
        answer = "\x1b]" + std::string(body.substr(0, 3)) +
                 (body[1] == '0' ? "rgb:ffff/ffff/ffff" : "rgb:0000/0000/0000") + "\x1b\\";
      }
      return end + (bel ? 1 : 2);
    }
    return 0;
  }
  // ESC and one more byte (a charset's choice takes two).
  if (s[1] == '(' || s[1] == ')') return s.size() < 3 ? 0 : 3;
  return 2;
}

// The cursor moves of a screen editor's pictures, and the cursor keys' mode.
void TerminalAnswers::Follow(char final, std::string_view parameters) {
  // Looked at before the return below, which passes over the private sequences, this one among
  // them.
  if (parameters == "?1" && (final == 'h' || final == 'l')) application_cursor_ = final == 'h';
  if (!parameters.empty() && (parameters.front() == '?' || parameters.front() == '>')) return;
  switch (final) {
    case 'H':
    case 'f':
      row_ = Clamp(Parameter(parameters, 0, 1), 1, kRows);
      col_ = Clamp(Parameter(parameters, 1, 1), 1, kColumns);
      return;
    case 'd':
      row_ = Clamp(Parameter(parameters, 0, 1), 1, kRows);
      return;
    case 'G':
    case '`':
      col_ = Clamp(Parameter(parameters, 0, 1), 1, kColumns);
      return;
    case 'A':
      row_ = Clamp(row_ - Parameter(parameters, 0, 1), 1, kRows);
      return;
    case 'B':
      row_ = Clamp(row_ + Parameter(parameters, 0, 1), 1, kRows);
      return;
    case 'C':
      col_ = Clamp(col_ + Parameter(parameters, 0, 1), 1, kColumns);
      return;
    case 'D':
      col_ = Clamp(col_ - Parameter(parameters, 0, 1), 1, kColumns);
      return;
    default:
      return;
  }
}
