// check: whether a generated source is exactly what converting its design
// with the source's own choices gives now.
#include "commands/command_line.h"
#include "commands/command_run.h"
#include "commands/unified_diff.h"
#include "design/design_conversion.h"
#include "design/output_name.h"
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
  const std::string source_name =
      parsed.operands.size() == 2 ? parsed.operands[1] : DerivedOutputName(design, true);

  ScreenImage image;
  if (!run.ReadDesign(design, image)) return kExitTrouble;
  ParsedSource source;
  std::string old_bytes;
  if (!run.ReadSource(source_name, source, old_bytes)) return kExitTrouble;

  const std::string new_bytes = SourceFileBytes(ConvertDesign(image, ChoicesOf(source)));
  if (new_bytes == old_bytes) return kExitSuccess;
  const std::string shown_source = platform::ShownText(source_name);
  const std::string diff =
      UnifiedDiff(ShownLines(old_bytes), ShownLines(new_bytes), shown_source,
                  shown_source + " converted from " + platform::ShownText(design) + " now");
  return run.Out(diff) ? kExitFinding : kExitTrouble;
}

}  // namespace commands
