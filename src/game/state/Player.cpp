/*
 * Resets the statics of the game in progress for a new game or an app start, and copies them out
 * and back around another round. Clean and ResetStatics share ResetGameState, so a field that a
 * new game must reset belongs there.
 */
#include "game/state/Player.h"

#include <string>

namespace game {

// The first live instance stays registered; another takes over only when that one is gone or
// destroyed.
void Player::OnEnable() {
  if (!instancia || instancia->destroyed()) instancia = this;
}

void Player::OnDestroy() {
  // A second instance being destroyed must not unregister the live one.
  if (instancia == this) instancia = nullptr;
}

void Player::UpdateText() {
  if (textTotal) textTotal->text = std::to_string(total);
}

void Player::Clean() { ResetGameState(); }

void Player::ResetGameState() {
  session = std::string("close");
  total = 0;
  numFilled = 0;
  numCheck = 0;
  numVid = 3;
  porcentaje = 0;
  numContestadas = 0;
  valorPregunta = 10;
  IniValorPregunta = 10;
  totalValorPreguntas = 0;
  rewardedAdsOK = false;
  rewardedAdsOn = false;
  gameOver = false;
}

void Player::ResetStatics() {
  ResetGameState();
  instancia = nullptr;
  questionList.reset();
  indexQuestion = 0;
  rewardedAdsLoad = false;
  panelFinish = false;
  topics.clear();
}

Player::Snapshot Player::SetAside() {
  // Filled by position, so the order must match Snapshot's fields; two swapped int32_t values
  // would still compile. The list is copied, but its questions are shared.
  return {total,
          numFilled,
          numCheck,
          numVid,
          porcentaje,
          numContestadas,
          valorPregunta,
          IniValorPregunta,
          totalValorPreguntas,
          questionList,
          session,
          indexQuestion,
          rewardedAdsOK,
          rewardedAdsOn,
          gameOver,
          panelFinish,
          topics};
}

void Player::PutBack(Snapshot s) {
  total = s.total;
  numFilled = s.numFilled;
  numCheck = s.numCheck;
  numVid = s.numVid;
  porcentaje = s.porcentaje;
  numContestadas = s.numContestadas;
  valorPregunta = s.valorPregunta;
  IniValorPregunta = s.IniValorPregunta;
  totalValorPreguntas = s.totalValorPreguntas;
  questionList = std::move(s.questionList);
  session = std::move(s.session);
  indexQuestion = s.indexQuestion;
  rewardedAdsOK = s.rewardedAdsOK;
  rewardedAdsOn = s.rewardedAdsOn;
  gameOver = s.gameOver;
  panelFinish = s.panelFinish;
  topics = std::move(s.topics);
}

}  // namespace game
