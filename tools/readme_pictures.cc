// SPDX-License-Identifier: MIT
// Makes the README's pictures: the main screens, reached by keys on the
// scripted host, drawn as PNG images with the bitmap font.
//   readme-pictures FOLDER [FONT.hex]
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "platform/pictures/picture_render.h"
#include "support/readme_screens.h"

using namespace platform;
using namespace testkit;

// Writes one PNG for each screen and prints its path once it is complete. The first failure ends
// the run with status 2, and pictures written before it stay. The folder is not created here, so
// it must exist.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: readme-pictures FOLDER [FONT.hex]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string font_path = argc > 2 ? argv[2] : DefaultFontPath();
  GlyphFont font;
  std::string error;
  if (!LoadGlyphFont(font_path, font, error)) {
    std::fprintf(stderr, "readme-pictures: %s\n", error.c_str());
    return 2;
  }
  try {
    for (const ReadmeScreen& screen : ReadmeScreens()) {
      const std::string path = folder + "/" + screen.Name + ".png";
      const std::string png = PngPicture(screen.Cells, font);
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(png.data(), static_cast<std::streamsize>(png.size()));
      // Closing before the check flushes the buffered bytes, so a write that fails only then, as
      // on a full disk, still shows in the stream's state.
      out.close();
      if (png.empty() || !out) {
        std::fprintf(stderr, "readme-pictures: cannot write %s\n", path.c_str());
        return 2;
      }
      std::printf("%s\n", path.c_str());
    }
  } catch (const std::exception& e) {
    // Reports an exception from making the screens or drawing them in the same form as the other
    // errors.
    std::fprintf(stderr, "readme-pictures: %s\n", e.what());
    return 2;
  }
  return 0;
}
