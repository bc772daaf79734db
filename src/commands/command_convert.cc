// SPDX-License-Identifier: MIT
// convert: screen files into their Pascal, C or Python sources with the
// choices given as options or taken from an earlier source. Every argument and input file is
// checked before an output is touched; with several designs each is
// converted on its own, and the exit status is the worst of them.
#include <optional>
#include <set>

#include "commands/colour_arguments.h"
#include "commands/command_line.h"
#include "commands/command_run.h"
#include "design/c_source.h"
#include "design/colour_settings.h"
#include "design/design_conversion.h"
#include "design/field_scan.h"
#include "design/output_name.h"
#include "design/target_output.h"

namespace commands {

using namespace design;

namespace {

constexpr size_t kMaxStrings = 40;

struct ConvertRequest {
  std::vector<std::string> designs;
  std::string output;  // empty: derived from the design's name
  std::string like;
  SourceLanguage language = SourceLanguage::kPascal;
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
    } else if (name == "--to") {
      const std::optional<SourceLanguage> language = LanguageNamed(value);
      if (!language) {
        status = run.Usage("unknown --to '" + value + "': pascal, c or python");
        return false;
      }
      request.language = *language;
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
  request.designs = parsed.operands;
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
bool MayReplace(CommandRun& run, const std::string& output, bool header, int& status) {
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
  if (header ? ParseCHeader(bytes, parse_error) : ParseGeneratedSource(bytes, old, parse_error))
    return true;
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

// One design, read, into its source. `outputs`: those written so far, so that two
// designs of one output name do not overwrite each other.
int ConvertOne(CommandRun& run, const std::string& design, const ScreenImage& image,
               const ConvertRequest& request, const ConversionChoices& choices,
               std::set<std::string>& outputs) {
  // Named as the interactive run names it; the argument is the host's UTF-8.
  const std::string output =
      request.output.empty() ? DerivedTargetName(design, request.language) : request.output;
  std::vector<std::string> files = {output};
  if (request.language == SourceLanguage::kC) {
    if (!output.ends_with(".c")) {
      return run.Usage("with --to c, -o names the .c file: -o X.c writes X.c and X.h");
    }
    const std::string problem = CBaseProblem(BaseNameOf(output));
    if (!problem.empty()) return run.Fail(output + ": " + problem);
    files.push_back(HeaderNameOf(output));
  }
  for (const std::string& file : files) {
    if (run.Io().SameFile(file, design)) {
      return run.Fail("the output " + file + " would replace the design itself");
    }
    if (outputs.count(file) != 0) {
      return run.Fail("the output " + file + " is an earlier design's, so it is not replaced");
    }
  }
  int status = kExitSuccess;
  for (size_t k = 0; k < files.size(); ++k) {
    if (!MayReplace(run, files[k], k == 1, status)) return status;
  }
  outputs.insert(files.begin(), files.end());
  const TargetFiles written = ConvertTo(request.language, image, choices, output);
  if (!run.Write(output, written.main)) return kExitTrouble;
  if (files.size() == 2 && !run.Write(files[1], written.header)) return kExitTrouble;
  // The C and Python forms of a design without fields build; the Pascal one does not.
  if (request.language == SourceLanguage::kPascal && !HasFields(image)) {
    run.Note(design + " has no field markers, so " + output +
             " declares items:array[1..0] of Item_Rec, which Free Pascal refuses");
  }
  return kExitSuccess;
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
  if (!request.output.empty() && request.designs.size() > 1) {
    return run.Usage("-o names the output of one design, and " +
                     std::to_string(request.designs.size()) + " are given");
  }
  // The choices are the same for every design, worked out once the first
  // design has been read (so that a single design's fault is told first); a
  // fault in them ends the run.
  std::optional<ConversionChoices> choices;
  std::set<std::string> outputs;
  for (const std::string& design : request.designs) {
    if (request.designs.size() > 1) run.AtDesign(design);
    ScreenImage image;
    if (!run.ReadDesign(design, image)) {
      status = kExitTrouble;
      continue;
    }
    if (!choices) {
      run.AtDesign({});
      if (!Choose(run, request, choices.emplace(), status)) return status;
      if (request.designs.size() > 1) run.AtDesign(design);
    }
    status = WorstStatus(status, ConvertOne(run, design, image, request, *choices, outputs));
  }
  return status;
}

}  // namespace commands
