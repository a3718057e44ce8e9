#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UI.h"

namespace sdk::consent {
class IConsent;
}

namespace game {

class AnswerHistory;

// "Delete my data", from the information panel: after a question, what the
// game keeps about the player on this device goes (the saved game and its
// marker, the standing, the answer history, the consent answer, the
// settings), and the game closes, to start afresh at its next launch. The
// downloaded promo video is no one's data and stays.
class DeleteDataPanel : public engine::Component {
 public:
  engine::GameObject* popUp = nullptr;
  engine::Text* titleText = nullptr;
  engine::Text* messageText = nullptr;
  engine::GameObject* askButtons = nullptr;   // DELETE and KEEP
  engine::GameObject* closeButton = nullptr;  // after the deletion: closes the game
  engine::GameObject* okButton = nullptr;     // when nothing could be deleted

  AnswerHistory* history = nullptr;
  sdk::consent::IConsent* consent = nullptr;

  void Ask();
  void Delete();
  void Keep();
  // After the deletion: the game closes without writing anything more.
  void CloseGame();

  // The files of the data folder that hold the player's data.
  static std::vector<std::string> PlayerFiles();

 private:
  void ShowView(bool asking, bool done);
};

}  // namespace game
