// SPDX-License-Identifier: MIT
#include "designer/conversion_run.h"

#include "design/colour_settings.h"
#include "design/field_scan.h"
#include "design/output_name.h"
#include "design/screen_sheet.h"
#include "design/source_generator.h"
#include "designer/colour_choices.h"
#include "designer/coloured_strings.h"
#include "designer/screen_file.h"
#include "designer/work_keeping.h"
#include "kit/cursor.h"
#include "kit/frames.h"
#include "kit/prompted_input.h"
#include "platform/cp437.h"
#include "platform/host.h"

namespace designer {

using namespace design;

using kit::AskYesNo;
using kit::ClearScreen;
using kit::kDoubleTopFrame;
using kit::Kit;
using kit::kUnframed;

void ConvertScreenFile(Designer& d) {
  platform::TextFile work_file(d.kit.host);
  ConvertScreenFile(d, work_file);
}

void ConvertScreenFile(Designer& d, platform::TextFile& work_file) {
  Kit& kit = d.kit;
  ClearScreen(kit);
  // After editing the name is set already; only the convert path asks.
  if (d.FileName.Empty())
    AskText(kit, 12, 12, 22, "Enter Filename to Convert ", kDoubleTopFrame, d.FileName);
  kit.host.NameTheWork(platform::Cp437NameToUtf8(d.FileName.View()));  // a window's title

  // The name is opened as typed, with no extension added. An empty answer
  // names no file and fails here like any missing one (file not found).
  work_file.OpenForReading(d.FileName);
  kit::Text80 output = d.FileName;
  DeriveOutputName(output);
  LoadScreenImage(work_file, d.Image);

  d.Fields.FieldCount = 0;
  ScanFieldMarkers(d.Image, d.Fields);

  d.Colours.RedisplayFore = kLightGray;
  d.Colours.RedisplayBack = kBlack;
  RedisplayImage(kit, d.Image, d.Colours);
  ChooseScreenColour(kit, d.Image, d.Colours);
  ChooseTextColour(kit, d.Image, d.Colours);

  bool individual = true;
  AskYesNo(kit, 21, 25, "Want to Edit Individual Text Colors ", kUnframed, individual);
  if (individual) {
    PickColouredStrings(d);
  } else {
    d.Strings.StringCount = 0;
  }

  // The screen file stays open until the choices are made.
  work_file.Close();
  // Converting a.PAS writes a.PAS: the file converted is kept first.
  if (work_file.NamesTheFileRead(output)) KeepOldFile(kit.host, output);
  work_file.Create(output);
  WriteSourceFile(d.Image, d.Fields, d.Colours, d.Strings, work_file);
  ClearScreen(kit);
  work_file.Close();  // an old output file is replaced only now
  kit.host.EndProgram(0);
}

}  // namespace designer
