// SPDX-License-Identifier: MIT
// show: a screen file or a generated source as a picture, for people who
// would rather look than read.
#include "commands/command_line.h"
#include "commands/command_run.h"
#include "commands/show_cells.h"
#include "design/design_conversion.h"
#include "edit/editor_session.h"
#include "platform/cell_canvas.h"
#include "platform/cp437.h"
#include "platform/pictures/picture_render.h"
#include "platform/pictures/text_picture.h"

namespace commands {

using namespace design;

using platform::CellBuffer;
using platform::DefaultFontPath;
using platform::GlyphFont;
using platform::HtmlPicture;
using platform::LoadGlyphFont;
using platform::PngPicture;
using platform::RegularRead;

namespace {

enum class Format { kDefault, kAnsi, kHtml, kPng, kText };

struct ShowRequest {
  std::string file;
  Format format = Format::kDefault;
  std::string png;
  std::string font;      // empty: the unifont package's
  bool fields = true;    // the fields as the running form shows them
  bool as_edit = false;  // a screen file as `edit` shows it
  std::string like;      // the source whose colours `edit` shows it in
};

// The first bytes of every PNG file.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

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
    if (name == "--font") {
      if (value.empty()) {
        status = run.Usage("--font needs a file name");
        return false;
      }
      request.font = value;
      continue;
    }
    if (name == "--no-fields") {
      request.fields = false;
      continue;
    }
    if (name == "--as-edit") {
      request.as_edit = true;
      continue;
    }
    if (name == "--like") {
      if (value.empty()) {
        status = run.Usage("--like needs a file name");
        return false;
      }
      request.like = value;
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
  if (!request.font.empty() && request.format != Format::kPng) {
    status = run.Usage("--font is for --png");
    return false;
  }
  if (!request.like.empty() && !request.as_edit) {
    status = run.Usage("--like is for --as-edit");
    return false;
  }
  return true;
}

// The screen file as `edit` opens it: in its source's colours, with edit's
// status row.
void EditCells(const ShowRequest& request, CellBuffer& cells) {
  platform::CellCanvas canvas;
  edit::EditorSession session(canvas, platform::Utf8NameToCp437(request.file),
                              platform::Utf8NameToCp437(request.like));
  cells = session.Cells();
}

// The cells and how many rows of them matter: a screen file with the
// editor's status row, a generated source without row 25, which its
// program never paints.
bool Cells(CommandRun& run, const ShowRequest& request, CellBuffer& cells, int& rows) {
  const std::string& file = request.file;
  // No more than a source can hold is read at once; a larger screen file is
  // read again as the editor reads it, a line at a time.
  std::string bytes, error;
  const RegularRead read = run.Io().ReadBounded(file, kMaxSourceBytes, bytes, error);
  if (read != RegularRead::kRead && read != RegularRead::kTooLarge) {
    run.Fail("cannot read " + file + ": " + error);
    return false;
  }
  if (!StartsAsGeneratedSource(bytes) && request.as_edit) {
    EditCells(request, cells);
    rows = 25;
    return true;
  }
  if (request.as_edit) {
    run.Fail(file + ": --as-edit shows a screen file, and this is a source");
    return false;
  }
  if (!StartsAsGeneratedSource(bytes)) {
    ScreenImage image;
    if (read == RegularRead::kRead) {
      image = ScreenImageFromBytes(bytes);
    } else if (!run.ReadDesign(file, image)) {
      return false;
    }
    cells = ScreenFileCells(image);
    rows = 25;
    return true;
  }
  // A file that starts like a source is read as one, strictly: a damaged
  // source is reported rather than shown as if it were a screen file.
  if (read == RegularRead::kTooLarge) {
    run.Fail(file + ": not a source this program writes: " + error);
    return false;
  }
  ParsedSource source;
  if (!run.ParseSource(file, bytes, source)) return false;
  cells = request.fields ? RunningFormCells(source) : GeneratedSourceCells(source);
  rows = 24;
  return true;
}

// The picture replaces only a picture: never the file shown (a slip of the
// fingers would lose the design), never a file that is something else. A
// new name, an empty file or a device is written as it stands.
bool MayWritePicture(CommandRun& run, const ShowRequest& request, int& status) {
  const std::string& png = request.png;
  if (run.Io().SameFile(png, request.file)) {
    status = run.Fail("the picture " + png + " would replace " + request.file + " itself");
    return false;
  }
  std::string start, error;
  switch (run.Io().ReadBounded(png, kPngSignature.size(), start, error)) {
    case RegularRead::kMissing:
    case RegularRead::kNotRegular:
      return true;
    case RegularRead::kFailed:
      status = run.Fail("cannot read " + png + " (" + error +
                        ") to tell whether it is a picture, so it is not replaced");
      return false;
    case RegularRead::kRead:
      if (start.empty()) return true;
      break;
    case RegularRead::kTooLarge:
      if (start == kPngSignature) return true;
      break;
  }
  status = run.Fail(png + " is not a PNG picture, so it is not replaced");
  return false;
}

int WritePng(CommandRun& run, const ShowRequest& request, const CellBuffer& cells) {
  int status = kExitSuccess;
  if (!MayWritePicture(run, request, status)) return status;
  GlyphFont font;
  std::string error;
  if (!LoadGlyphFont(request.font.empty() ? DefaultFontPath() : request.font, font, error)) {
    return run.Fail("cannot load the font" +
                    std::string(request.font.empty() ? " (the unifont package has it)" : "") +
                    ": " + error);
  }
  const std::string png = PngPicture(cells, font);
  if (png.empty()) return run.Fail("cannot make the picture: out of memory");
  return run.Write(request.png, png) ? kExitSuccess : kExitTrouble;
}

}  // namespace

int RunShow(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "show");
  ParsedArguments parsed;
  ShowRequest request;
  int status = kExitSuccess;
  if (!run.Arguments(args, parsed, status)) return status;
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

}  // namespace commands
