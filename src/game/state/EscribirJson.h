#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/state/SessionToJson.h"

namespace game {

// Writes the session file and the remaining questions of the game in
// progress. Never changes Player::session itself.
class EscribirJson : public engine::Component {
 public:
  // Reused by WriteSession.
  std::optional<Session> newSession;

  void Start() override;

  // Both return false when nothing was written (the old file is then
  // untouched); the failure is already logged.
  bool WriteSession(const std::string& session);
  bool WriteGameData();
};

}  // namespace game
