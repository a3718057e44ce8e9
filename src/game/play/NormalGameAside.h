#pragma once
#include <optional>

#include "game/play/GameManager.h"
#include "game/state/Player.h"

namespace game {

// The normal game's state, set aside while another round runs and put back
// when it ends.
struct NormalGameAside {
  void Take(GameManager* gameManager) {
    player = Player::SetAside();
    if (gameManager) game = gameManager->SetAside();
  }
  void PutBack(GameManager* gameManager) {
    if (player) Player::PutBack(std::move(*player));
    player.reset();
    if (gameManager && game) gameManager->PutBack(*game);
    game.reset();
  }

  std::optional<Player::Snapshot> player;
  std::optional<GameManager::Aside> game;
};

}  // namespace game
