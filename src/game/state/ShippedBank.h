#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/JsonList.h"
#include "game/state/Question.h"

namespace game {

// A question record made from its stored form: the correct option first.
std::shared_ptr<Question> QuestionFromData(const GameData& d);

// The bank that ships with the game, its questions by shipped id: what the
// standing, the topic filters and the daily round name questions by (a
// stored bank numbers them by position).
//
// The records are in the player's language: "jsonData.es" beside
// "jsonData" holds the same questions (ids, pictures, version) in Spanish.
// A language without a usable one (missing, damaged, of another version or
// other pictures) shows the English records, said once in the log; a
// question it lacks is shown in English, whole.
class ShippedBank {
 public:
  // In shipped order; parsed from the resource "jsonData" on first use,
  // unless the bank reader handed its parse over already. Empty when the
  // resource is missing or unreadable.
  static const std::vector<std::shared_ptr<Question>>& Questions();
  static std::optional<int32_t> Version();
  static std::shared_ptr<Question> Find(int32_t id);
  // The shipped question with the same picture, text and options, in any
  // shipped language; given in the player's language.
  static std::shared_ptr<Question> Match(const Question& q);
  // `q` again in the player's language when it is a shipped record (of any
  // language); anything else (a stored question no bank holds) as it is.
  static std::shared_ptr<Question> InLanguage(const std::shared_ptr<Question>& q);
  // An option of the shipped question `id`, given as any shipped language
  // wrote it, as the player reads it now; `text` itself when no record of
  // the question has it.
  static std::string OptionInLanguage(int32_t id, const std::string& text);
  // The language the records are in: the player's, or "en" without its bank.
  static std::string Language();
  // The bank reader's parse of "jsonData", so it is not parsed twice.
  static void Adopt(std::shared_ptr<const GameDataContainer> bank);
  static void ResetStatics();
};

}  // namespace game
