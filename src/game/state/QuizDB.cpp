#include "game/state/QuizDB.h"

#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/panels/ResultPanel.h"
#include "game/state/JsonList.h"
#include "game/state/LeerJson.h"
#include "game/state/OtherRound.h"
#include "game/state/Player.h"

namespace game {

namespace {
constexpr const char* kStoredBankFile = "openJsonData.json";

size_t WorkingCount() { return Player::questionList ? Player::questionList->size() : 0; }
}  // namespace

void QuizDB::Start() {
  leerJson = scene().FindFirst<LeerJson>();
  // The flag is static, so a later QuizDB's Start keeps the working list as the game left it.
  if (!ListFromJson::copyList) {
    // Copies the pointers, not the questions: removing an entry here leaves listJson whole, but
    // editing a question shows in both.
    Player::questionList = ListFromJson::listJson;
    ListFromJson::copyList = true;
  }
  engine::Log::Info("COPY LIS NUM REGISTROS: " + std::to_string(WorkingCount()));
  if (WorkingCount() == 0) engine::Log::Error("ERROR IN DATABASE");
}

std::shared_ptr<Question> QuizDB::GetRandom() {
  engine::Log::Info("PLAYER SESSION: " + Player::session.value_or(std::string()));
  // An empty bank leaves nothing to draw; the caller shows the error panel.
  if (WorkingCount() == 0) {
    engine::Log::Error("❌ No hay preguntas en la lista.");
    return nullptr;
  }
  auto& list = *Player::questionList;
  // Another round plays its questions in the order it made them.
  int index = OtherRound::Current() ? 0 : engine::Random::Range(0, static_cast<int>(list.size()));
  Player::indexQuestion = index;
  return list[static_cast<size_t>(index)];
}

void QuizDB::RestoreBackUp() {
  engine::Log::Info("RESTORE BACKUP PLAYER SESSION: " + Player::session.value_or(std::string()));
  // Owned by this component; its first step shows the finished game's result
  // before the counters change.
  if (m_ResultPanel) {
    StartRoutine(m_ResultPanel->FinishPopUp());
  } else {
    engine::Log::Warning("⚠️ QuizDB: no hay ResultPanel para mostrar el final.");
  }
  // Must precede the reload: if the session file still says "open", LeerJson would read the old
  // remaining questions again. With the bank file gone it closes the session and loads the shipped
  // bank.
  DeleteJson();
  CargarRestore();
  Player::panelFinish = true;
}

void QuizDB::DeleteJson() {
  const std::string path = engine::Files::DataPath(kStoredBankFile);
  if (!engine::Files::Exists(path)) {
    engine::Log::Warning("OpenJSONData file does not exist.");
    return;
  }
  if (engine::Files::Delete(path)) {
    engine::Log::Info("OpenJSONData file deleted correctly.");
  } else {
    engine::Log::Error("❌ No se pudo borrar " + path);
  }
}

void QuizDB::CargarRestore() {
  if (!leerJson) leerJson = scene().FindFirst<LeerJson>();
  if (leerJson) {
    leerJson->LoadSession();
  } else {
    engine::Log::Error("❌ QuizDB: no hay LeerJson en la escena; se copia la última lista cargada.");
  }
  // The whole bank again, of the game's topics only.
  Player::questionList = Topics::Filter(ListFromJson::listJson, Player::topics);
}

}  // namespace game
