/*
 * Empties the static list that the session writers share.
 */
#include "game/state/SessionToJson.h"

namespace game {

void SessionToJson::ResetStatics() { sessionToJson.clear(); }

}  // namespace game
