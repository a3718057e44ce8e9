#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/state/JsonList.h"
#include "game/state/SessionToJson.h"

namespace game {

// Settings key: 1 while the store holds a volume the player chose after the
// session file was last written (set by the volume slider, cleared by every
// write of the session file); the launch then keeps the store's sound.
inline constexpr const char* kSoundChosenKey = "SoundChangedSinceSession";
// Called after the session file was written from the settings store.
void SessionHoldsTheSound();

// Sizes no real file reaches (a session file is some 80 bytes, the shipped
// bank some 400 KB): a larger one is set aside as damaged, not read.
inline constexpr uint64_t kMaxSessionBytes = 64 << 10;
inline constexpr uint64_t kMaxBankBytes = 64 << 20;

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

  // Volume the game plays when the player has chosen none; a new session
  // file keeps it, so the next launch plays what this one did.
  static constexpr float kDefaultVolume = 1.0f;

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
  // The shipped bank is the one converted (not a stored one): its
  // questions are shown in the player's language.
  bool m_shippedInUse = false;

  // The session file's sound settings reach the settings store at launch
  // only: a reload mid-game (the bank restored) must not undo a change the
  // player made since.
  bool m_launchLoaded = false;
  // Renames a stored bank that holds nothing to play beside itself, with a
  // warning, and closes the session.
  void SetAsideStoredBank(const std::string& path, const std::string& why);
};

}  // namespace game
