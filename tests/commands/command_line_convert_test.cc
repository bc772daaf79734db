// SPDX-License-Identifier: MIT
// convert: the same bytes as the interactive conversion, the colour names,
// --like, the output name, and bad input that leaves every file alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands/colour_arguments.h"
#include "kit/key_reader.h"
#include "platform/terminal/scripted_host.h"
#include "support/command_line_run.h"
#include "support/designer_run.h"
#include "support/ordinary_user.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

// An interactive run's keys, and the command line that makes the same choices.
struct Agreement {
  const char* name;
  std::map<std::string, std::string> files;  // the folder before the run
  std::vector<KeyCode> keys;                 // after the name is typed
  std::string typed_name;                    // at the editor's or converter's prompt
  bool edit_first;                           // "Edit a Screen" rather than "Convert"
  std::vector<KeyCode> editor_keys;
  // Handed to the command as its first argument unless edit_first is set. In that case it is the
  // file the editor saved, which the test copies into the command's folder, and the options have
  // to name it themselves.
  std::string design;
  std::string output;
  std::vector<std::string> options;
};

std::vector<KeyCode> Times(KeyCode key, int n) {
  return std::vector<KeyCode>(static_cast<size_t>(n), key);
}

std::vector<KeyCode> Join(std::initializer_list<std::vector<KeyCode>> parts) {
  std::vector<KeyCode> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// In row 3 Due now stands in columns 17 to 23. In row 1 the [ is in column 7 and its picture in 8
// to 17, so columns 5 to 12 take in the colon, the marker and half of the picture.
const std::string kOrder = ScreenFile({
    "Name: [XXXXXXXXXX   Code ]9999",
    "",
    "Total |999.99   Due now  {99999999",
});

// Keys and options of a case must make the same choices. Sixteen Rights from column 1 reach column
// 17. The colour letters count from A for 0, so M is 12, Light Red, and K is 10, Light Green; the
// Y or N after a string's letter is its blink. Once a string is chosen, the cursor counts from row
// 1, column 1 again, so four Rights reach column 5. In the second case 1:2-6 runs past the two
// characters of row 1, and 2:1-4 holds the quote that Pascal has to double.
std::vector<Agreement> Agreements() {
  return {
      {"the convert topic, two strings, one over a blanked picture",
       {{"ORDER.txt", kOrder}},
       Join({{kKeyF2, 'O', 'Y'},
             // Row 3, columns 17 to 23 ("Due now"), Light Red blinking; go on.
             Times(kKeyDown, 2),
             Times(kKeyRight, 16),
             {kKeyEnter},
             Times(kKeyRight, 6),
             {kKeyEnter, 'M', 'Y', kKeyEnter},
             // Row 1, columns 5 to 12, over the blanked field: Light Green.
             Times(kKeyRight, 4),
             {kKeyEnter},
             Times(kKeyRight, 7),
             {kKeyEnter, 'K', 'N', kKeyF10}}),
       "ORDER.txt",
       false,
       {},
       "ORDER.txt",
       "ORDER.PAS",
       {"--screen-colour", "Blue", "--text-colour", "yellow", "--string", "3:17-23:light-red+blink",
        "--string", "1:5-12:LightGreen"}},
      {"a short row, a piece past its end, and a quote",
       {{"odd.scr", "Ab\r\nIt's [XX\r\n\tTab\r\n"}},
       Join({{kKeyF1, 'P', 'Y'},
             Times(kKeyRight, 1),
             {kKeyEnter},
             Times(kKeyRight, 4),
             {kKeyEnter, 'E', 'N', 'x'},
             Times(kKeyDown, 1),
             {kKeyEnter},
             Times(kKeyRight, 3),
             {kKeyEnter, 'P', 'Y', kKeyF10}}),
       "odd.scr",
       false,
       {},
       "odd.scr",
       "odd.PAS",
       {"--text-colour=15", "--string=1:2-6:4", "--screen-colour=0", "--string=2:1-4:White+Blink"}},
      {"edited first, then the same place picked twice",
       {},
       Join({{kKeyF1, 'P', 'Y'},
             {kKeyEnter},
             Times(kKeyRight, 4),
             {kKeyEnter, 'O', 'N', kKeyEsc},
             {kKeyEnter},
             Times(kKeyRight, 4),
             {kKeyEnter, 'B', 'Y', kKeyF10}}),
       "SHOT",
       true,
       Join({{kKeyF2}, {'H', 'e', 'l', 'l', 'o', ' ', '[', 'X', 'X', 'X', 'X'}, {kKeyF10}}),
       "SHOT.txt",
       "SHOT.PAS",
       {"SHOT.txt", "--screen-colour", "BLACK", "--text-colour", "Bright White", "--string",
        "1:1-5:Yellow", "--string", "1:1-5:blue+BLINK"}},
  };
}

TEST(CommandLineConvert, WritesTheInteractiveConversionsBytes) {
  for (const Agreement& a : Agreements()) {
    SCOPED_TRACE(a.name);
    ScriptedHost host;
    Press(host, a.edit_first ? kKeyF1 : kKeyF2);
    host.Keys(a.typed_name);
    Press(host, kKeyEnter);
    // The editor's keys must go before the conversion's: the script is played in the order it is
    // built, and the design has to be saved before it can be converted.
    for (KeyCode k : a.editor_keys) Press(host, k);
    for (KeyCode k : a.keys) Press(host, k);
    const DesignerRun interactive = RunDesigner(host, a.files);
    // Fatal checks, since bytes from a run that broke off or left keys unread would prove nothing
    // in the comparison below; the last of them also keeps at() from throwing.
    ASSERT_TRUE(interactive.outcome.ended);
    ASSERT_EQ(interactive.outcome.exit_code, 0);
    ASSERT_TRUE(host.ScriptDone());
    ASSERT_EQ(interactive.files.count(a.output), 1u);

    // A second folder, given what the interactive run began with and the design it saved if it
    // edited one, but not its output, so the command has to make that itself.
    TempFolder folder(TempFolder::kAsWorkingDirectory);
    std::map<std::string, std::string> files = a.files;
    if (a.edit_first) files[a.design] = interactive.files.at(a.design);
    for (const auto& [name, bytes] : files) folder.Write(name, bytes);
    std::vector<std::string> args = {"convert"};
    if (!a.edit_first) args.push_back(a.design);
    args.insert(args.end(), a.options.begin(), a.options.end());

    const CommandOutcome outcome = RunCommand(args);

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(folder.Read(a.output), interactive.files.at(a.output));
    EXPECT_EQ(folder.Files().size(), files.size() + 1);  // the output and nothing else
  }
}

// The source of a design without fields is what the rules spell, an empty
// array Free Pascal refuses; the command says so in one line and succeeds.
TEST(CommandLineConvert, ADesignWithoutFieldsGetsANoteOnStandardError) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("TITLE.txt", ScreenFile({"Customers"}));
  const CommandOutcome outcome =
      RunCommand({"convert", "--screen-colour", "blue", "--text-colour", "yellow", "TITLE.txt"});
  // The note is no failure: the status stays 0, standard output stays empty and the source is
  // written all the same, as the last check shows.
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "screen-designer convert: note: TITLE.txt has no field markers, so TITLE.PAS "
            "declares items:array[1..0] of Item_Rec, which Free Pascal refuses\n");
  EXPECT_NE(folder.Read("TITLE.PAS").find("var   items:array[1..0] of Item_Rec;"),
            std::string::npos);
}

TEST(CommandLineConvert, NamesColoursAsTheMenusAndTheSourceDo) {
  // Case, blanks, hyphens and underscores make no difference in a name, not even two blanks in a
  // row. Numbers are decimal and may have a leading zero, so 08 is 8. White and Bright White are
  // the same colour, 15.
  const std::vector<std::pair<std::string, int>> accepted = {
      {"Black", 0},
      {"blue", 1},
      {"GREEN", 2},
      {"Light Gray", 7},
      {"LightGray", 7},
      {"light-gray", 7},
      {"light_gray", 7},
      {"Dark Gray", 8},
      {"lightblue", 9},
      {"Light Red", 12},
      {"LIGHT-RED", 12},
      {"light  magenta", 13},
      {"Bright White", 15},
      {"White", 15},
      {"bright-white", 15},
      {"0", 0},
      {"7", 7},
      {"15", 15},
      {"08", 8},
  };
  for (const auto& [text, number] : accepted) {
    EXPECT_EQ(commands::ParseColour(text), std::optional<uint8_t>(number)) << text;
  }
  // Numbers stop at 15 and take no sign, no hexadecimal and no blank inside, though names may have
  // one. Light and Bright alone are no colours, and a name must match to its end, as Light Redd
  // shows.
  for (const std::string text : {"", "16", "-1", "+3", "Grey", "Light", "Bright", "Pink",
                                 "Light Redd", "0x0F", " ", "1 5"}) {
    EXPECT_EQ(commands::ParseColour(text), std::nullopt) << "'" << text << "'";
  }
}

TEST(CommandLineConvert, ReadsAStringChoice) {
  design::ColouredStringChoice c;
  std::string error;
  ASSERT_TRUE(commands::ParseStringChoice("24:1-80:Light Red+Blink", c, error)) << error;
  // The parts are row, first column, last column, colour number and blink, so 24:1-80:Light
  // Red+Blink gives 24, 1, 80, 12 and true. Row 24 and column 80 are the last ones allowed.
  EXPECT_EQ(c, (design::ColouredStringChoice{24, 1, 80, 12, true}));
  ASSERT_TRUE(commands::ParseStringChoice("3:10-10:light-cyan", c, error)) << error;
  EXPECT_EQ(c, (design::ColouredStringChoice{3, 10, 10, 11, false}));
  ASSERT_TRUE(commands::ParseStringChoice("1:2-3:14+blink", c, error)) << error;
  EXPECT_EQ(c, (design::ColouredStringChoice{1, 2, 3, 14, true}));

  // The message must name the rule that was broken, with the offending number or word where there
  // is one. 3:9-5 is inside the limits and fails for its order alone.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"0:1-5:Red", "row 0 is outside rows 1 to 24"},
      {"25:1-5:Red", "row 25 is outside rows 1 to 24"},
      {"3:0-5:Red", "column 0 is outside columns 1 to 80"},
      {"3:5-81:Red", "column 81 is outside columns 1 to 80"},
      {"3:9-5:Red", "ends before it starts"},
      {"3:1-5:Rouge", "unknown colour 'Rouge'"},
      {"3:1-5:Red+fast", "only +blink may follow"},
      {"3:1-5", "is not ROW:FROM-TO:COLOUR"},
      {"3:1:Red", "is not ROW:FROM-TO:COLOUR"},
      {"x:1-5:Red", "the row and columns are numbers"},
      {"3:1-:Red", "the row and columns are numbers"},
  };
  for (const auto& [text, message] : refused) {
    // Cleared so that a message left over from the case before cannot satisfy the search when a
    // refusal writes none.
    error.clear();
    EXPECT_FALSE(commands::ParseStringChoice(text, c, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
  }
}

// Bad input: exit status 2, one line naming what is wrong, and the folder's
// files exactly as they were, an old output among them.
TEST(CommandLineConvert, BadInputChangesNoFile) {
  struct Bad {
    std::vector<std::string> args;
    std::string message;
  };
  // Several refusals are often possible at once, and the message shows which one must be given:
  // FORM.PAS in the folder is no generated source, yet a bad colour is reported and not the
  // output. Screen colours stop at 7, so 8 is the first one refused and is named Dark Gray. With
  // --to c the header counts as an output too: notes.c does not exist, but notes.h does and may
  // not be replaced.
  const std::vector<Bad> cases = {
      {{"FORM.txt", "--screen-colour", "Pink", "--text-colour", "White"}, "unknown colour 'Pink'"},
      {{"FORM.txt", "--screen-colour", "Yellow", "--text-colour", "White"},
       "the screen colour Yellow is not one of the first eight"},
      {{"FORM.txt", "--screen-colour", "8", "--text-colour", "0"},
       "the screen colour Dark Gray is not one of the first eight"},
      {{"FORM.txt", "--screen-colour", "Blue"}, "no text colour"},
      {{"FORM.txt", "--text-colour", "Blue"}, "no screen colour"},
      {{"FORM.txt", "-o", "FORM.PAS"}, "no screen colour"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "--string", "25:1-2:Red"},
       "row 25 is outside rows 1 to 24"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "--string", "2:70-81:Red"},
       "column 81 is outside columns 1 to 80"},
      {{"FORM.txt", "--like", "notes.PAS"}, "notes.PAS:1: not a source this program writes"},
      {{"FORM.txt", "--like", "gone.PAS"}, "cannot read gone.PAS: No such file or directory"},
      {{"missing.txt", "--screen-colour", "1", "--text-colour", "2", "-o", "FORM.PAS"},
       "cannot read missing.txt: No such file or directory"},
      {{"folder", "--screen-colour", "1", "--text-colour", "2", "-o", "FORM.PAS"},
       "cannot read folder: Is a directory"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "-o", "FORM.txt"},
       "would replace the design itself"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2"},
       "FORM.PAS:1: not a source this program writes: expected \"Uses fastkit,iokit,misckit,crt,"
       "dos;\", so it is not replaced"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "-o", "notes.PAS"},
       "notes.PAS:1: not a source this program writes"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "-o", "no/such/FORM.PAS"},
       "cannot write no/such/FORM.PAS"},
      {{"FORM.txt", "--colour", "1"}, "unknown option '--colour'"},
      {{"FORM.txt", "--like"}, "option '--like' needs a value"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "--like", ""},
       "--like needs a file name"},
      {{"FORM.txt", "OTHER.txt", "--screen-colour", "1", "--text-colour", "2", "-o", "X.PAS"},
       "-o names the output of one design, and 2 are given"},
      {{"--screen-colour", "1", "--text-colour", "2"}, "no design given"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "--to", "cobol"},
       "unknown --to 'cobol': pascal, c or python"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "--to", "c", "-o", "FORM.x"},
       "with --to c, -o names the .c file: -o X.c writes X.c and X.h"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "--to", "c", "-o", "a?b.c"},
       "a C source's name holds only printable ASCII characters"},
      // The source is new, but its header would replace a file of the user's.
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "--to", "c", "-o", "notes.c"},
       "notes.h:1: not a source this program writes"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "--to", "python", "-o",
        "notes.PAS"},
       "notes.PAS:1: not a source this program writes"},
      {{"FORM.txt", "--screen-colour", "1", "--text-colour", "2", "--to", "c", "-o", "FORM.txt.c",
        "--like", "notes.h"},
       "notes.h:1: not a source this program writes"},
  };
  std::vector<std::string> many = {"FORM.txt", "--screen-colour", "1", "--text-colour", "2"};
  // One more than the 40 allowed, and each valid by itself, so the count is what is refused.
  for (int i = 0; i < 41; ++i) many.insert(many.end(), {"--string", "1:1-1:Red"});

  std::vector<Bad> all = cases;
  all.push_back({many, "more than 40 coloured strings"});
  for (const Bad& bad : all) {
    SCOPED_TRACE(bad.args[0] + " " + bad.message);
    TempFolder folder(TempFolder::kAsWorkingDirectory);
    folder.Write("FORM.txt", ScreenFile({"Name [XXX"}));
    // Neither this file nor the two notes files is a source the program writes, so each must be
    // refused as an output to replace.
    folder.Write("FORM.PAS", "an older output\r\n");
    folder.Write("notes.PAS", "program notes;\r\n");
    folder.Write("notes.h", "int notes;\n");
    std::filesystem::create_directory("folder");
    // Taken after the last file is written and compared at the end, so a new file left behind by a
    // refused conversion fails as well as a changed one.
    const auto before = folder.Files();

    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), bad.args.begin(), bad.args.end());
    const CommandOutcome outcome = RunCommand(args);

    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("screen-designer convert: ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(bad.message), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_EQ(folder.Files(), before);
  }
}

TEST(CommandLineConvert, NamesTheOutputAsTheInteractiveRunDoes) {
  struct Naming {
    std::string design;
    std::string output;
  };
  // The ending is taken off, the last part of the path is cut to eight characters and .PAS is
  // added: longername becomes longerna. The dot in the folder a.b is not taken for an ending. The
  // last name keeps k, ä, ä, s, e, k, u and c, which is eight characters in ten bytes.
  const std::vector<Naming> cases = {
      {"SCREEN.txt", "SCREEN.PAS"},
      {"customerorders", "customer.PAS"},
      {"customer.orders.txt", "customer.PAS"},
      {"ends.", "ends.PAS"},
      {"sub/inner.txt", "sub/inner.PAS"},
      {"a.b/longername", "a.b/longerna.PAS"},
      // Characters, not bytes, are cut to eight: ä and é take two bytes each.
      {"kä\xC3\xA4sekuchen", "kä\xC3\xA4sekuc.PAS"},
  };
  for (const Naming& n : cases) {
    SCOPED_TRACE(n.design);
    TempFolder folder(TempFolder::kAsWorkingDirectory);
    std::filesystem::create_directories("sub");
    std::filesystem::create_directories("a.b");
    // This design has no field markers, so a note on standard error is to be expected; the status
    // is checked and the error text is only printed on failure.
    folder.Write(n.design, ScreenFile({"x"}));
    const CommandOutcome outcome =
        RunCommand({"convert", n.design, "--screen-colour", "1", "--text-colour", "14"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(folder.Exists(n.output));
  }
}

TEST(CommandLineConvert, OptionsStandInAnyOrderAndDoubleDashEndsThem) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("-o", ScreenFile({"Dash"}));
  // Three ways to give a value: as the next argument, joined to the short -o, and after an equals
  // sign. The last -o comes after the double dash, so it is the design and not an option without
  // its value.
  const CommandOutcome outcome = RunCommand(
      {"convert", "--text-colour", "White", "-oOUT.PAS", "--screen-colour=Red", "--", "-o"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string bytes = folder.Read("OUT.PAS");
  EXPECT_NE(bytes.find("FastWrite(1,1,attr(White,Red),'" + Padded("Dash") + "');"),
            std::string::npos);
}

TEST(CommandLineConvert, ReplacesAnOldOutputAndKeepsItsPermissions) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("FORM.txt", ScreenFile({"Name [XXX"}));
  ASSERT_EQ(
      RunCommand({"convert", "FORM.txt", "--screen-colour", "4", "--text-colour", "5"}).status, 0);
  // Others get no access with 0640, so a replacement created with the usual default permissions
  // would be noticed.
  std::filesystem::permissions("FORM.PAS", std::filesystem::perms(0640));
  ASSERT_EQ(
      RunCommand({"convert", "FORM.txt", "--screen-colour", "1", "--text-colour", "2"}).status, 0);
  EXPECT_NE(folder.Read("FORM.PAS").find("attr(Green,Blue)"), std::string::npos);
  EXPECT_EQ(std::filesystem::status("FORM.PAS").permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(folder.Files().size(), 2u);  // no temporary file left beside it

  // An empty file holds nothing to lose; a device is written as it stands.
  folder.Write("EMPTY.PAS", "");
  // EMPTY.PAS is not a generated source either, but it is replaced where a hand-written file would
  // be refused. With --like FORM.PAS the choices are the same, so the two files must agree byte
  // for byte.
  EXPECT_EQ(RunCommand({"convert", "FORM.txt", "-o", "EMPTY.PAS", "--like", "FORM.PAS"}).status, 0);
  EXPECT_EQ(folder.Read("EMPTY.PAS"), folder.Read("FORM.PAS"));
  EXPECT_EQ(RunCommand({"convert", "FORM.txt", "-o", "/dev/null", "--like", "FORM.PAS"}).status, 0);
}

// An old output that cannot show it is one of this program's sources stays
// as it is: one too large to be a source, one the user may not read.
TEST(CommandLineConvert, KeepsAnOutputItCannotReadWholeOrThatIsTooLarge) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  // The child further down runs as an ordinary user, who must be able to enter and write the
  // folder; otherwise the refusal could come from the folder and not from HIDDEN.PAS.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  folder.Write("FORM.txt", ScreenFile({"Name [XXX"}));
  ASSERT_EQ(
      RunCommand({"convert", "FORM.txt", "--screen-colour", "4", "--text-colour", "5"}).status, 0);
  // Starts as a source does, and goes on as no source does.
  const std::string large = folder.Read("FORM.PAS") + std::string(2u << 20, 'x');
  // 2u << 20 is 2 MiB of x after a real source, so the file is over the 1 MiB limit whatever the
  // source's own length.
  folder.Write("LARGE.PAS", large);
  const CommandOutcome too_large =
      RunCommand({"convert", "FORM.txt", "--like", "FORM.PAS", "-o", "LARGE.PAS"});
  EXPECT_EQ(too_large.status, 2);
  EXPECT_EQ(too_large.err,
            "screen-designer convert: LARGE.PAS: not a source this program writes: larger than 1 "
            "MiB, so it is not replaced\n");
  EXPECT_EQ(folder.Read("LARGE.PAS"), large);

  folder.Write("HIDDEN.PAS", "hand-written\r\n");
  // 0200 lets the owner write but not read: replacing the file would work, but nothing could tell
  // what would be lost.
  std::filesystem::permissions("HIDDEN.PAS", std::filesystem::perms(0200));
  // Root may read a file whatever its permission bits, so the command has to run as another user.
  // Its status and error text are joined into one string, because a text is what the child hands
  // back.
  const ChildOutcome child = RunAsOrdinaryUser([] {
    const CommandOutcome outcome = RunCommand(
        {"convert", "FORM.txt", "--screen-colour", "1", "--text-colour", "2", "-o", "HIDDEN.PAS"});
    return std::to_string(outcome.status) + " " + outcome.err;
  });
  if (!child.skip.empty()) GTEST_SKIP() << child.skip;
  EXPECT_EQ(child.text,
            "2 screen-designer convert: cannot read HIDDEN.PAS (Permission denied) to tell whether "
            "this program wrote it, so it is not replaced\n");
  std::filesystem::permissions("HIDDEN.PAS", std::filesystem::perms(0600));
  EXPECT_EQ(folder.Read("HIDDEN.PAS"), "hand-written\r\n");
  EXPECT_EQ(folder.Entries(),
            (std::set<std::string>{"FORM.txt", "FORM.PAS", "LARGE.PAS", "HIDDEN.PAS"}));
}

// Convert with choices, change a label, convert --like: the same colours
// and strings on the changed design; options given override.
TEST(CommandLineConvert, LikeKeepsTheOldChoices) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("FORM.txt", ScreenFile({"Name: [XXXXXXXX", "", "Total |999.99 EUR"}));
  ASSERT_EQ(RunCommand({"convert", "FORM.txt", "--screen-colour", "Cyan", "--text-colour", "Black",
                        "--string", "3:1-5:Yellow+blink", "--string", "3:15-17:Red"})
                .status,
            0);
  const std::string first = folder.Read("FORM.PAS");
  // WriteAT takes the column before the row, the other way round from --string: 3:1-5 becomes
  // WriteAT(1,3,...).
  EXPECT_NE(first.find("WriteAT(1,3,Yellow+Blink,Cyan,'Total');"), std::string::npos);
  EXPECT_NE(first.find("WriteAT(15,3,Red,Cyan,'EUR');"), std::string::npos);

  folder.Write("FORM.txt", ScreenFile({"Name: [XXXXXXXX", "", "Summe |999.99 USD"}));
  // FORM.PAS gives the choices and is also the output, so it must be read before it is replaced.
  ASSERT_EQ(RunCommand({"convert", "FORM.txt", "--like", "FORM.PAS"}).status, 0);
  const std::string second = folder.Read("FORM.PAS");
  // Strings are kept as places and not as text: columns 1 to 5 and 15 to 17 of row 3 are cut from
  // the new design, which puts Summe and USD where Total and EUR were.
  EXPECT_NE(second.find("WriteAT(1,3,Yellow+Blink,Cyan,'Summe');"), std::string::npos);
  EXPECT_NE(second.find("WriteAT(15,3,Red,Cyan,'USD');"), std::string::npos);
  EXPECT_NE(second.find("FastWrite(1,1,attr(Black,Cyan),"), std::string::npos);

  // The same design converted from scratch with the same choices.
  ASSERT_EQ(
      RunCommand({"convert", "FORM.txt", "-o", "FRESH.PAS", "--screen-colour", "3", "--text-colour",
                  "0", "--string", "3:1-5:14+blink", "--string", "3:15-17:4"})
          .status,
      0);
  // The fresh conversion gives its colours as numbers, 3 for Cyan and 14 for Yellow. Comparing the
  // whole files covers what the searches above do not look at.
  EXPECT_EQ(second, folder.Read("FRESH.PAS"));

  // Colours given override the old ones; any --string replaces its strings.
  ASSERT_EQ(RunCommand({"convert", "FORM.txt", "--like", "FORM.PAS", "-o", "NEW.PAS",
                        "--text-colour", "White", "--string", "1:1-4:Green"})
                .status,
            0);
  const std::string third = folder.Read("NEW.PAS");
  EXPECT_NE(third.find("FastWrite(1,1,attr(White,Cyan),"), std::string::npos);
  EXPECT_NE(third.find("WriteAT(1,1,Green,Cyan,'Name');"), std::string::npos);
  EXPECT_EQ(third.find("WriteAT(1,3,"), std::string::npos);
  EXPECT_EQ(third.find("WriteAT(15,3,"), std::string::npos);
}

}  // namespace

namespace {

// The C and Python outputs: named after the design, read back by --like,
// found up to date by check and stale once the design changes.
TEST(CommandLineConvert, WritesEachLanguageThatLikeAndCheckReadBack) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("FORM.txt", ScreenFile({"Name: [XXXXXXXX", "", "Total |999.99 EUR"}));
  const std::vector<std::string> choices = {"--screen-colour", "Cyan",     "--text-colour",
                                            "Black",           "--string", "3:15-17:Red+blink"};
  // Both rounds share the folder: LIKE.PAS and FRESH.PAS of the first are replaced in the second,
  // which is allowed because they are generated sources.
  for (const std::string language : {"c", "python"}) {
    SCOPED_TRACE(language);
    const std::string main = language == "c" ? "FORM.c" : "FORM.py";
    std::vector<std::string> args = {"convert", "FORM.txt", "--to", language};
    args.insert(args.end(), choices.begin(), choices.end());
    ASSERT_EQ(RunCommand(args).status, 0);
    const std::string first = folder.Read(main);
    // Here the source is named and its language has to be told from the file; the next check names
    // the language, and the file name is derived from it.
    EXPECT_EQ(RunCommand({"check", "FORM.txt", main}).status, 0);
    EXPECT_EQ(RunCommand({"check", "FORM.txt", "--to", language}).status, 0);
    // Converted again like itself: the same bytes, the header too.
    ASSERT_EQ(RunCommand({"convert", "FORM.txt", "--to", language, "--like", main}).status, 0);
    EXPECT_EQ(folder.Read(main), first);
    // Into Pascal like it: the same choices as the Pascal conversion made.
    ASSERT_EQ(RunCommand({"convert", "FORM.txt", "--like", main, "-o", "LIKE.PAS"}).status, 0);
    std::vector<std::string> pascal = {"convert", "FORM.txt", "-o", "FRESH.PAS"};
    pascal.insert(pascal.end(), choices.begin(), choices.end());
    ASSERT_EQ(RunCommand(pascal).status, 0);
    // Equal Pascal means that the colours, the column range and the blink all came through the
    // other language's source.
    EXPECT_EQ(folder.Read("LIKE.PAS"), folder.Read("FRESH.PAS"));
  }
  EXPECT_NE(folder.Read("FORM.h").find("struct form_values {"), std::string::npos);
  // The header is part of the C source: changed or gone, the source is stale.
  const std::string header = folder.Read("FORM.h");
  // One more line end is enough of a change, and check is given FORM.c alone, so it has to look at
  // the header unasked.
  folder.Write("FORM.h", header + "\n");
  EXPECT_EQ(RunCommand({"check", "FORM.txt", "FORM.c"}).status, 1);
  std::filesystem::remove("FORM.h");
  const CommandOutcome gone = RunCommand({"check", "FORM.txt", "FORM.c"});
  EXPECT_EQ(gone.status, 1);
  // A missing header is not refused with status 2 as a missing source is; its lines appear in the
  // diff as additions.
  EXPECT_NE(gone.out.find("+struct form_values {"), std::string::npos) << gone.out;
  // Put back so that FORM.c is stale below for the changed design and not for its header.
  folder.Write("FORM.h", header);

  folder.Write("FORM.txt", ScreenFile({"Name: [XXXXXXXX", "", "Total |999.99 USD"}));
  for (const std::string main : {"FORM.c", "FORM.py"}) {
    const CommandOutcome stale = RunCommand({"check", "FORM.txt", main});
    EXPECT_EQ(stale.status, 1) << main;
    EXPECT_NE(stale.out.find("USD"), std::string::npos) << stale.out;
  }
}

}  // namespace
