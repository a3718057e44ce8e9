#pragma once
#include "engine/Component.h"
#include "engine/I18n.h"
#include "engine/UI.h"

namespace game {

// The player's text size, kept in the settings store: normal, large or
// larger. Texts that fit their box (the question, the answers, every
// button) start larger and still shrink to stay inside.
class TextSizeSetting : public engine::Component {
 public:
  static constexpr const char* kKey = "TextSize";
  static constexpr int kLevels = 3;

  engine::Text* label = nullptr;  // says the size in use

  void Awake() override;
  void OnLanguageChanged() override;
  // The next size (after "larger" comes "normal" again), kept at once.
  void Next();

  static int Level();
  static float ScaleFor(int level);
  static engine::Msg NameFor(int level);

 private:
  void Apply(int level);
};

}  // namespace game
