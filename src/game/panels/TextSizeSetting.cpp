/*
 * Keeps the text size as a level in the settings and applies it to all fitted texts through one
 * shared scale. Awake applies the stored level, Next moves on and saves, and a language change
 * applies it again to renew the label.
 */
#include "game/panels/TextSizeSetting.h"

#include <algorithm>
#include <string>

#include "engine/I18n.h"
#include "engine/Settings.h"

namespace game {

// Clamped because the result is used as an index and the stored number may be out of range; with
// nothing stored it is 0.
int TextSizeSetting::Level() { return std::clamp(engine::Settings::GetInt(kKey, 0), 0, kLevels - 1); }

float TextSizeSetting::ScaleFor(int level) {
  static constexpr float kScales[kLevels] = {1.0f, 1.2f, 1.4f};
  return kScales[std::clamp(level, 0, kLevels - 1)];
}

engine::Msg TextSizeSetting::NameFor(int level) {
  // Holds the untranslated messages; Apply translates them at the time of use, so the label
  // follows the language.
  static constexpr engine::Msg kNames[kLevels] = {engine::TrMsg("Normal"), engine::TrMsg("Large"),
                                                  engine::TrMsg("Larger")};
  return kNames[std::clamp(level, 0, kLevels - 1)];
}

void TextSizeSetting::Awake() { Apply(Level()); }

void TextSizeSetting::OnLanguageChanged() { Apply(Level()); }

void TextSizeSetting::Next() {
  // Wraps round: from level 2, (2 + 1) % 3 gives 0.
  int level = (Level() + 1) % kLevels;
  engine::Settings::SetInt(kKey, level);
  engine::Settings::Save();
  Apply(level);
}

void TextSizeSetting::Apply(int level) {
  engine::Text::SetFitScale(ScaleFor(level));
  // TRANSLATORS: the text size in use, under the "Aa" button: "Text: Large".
  if (label) label->text = engine::Fill(engine::Tr("Text: {0}"), {engine::Tr(NameFor(level).source)});
}

}  // namespace game
