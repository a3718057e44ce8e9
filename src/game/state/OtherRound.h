#pragma once
#include "engine/I18n.h"

namespace game {

// A round other than the normal game (the daily ten; practice later). It
// sets the normal game's state aside while it runs and puts it back after;
// meanwhile no advert shows, no life is won by one, questions come in the
// round's order, and none of the normal game's files is written.
class OtherRound {
 public:
  virtual ~OtherRound() = default;

  // A question of the round was finished: the points it won, 0 when failed.
  virtual void QuestionFinished(int points, bool failed) = 0;
  // No question or no life left: the round is over.
  virtual void End() = 0;
  // The player leaves the app in the middle of the round.
  virtual void Leave() = 0;
  // What the exit confirmation says leaving does.
  virtual engine::Msg LeaveText() const = 0;
  // The round's name, short and in capitals: the question screen shows it
  // where the normal game says "QUESTION", beside "4/10".
  virtual engine::Msg Name() const = 0;
  // Whether a failed question takes a life (practice: never).
  virtual bool CostsLives() const { return true; }
  // The mode the answer history keeps the round's games under.
  virtual const char* HistoryMode() const { return "other"; }

  // The running round does not cost lives.
  static bool Forgiving() { return s_current && !s_current->CostsLives(); }

  // The round running now; none during the normal game.
  static OtherRound* Current() { return s_current; }
  static void ResetStatics() { s_current = nullptr; }

 protected:
  static void SetCurrent(OtherRound* round) { s_current = round; }

 private:
  static inline OtherRound* s_current = nullptr;
};

}  // namespace game
