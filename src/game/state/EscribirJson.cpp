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

namespace {
// The failure line says what is still on disk: an earlier copy only when
// there is one.
void LogNotSaved(const std::string& name, bool earlier) {
  engine::Log::Error("❌ No se pudo guardar " + name +
                     (earlier ? "; se conserva el anterior." : "; no había uno anterior."));
}
}  // namespace

bool EscribirJson::WriteSession(const std::string& session, engine::Files::WriteFailure* failure) {
  SessionToJson::sessionToJson.clear();
  std::string path = engine::Files::DataPath("session.json");
  engine::Log::Info("RUTA PARA ESCRIBIR: " + path);
  // A save can come before this object's first frame.
  if (!newSession) newSession.emplace();
  newSession->session = session;
  newSession->volumen = engine::Settings::GetFloat("Volumen", 1.0f);
  newSession->mute = engine::Settings::GetInt("Mute", 0) == 1;
  SessionToJson::sessionToJson.push_back(*newSession);
  const bool earlier = engine::Files::Exists(path);
  bool ok = engine::Files::WriteAll(path, BankJson::SessionListText(SessionToJson::sessionToJson), failure);
  if (!ok) LogNotSaved("session.json", earlier);
  if (ok) SessionHoldsTheSound();
  engine::Log::Info("SESSION: " + BankJson::SessionListLine(SessionToJson::sessionToJson));
  return ok;
}

bool EscribirJson::WriteGameData(engine::Files::WriteFailure* failure) {
  auto& records = ListToJson::listToJson;
  records.clear();
  std::string path = engine::Files::DataPath("openJsonData.json");
  engine::Log::Info("RUTA PARA ESCRIBIR: " + path);
  if (Player::questionList) {
    records.reserve(Player::questionList->size());
    for (const auto& q : *Player::questionList) {
      if (!q) continue;
      auto text = [&q](size_t i) { return i < q->options.size() ? q->options[i].text : OptString(); };
      GameData d;
      d.id = static_cast<int32_t>(records.size());
      d.topic = q->topic;
      d.image = q->image;
      d.question = q->question;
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
  auto text = engine::Resources::LoadText("jsonData", kMaxBankBytes);
  if (!text || !BankJson::ParseBankVersion(*text, version, error)) {
    engine::Log::Error("❌ Error al parsear jsonData: " + error + ". No se guarda openJsonData.json.");
    if (failure) *failure = {0, "the game's question bank is damaged"};
    return false;
  }
  const bool earlier = engine::Files::Exists(path);
  if (!engine::Files::WriteAll(path, BankJson::BankText(version, records), failure)) {
    LogNotSaved("openJsonData.json", earlier);
    return false;
  }
  return true;
}

EscribirJson::SaveReport EscribirJson::SaveGame(Save kind) {
  SaveReport report;
  if (engine::Files::DataHeldByAnother()) {
    // Told on the start screen; nothing here may touch the other copy's files.
    engine::Log::Info("Not saved: the game is already open with this data folder.");
    report.skipped = true;
    return report;
  }
  if (engine::Files::KeepingNothing()) {
    engine::Log::Info("Not saved: the player's data was deleted and the game is closing.");
    report.skipped = true;
    return report;
  }
  engine::Files::WriteFailure failure;
  // Each step runs only after the one before it was written.
  auto step = [&](bool written) {
    if (!written) report = {false, failure.diskFull(), failure.reason, false};
    return written;
  };
  bool written = false;
  switch (kind) {
    case Save::KeepGame:
    case Save::EndedGame:
      // Bank first: a marker "open" must never point at a bank not written.
      written = step(WriteGameData(&failure)) && step(WriteSession("open", &failure));
      break;
    case Save::NewGameNext: written = step(WriteSession("close", &failure)); break;
    case Save::KeepEarlierGame: written = step(WriteSession("open", &failure)); break;
  }
  if (written && writeStanding) step(writeStanding(kind != Save::EndedGame, &failure));
  return report;
}

}  // namespace game
