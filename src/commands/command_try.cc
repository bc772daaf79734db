// SPDX-License-Identifier: MIT
#include <optional>

#include "commands/colour_arguments.h"
#include "commands/command_line.h"
#include "commands/command_run.h"
#include "commands/host_choice.h"
#include "design/design_conversion.h"
#include "design/source_parser.h"
#include "kit/cursor.h"
#include "platform/pictures/text_picture.h"
#include "try/form_run.h"
#include "try/form_screen.h"
#include "try/form_values.h"
#include "try/keys_run.h"
#include "try/source_form.h"

namespace commands {

using namespace tryform;

using design::ParsedSource;

namespace {

// Runs a form from the command line and prints the values it ends with. RunTry gathers the
// arguments into a TryRequest, and FormSource makes a ParsedSource from it: a generated source is
// parsed as it stands, a screen file is first converted in memory. Then either RunWithKeys feeds
// the form a file of keys or RunInteractive runs it on a terminal or window host. A failure is
// reported through the CommandRun where it is found, and callers just pass it on. All options are
// taken before the file is read, since what they may say depends on the kind of file.
constexpr int kSourceRows = 24;

struct TryRequest {
  std::string file;
  std::string keys;  // empty: the terminal
  // Kept apart from the name so that an empty name after --keys is a usage error in RunTry, not a
  // silent start of the interactive form.
  bool keys_given = false;
  bool json = false;
  bool window = false;  // in a window of its own, not the terminal
  // Set by each of the four colour options; FormSource refuses them all at once for a generated
  // source.
  bool colours_given = false;
  std::string like;
  // Optional because 0 is a colour of its own (Black) and could not also mean "not given".
  std::optional<uint8_t> screen_colour, text_colour;
  bool strings_given = false;
  std::vector<design::ColouredStringChoice> strings;
};

// RunTry calls this for each option in the order given, so a repeated option overrides the earlier
// one, while every --string adds to the list. False means the message is already out.
bool TakeOption(CommandRun& run, const std::string& name, const std::string& value,
                TryRequest& request) {
  if (name == "--keys") {
    request.keys = value;
    request.keys_given = true;
  } else if (name == "--json") {
    request.json = true;
  } else if (name == "--window") {
    request.window = true;
  } else if (name == "--screen-colour" || name == "--text-colour") {
    const std::optional<uint8_t> colour = ParseColour(value);
    if (!colour) return run.Fail("unknown colour '" + value + "' for " + name), false;
    // A background has three bits in a PC text attribute, so 7 (Light Gray) passes and 8 does not;
    // the text colour may use all sixteen.
    if (name == "--screen-colour" && *colour > 7) {
      return run.Fail("the screen colour must be one of the first eight (Black to Light Gray)"),
             false;
    }
    (name == "--screen-colour" ? request.screen_colour : request.text_colour) = colour;
    request.colours_given = true;
  } else if (name == "--string") {
    design::ColouredStringChoice choice;
    std::string error;
    if (!ParseStringChoice(value, choice, error)) {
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
bool ConvertedSource(CommandRun& run, const TryRequest& request, const std::string& bytes,
                     ParsedSource& source) {
  design::ConversionChoices choices;
  // The old source's choices come first and the single options are laid over them below. Without
  // --like both colours must be given, as there is nothing to take the other from.
  if (!request.like.empty()) {
    std::string like;
    ParsedSource old;
    if (!run.Read(request.like, like) || !run.ParseSource(request.like, like, old)) return false;
    choices = design::ChoicesOf(old);
  } else if (!request.screen_colour || !request.text_colour) {
    run.Fail(
        std::string("a screen file needs colours: give --screen-colour C and "
                    "--text-colour C, or --like OLD.PAS"));
    return false;
  }
  if (request.screen_colour) choices.ScreenColour = *request.screen_colour;
  if (request.text_colour) choices.TextColour = *request.text_colour;
  // Replaces the whole list taken from --like, even when just one --string was given.
  if (request.strings_given) choices.Strings = request.strings;
  const std::vector<std::string> lines =
      design::ConvertDesign(design::ScreenImageFromBytes(bytes), choices);
  // Parsing the converted lines brings a screen file to the same ParsedSource a generated file
  // gives, so both run alike. Nothing is written to disk.
  return run.ParseSource(request.file, design::SourceFileBytes(lines), source);
}

bool FormSource(CommandRun& run, const TryRequest& request, ParsedSource& source) {
  std::string bytes;
  if (!run.Read(request.file, bytes)) return false;
  // The content decides, not the name: a .PAS file that does not start as a generated source is
  // taken for a screen file and asked for colours.
  if (!design::StartsAsGeneratedSource(bytes)) {
    return ConvertedSource(run, request, bytes, source);
  }
  if (request.colours_given) {
    run.Usage(
        "the colours of a generated source are its own: colour options are for screen "
        "files");
    return false;
  }
  return run.ParseSource(request.file, bytes, source);
}

// Gives a piece of an object, not a whole one: the rows AB and C"D become "screen":["AB","C\"D"],
// with the comma at the end ready for the next member.
std::string JsonScreen(const std::string& text) {
  std::string out = "\"screen\":[";
  size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    // On a last row without a line feed, end is npos and substr cuts the oversized count down to
    // the rest of the text.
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

int RunWithKeys(CommandRun& run, const TryRequest& request, const ParsedSource& source) {
  std::string keys;
  if (!run.Read(request.keys, keys)) return kExitTrouble;
  const KeysRun filled = RunFormWithKeys(source, keys);
  const std::string screen = platform::TextPicture(filled.cells, kSourceRows);
  // With a nonzero status no values are printed, and no JSON either: the screen and the form's own
  // output go out, and the status becomes the exit status.
  if (filled.status != 0)
    return run.Out(screen + filled.standard_output) ? filled.status : kExitTrouble;
  const FormState& form = filled.form;
  if (request.json) {
    std::string json = ValueJson(form);
    // Position 1 is just past the opening brace of ValueJson's object.
    json.insert(1, JsonScreen(screen));
    return run.Out(json) ? 0 : kExitTrouble;
  }
  return run.Out(screen + ValueLines(form)) ? 0 : kExitTrouble;
}

int RunInteractive(CommandRun& run, const TryRequest& request, const ParsedSource& source) {
  FormState form;
  {
    // The terminal (or the window) is the form's until the host ends;
    // Ctrl-C and the ending signals end the program through it.
    std::string why;
    const std::unique_ptr<platform::Host> started =
        MakeHost(request.window ? HostKind::kWindow : HostKind::kTerminal, why);
    if (!started) return run.Fail(why), kExitTrouble;
    platform::Host& host = *started;
    host.NameTheWork(request.file);  // a window's title
    kit::Kit kit(host);
    kit.Screen.MonoDisplay = host.StartupDisplayFacts().Monochrome;
    kit::ClearScreen(kit);
    FormSession session(kit, source);
    RunForm(session, HostKeys(kit.Pc));
    // Copied out because the session ends with this block. The values are printed after it, when
    // the host has given the screen back and they can stay visible.
    form = session.Form();
  }
  return run.Out(request.json ? ValueJson(form) : ValueLines(form)) ? 0 : kExitTrouble;
}

}  // namespace

int RunTry(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "try");
  ParsedArguments parsed;
  int status = kExitSuccess;
  // False ends the run but need not mean failure, so the status Arguments left is returned as it
  // is.
  if (!run.Arguments(args, parsed, status)) return status;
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
  if (request.keys_given && request.keys.empty()) return run.Usage("--keys needs a file name");
  if (request.keys_given && request.window)
    return run.Usage(
        "--keys fills the form without a screen: --window is for the interactive form");
  ParsedSource source;
  if (!FormSource(run, request, source)) return kExitTrouble;
  return request.keys_given ? RunWithKeys(run, request, source)
                            : RunInteractive(run, request, source);
}

}  // namespace commands
