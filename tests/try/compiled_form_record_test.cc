// SPDX-License-Identifier: MIT
// The compiled form program's record (compiled_form_record.txt, checked
// against a fresh compiled run by the Pascal differential) replayed against
// try: the same status, beeps, ending, final screen and values for every
// case, so that a change to the form's rules fails here without a compiler.
#include "support/compiled_form_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/design_conversion.h"
#include "design/source_parser.h"
#include "support/files.h"
#include "try/form_values.h"
#include "try/keys_run.h"

namespace {

using namespace testkit;

// Each recorded design goes through the whole chain a user's design would: its rows become a
// screen image, ConvertDesign makes a form of it, and the generated source bytes are parsed back
// before the form runs. Every case's keys are then played on that source, and the outcome is
// packed into a RecordedRun so that one comparison covers it. EndCode puts the form's ending into
// the record's numbers: F10 is 256 + 68 = 324, Esc is 27, and every other ending shares 65535.
int EndCode(tryform::FormEnd end) {
  switch (end) {
    case tryform::FormEnd::kF10:
      return 256 + 68;
    case tryform::FormEnd::kEsc:
      return 27;
    default:
      return 65535;
  }
}

design::ParsedSource SourceOf(const RecordedDesign& d) {
  design::ConversionChoices choices;
  choices.ScreenColour = static_cast<uint8_t>(d.screen_colour);
  choices.TextColour = static_cast<uint8_t>(d.text_colour);
  choices.Strings.push_back({d.string_row, d.string_from, d.string_to,
                             static_cast<uint8_t>(d.string_colour), d.string_blink});
  const std::string bytes = design::SourceFileBytes(
      design::ConvertDesign(design::ScreenImageFromBytes(CrLfLines(d.rows)), choices));
  design::ParsedSource source;
  design::SourceParseError error;
  // The helper returns a value, so ASSERT_TRUE cannot be used here. After a failed parse the
  // caller still runs its cases on whatever the source then holds.
  EXPECT_TRUE(design::ParseGeneratedSource(bytes, source, error)) << error.Message;
  return source;
}

TEST(CompiledFormRecord, TryDoesWhatTheCompiledProgramDid) {
  std::vector<RecordedDesign> designs;
  std::string error;
  ASSERT_TRUE(ReadRecord(ReadFile(RecordPath()), designs, error)) << error;
  ASSERT_GE(designs.size(), 2u);
  int cases = 0, failures = 0;
  // Both loops stop at the fifth mismatch to keep the report short. The count at the end then
  // usually falls short as well.
  for (size_t d = 0; d < designs.size() && failures < 5; ++d) {
    const design::ParsedSource source = SourceOf(designs[d]);
    for (size_t k = 0; k < designs[d].cases.size() && failures < 5; ++k) {
      const RecordedRun& kept = designs[d].cases[k];
      const tryform::KeysRun tried = tryform::RunFormWithKeys(source, kept.keys);
      RecordedRun now;
      now.keys = kept.keys;
      now.status = tried.status;
      now.beeps = tried.beeps;
      // With another status these members keep RecordedRun's defaults.
      if (tried.status == 0) {
        now.end = EndCode(tried.form.ended);
        now.screen = ScreenDigest(tried.cells);
        now.values = tryform::ValueLines(tried.form);
      }
      ++cases;
      if (now == kept) continue;
      ++failures;
      ADD_FAILURE() << "design " << d << ", run " << k << ": the program gave status "
                    << kept.status << ", " << kept.beeps << " beeps, end " << kept.end
                    << ", values\n"
                    << kept.values << "try gives status " << now.status << ", " << now.beeps
                    << " beeps, end " << now.end << ", values\n"
                    << now.values << (kept.screen != now.screen ? "and another screen\n" : "");
    }
  }
  // Catches a record that lost or gained cases, which would otherwise pass unnoticed.
  EXPECT_EQ(cases, 298);
}

}  // namespace
