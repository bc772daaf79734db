// SPDX-License-Identifier: MIT
// A screen file of any size reads on the command line as the editor and the
// interactive conversion read it: the first 24 lines, each cut to 80, the
// rest of a long line skipped however long it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "commands/show_cells.h"
#include "design/design_conversion.h"
#include "designer/screen_file.h"
#include "platform/files/text_file.h"
#include "platform/pictures/text_picture.h"
#include "support/command_line_run.h"
#include "support/files.h"
#include "support/started_kit.h"
#include "support/temp_folder.h"

using namespace testkit;

namespace {

TEST(CommandLineLargeDesign, ReadsAsTheEditorAndTheConverterDo) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  // Row 1 runs on for more than 64 MiB: a hole the file system keeps sparse.
  const std::string first = "Name [XXXXXXXX" + std::string(66, '.');
  folder.Write("BIG.txt", first + "and on");
  std::filesystem::resize_file("BIG.txt", 65u << 20);
  {
    std::ofstream tail("BIG.txt", std::ios::binary | std::ios::app);
    tail << "still row 1\r\nTotal |999.99\r\n\xc9\xcd\xbb\r\n";
  }
  ASSERT_GT(std::filesystem::file_size("BIG.txt"), 64u << 20);

  // The editor's load and the interactive converter's.
  StartedKit started;
  designer::ShowScreenFile(started.kit, "BIG.txt");
  EXPECT_EQ(started.host.RowText(1), first);
  EXPECT_EQ(started.host.RowText(2), Padded("Total |999.99"));
  EXPECT_EQ(started.host.RowText(3), Padded("\xc9\xcd\xbb"));
  platform::TextFile file(started.host);
  file.OpenForReading("BIG.txt");
  design::ScreenImage image;
  design::LoadScreenImage(file, image);
  file.Close();

  const CommandOutcome convert =
      RunCommand({"convert", "BIG.txt", "--screen-colour", "1", "--text-colour", "14"});
  ASSERT_EQ(convert.status, 0) << convert.err;
  EXPECT_EQ(folder.Read("BIG.PAS"),
            design::SourceFileBytes(design::ConvertDesign(image, {1, 14, {}})));
  const CommandOutcome check = RunCommand({"check", "BIG.txt"});
  EXPECT_EQ(check.status, 0) << check.err;
  const CommandOutcome show = RunCommand({"show", "BIG.txt", "--text"});
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(show.out, platform::TextPicture(commands::ScreenFileCells(image), 25));
  EXPECT_EQ(show.out.rfind("Name [XXXXXXXX...", 0), 0u) << show.out.substr(0, 200);
}

}  // namespace
