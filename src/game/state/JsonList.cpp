/*
 * Empties the static bank lists and permits the next first copy.
 */
#include "game/state/JsonList.h"

namespace game {

void ListToJson::ResetStatics() { listToJson.clear(); }

void ListFromJson::ResetStatics() {
  listJson.clear();
  copyList = false;
}

}  // namespace game
