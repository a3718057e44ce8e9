#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UI.h"
#include "game/state/Topics.h"

namespace game {

// The topic screen: "Everything", or topics under the headings a player
// thinks in. A tile plays its topic alone (so a topic is two presses from
// the start screen); its round box adds it to a set played together.
class TopicPanel : public engine::Component {
 public:
  struct Tile {
    std::string topic;
    engine::GameObject* tick = nullptr;  // shown while the topic is chosen
    engine::Text* label = nullptr;       // its name, in the bank's language
  };

  engine::Text* chosenText = nullptr;  // what the set holds
  engine::Button* playChosen = nullptr;
  std::vector<Tile> tiles;
  // Makes the tiles from the bank's topics, on the first Open (the bank is
  // read after the scene is built).
  std::function<void(TopicPanel&)> build;
  // A choice was made: the game to start.
  std::function<void(const TopicSet&)> choose;

  // Shows the screen with the last choice ticked.
  void Open();
  void Close();
  void Toggle(const std::string& topic);
  void PlayOnly(const std::string& topic);
  void PlayEverything();
  void PlayChosen();
  const TopicSet& chosen() const { return m_chosen; }

  void OnLanguageChanged() override;

 private:
  void ShowChosen();
  void Choose(const TopicSet& set);

  TopicSet m_chosen;
  bool m_built = false;
};

}  // namespace game
