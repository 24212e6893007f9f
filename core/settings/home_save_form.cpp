#include "core/settings/home_save_form.h"

#include "core/settings/place_settings.h"
#include "core/settings/settings_file.h"
#include "core/text/fields.h"

namespace cs {

const char* HomeSaveFormValue(HomeSaveForm form) {
  return form == HomeSaveForm::Mupen64plus ? kMupen64plusFormValue : kConsoleFormValue;
}

std::optional<HomeSaveForm> ParseHomeSaveForm(std::string_view value) {
  const std::string text = LowerAscii(Trim(value));
  if (text == kConsoleFormValue) return HomeSaveForm::Console;
  if (text == kMupen64plusFormValue) return HomeSaveForm::Mupen64plus;
  return std::nullopt;
}

HomeSaveForm ReadHomeSaveForm(const std::string& settingsFile) {
  return ParseHomeSaveForm(ReadSetting(settingsFile, kPlacesSection, kHomeSavesKey, kConsoleFormValue))
      .value_or(HomeSaveForm::Console);
}

void WriteHomeSaveForm(const std::string& settingsFile, HomeSaveForm form) {
  WriteSetting(settingsFile, kPlacesSection, kHomeSavesKey, HomeSaveFormValue(form));
}

const char* HomeSaveFormCaption(HomeSaveForm form) {
  return form == HomeSaveForm::Mupen64plus ? "mupen64plus, PJ64" : "as on the cartridge";
}

}  // namespace cs
