#pragma once
// Checks of the questions against what is true: no wrong option that is
// also right (a more general word, a neighbour through any territory, a
// continent that holds some of the country, a second capital), wrong
// options from the subject's own part of the world, whole country shapes,
// and the bank's goals for its size and balance.
//
// Besides WordNet, they read ASSETS_DIR/content/facts.json, which the
// content build writes next to the bank: without it only the word check runs.
#include <string>
#include <vector>

#include "app/quizpack/ContentChecks.h"
#include "app/quizpack/Validate.h"

namespace quizpack {

// The facts file, relative to the assets folder.
constexpr const char* kFactsFile = "content/facts.json";

// `wordnetDir` is where the WordNet database lies (kWordNetDir unless a
// test says otherwise).
void CheckFacts(const std::string& assetsDir, const std::string& wordnetDir, const std::vector<ContentItem>& items,
                std::vector<Finding>& out);

}  // namespace quizpack
