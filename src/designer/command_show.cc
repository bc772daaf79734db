// show: a screen file or a generated source as a picture, for people who
// would rather look than read.
#include "designer/command_line.h"
#include "designer/command_run.h"
#include "designer/design_conversion.h"
#include "designer/show_cells.h"
#include "platform/picture_render.h"
#include "platform/text_picture.h"

namespace designer {

using platform::CellBuffer;
using platform::DefaultFontPath;
using platform::GlyphFont;
using platform::HtmlPicture;
using platform::LoadGlyphFont;
using platform::PngPicture;

namespace {

enum class Format { kDefault, kAnsi, kHtml, kPng, kText };

struct ShowRequest {
  std::string file;
  Format format = Format::kDefault;
  std::string png;
  bool fields = true;  // the fields as the running form shows them
};

bool TakeArguments(CommandRun& run, const ParsedArguments& parsed, ShowRequest& request,
                   int& status) {
  if (parsed.operands.size() != 1) {
    status = run.Usage(parsed.operands.empty()
                           ? "no file given"
                           : "one file at a time: '" + parsed.operands[1] + "' is one too many");
    return false;
  }
  request.file = parsed.operands[0];
  for (const auto& [name, value] : parsed.options) {
    if (name == "--no-fields") {
      request.fields = false;
      continue;
    }
    const Format format = name == "--ansi"   ? Format::kAnsi
                          : name == "--html" ? Format::kHtml
                          : name == "--png"  ? Format::kPng
                                             : Format::kText;
    if (request.format != Format::kDefault && request.format != format) {
      status = run.Usage("give one of --ansi, --html, --png and --text");
      return false;
    }
    if (format == Format::kPng && value.empty()) {
      status = run.Usage("--png needs a file name");
      return false;
    }
    request.format = format;
    if (format == Format::kPng) request.png = value;
  }
  return true;
}

// The cells and how many rows of them matter: a screen file with the
// editor's status row, a generated source without row 25, which its
// program never paints.
bool Cells(CommandRun& run, const ShowRequest& request, CellBuffer& cells, int& rows) {
  const std::string& file = request.file;
  std::string bytes;
  if (!run.Read(file, bytes)) return false;
  if (!StartsAsGeneratedSource(bytes)) {
    cells = ScreenFileCells(ScreenImageFromBytes(bytes));
    rows = 25;
    return true;
  }
  // A file that starts like a source is read as one, strictly: a damaged
  // source is reported rather than shown as if it were a screen file.
  ParsedSource source;
  SourceParseError error;
  if (!ParseGeneratedSource(bytes, source, error)) {
    run.Fail(NotOursMessage(file, error));
    return false;
  }
  cells = request.fields ? RunningFormCells(source) : GeneratedSourceCells(source);
  rows = 24;
  return true;
}

int WritePng(CommandRun& run, const ShowRequest& request, const CellBuffer& cells) {
  GlyphFont font;
  std::string error;
  const std::string font_path = DefaultFontPath();
  if (!LoadGlyphFont(font_path, font, error)) {
    return run.Fail("cannot load the font (the unifont package has it): " + error);
  }
  const std::string png = PngPicture(cells, font);
  if (png.empty()) return run.Fail("cannot make the picture: out of memory");
  return run.Write(request.png, png) ? kExitSuccess : kExitTrouble;
}

}  // namespace

int RunShow(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "show");
  const std::vector<KnownOption> known = {{"--ansi", false},
                                          {"--html", false},
                                          {"--png", true},
                                          {"--text", false},
                                          {"--no-fields", false}};
  ParsedArguments parsed;
  ShowRequest request;
  int status = kExitSuccess;
  if (!run.Arguments(args, known, parsed, status)) return status;
  if (!TakeArguments(run, parsed, request, status)) return status;

  CellBuffer cells{};
  int rows = 25;
  if (!Cells(run, request, cells, rows)) return kExitTrouble;

  // Colours on a terminal; plain text into a pipe or a file, as ls and grep
  // keep their colours for terminals.
  if (request.format == Format::kDefault) {
    request.format = io.OutIsTerminal() ? Format::kAnsi : Format::kText;
  }
  switch (request.format) {
    case Format::kPng:
      return WritePng(run, request, cells);
    case Format::kAnsi:
      return run.Out(AnsiPicture(cells, rows, io.OutLooks())) ? kExitSuccess : kExitTrouble;
    case Format::kHtml:
      return run.Out(HtmlPicture(cells, rows, request.file)) ? kExitSuccess : kExitTrouble;
    default:
      return run.Out(platform::TextPicture(cells, rows)) ? kExitSuccess : kExitTrouble;
  }
}

}  // namespace designer
