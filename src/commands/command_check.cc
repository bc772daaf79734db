// SPDX-License-Identifier: MIT
// check: whether generated sources are exactly what converting their
// designs with the sources' own choices gives now; the exit status is the
// worst of them.
#include <cctype>

#include "commands/command_line.h"
#include "commands/command_run.h"
#include "commands/unified_diff.h"
#include "design/design_conversion.h"
#include "design/output_name.h"
#include "design/source_parser.h"
#include "design/source_text.h"
#include "design/target_output.h"
#include "platform/cp437.h"
#include "platform/shown_text.h"

namespace commands {

using namespace design;

using platform::Cp437NameToUtf8;

namespace {

// A source's lines as a terminal shows them: a Pascal source's code page 437
// bytes as UTF-8, control bytes as their glyphs; the C and Python sources
// are written in ASCII and UTF-8.
std::vector<std::string> ShownLines(std::string_view bytes, SourceLanguage language) {
  std::vector<std::string> lines;
  size_t start = 0;
  if (language != SourceLanguage::kPascal) {
    for (size_t end; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1) {
      lines.emplace_back(bytes.substr(start, end - start));
    }
    return lines;
  }
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
    lines.push_back(platform::ShownText(Cp437NameToUtf8(bytes.substr(start, end - start))));
  }
  return lines;
}

// A name that stands for a generated source rather than a design: its first
// line is a generator's, or (a source that cannot be read, or is not ours,
// reported as such) its name ends in .PAS in any case, .c or .py.
bool IsSourceName(CommandRun& run, const std::string& name) {
  if (name.size() > 4) {
    std::string ending = name.substr(name.size() - 4);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending == ".pas") return true;
  }
  if (name.ends_with(".c") || name.ends_with(".py")) return true;
  std::vector<std::string> lines;
  std::string error;
  return run.Io().ReadLines(name, 1, 400, lines, error) &&
         (lines[0] == kSourceFirstLine || StartsAsGeneratedSource(lines[0] + "\n"));
}

struct CheckPair {
  std::string design, source;
};

// The designs, each with the source named right after it or else the one
// convert would write; false after the usage message.
bool Pairs(CommandRun& run, const std::vector<std::string>& operands, SourceLanguage language,
           std::vector<CheckPair>& pairs, int& status) {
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
      pairs.push_back({design, DerivedTargetName(design, language)});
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

  // Converted again into the source's own language, under its own name.
  const TargetFiles now =
      ConvertTo(source.Language, image, ChoicesOf(source),
                source.Language == SourceLanguage::kC ? source.Name + ".c" : pair.source);
  const std::string shown_design = platform::ShownText(pair.design);
  std::string diff;
  if (now.main != old_bytes) {
    const std::string shown_source = platform::ShownText(pair.source);
    diff =
        UnifiedDiff(ShownLines(old_bytes, source.Language), ShownLines(now.main, source.Language),
                    shown_source, shown_source + " converted from " + shown_design + " now");
  }
  // A C source's header beside it is part of it: one missing is stale too.
  if (source.Language == SourceLanguage::kC && pair.source.ends_with(".c")) {
    const std::string header = HeaderNameOf(pair.source);
    std::string old_header, error;
    if (run.Io().ReadBounded(header, kMaxSourceBytes, old_header, error) !=
        platform::RegularRead::kRead) {
      old_header.clear();
    }
    if (old_header != now.header) {
      const std::string shown_header = platform::ShownText(header);
      diff += UnifiedDiff(ShownLines(old_header, source.Language),
                          ShownLines(now.header, source.Language), shown_header,
                          shown_header + " converted from " + shown_design + " now");
    }
  }
  if (diff.empty()) return kExitSuccess;
  return run.Out(diff) ? kExitFinding : kExitTrouble;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "check");
  ParsedArguments parsed;
  int status = kExitSuccess;
  if (!run.Arguments(args, parsed, status)) return status;
  SourceLanguage language = SourceLanguage::kPascal;
  for (const auto& [name, value] : parsed.options) {
    if (name != "--to") continue;
    const std::optional<SourceLanguage> named = LanguageNamed(value);
    if (!named) return run.Usage("unknown --to '" + value + "': pascal, c or python");
    language = *named;
  }
  std::vector<CheckPair> pairs;
  if (!Pairs(run, parsed.operands, language, pairs, status)) return status;
  for (const CheckPair& pair : pairs) {
    if (pairs.size() > 1) run.AtDesign(pair.design);
    status = WorstStatus(status, CheckOne(run, pair));
  }
  return status;
}

}  // namespace commands
