#pragma once
#include <functional>

#include "engine/Component.h"
#include "game/state/EscribirJson.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Said when a save fails, before anything closes: what was not kept and
// why, and a choice between trying again and going on without it.
class SaveFailedPanel : public engine::Component {
 public:
  engine::GameObject* popUp = nullptr;
  engine::Text* messageText = nullptr;
  engine::Text* leaveLabel = nullptr;

  // What the popup says for a report, and the label of its way out.
  static std::string Message(EscribirJson::Save kind, const EscribirJson::SaveReport& report);
  static std::string LeaveText(bool quits);

  // `retry` runs the save again (and opens this popup again if it fails);
  // `leave` is what happens without the save. `quits` names the way out
  // "leave" rather than "go on".
  void Open(EscribirJson::Save kind, const EscribirJson::SaveReport& report, std::function<void()> retry,
            std::function<void()> leave, bool quits);
  bool shown() const;

  // Bound to the two buttons.
  void TryAgain();
  void Leave();

 private:
  std::function<void()> m_retry;
  std::function<void()> m_leave;
};

}  // namespace game
