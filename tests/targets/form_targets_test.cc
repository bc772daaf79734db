// SPDX-License-Identifier: MIT
// One form, three languages: the C program generated from a design, built
// on the runtime in c/, and the Python module on the runtime in python/,
// each run in a terminal (tmux) and fed key bytes there, must end with the
// same screen (every cell's character and colours), the same beeps and the
// same values (the JSON of try --json) as `try` fed the same bytes; try is
// itself shown equal to the compiled Pascal program. Designs with a field
// of every kind and random ones, with random keys, all from one seed: a
// failure names the seed and the case, and FORM_SEED=<seed> runs the same
// cases again. The cases are dealt out to shards that run at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "design/c_source.h"
#include "design/design_conversion.h"
#include "design/python_source.h"
#include "design/target_output.h"
#include "pascal/pascal_build.h"
#include "platform/cp437.h"
#include "platform/utf8.h"
#include "support/form_cases.h"
#include "support/poll.h"
#include "support/tmux_session.h"
#include "try/form_values.h"
#include "try/keys_run.h"

using namespace testkit;

namespace {

namespace fs = std::filesystem;

constexpr int kDesigns = 24;
constexpr int kRunsPerDesign = 12;  // 288 cases in each language
constexpr int kShards = 8;

// The 256-colour entries the runtimes show the VGA colours as.
constexpr std::array<int, 16> kVga256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                         240, 63, 83, 87, 203, 207, 227, 231};

enum class Language { kC, kPython };

std::string Name(Language language) {
  return language == Language::kC ? "C" : "Python";
}

struct Built {
  design::ParsedSource form;
  std::string folder;
  std::string command;  // runs the form, its values into out.json
};

Built Build(Language language, const std::vector<std::string>& rows, int index,
            const std::string& root) {
  Built built;
  built.folder = root + "/design" + std::to_string(index);
  fs::create_directories(built.folder);
  design::ConversionChoices choices;
  choices.ScreenColour = static_cast<uint8_t>(index % 8);
  choices.TextColour = static_cast<uint8_t>((index * 5 + 3) % 16);
  choices.Strings.push_back({1 + index % 24, 3, 9, static_cast<uint8_t>(index % 16), true});
  const design::ScreenImage image = design::ScreenImageFromBytes(CrLfLines(rows));
  built.form = design::ConvertedForm(image, choices);
  const std::string q = ShellQuote(built.folder);
  if (language == Language::kC) {
    const design::TargetFiles files =
        design::ConvertTo(design::SourceLanguage::kC, image, choices, "FORM.c");
    WriteFile(built.folder + "/FORM.c", files.main);
    WriteFile(built.folder + "/FORM.h", files.header);
    const CommandResult c = RunCommand(
        "cd " + q + " && gcc -std=c11 -Wall -Wextra -Werror -pedantic -DSCREENFORM_MAIN -I" +
        ShellQuote(C_RUNTIME_DIR) + " FORM.c " +
        ShellQuote(std::string(C_RUNTIME_DIR) + "/screenform.c") +
        " -o form $(pkg-config --cflags --libs ncursesw)");
    EXPECT_EQ(c.status, 0) << c.output;
    EXPECT_EQ(c.output, "");
    built.command = "exec ./form >out.json";
  } else {
    WriteFile(built.folder + "/FORM.py",
              design::ConvertTo(design::SourceLanguage::kPython, image, choices, "FORM.py").main);
    fs::copy_file(std::string(PYTHON_RUNTIME_DIR) + "/screenform.py",
                  built.folder + "/screenform.py");
    const CommandResult c = RunCommand("cd " + q +
                                       " && python3 -m py_compile FORM.py && flake8 FORM.py "
                                       "screenform.py && pyflakes3 FORM.py screenform.py");
    EXPECT_EQ(c.status, 0) << c.output;
    EXPECT_EQ(c.output, "");
    built.command = "exec python3 FORM.py >out.json";
  }
  return built;
}

struct Shown {
  int status = -1;
  int beeps = 0;
  std::string json;
  platform::CellBuffer cells{};
};

int VgaOf(int index) {
  const auto at = std::find(kVga256.begin(), kVga256.end(), index);
  return at == kVga256.end() ? -1 : static_cast<int>(at - kVga256.begin());
}

// The cells of a capture, as code page 437 characters and PC attributes.
platform::CellBuffer CellsOf(const std::string& capture) {
  platform::CellBuffer cells{};
  const auto rows = ParseStyledCapture(capture);
  for (size_t r = 0; r < rows.size() && r < 25; ++r) {
    for (size_t c = 0; c < rows[r].size() && c < 80; ++c) {
      const StyledCell& s = rows[r][c];
      platform::ScreenCell& cell = cells[r * 80 + c];
      const platform::Utf8Character u = platform::DecodeUtf8(s.glyph);
      const int code =
          s.glyph.empty() || s.glyph == " " ? 32 : platform::UnicodeToCp437(u.code_point);
      cell.Character = static_cast<uint8_t>(code < 0 ? '?' : code);
      const int fg = VgaOf(s.fg), bg = VgaOf(s.bg);
      cell.Attribute = static_cast<uint8_t>((fg < 0 ? 7 : fg) | (bg < 0 ? 0 : bg & 7) << 4 |
                                            (s.blink ? 0x80 : 0));
    }
  }
  return cells;
}

Shown RunInTerminal(const Built& built, const std::string& keys, bool ends_itself) {
  Shown shown;
  // The program waits until the pane keeps its picture when it ends (no
  // alternate screen), so that the last picture can be read.
  TmuxSession::Options options;
  options.rows = 26;
  options.term = "screen-256color";
  TmuxSession s("cd " + ShellQuote(built.folder) +
                    " && while [ ! -e \"$OLDPWD\"/go ]; do sleep 0.01; done; " + built.command,
                options);
  s.Tmux({"set-option", "-g", "alternate-screen", "off"});
  WriteFile(s.Folder() + "/go", "");
  if (!s.Started()) return shown;
  const std::string output = s.Folder() + "/output";
  s.RecordOutput(output);
  // The form is painted once the terminal is in raw mode: keys sent now are
  // taken as they are, never echoed or held for a line.
  if (!s.WaitFor([](const std::string& capture) {
        return capture.find_first_not_of(" \n") != std::string::npos;
      })) {
    return shown;
  }
  // Keys that leave the form waiting end with Esc, which leaves the screen
  // as the input's end does.
  const std::string sent = ends_itself ? keys : keys + "\x1b";
  WriteFile(s.Folder() + "/keys", sent);
  s.Tmux({"load-buffer", s.Folder() + "/keys"});
  s.Tmux({"paste-buffer", "-r", "-d", "-t", "main"});
  const std::optional<int> status = s.WaitForExit();
  shown.status = status ? *status : -1;
  shown.cells = CellsOf(s.CaptureWithEscapes());
  shown.json = ReadFile(built.folder + "/out.json");
  PollUntil([&] { return fs::exists(output); }, std::chrono::seconds(2));
  const std::string bytes = fs::exists(output) ? ReadFile(output) : "";
  shown.beeps = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\a'));
  return shown;
}

// Whether the form ends by the keys themselves: F10 or Esc it takes, or
// Ctrl-C; else it would wait for more.
std::string Compare(const Built& built, const std::string& keys) {
  const tryform::KeysRun tried = tryform::RunFormWithKeys(built.form, keys);
  const bool ends_itself = tried.status != 0 || tried.form.ended != tryform::FormEnd::kInputEnded;
  const Shown program = RunInTerminal(built, keys, ends_itself);
  std::ostringstream wrong;
  if (program.status != tried.status) {
    wrong << "status " << program.status << " against " << tried.status << "\n";
  }
  if (tried.status != 0) return wrong.str();
  if (program.beeps != tried.beeps) {
    wrong << "beeps " << program.beeps << " against " << tried.beeps << "\n";
  }
  for (int cell = 0; cell < 2000; ++cell) {
    const platform::ScreenCell a = program.cells[static_cast<size_t>(cell)];
    const platform::ScreenCell b = tried.cells[static_cast<size_t>(cell)];
    if (a == b) continue;
    wrong << "cell " << cell % 80 + 1 << "," << cell / 80 + 1 << ": " << int{a.Character} << "/"
          << int{a.Attribute} << " against " << int{b.Character} << "/" << int{b.Attribute} << "\n";
    break;
  }
  std::string json = tryform::ValueJson(tried.form);
  const std::string ended = "{\"end\":\"input-ended\"";
  if (json.starts_with(ended)) json.replace(0, ended.size(), "{\"end\":\"Esc\"");
  if (program.json != json) wrong << "values\n" << program.json << "against\n" << json;
  return wrong.str();
}

class FormTargets : public testing::TestWithParam<std::tuple<Language, int>> {
 protected:
  void SetUp() override { folder_ = std::make_unique<TempFolder>(); }
  std::unique_ptr<TempFolder> folder_;
};

class EveryKind : public testing::TestWithParam<Language> {};

TEST_P(EveryKind, AFieldOfEachByTheKeysOfTheRules) {
  const TempFolder folder;
  const Built built = Build(GetParam(), EveryKindDesign(), 0, folder.Path().string());
  const std::vector<std::string> cases = {
      "Jane Doe\t1234\t12.5\t255\t65535\t2147483647\tAB12\t9.5\x1b[21~",
      "\t1a2b3\tx7y\x1b[21~",
      "\t\t\t300\t9\x1b[21~",
      "\t-32768\t-1.25\t-0\t00007\t-2147483648\t\t.5\x1b[21~",
      "\t\t\t\t\t99999999999\x1b[21~",
      "\t\t1234.567.8\x1b[A\x1b[A\x1b[D\x1b[D\x1b[C\x1b[21~",
      "abcdefghijk\x1b[H\x1b[3~\x1b[F\x7f\x1b[D\x1b[D\bZ\x1b[21~",
      "\x1b[Z\x1b[Z9.99\t\x1b[D\x1b[DAB-12\x1b",
      "Jane\t77\x1b",
      "Ja\x03",
      "\xc3\xa9\xe2\x95\x90\t12",
  };
  for (const std::string& keys : cases) {
    SCOPED_TRACE("keys " + ShownKeys(keys));
    EXPECT_EQ(Compare(built, keys), "");
  }
}

TEST_P(FormTargets, RandomDesignsAndKeys) {
  const auto [language, shard] = GetParam();
  const uint32_t seed = FormSeed();
  std::mt19937 random(seed);
  int failures = 0;
  for (int d = 1; d <= kDesigns && failures < 3; ++d) {
    const std::vector<std::string> rows = RandomFormDesign(random);
    std::vector<std::string> keys(kRunsPerDesign);
    for (std::string& k : keys) k = RandomFormKeys(random);
    if (d % kShards != shard) continue;
    const Built built = Build(language, rows, d, folder_->Path().string());
    for (int r = 0; r < kRunsPerDesign && failures < 3; ++r) {
      const std::string wrong = Compare(built, keys[static_cast<size_t>(r)]);
      if (wrong.empty()) continue;
      ++failures;
      ADD_FAILURE() << Name(language) << ", seed " << seed << ", design " << d << ", run " << r
                    << ", keys " << ShownKeys(keys[static_cast<size_t>(r)]) << "\n"
                    << wrong << "design:\n"
                    << CrLfLines(rows);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryKind, testing::Values(Language::kC, Language::kPython),
                         [](const testing::TestParamInfo<Language>& language) {
                           return Name(language.param);
                         });

INSTANTIATE_TEST_SUITE_P(Shards, FormTargets,
                         testing::Combine(testing::Values(Language::kC, Language::kPython),
                                          testing::Range(0, kShards)),
                         [](const testing::TestParamInfo<FormTargets::ParamType>& shard) {
                           return Name(std::get<0>(shard.param)) + "_" +
                                  std::to_string(std::get<1>(shard.param));
                         });

}  // namespace
