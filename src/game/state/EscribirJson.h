#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Files.h"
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
  // untouched); the failure is already logged. `failure`, when given, says
  // why.
  bool WriteSession(const std::string& session, engine::Files::WriteFailure* failure = nullptr);
  bool WriteGameData(engine::Files::WriteFailure* failure = nullptr);

  enum class Save {
    KeepGame,         // the remaining questions, then the marker "open"
    EndedGame,        // the same after a game over: the game ends, its questions stay
    NewGameNext,      // the marker "close"
    KeepEarlierGame,  // the marker "open" over a saved game this run left alone
  };
  // What a save did not keep.
  struct SaveReport {
    bool ok = true;
    bool diskFull = false;
    std::string reason;  // of the first failure: "the disk is full", the system's words
    // This copy does not save: another copy holds the data folder.
    bool skipped = false;
  };
  // The one save sequence, every save of the game goes through it. Files
  // are written in order, each only once the one before it is on disk: the
  // remaining questions before the marker that points at them, so a kill
  // or a full disk between the two never leaves "open" with no bank; the
  // standing last, so it is never older than the bank it goes with.
  SaveReport SaveGame(Save kind);
  // Writes the player's standing, last in every sequence: `keepsGame` false
  // when the game has ended. Set in the scene; none in a scene without one.
  std::function<bool(bool keepsGame, engine::Files::WriteFailure* failure)> writeStanding;
};

}  // namespace game
