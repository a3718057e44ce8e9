/*
 * Resets static state by calling each listed class's own ResetStatics in turn; a class that later
 * gains such state needs its call added here, or its old values survive the reset.
 */
#include "game/GameStatics.h"

#include "game/audio/AudioManager.h"
#include "game/panels/ValorPanel.h"
#include "game/play/AtlasMapping.h"
#include "game/state/JsonList.h"
#include "game/state/OtherRound.h"
#include "game/state/Player.h"
#include "game/state/SessionToJson.h"
#include "game/state/ShippedBank.h"

namespace game {

void ResetGameStatics() {
  Player::ResetStatics();
  ListFromJson::ResetStatics();
  ListToJson::ResetStatics();
  SessionToJson::ResetStatics();
  AudioManager::ResetStatics();
  ValorPanel::ResetStatics();
  AtlasMapping::ResetStatics();
  ShippedBank::ResetStatics();
  OtherRound::ResetStatics();
}

}  // namespace game
