#pragma once

namespace game {
// Every static field of the game back to its initial value: the state a
// fresh launch of the app starts with.
void ResetGameStatics();
}  // namespace game
