#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/state/JsonList.h"
#include "game/state/Question.h"

namespace game {

// A question record made from its stored form: the correct option first.
std::shared_ptr<Question> QuestionFromData(const GameData& d);

// The bank that ships with the game, its questions by shipped id: what the
// standing, the topic filters and the daily round name questions by (a
// stored bank numbers them by position).
class ShippedBank {
 public:
  // In shipped order; parsed from the resource "jsonData" on first use,
  // unless the bank reader handed its parse over already. Empty when the
  // resource is missing or unreadable.
  static const std::vector<std::shared_ptr<Question>>& Questions();
  static std::optional<int32_t> Version();
  static std::shared_ptr<Question> Find(int32_t id);
  // The shipped question with the same picture, text and options.
  static std::shared_ptr<Question> Match(const Question& q);
  // The bank reader's parse of "jsonData", so it is not parsed twice.
  static void Adopt(std::shared_ptr<const GameDataContainer> bank);
  static void ResetStatics();
};

}  // namespace game
