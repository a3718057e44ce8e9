#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/UI.h"

namespace game {

class ScrollText;

// The information panel: how to play, the credits of every picture, sound
// and font source with their licences, and the game's and the bank's
// version. Its text is put together the first time it opens.
class PublicInfoPanel : public engine::Component {
 public:
  engine::GameObject* backGroundPanel = nullptr;
  engine::GameObject* publicInfoPanel = nullptr;

  // The scrolling column the text goes into.
  ScrollText* content = nullptr;
  std::string gameVersion;
  // Text resource with the credits and licences.
  std::string creditsResource = "credits";
  // Canvas width the lines are wrapped for, in characters of body text.
  size_t bodyChars = 44;
  float bodySize = 36;
  float headingSize = 50;
  engine::Color bodyColor = engine::Color::White();
  engine::Color headingColor = engine::Color::Yellow();

  void OpenPublicInfoPanel();
  void ClosePublicInfoPanel();

  // "Game 1.0.0 · Question bank 3", from the bank in use.
  std::string VersionLine() const;

 private:
  void Fill();
  // Fills the panel again in the new language, where it was scrolled to.
  void OnLanguageChanged() override;
  bool m_filled = false;
  float m_filledScale = 1;  // the text size it was filled at
};

}  // namespace game
