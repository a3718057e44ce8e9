/*
 * Settles the language at start and lets the player step through the shipped ones. ApplyAtStart
 * runs without an instance; afterwards Next finds the code that follows the current one and hands
 * it to Choose, which stores it, switches to it and tells the scene.
 */
#include "game/panels/LanguageSetting.h"

#include <cctype>

#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"

namespace game {

namespace {

bool IsShipped(const std::string& code) {
  for (const auto& l : engine::i18n::Shipped())
    if (l.code == code) return true;
  return false;
}

}  // namespace

std::string LanguageSetting::ApplyAtStart(const std::string& systemLanguage) {
  std::string code = engine::Settings::GetString(kKey);
  if (!code.empty() && !IsShipped(code)) {
    engine::Log::Warning("Stored language '" + code + "' is not shipped; the system's is used.");
    // Dropped for this run only: the stored setting is not rewritten.
    code.clear();
  }
  if (code.empty()) code = systemLanguage;
  if (!engine::i18n::UseLanguage(code)) return "en";
  return engine::i18n::Language();
}

void LanguageSetting::Awake() { ShowName(); }

void LanguageSetting::OnLanguageChanged() { ShowName(); }

void LanguageSetting::ShowName() {
  // Each language's own name, the same whatever the language in use.
  const std::string& current = engine::i18n::Language();
  if (code) {
    code->verbatim = true;
    code->text.clear();
    // Only the part before an underscore, in capitals: "pt_BR" would show "PT". Without an
    // underscore the whole code is taken.
    for (char c : current.substr(0, current.find('_'))) code->text += static_cast<char>(std::toupper(c));
  }
  if (label) {
    label->verbatim = true;
    // The bare code stands in when no shipped language matches.
    label->text = current;
    for (const auto& l : engine::i18n::Shipped())
      if (l.code == current) label->text = l.name;
  }
}

void LanguageSetting::Next() {
  const auto& shipped = engine::i18n::Shipped();
  // A current language that is not in the list counts as the first.
  size_t at = 0;
  for (size_t i = 0; i < shipped.size(); ++i)
    if (shipped[i].code == engine::i18n::Language()) at = i;
  // With three languages, index 2 leads to (2 + 1) % 3 = 0.
  Choose(shipped[(at + 1) % shipped.size()].code);
}

void LanguageSetting::Choose(const std::string& code) {
  engine::Settings::SetString(kKey, code);
  engine::Settings::Save();
  // Switched before the scene is told, so texts refreshed by that call come out in the new
  // language.
  engine::i18n::UseLanguage(code);
  scene().LanguageChanged();
}

}  // namespace game
