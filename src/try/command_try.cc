/*
 * Turns the command line into a TryRequest, the request's file into a ParsedSource, and runs that
 * as a form either with keys from a file or on the terminal. A screen file is first converted in
 * memory to source text and read back, so both kinds of input share one path from there on.
 * Helpers report a failure through the shared TryRun where they find it and give false; their
 * callers then return status 2 without a second message. The values are printed once the form has
 * ended.
 */
#include "try/command_try.h"

#include <optional>

#include "designer/colour_arguments.h"
#include "designer/command_options.h"
#include "designer/design_conversion.h"
#include "designer/source_parser.h"
#include "kit/cursor.h"
#include "platform/scripted_host.h"
#include "platform/terminal_host.h"
#include "platform/text_picture.h"
#include "try/form_run.h"
#include "try/form_screen.h"
#include "try/form_values.h"
#include "try/keys_run.h"
#include "try/source_form.h"

namespace tryform {

using designer::ParsedSource;

namespace {

constexpr int kExitTrouble = 2;
constexpr int kExitBreak = 255;
// Rows passed to TextPicture for the screen that --keys prints.
constexpr int kSourceRows = 24;

constexpr std::string_view kUsage =
    R"(Usage: screen-designer try FILE [--keys KEYS] [--json]
         [--screen-colour C] [--text-colour C] [--string ROW:FROM-TO:C[+blink]]...
         [--like OLD.PAS]

Runs the form of FILE full-screen in this terminal exactly as the program
generated from it runs when compiled with the Pascal units shipped with
this program: the same picture, the same keys, the same values. FILE is a
source this program generated, or a screen file converted on the fly with
the colour options of convert (nothing is written).

When the form ends the values are printed, one field a line, as the
program's variables hold them (items[1].s = 'Jane Doe').

  --keys KEYS  the bytes a terminal would send, from the file KEYS; runs
               without a terminal and prints the final screen (as show
               --text does), then the values
  --json       the values (and with --keys the screen) as one JSON object

The keys and the pictures' rules are those of the units: see the README's
table of the form's keys and the comment at the top of iokit.pas.
Exit status: 0 when the form ends by F10 or Esc, 255 on Ctrl-C, 2 on bad
input.
)";

// What the options asked for. The flags are kept apart from the values because an option can be
// given with an empty value, and the two colours are optional because 0 is itself a colour.
struct TryRequest {
  std::string file;
  std::string keys;  // empty: the terminal
  bool keys_given = false;
  bool json = false;
  // Set by --like and --string as well as by the two colour options; FormSource refuses a
  // generated source when it is set.
  bool colours_given = false;
  std::string like;
  std::optional<uint8_t> screen_colour, text_colour;
  bool strings_given = false;
  std::vector<designer::ColouredStringChoice> strings;
};

class TryRun {
 public:
  explicit TryRun(platform::CommandIo& io) : io_(io) {}
  int Fail(std::string_view message) {
    io_.WriteErr("screen-designer try: " + std::string(message) + "\n");
    return kExitTrouble;
  }
  int Usage(std::string_view message) {
    return Fail(std::string(message) + " (see screen-designer try --help)");
  }
  bool Read(const std::string& path, std::string& bytes) {
    std::string error;
    if (io_.ReadFile(path, bytes, error)) return true;
    Fail("cannot read " + path + ": " + error);
    return false;
  }
  bool ReadSource(const std::string& path, const std::string& bytes, ParsedSource& source) {
    designer::SourceParseError error;
    if (designer::ParseGeneratedSource(bytes, source, error)) return true;
    Fail(path + ":" + std::to_string(error.Line) +
         ": not a source this program writes: " + error.Message);
    return false;
  }
  // Gives status back only when the write succeeded; a failed write turns even a nonzero status of
  // the form into 2.
  int Out(std::string_view bytes, int status) {
    if (io_.WriteOut(bytes)) return status;
    Fail("cannot write to standard output");
    return kExitTrouble;
  }

 private:
  platform::CommandIo& io_;
};

// Takes one option into the request, or gives false once the message is written. A repeated
// --keys, --like or colour overwrites the earlier one, while each --string adds to the list.
bool TakeOption(TryRun& run, const std::string& name, const std::string& value,
                TryRequest& request) {
  if (name == "--keys") {
    request.keys = value;
    request.keys_given = true;
  } else if (name == "--json") {
    request.json = true;
  } else if (name == "--screen-colour" || name == "--text-colour") {
    const std::optional<uint8_t> colour = designer::ParseColour(value);
    // The comma operator reports the error, drops the exit status Fail returns and gives false.
    if (!colour) return run.Fail("unknown colour '" + value + "' for " + name), false;
    // A text-mode attribute has three bits for the background, so 0 to 7, when its top bit means
    // blink; the text colour has four bits and needs no such limit.
    if (name == "--screen-colour" && *colour > 7) {
      return run.Fail("the screen colour must be one of the first eight (Black to Light Gray)"),
             false;
    }
    (name == "--screen-colour" ? request.screen_colour : request.text_colour) = colour;
    request.colours_given = true;
  } else if (name == "--string") {
    designer::ColouredStringChoice choice;
    std::string error;
    if (!designer::ParseStringChoice(value, choice, error)) {
      return run.Fail("--string " + error), false;
    }
    request.strings.push_back(choice);
    request.strings_given = request.colours_given = true;
  } else if (name == "--like") {
    request.like = value;
    request.colours_given = true;
  }
  return true;
}

// A screen file's form: converted with the choices given, then read back as
// the source convert would write.
bool ConvertedSource(TryRun& run, const TryRequest& request, const std::string& bytes,
                     ParsedSource& source) {
  // The options are laid over the choices of --like, so the order matters: with --like and
  // --text-colour alone, the screen colour and the strings stay those of the old source. Any
  // --string replaces the old list whole instead of adding to it.
  designer::ConversionChoices choices;
  if (!request.like.empty()) {
    std::string like;
    ParsedSource old;
    if (!run.Read(request.like, like) || !run.ReadSource(request.like, like, old)) return false;
    choices = designer::ChoicesOf(old);
  } else if (!request.screen_colour || !request.text_colour) {
    run.Fail(
        std::string("a screen file needs colours: give --screen-colour C and "
                    "--text-colour C, or --like OLD.PAS"));
    return false;
  }
  if (request.screen_colour) choices.ScreenColour = *request.screen_colour;
  if (request.text_colour) choices.TextColour = *request.text_colour;
  if (request.strings_given) choices.Strings = request.strings;
  const std::vector<std::string> lines =
      designer::ConvertDesign(designer::ScreenImageFromBytes(bytes), choices);
  // A parse error here names the screen file, but its line number counts the converted lines.
  return run.ReadSource(request.file, designer::SourceFileBytes(lines), source);
}

// The file's content decides its kind, not its name. Colour options are refused for a generated
// source rather than ignored, since they would have no effect on it.
bool FormSource(TryRun& run, const TryRequest& request, ParsedSource& source) {
  std::string bytes;
  if (!run.Read(request.file, bytes)) return false;
  if (!designer::StartsAsGeneratedSource(bytes)) {
    return ConvertedSource(run, request, bytes, source);
  }
  if (request.colours_given) {
    run.Usage(
        "the colours of a generated source are its own: colour options are for screen "
        "files");
    return false;
  }
  return run.ReadSource(request.file, bytes, source);
}

// Gives a fragment, not a whole object: the member and a trailing comma, ready to stand before
// another member. The text "a\nb\n" becomes "screen":["a","b"], because the loop stops when start
// reaches the size, so the last newline adds no empty row. A last row without a newline is still
// taken.
std::string JsonScreen(const std::string& text) {
  std::string out = "\"screen\":[";
  size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    std::string row = text.substr(start, end - start);
    if (!first) out += ',';
    first = false;
    out += '"';
    for (const char c : row) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return out + "],";
}

int RunWithKeys(TryRun& run, const TryRequest& request, const ParsedSource& source) {
  std::string keys;
  if (!run.Read(request.keys, keys)) return kExitTrouble;
  const KeysRun filled = RunFormWithKeys(source, keys);
  const std::string screen = platform::TextPicture(filled.cells, kSourceRows);
  // A form stopped with a nonzero status has no values to show: the screen and what the program
  // wrote are printed as plain text, even with --json.
  if (filled.status != 0) return run.Out(screen + filled.standard_output, filled.status);
  const FormState& form = filled.form;
  if (request.json) {
    std::string json = ValueJson(form);
    // Position 1 is just behind the opening brace, so ValueJson must begin with that brace and
    // have a member of its own to follow the fragment's comma.
    json.insert(1, JsonScreen(screen));
    return run.Out(json, 0);
  }
  return run.Out(screen + ValueLines(form), 0);
}

int RunOnTerminal(TryRun& run, const TryRequest& request, const ParsedSource& source) {
  FormState form;
  {
    // The terminal is the form's until the host ends; Ctrl-C and the ending
    // signals end the program through it.
    platform::TerminalHost host;
    // The kit works on the host, so it is declared after it and goes away first. The display's
    // kind is set before the first drawing call.
    kit::Kit kit(host);
    kit.Screen.MonoDisplay = host.StartupDisplayFacts().Monochrome;
    kit::ClearScreen(kit);
    StartForm(kit, source, form);
    RunForm(kit, form, HostKeys(host));
  }
  // Printed after the block has destroyed the host, so the values go out once the terminal is
  // released and not onto the form's screen. F10 and Esc both give 0 here; RunForm's result is not
  // looked at.
  return run.Out(request.json ? ValueJson(form) : ValueLines(form), 0);
}

}  // namespace

std::string_view TryUsage() {
  return kUsage;
}

// Arguments are checked before any file is read. Help comes ahead of the operand count, so --help
// works without a file.
int RunTry(const std::vector<std::string>& args, platform::CommandIo& io) {
  TryRun run(io);
  const std::vector<designer::KnownOption> known = {
      {"--keys", true},        {"--json", false},  {"--screen-colour", true},
      {"--text-colour", true}, {"--string", true}, {"--like", true}};
  designer::ParsedArguments parsed;
  std::string error;
  if (!designer::ParseArguments(args, known, parsed, error)) return run.Usage(error);
  if (parsed.help) return run.Out(kUsage, 0);
  if (parsed.operands.size() != 1) {
    return run.Usage(parsed.operands.empty()
                         ? "no file given"
                         : "one file at a time: '" + parsed.operands[1] + "' is one too many");
  }
  TryRequest request;
  request.file = parsed.operands[0];
  for (const auto& [name, value] : parsed.options) {
    if (!TakeOption(run, name, value, request)) return kExitTrouble;
  }
  // An empty name would otherwise reach RunWithKeys and fail there as an unreadable file.
  if (request.keys_given && request.keys.empty()) return run.Usage("--keys needs a file name");
  ParsedSource source;
  if (!FormSource(run, request, source)) return kExitTrouble;
  return request.keys_given ? RunWithKeys(run, request, source)
                            : RunOnTerminal(run, request, source);
}

}  // namespace tryform
