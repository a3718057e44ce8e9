#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/UI.h"

namespace game {

// The language the game speaks. The player's choice is kept in the
// settings store; until they make one the game follows the system's
// language, which the app layer reads and hands in at start.
class LanguageSetting : public engine::Component {
 public:
  static constexpr const char* kKey = "Language";

  engine::Text* code = nullptr;   // the language in use: its code ("ES")
  engine::Text* label = nullptr;  // and its own name ("Español")

  // At start, before the scene is built: the stored choice when it names a
  // shipped language, else `systemLanguage`. Returns the language used.
  static std::string ApplyAtStart(const std::string& systemLanguage);

  void Awake() override;
  void OnLanguageChanged() override;
  // The next shipped language (after the last comes the first), kept at
  // once, and everything on screen shown in it.
  void Next();
  // Switches to `code`, keeps it and shows everything in it.
  void Choose(const std::string& code);

 private:
  void ShowName();
};

}  // namespace game
