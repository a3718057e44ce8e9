#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/state/Question.h"

namespace game {

// A question as stored in the bank files; the field names are the JSON
// member names.
struct GameData {
  int32_t id = 0;
  OptString topic;
  OptString image;
  OptString question;
  OptString option_correct;
  OptString option2;
  OptString option3;
  OptString option4;
};

// Root of a bank file. `questions` is absent when the file has no list.
struct GameDataContainer {
  int32_t version = 0;
  // Whether the text gave a number for "version" (absent and null give 0).
  bool versionGiven = false;
  std::optional<std::vector<GameData>> questions;
  // Position of the first null element of "questions". The list then holds
  // only the questions before it: the conversion stops there anyway.
  std::optional<size_t> firstAbsentQuestion;
};

// The bank writer's working list.
class ListToJson {
 public:
  static inline std::vector<GameData> listToJson;

  static void ResetStatics();
};

// The bank as last loaded, handed from the reader to the question database.
class ListFromJson {
 public:
  static inline std::vector<std::shared_ptr<Question>> listJson;
  // Set once the question database has copied listJson into the working list.
  static inline bool copyList = false;

  static void ResetStatics();
};

}  // namespace game
