// convert: a screen file into its Pascal source with the choices given as
// options or taken from an earlier source. Every argument and input file is
// checked before the output is touched.
#include <optional>

#include "commands/colour_arguments.h"
#include "commands/command_line.h"
#include "commands/command_run.h"
#include "design/colour_settings.h"
#include "design/design_conversion.h"
#include "design/field_scan.h"
#include "design/output_name.h"

namespace commands {

using namespace design;

namespace {

constexpr size_t kMaxStrings = 40;

struct ConvertRequest {
  std::string design;
  std::string output;  // empty: derived from the design's name
  std::string like;
  std::optional<uint8_t> screen_colour;
  std::optional<uint8_t> text_colour;
  bool strings_given = false;
  std::vector<ColouredStringChoice> strings;
};

// The options in their order; a later colour, -o or --like wins.
bool TakeOptions(CommandRun& run, const ParsedArguments& parsed, ConvertRequest& request,
                 int& status) {
  for (const auto& [name, value] : parsed.options) {
    if (name == "--screen-colour" || name == "--text-colour") {
      const std::optional<uint8_t> colour = ParseColour(value);
      if (!colour) {
        status = run.Fail("unknown colour '" + value + "' for " + name);
        return false;
      }
      if (name == "--screen-colour" && *colour > 7) {
        status = run.Fail("the screen colour " + std::string(kColourTopics[*colour]) +
                          " is not one of the first eight (Black to Light Gray)");
        return false;
      }
      (name == "--screen-colour" ? request.screen_colour : request.text_colour) = colour;
    } else if (name == "--string") {
      ColouredStringChoice choice;
      std::string error;
      if (!ParseStringChoice(value, choice, error)) {
        status = run.Fail("--string " + error);
        return false;
      }
      if (request.strings.size() == kMaxStrings) {
        status = run.Fail("more than 40 coloured strings");
        return false;
      }
      request.strings_given = true;
      request.strings.push_back(choice);
    } else if (name == "--like") {
      if (value.empty()) {
        status = run.Usage("--like needs a file name");
        return false;
      }
      request.like = value;
    } else if (name == "-o") {
      if (value.empty()) {
        status = run.Usage("-o needs a file name");
        return false;
      }
      request.output = value;
    }
  }
  return true;
}

bool TakeOperands(CommandRun& run, const ParsedArguments& parsed, ConvertRequest& request,
                  int& status) {
  if (parsed.operands.empty()) {
    status = run.Usage("no design given");
    return false;
  }
  if (parsed.operands.size() > 1) {
    status = run.Usage("one design at a time: '" + parsed.operands[1] + "' is one too many");
    return false;
  }
  request.design = parsed.operands[0];
  return true;
}

// The old source's choices under the options given.
bool Choose(CommandRun& run, const ConvertRequest& request, ConversionChoices& choices,
            int& status) {
  if (!request.like.empty()) {
    ParsedSource old;
    std::string bytes;
    if (!run.ReadSource(request.like, old, bytes)) {
      status = kExitTrouble;
      return false;
    }
    choices = ChoicesOf(old);
  } else if (!request.screen_colour || !request.text_colour) {
    status = run.Fail(std::string("no ") + (request.screen_colour ? "text" : "screen") +
                      " colour: give --" + (request.screen_colour ? "text" : "screen") +
                      "-colour C or --like OLD.PAS");
    return false;
  }
  if (request.screen_colour) choices.ScreenColour = *request.screen_colour;
  if (request.text_colour) choices.TextColour = *request.text_colour;
  if (request.strings_given) choices.Strings = request.strings;
  return true;
}

// A file already standing under the output's name is replaced only when it
// is a source this program wrote (or empty): a hand-written or hand-edited
// file is never lost to a conversion. A file that cannot be read whole, or
// is too large to be a source, cannot show that it is one, so it stays. A
// new name, or what is no regular file (a device), is written as it stands.
bool MayReplace(CommandRun& run, const std::string& output, int& status) {
  std::string bytes, error;
  switch (run.Io().ReadBounded(output, kMaxSourceBytes, bytes, error)) {
    case platform::RegularRead::kMissing:
    case platform::RegularRead::kNotRegular:
      return true;
    case platform::RegularRead::kFailed:
      status = run.Fail("cannot read " + output + " (" + error +
                        ") to tell whether this program wrote it, so it is not replaced");
      return false;
    case platform::RegularRead::kTooLarge:
      status = run.Fail(output + ": not a source this program writes: " + error +
                        ", so it is not replaced");
      return false;
    case platform::RegularRead::kRead:
      break;
  }
  if (bytes.empty()) return true;
  ParsedSource old;
  SourceParseError parse_error;
  if (ParseGeneratedSource(bytes, old, parse_error)) return true;
  status = run.Fail(NotOursMessage(output, parse_error) + ", so it is not replaced");
  return false;
}

// Whether the conversion finds a field: its source then declares them.
bool HasFields(const ScreenImage& image) {
  ScreenImage scanned = image;
  FieldTable fields;
  fields.FieldCount = 0;
  ScanFieldMarkers(scanned, fields);
  return fields.FieldCount > 0;
}

}  // namespace

int RunConvert(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "convert");
  ParsedArguments parsed;
  ConvertRequest request;
  int status = kExitSuccess;
  if (!run.Arguments(args, parsed, status)) return status;
  if (!TakeOperands(run, parsed, request, status)) return status;
  if (!TakeOptions(run, parsed, request, status)) return status;

  ScreenImage image;
  if (!run.ReadDesign(request.design, image)) return kExitTrouble;
  ConversionChoices choices;
  if (!Choose(run, request, choices, status)) return status;

  // Named as the interactive run names it; the argument is the host's UTF-8.
  const std::string output =
      request.output.empty() ? DerivedOutputName(request.design, true) : request.output;
  if (io.SameFile(output, request.design)) {
    return run.Fail("the output " + output + " would replace the design itself");
  }
  if (!MayReplace(run, output, status)) return status;
  const std::string bytes = SourceFileBytes(ConvertDesign(image, choices));
  if (!run.Write(output, bytes)) return kExitTrouble;
  if (!HasFields(image)) {
    run.Note(request.design + " has no field markers, so " + output +
             " declares items:array[1..0] of Item_Rec, which Free Pascal refuses");
  }
  return kExitSuccess;
}

}  // namespace commands
