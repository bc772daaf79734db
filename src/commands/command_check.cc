// check: whether a generated source is exactly what converting its design
// with the source's own choices gives now.
#include "commands/command_line.h"
#include "commands/command_run.h"
#include "commands/unified_diff.h"
#include "design/design_conversion.h"
#include "design/output_name.h"
#include "design/source_parser.h"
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

}  // namespace

int RunCheck(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "check");
  ParsedArguments parsed;
  int status = kExitSuccess;
  if (!run.Arguments(args, parsed, status)) return status;
  if (parsed.operands.empty()) return run.Usage("no design given");
  if (parsed.operands.size() > 2) {
    return run.Usage("a design and a source at most: '" + parsed.operands[2] + "' is one too many");
  }
  const std::string& design = parsed.operands[0];
  SourceLanguage language = SourceLanguage::kPascal;
  for (const auto& [name, value] : parsed.options) {
    if (name != "--to") continue;
    const std::optional<SourceLanguage> named = LanguageNamed(value);
    if (!named) return run.Usage("unknown --to '" + value + "': pascal, c or python");
    language = *named;
  }
  const std::string source_name =
      parsed.operands.size() == 2 ? parsed.operands[1] : DerivedTargetName(design, language);

  ScreenImage image;
  if (!run.ReadDesign(design, image)) return kExitTrouble;
  ParsedSource source;
  std::string old_bytes;
  if (!run.ReadSource(source_name, source, old_bytes)) return kExitTrouble;

  // Converted again into the source's own language, under its own name.
  const TargetFiles now =
      ConvertTo(source.Language, image, ChoicesOf(source),
                source.Language == SourceLanguage::kC ? source.Name + ".c" : source_name);
  const std::string shown_design = platform::ShownText(design);
  std::string diff;
  if (now.main != old_bytes) {
    const std::string shown_source = platform::ShownText(source_name);
    diff =
        UnifiedDiff(ShownLines(old_bytes, source.Language), ShownLines(now.main, source.Language),
                    shown_source, shown_source + " converted from " + shown_design + " now");
  }
  // A C source's header beside it is part of it: one missing is stale too.
  if (source.Language == SourceLanguage::kC && source_name.ends_with(".c")) {
    const std::string header = HeaderNameOf(source_name);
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

}  // namespace commands
