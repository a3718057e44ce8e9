#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/state/JsonList.h"
#include "game/state/SessionToJson.h"

namespace game {

// Reads the session file and the question bank (the shipped one, or the
// remaining questions of a saved game) into ListFromJson::listJson, at
// creation and again when the question database restores the bank.
class LeerJson : public engine::Component {
 public:
  // UI PANELS & OBJECTS
  engine::GameObject* errorPanel = nullptr;

  // The bank last parsed, and the questions the conversion reads: shared,
  // not copied; questionData is null while there is no list.
  std::shared_ptr<GameDataContainer> resourceData;
  std::shared_ptr<const std::vector<GameData>> questionData;
  // Where questionData's list had a null element, if it had one.
  std::optional<size_t> m_absentQuestion;
  // Reused by CreateFile.
  std::optional<Session> newSession;

  void Awake() override;

  void LoadSession();
  void CreateFile();
  void LoadGameData();

 private:
  void ShowError(const std::string& message);
  // Fetches and parses the resource "jsonData" into resourceData and
  // questionData; false with `error` set when it can't be parsed.
  bool LoadShippedBank(std::string& error);
  void UseBank(GameDataContainer bank);
  void ConvertQuestions();
};

}  // namespace game
