/*
 * Turns the static game state into the two saved files. One path fills a single session record
 * from the sound settings and writes it as a one-element array. The other flattens the working
 * question list into bank records and stamps them with the shipped bank's version, which the
 * loader compares before it accepts the stored file.
 */
#include "game/state/EscribirJson.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "game/state/BankJson.h"
#include "game/state/JsonList.h"
#include "game/state/LeerJson.h"
#include "game/state/Player.h"

namespace game {

void EscribirJson::Start() { newSession.emplace(); }

bool EscribirJson::WriteSession(const std::string& session) {
  SessionToJson::sessionToJson.clear();
  std::string path = engine::Files::DataPath("session.json");
  engine::Log::Info("RUTA PARA ESCRIBIR: " + path);
  // A save can come before this object's first frame.
  if (!newSession) newSession.emplace();
  newSession->session = session;
  newSession->volumen = engine::Settings::GetFloat("Volumen", 1.0f);
  newSession->mute = engine::Settings::GetInt("Mute", 0) == 1;
  SessionToJson::sessionToJson.push_back(*newSession);
  bool ok = engine::Files::WriteAll(path, BankJson::SessionListText(SessionToJson::sessionToJson));
  if (!ok) engine::Log::Error("❌ No se pudo guardar session.json; se conserva el anterior.");
  // Done only after a successful write: clearing the flag after a failed one would let the next
  // launch replace the player's volume with the older file's.
  if (ok) SessionHoldsTheSound();
  engine::Log::Info("SESSION: " + BankJson::SessionListLine(SessionToJson::sessionToJson));
  return ok;
}

bool EscribirJson::WriteGameData() {
  auto& records = ListToJson::listToJson;
  records.clear();
  std::string path = engine::Files::DataPath("openJsonData.json");
  engine::Log::Info("RUTA PARA ESCRIBIR: " + path);
  if (Player::questionList) {
    records.reserve(Player::questionList->size());
    for (const auto& q : *Player::questionList) {
      if (!q) continue;
      // A question with fewer than four options yields absent texts, stored as null, instead of a
      // read past the end.
      auto text = [&q](size_t i) { return i < q->options.size() ? q->options[i].text : OptString(); };
      GameData d;
      // Numbered by records kept, not by list position, so skipped entries leave no gap: for A,
      // null, B the ids are 0 and 1.
      d.id = static_cast<int32_t>(records.size());
      d.topic = q->topic;
      d.image = q->image;
      d.question = q->question;
      // Position 0 is the correct answer, the same order ConvertQuestions rebuilds on loading.
      d.option_correct = text(0);
      d.option2 = text(1);
      d.option3 = text(2);
      d.option4 = text(3);
      records.push_back(std::move(d));
    }
  }

  // Without the shipped version the stored bank would be thrown away at the
  // next load anyway; keep whatever is on disk instead.
  std::string error = "there is no text to parse";
  int32_t version = 0;
  auto text = engine::Resources::LoadText("jsonData");
  if (!text || !BankJson::ParseBankVersion(*text, version, error)) {
    engine::Log::Error("❌ Error al parsear jsonData: " + error + ". No se guarda openJsonData.json.");
    return false;
  }
  if (!engine::Files::WriteAll(path, BankJson::BankText(version, records))) {
    engine::Log::Error("❌ No se pudo guardar openJsonData.json; se conserva el anterior.");
    return false;
  }
  return true;
}

}  // namespace game
