#include "game/GameStatics.h"

namespace game {
void ResetGameStatics() {}
}  // namespace game
