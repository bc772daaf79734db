// SPDX-License-Identifier: MIT
#include "design/target_output.h"

#include "design/c_source.h"
#include "design/design_conversion.h"
#include "design/output_name.h"
#include "design/python_source.h"

namespace design {

// Picks output names and produces the file contents for a chosen target language. Pascal comes
// straight from the conversion, while C and Python are written from the tables gained by reading
// that Pascal text back, so all three describe the same form.
std::optional<SourceLanguage> LanguageNamed(std::string_view name) {
  if (name == "pascal") return SourceLanguage::kPascal;
  if (name == "c") return SourceLanguage::kC;
  if (name == "python") return SourceLanguage::kPython;
  return std::nullopt;
}

std::string DerivedTargetName(std::string_view design, SourceLanguage language) {
  std::string name = DerivedOutputName(design, true);
  if (language == SourceLanguage::kPascal) return name;
  // Relies on the derived name ending in a four-character extension: SCREEN.PAS is cut to SCREEN
  // before .c or .py is added.
  name.resize(name.size() - 4);  // ".PAS"
  return name + (language == SourceLanguage::kC ? ".c" : ".py");
}

// Drops the last two characters without looking at them, so a name shorter than that must not be
// passed.
std::string HeaderNameOf(std::string_view c_name) {
  return std::string(c_name.substr(0, c_name.size() - 2)) + ".h";
}

// Gives MENU for out/MENU.c; a name without the lower-case .c keeps its whole last part.
std::string BaseNameOf(std::string_view c_name) {
  const size_t slash = c_name.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? c_name : c_name.substr(slash + 1);
  return std::string(name.ends_with(".c") ? name.substr(0, name.size() - 2) : name);
}

ParsedSource ConvertedForm(const ScreenImage& image, const ConversionChoices& choices) {
  ParsedSource form;
  SourceParseError error;
  // The generator's own output always reads back.
  ParsePascalSource(SourceFileBytes(ConvertDesign(image, choices)), form, error);
  return form;
}

TargetFiles ConvertTo(SourceLanguage language, const ScreenImage& image,
                      const ConversionChoices& choices, std::string_view main_name) {
  if (language == SourceLanguage::kPascal)
    return {SourceFileBytes(ConvertDesign(image, choices)), ""};
  const ParsedSource form = ConvertedForm(image, choices);
  if (language == SourceLanguage::kPython) return {PythonSourceBytes(form), ""};
  // Just the C output depends on main_name, and source and header get the same base.
  const std::string base = BaseNameOf(main_name);
  return {CSourceBytes(form, base), CHeaderBytes(form, base)};
}

}  // namespace design
