// check: whether generated sources are exactly what converting their
// designs with the sources' own choices gives now; the exit status is the
// worst of them.
#include <cctype>

#include "commands/command_line.h"
#include "commands/command_run.h"
#include "commands/unified_diff.h"
#include "design/design_conversion.h"
#include "design/output_name.h"
#include "design/source_text.h"
#include "platform/cp437.h"
#include "platform/shown_text.h"

namespace commands {

using namespace design;

using platform::Cp437NameToUtf8;

namespace {

// A source's lines as a terminal shows them: its code page 437 bytes as
// UTF-8, control bytes as their glyphs.
std::vector<std::string> ShownLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
    lines.push_back(platform::ShownText(Cp437NameToUtf8(bytes.substr(start, end - start))));
  }
  return lines;
}

// A name that stands for a generated source rather than a design: its first
// line is the generator's, or (a source that cannot be read, or is not ours,
// reported as such) its name ends in .PAS in any case.
bool IsSourceName(CommandRun& run, const std::string& name) {
  if (name.size() > 4) {
    std::string ending = name.substr(name.size() - 4);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending == ".pas") return true;
  }
  std::vector<std::string> lines;
  std::string error;
  return run.Io().ReadLines(name, 1, kSourceFirstLine.size() + 1, lines, error) &&
         lines[0] == kSourceFirstLine;
}

struct CheckPair {
  std::string design, source;
};

// The designs, each with the source named right after it or else the one
// convert would write; false after the usage message.
bool Pairs(CommandRun& run, const std::vector<std::string>& operands, std::vector<CheckPair>& pairs,
           int& status) {
  if (operands.empty()) {
    status = run.Usage("no design given");
    return false;
  }
  for (size_t i = 0; i < operands.size(); ++i) {
    const std::string& design = operands[i];
    if (IsSourceName(run, design)) {
      status = run.Usage(i == 0 ? "'" + design + "' is a source: the design comes first"
                                : "'" + design + "' is one too many: a source follows its design");
      return false;
    }
    if (i + 1 < operands.size() && IsSourceName(run, operands[i + 1])) {
      pairs.push_back({design, operands[++i]});
    } else {
      pairs.push_back({design, DerivedOutputName(design, true)});
    }
  }
  return true;
}

int CheckOne(CommandRun& run, const CheckPair& pair) {
  ScreenImage image;
  if (!run.ReadDesign(pair.design, image)) return kExitTrouble;
  ParsedSource source;
  std::string old_bytes;
  if (!run.ReadSource(pair.source, source, old_bytes)) return kExitTrouble;

  const std::string new_bytes = SourceFileBytes(ConvertDesign(image, ChoicesOf(source)));
  if (new_bytes == old_bytes) return kExitSuccess;
  const std::string shown_source = platform::ShownText(pair.source);
  const std::string diff =
      UnifiedDiff(ShownLines(old_bytes), ShownLines(new_bytes), shown_source,
                  shown_source + " converted from " + platform::ShownText(pair.design) + " now");
  return run.Out(diff) ? kExitFinding : kExitTrouble;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "check");
  ParsedArguments parsed;
  int status = kExitSuccess;
  if (!run.Arguments(args, parsed, status)) return status;
  std::vector<CheckPair> pairs;
  if (!Pairs(run, parsed.operands, pairs, status)) return status;
  for (const CheckPair& pair : pairs) {
    if (pairs.size() > 1) run.AtDesign(pair.design);
    status = WorstStatus(status, CheckOne(run, pair));
  }
  return status;
}

}  // namespace commands
