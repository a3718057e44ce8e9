/*
 * Tracks the current Player instance and resets the shared static state, in a smaller reset for a
 * new game and a full one built on it.
 */
#include "game/state/Player.h"

#include <string>

namespace game {

void Player::OnEnable() {
  // A live instance keeps its place when a second one is enabled; a destroyed one is replaced.
  if (!instancia || instancia->destroyed()) instancia = this;
}

void Player::OnDestroy() {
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
}

}  // namespace game
