/*
 * Translates the form of home saves between the enum, its settings value and its caption. Reading
 * falls back to kConsole in two places: ReadSetting supplies the console value for a missing key,
 * and value_or catches a text the parser does not know.
 */
#include "core/settings/home_save_form.h"

#include "core/settings/place_settings.h"
#include "core/settings/settings_file.h"
#include "core/text/fields.h"

namespace cs {

const char* HomeSaveFormValue(HomeSaveForm form) {
  return form == HomeSaveForm::kMupen64plus ? kMupen64plusFormValue : kConsoleFormValue;
}

std::optional<HomeSaveForm> ParseHomeSaveForm(std::string_view value) {
  // Only the input is lower-cased, so the value constants must stay lower case to match.
  const std::string text = LowerAscii(Trim(value));
  if (text == kConsoleFormValue) return HomeSaveForm::kConsole;
  if (text == kMupen64plusFormValue) return HomeSaveForm::kMupen64plus;
  return std::nullopt;
}

HomeSaveForm ReadHomeSaveForm(const std::string& settingsFile) {
  return ParseHomeSaveForm(ReadSetting(settingsFile, kPlacesSection, kHomeSavesKey, kConsoleFormValue))
      .value_or(HomeSaveForm::kConsole);
}

void WriteHomeSaveForm(const std::string& settingsFile, HomeSaveForm form) {
  WriteSetting(settingsFile, kPlacesSection, kHomeSavesKey, HomeSaveFormValue(form));
}

const char* HomeSaveFormCaption(HomeSaveForm form) {
  return form == HomeSaveForm::kMupen64plus ? "mupen64plus, PJ64" : "as on the cartridge";
}

}  // namespace cs
