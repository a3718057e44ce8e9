#pragma once
#include <optional>
#include <vector>

#include "game/state/Question.h"

namespace game {

// The one element of "session.json".
struct Session {
  OptString session;
  std::optional<float> volumen;
  std::optional<bool> mute;
};

// Working list of the session writers: cleared before every write, so it
// holds exactly one element after it.
class SessionToJson {
 public:
  static inline std::vector<Session> sessionToJson;

  static void ResetStatics();
};

}  // namespace game
