/*
 * Restores the session marker and the launch's sound settings, then chooses the bank to play and
 * turns it into the question list the game copies. Awake runs LoadSession, which settles
 * Player::session and then calls LoadGameData. Only the marker "open" leads to the saved
 * questions, and they are used only when their version equals the shipped bank's. Where the saved
 * file is missing, damaged or of another version, CreateFile sets the marker to "close".
 * ConvertQuestions comes last and fills ListFromJson::listJson from the bank UseBank took last.
 * QuizDB runs the same sequence again through LoadSession when it restores the bank.
 */
#include "game/state/LeerJson.h"

#include <memory>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "game/state/BankJson.h"
#include "game/state/Player.h"
#include "game/state/ShippedBank.h"

namespace game {

namespace {
// EscribirJson writes these two files under its own literals, and QuizDB deletes the stored bank
// by its own constant, so a name changed here alone breaks the pairing.
constexpr const char* kSessionFile = "session.json";
constexpr const char* kStoredBankFile = "openJsonData.json";
constexpr const char* kShippedBank = "jsonData";
const std::string kParseFailure = "❌ Error al parsear jsonData: ";
}  // namespace

// Clears the mark of a newer volume choice, since the session file now holds the same sound. The
// early return spares a settings write when there is no mark.
void SessionHoldsTheSound() {
  if (engine::Settings::GetInt(kSoundChosenKey, 0) == 0) return;
  engine::Settings::SetInt(kSoundChosenKey, 0);
  engine::Settings::Save();
}

void LeerJson::Awake() {
  if (errorPanel) errorPanel->SetActive(false);
  newSession.emplace();
  LoadSession();
}

void LeerJson::ShowError(const std::string& message) {
  engine::Log::Error("❌ " + message);
  if (errorPanel) errorPanel->SetActive(true);
}

void LeerJson::LoadSession() {
  const bool launch = !m_launchLoaded;
  m_launchLoaded = true;
  // Forgotten first, so a parsed but empty list leaves it absent; LoadGameData then loads the
  // shipped bank as for "close".
  Player::session.reset();
  std::string path = engine::Files::DataPath(kSessionFile);
  // A file too large to be ours is set aside (one warning) and counts as missing.
  bool setAside = false;
  std::optional<std::string> text;
  if (engine::Files::Exists(path)) text = engine::Files::ReadDataFile(path, kMaxSessionBytes, &setAside);
  std::vector<Session> list;
  std::string error = "the file can't be read";
  // A file that is there but gave no text goes to the last branch, with `error` still at its
  // default.
  if (!engine::Files::Exists(path) || setAside) {
    CreateFile();
  } else if (text && BankJson::ParseSessionList(*text, list, error)) {
    if (!list.empty()) {
      const Session& s = list.front();
      Player::session = s.session;
      // Unless the player chose a volume after this file was written (a
      // run that ended without saving): the store holds that choice.
      if (launch && engine::Settings::GetInt(kSoundChosenKey, 0) != 1) {
        // A file with volumen 0.3 and no mute puts 0.3 and 0 in the store; one without volumen
        // gives 0.5.
        engine::Settings::SetFloat("Volumen", s.volumen.value_or(0.5f));
        engine::Settings::SetInt("Mute", s.mute.value_or(false) ? 1 : 0);
        engine::Settings::Save();
      }
    }
    engine::Log::Info("SESSION: " + Player::session.value_or(""));
  } else {
    // A damaged marker file must not keep the bank from loading.
    engine::Log::Warning("⚠️ session.json dañado (" + error + "); se crea de nuevo.");
    CreateFile();
  }
  LoadGameData();
}

// Sets Player::session to "close" even when the write fails, which LoadGameData relies on before
// it calls itself. After a failed write the mark of a chosen volume stays, so the next launch
// still keeps the store's sound.
void LeerJson::CreateFile() {
  SessionToJson::sessionToJson.clear();
  if (!newSession) newSession.emplace();
  newSession->session = std::string("close");
  newSession->volumen = engine::Settings::GetFloat("Volumen", kDefaultVolume);
  newSession->mute = engine::Settings::GetInt("Mute", 0) == 1;
  SessionToJson::sessionToJson.push_back(*newSession);
  // A failed write is logged by Files; the marker in memory is what counts now.
  if (engine::Files::WriteAll(engine::Files::DataPath(kSessionFile),
                              BankJson::SessionListText(SessionToJson::sessionToJson)))
    SessionHoldsTheSound();
  Player::session = std::string("close");
  engine::Log::Info("SESSION: close");
}

// Parses into a local bank, so a failure leaves resourceData and questionData as they were. A
// missing resource is shown here and also reported through `error`, which the callers show after
// it.
bool LeerJson::LoadShippedBank(std::string& error) {
  auto text = engine::Resources::LoadText(kShippedBank, kMaxBankBytes);
  if (!text) {
    ShowError("No se encontró jsonData en Resources.");
    error = "there is no text to parse";
    return false;
  }
  GameDataContainer bank;
  if (!BankJson::ParseBank(*text, bank, error)) return false;
  UseBank(std::move(bank));
  m_shippedInUse = true;
  // Hands over the parsed container itself, so ShippedBank need not parse the resource a second
  // time.
  ShippedBank::Adopt(resourceData);
  return true;
}

void LeerJson::UseBank(GameDataContainer bank) {
  resourceData = std::make_shared<GameDataContainer>(std::move(bank));
  // Points at the list inside the container but shares the container's ownership, so the list
  // lives as long as either pointer holds it.
  questionData = resourceData->questions
                     ? std::shared_ptr<const std::vector<GameData>>(resourceData, &*resourceData->questions)
                     : nullptr;
  m_absentQuestion = resourceData->firstAbsentQuestion;
}

// Calls itself only after CreateFile has set the session to "close", so the second call takes the
// first branch below and goes no deeper.
void LeerJson::LoadGameData() {
  ListFromJson::listJson.clear();
  m_shippedInUse = false;
  std::string error;
  bool open = Player::session && *Player::session == "open";
  std::string storedPath = engine::Files::DataPath(kStoredBankFile);
  std::optional<std::string> storedText;
  bool storedSetAside = false;
  if (open && engine::Files::Exists(storedPath))
    storedText = engine::Files::ReadDataFile(storedPath, kMaxBankBytes, &storedSetAside);

  if (!open) {
    if (!LoadShippedBank(error)) {
      ShowError(kParseFailure + error);
      return;
    }
  } else if (!engine::Files::Exists(storedPath) || storedSetAside) {
    CreateFile();
    engine::Log::Info("📂 openJsonData.json no encontrado. Se carga jsonData.");
    if (!LoadShippedBank(error)) {
      ShowError(kParseFailure + error);
      return;
    }
  } else {
    // Kept local until its version is checked: LoadShippedBank below replaces resourceData, and
    // the comparison needs both versions.
    GameDataContainer stored;
    if (!storedText) error = "the file can't be read";
    if (!storedText || !BankJson::ParseBank(*storedText, stored, error)) {
      engine::Log::Warning("⚠️ Error al leer openJsonData.json: " + error +
                           ". Se asumirá que es una versión antigua.");
      engine::Files::Delete(storedPath);
      CreateFile();
      LoadGameData();
      return;
    }
    if (!LoadShippedBank(error)) {
      ShowError(kParseFailure + error);
    } else if (!resourceData->versionGiven || !resourceData->questions) {
      // A shipped bank that can't say its version is damaged, not another
      // version: the player's saved game stays for a repaired install.
      ShowError(kParseFailure +
                (resourceData->versionGiven ? "it has no \"questions\" list" : "it has no \"version\"") +
                "; openJsonData.json se conserva.");
    } else if (stored.version == resourceData->version) {
      // Our writer never leaves a null element or no list: such a file is
      // damaged, and keeping it would show the error panel at every launch.
      std::string damage = !stored.questions ? "it has no \"questions\" list"
                           : stored.firstAbsentQuestion
                               ? "questions[" + std::to_string(*stored.firstAbsentQuestion) + "] is null"
                           : stored.questions->empty() ? "its \"questions\" list is empty"
                                                       : "";
      if (!damage.empty()) {
        SetAsideStoredBank(storedPath, damage);
        LoadGameData();
        return;
      }
      // The shipped bank was loaded for its version and raised the flag. The stored list now
      // replaces it and is played as written; WriteGameData numbered its ids by position from 0,
      // so they are not shipped ids.
      UseBank(std::move(stored));
      m_shippedInUse = false;
    } else {
      // Any difference counts, not just an older file: stored 2 against shipped 3, or 3 against 2,
      // drops the saved questions and closes the session.
      engine::Log::Warning("⚠️ Las versiones no coinciden: openJsonData (" + std::to_string(stored.version) +
                           ") != jsonData (" + std::to_string(resourceData->version) +
                           "). Se usará jsonData actualizado.");
      engine::Files::Delete(storedPath);
      CreateFile();
      if (!LoadShippedBank(error)) ShowError(kParseFailure + error);
    }
  }
  ConvertQuestions();
}

void LeerJson::SetAsideStoredBank(const std::string& path, const std::string& why) {
  // Kept beside itself rather than deleted, so a quiz maker can look at it.
  const std::string aside = engine::Files::SetAside(path);
  const std::string where = aside.empty() ? "no se pudo apartar y se borra" : "se aparta como " + aside;
  engine::Log::Warning("⚠️ openJsonData.json no tiene preguntas jugables (" + why + "); " + where +
                       ". Se carga jsonData.");
  // Closes the session, so the caller's reload takes the shipped bank even if the stored file is
  // still there.
  CreateFile();
}

void LeerJson::ConvertQuestions() {
  if (!questionData) {
    ShowError("❌ Error en el nombre de algun campo: the bank has no \"questions\" list");
    return;
  }
  auto& out = ListFromJson::listJson;
  out.reserve(questionData->size());
  // The shipped bank's questions as the player's language has them.
  const bool translate = m_shippedInUse && ShippedBank::Language() != "en";
  for (const GameData& d : *questionData)
    out.push_back(translate ? ShippedBank::InLanguage(QuestionFromData(d)) : QuestionFromData(d));
  // The questions before the null element are already in the list and stay there: a null at
  // position 3 keeps 0 to 2 and shows the error.
  if (m_absentQuestion)
    ShowError("❌ Error en el nombre de algun campo: questions[" + std::to_string(*m_absentQuestion) + "] is null");
}

}  // namespace game
