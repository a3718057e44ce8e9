/*
 * Plays clips and counts waiting questions for the panels, giving silence or 0 when the audio
 * instance or the list is missing.
 */
#include "game/Ui.h"

#include "game/audio/AudioManager.h"
#include "game/state/Player.h"

namespace game {

void PlayOnce(const engine::AudioClipPtr& clip) {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(clip);
}

size_t QuestionsLeft() { return Player::questionList ? Player::questionList->size() : 0; }

}  // namespace game
