// SPDX-License-Identifier: MIT
#include "edit/editor_keys.h"

#include <algorithm>
#include <array>
#include <bit>

#include "edit/editor_panels.h"
#include "edit/editor_rows.h"
#include "edit/editor_session.h"
#include "platform/scan_codes.h"

namespace edit {

using platform::InputEvent;

namespace {

// The PC's own codes for Ctrl with an arrow, which a keyboard gives without
// a modifier to report.
constexpr uint8_t kScanCtrlLeft = 115, kScanCtrlRight = 116;
// SideOf and MakeTable both know these codes. A code left out of the table would find no command,
// and Up, Down or Left left out of SideOf would move the block to the right.
constexpr uint8_t kScanCtrlUp = 141, kScanCtrlDown = 145;

// The place of a capital letter in the alphabet: 'C' gives 67 - 65 + 1 = 3. H, J and M would give
// 8, 10 and 13, which the table already uses for Backspace and Enter, so they are not free for new
// commands.
constexpr uint8_t Ctrl(char letter) {
  return static_cast<uint8_t>(letter - 'A' + 1);
}
// The character must not be 0: MakeIndex takes a chord with character 0 for a scan code chord.
KeyChord Char(uint8_t ch) {
  return KeyChord{ch, 0, platform::kNoModifier};
}
// Character 0 marks an extended key. The modifiers are the least that must be held; CommandForKey
// lets others be held as well.
KeyChord Scan(uint8_t scan, uint8_t modifiers = platform::kNoModifier) {
  return KeyChord{0, scan, modifiers};
}

// Both codes of an arrow give the same side. Whatever is not listed counts as Right, so call this
// just for commands whose chords are arrows.
Side SideOf(uint8_t scan) {
  switch (scan) {
    case platform::kScanUp:
    case kScanCtrlUp:
      return Side::Up;
    case platform::kScanDown:
    case kScanCtrlDown:
      return Side::Down;
    case platform::kScanLeft:
    case kScanCtrlLeft:
      return Side::Left;
    default:
      return Side::Right;
  }
}

// A chord without modifiers also matches while Shift is held, so the movement commands read Shift
// from the event here and pass it on to extend the selection.
bool Shifted(const InputEvent& e) {
  return (e.modifiers & platform::kShift) != 0;
}

// The four arrows under one modifier, so that the plain, Ctrl and Shift rows of the table cover
// the same keys.
std::vector<KeyChord> Arrows(uint8_t modifiers) {
  return {Scan(platform::kScanUp, modifiers), Scan(platform::kScanDown, modifiers),
          Scan(platform::kScanLeft, modifiers), Scan(platform::kScanRight, modifiers)};
}

// The order of the rows is the order of the help and of the command list, and it settles ties
// between chords. The 22 rows fill the help panel's screen rows 2 to 23; one more would land on
// row 24, where the marker legend is painted. The lambdas capture nothing, which is what lets them
// become the plain function pointers of EditorCommand.
std::vector<KeyHelpRow> MakeTable() {
  using S = EditorSession;
  using E = InputEvent;
  // Ctrl with an arrow arrives in two forms: the plain scan code with Ctrl reported, or a code of
  // its own. The command takes both, four chords of each.
  std::vector<KeyChord> ctrl_arrows = Arrows(platform::kCtrl);
  // These ask for no modifier, since the code itself already says that Ctrl is down.
  for (const uint8_t scan : {kScanCtrlUp, kScanCtrlDown, kScanCtrlLeft, kScanCtrlRight}) {
    ctrl_arrows.push_back(Scan(scan));
  }
  return {
      {"Arrows PgUp PgDn",
       "move; PgUp to row 1, PgDn to row 24",
       {
           {"", "arrows", Arrows(platform::kNoModifier),
            [](S& s, const E& e) { s.Arrow(SideOf(e.key.Scan), false, Shifted(e)); }},
           {"",
            "PgUp",
            {Scan(platform::kScanPgUp)},
            [](S& s, const E& e) { s.MoveTo(s.Col(), 1, Shifted(e)); }},
           {"",
            "PgDn",
            {Scan(platform::kScanPgDn)},
            [](S& s, const E& e) { s.MoveTo(s.Col(), kGridRows, Shifted(e)); }},
       }},
      {"Home End",
       "first character, then column 1; after the last, then 80",
       {{"",
         "Home",
         {Scan(platform::kScanHome)},
         [](S& s, const E& e) { s.Typing().Home(s, Shifted(e)); }},
        {"",
         "End",
         {Scan(platform::kScanEnd)},
         [](S& s, const E& e) { s.Typing().End(s, Shifted(e)); }}}},
      {"Enter",
       "the next row, where typing started on this one",
       {{"", "Enter", {Char(13), Char(10)}, [](S& s, const E&) { s.Typing().NewLine(s); }}}},
      {"Characters",
       "type over (a block: fill it); Ins switches to inserting",
       {{"insert",
         "Ins",
         {Scan(platform::kScanIns)},
         [](S& s, const E&) { s.Typing().ToggleInsert(); }}}},
      {"Backspace Del",
       "delete before and under the cursor; Del blanks a block",
       {{"", "Backspace", {Char(8)}, [](S& s, const E&) { s.Typing().Backspace(s); }},
        {"", "Del", {Scan(platform::kScanDel)}, [](S& s, const E&) { s.Typing().Delete(s); }}}},
      {"Ctrl+arrows",
       "move the block one cell",
       {{"", "Ctrl+arrows", ctrl_arrows,
         [](S& s, const E& e) { s.Blocks().Move(s, SideOf(e.key.Scan)); }}}},
      {"Shift+arrows",
       "select a block (or drag the mouse); Esc lets it go",
       {{"", "Shift+arrows", Arrows(platform::kShift),
         [](S& s, const E& e) { s.Arrow(SideOf(e.key.Scan), false, true); }},
        {"", "Esc", {Char(27)}, [](S& s, const E&) { s.Blocks().LetGo(); }}}},
      {"F2 F3 F4 F5",
       "typing; pens (single, double), eraser; F3 F4 frame a block",
       {{"typing",
         "F2",
         {Scan(platform::kScanF2)},
         [](S& s, const E&) { s.Pens().Choose(s, Mode::kTyping); }},
        {"single pen",
         "F3",
         {Scan(platform::kScanF3)},
         [](S& s, const E&) { s.Pens().Choose(s, Mode::kSinglePen); }},
        {"double pen",
         "F4",
         {Scan(platform::kScanF4)},
         [](S& s, const E&) { s.Pens().Choose(s, Mode::kDoublePen); }},
        {"eraser",
         "F5",
         {Scan(platform::kScanF5)},
         [](S& s, const E&) { s.Pens().Choose(s, Mode::kEraser); }}}},
      {"Ctrl-C Ctrl-X Ctrl-V",
       "copy, cut the block; paste it at the cursor",
       {{"copy", "Ctrl-C", {Char(Ctrl('C'))}, [](S& s, const E&) { s.Blocks().Copy(s); }},
        {"cut", "Ctrl-X", {Char(Ctrl('X'))}, [](S& s, const E&) { s.Blocks().Cut(s); }},
        {"paste", "Ctrl-V", {Char(Ctrl('V'))}, [](S& s, const E&) { s.Blocks().Paste(s); }}}},
      {"Ctrl-Z Ctrl-Y",
       "undo, redo",
       {{"undo", "Ctrl-Z", {Char(Ctrl('Z'))}, [](S& s, const E&) { s.Undo(); }},
        {"redo", "Ctrl-Y", {Char(Ctrl('Y'))}, [](S& s, const E&) { s.Redo(); }}}},
      {"Ctrl-R Ctrl-D",
       "insert, delete a row (the rows below move)",
       {{"insert row", "Ctrl-R", {Char(Ctrl('R'))}, [](S& s, const E&) { InsertRow(s); }},
        {"delete row", "Ctrl-D", {Char(Ctrl('D'))}, [](S& s, const E&) { DeleteRow(s); }}}},
      {"Ctrl-T/Alt-T Ctrl-U",
       "insert, delete a column in the block or the frame",
       {{"insert column",
         "Ctrl-T",
         // Alt-T too: a browser never hands a page Ctrl-T.
         {Char(Ctrl('T')), Scan(platform::kScanAltT)},
         [](S& s, const E&) { InsertColumn(s); }},
        {"delete column", "Ctrl-U", {Char(Ctrl('U'))}, [](S& s, const E&) { DeleteColumn(s); }}}},
      {"Ctrl-E",
       "centre the row's text (or the block's) in its frame",
       {{"centre", "Ctrl-E", {Char(Ctrl('E'))}, [](S& s, const E&) { Centre(s); }}}},
      {"Ctrl-K",
       "colours for the block, the string under the cursor or all",
       {{"colour", "Ctrl-K", {Char(Ctrl('K'))}, [](S& s, const E&) { OpenColourChooser(s); }}}},
      {"F6",
       "pick a character from all 256",
       {{"characters", "F6", {Scan(platform::kScanF6)}, [](S& s, const E&) { OpenPicker(s); }}}},
      {"F7",
       "the fields and lint's warnings; Enter goes to one",
       {{"fields", "F7", {Scan(platform::kScanF7)}, [](S& s, const E&) { OpenFields(s); }}}},
      {"Ctrl-N/Alt-N",
       "a new field: its type, width and picture at the cursor",
       {{"new field",
         "Ctrl-N",
         // Alt-N too: a browser never hands a page Ctrl-N.
         {Char(Ctrl('N')), Scan(platform::kScanAltN)},
         [](S& s, const E&) { OpenFieldDialog(s); }}}},
      {"F8 F9",
       "convert into the Pascal source; run the form (Esc back)",
       {{"convert", "F8", {Scan(platform::kScanF8)}, [](S& s, const E&) { OpenConvert(s); }},
        {"try", "F9", {Scan(platform::kScanF9)}, [](S& s, const E&) { OpenPreview(s); }}}},
      {"Ctrl-S F12 Ctrl-O",
       "save; save under another name; open another design",
       {{"save", "Ctrl-S", {Char(Ctrl('S'))}, [](S& s, const E&) { s.Save(); }},
        {"save as", "F12", {Scan(platform::kScanF12)}, [](S& s, const E&) { s.AskToSaveAs(); }},
        {"open", "Ctrl-O", {Char(Ctrl('O'))}, [](S& s, const E&) { s.AskToOpen(); }}}},
      {"Ctrl-G Ctrl-F Ctrl-L",
       "go to a row and column (3:28); find a text; find it again",
       {{"go to", "Ctrl-G", {Char(Ctrl('G'))}, [](S& s, const E&) { AskToGoTo(s); }},
        {"find", "Ctrl-F", {Char(Ctrl('F'))}, [](S& s, const E&) { AskToFind(s); }},
        {"find again", "Ctrl-L", {Char(Ctrl('L'))}, [](S& s, const E&) { FindAgain(s); }}}},
      {"Ctrl-Q",
       "quit (asks when there are unsaved changes)",
       {{"quit", "Ctrl-Q", {Char(Ctrl('Q'))}, [](S& s, const E&) { s.Quit(); }}}},
      {"Ctrl-P F1",
       "every command by name (type to filter); this help",
       {{"commands", "Ctrl-P", {Char(Ctrl('P'))}, [](S& s, const E&) { OpenCommandList(s); }},
        {"help", "F1", {Scan(platform::kScanF1)}, [](S& s, const E&) { OpenHelp(s); }}}},
  };
}

// The table read once into what a key finds: a character's command, and
// for each scan code its chords, those asking the most modifiers first
// (ties in the table's order), so a key costs a look-up, not a walk.
struct KeyIndex {
  // The pointer leads into the table MakeIndex was given, so that table must outlive the index and
  // keep its vectors unchanged.
  struct ScanChord {
    uint8_t modifiers;
    const EditorCommand* command;
  };
  // Null where no command has the character, as for ordinary letters. Entry 0 stays null, because
  // chords with character 0 go into by_scan.
  std::array<const EditorCommand*, 256> by_character{};
  // One scan code can hold several chords: Up has one plain, one with Ctrl and one with Shift.
  std::array<std::vector<ScanChord>, 256> by_scan;
};

// Walks the table once and keeps pointers to its commands, not copies. Pass the long-lived table
// of EditorKeyTable, not a temporary.
KeyIndex MakeIndex(const std::vector<KeyHelpRow>& table) {
  KeyIndex index;
  std::array<int, 256> character_bits;
  // Starts below any real count, so that a chord with 0 modifiers still beats an empty entry (0 >
  // -1).
  character_bits.fill(-1);
  for (const KeyHelpRow& row : table) {
    for (const EditorCommand& command : row.commands) {
      for (const KeyChord& chord : command.chords) {
        const int bits = std::popcount(chord.modifiers);
        // All chords of a scan code are kept, since which one fits depends on the modifiers held
        // when the key comes.
        if (chord.character == 0) {
          index.by_scan[chord.scan].push_back({chord.modifiers, &command});
        } else if (bits > character_bits[chord.character]) {
          // Just one command is kept for a character. The comparison is strict, so of two chords
          // with equally many modifiers the one earlier in the table stays.
          index.by_character[chord.character] = &command;
          character_bits[chord.character] = bits;
        }
      }
    }
  }
  // Plain Up stands first in the table but must be tried last, because it matches under any
  // modifiers and would hide Shift+Up and Ctrl+Up. The sort has to be stable to keep the table's
  // order among equals.
  for (std::vector<KeyIndex::ScanChord>& chords : index.by_scan) {
    std::stable_sort(chords.begin(), chords.end(), [](const auto& a, const auto& b) {
      return std::popcount(a.modifiers) > std::popcount(b.modifiers);
    });
  }
  return index;
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers to its rows and commands
// stay good for the index and for NamedCommands.
const std::vector<KeyHelpRow>& EditorKeyTable() {
  static const std::vector<KeyHelpRow> table = MakeTable();
  return table;
}

// The chord that asks for the most modifiers wins: Shift+Up selects, Up
// alone moves.
const EditorCommand* CommandForKey(const InputEvent& event) {
  // Building the index calls EditorKeyTable first, so the table exists before anything points into
  // it.
  static const KeyIndex index = MakeIndex(EditorKeyTable());
  // For a character the modifiers are not looked at, as a control character already carries its
  // Ctrl. The result is null when the character runs no command.
  if (event.key.Character != 0) return index.by_character[event.key.Character];
  for (const KeyIndex::ScanChord& chord : index.by_scan[event.key.Scan]) {
    // Held modifiers may exceed those the chord asks for: Shift+PgDn finds the plain PgDn chord,
    // and its command then sees Shift in the event. The first match is the right one because the
    // chords are sorted.
    if ((event.modifiers & chord.modifiers) == chord.modifiers) return chord.command;
  }
  // No chord has this scan code, or each of them asks for a modifier that is not held.
  return nullptr;
}

// The pointers lead into the static table, so callers may keep them but must not free them.
// Commands with an empty name, such as the arrows and Enter, are left out.
std::vector<const EditorCommand*> NamedCommands() {
  std::vector<const EditorCommand*> named;
  for (const KeyHelpRow& row : EditorKeyTable()) {
    for (const EditorCommand& command : row.commands) {
      if (!command.name.empty()) named.push_back(&command);
    }
  }
  return named;
}

// One pair for each row of the table, keys first and then the words, copied into strings of their
// own.
std::vector<std::pair<std::string, std::string>> EditorKeyHelp() {
  std::vector<std::pair<std::string, std::string>> help;
  for (const KeyHelpRow& row : EditorKeyTable()) help.emplace_back(row.keys, row.what);
  return help;
}

}  // namespace edit
