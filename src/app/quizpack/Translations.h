#pragma once
// The translated banks beside the English one: "jsonData.es.json" for each
// language the game offers (Locale/languages.json) holds the same
// questions as "jsonData.json" (ids in the same order, the same pictures,
// the same version), each whole, with four distinct options that fit
// their buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "app/quizpack/Validate.h"
#include "game/state/JsonList.h"

namespace quizpack {

// With the resource root on the folder being checked. `coverage` gets a
// line a bank: how many of its questions differ from the English ones.
void CheckTranslatedBanks(const std::string& resourcesDir, int32_t version, const std::vector<game::GameData>& english,
                          std::vector<Finding>& out, std::vector<std::string>& coverage);

}  // namespace quizpack
