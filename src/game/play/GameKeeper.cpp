/*
 * Keeps the normal game's place in standing.json and brings it back at launch. Start takes the
 * questions and topics from ReadStanding or, when that gives nothing, from the saved questions
 * through UseShippedRecords, and settles which pool is played. Save writes the ids of the
 * questions left, plus score, lives and place when a game is under way. NewGame chooses the pool,
 * starts the game and saves at once. Player holds the state they share, and m_launchGame the game
 * to be continued.
 */
#include "game/play/GameKeeper.h"

#include <utility>

#include "engine/Files.h"
#include "engine/I18n.h"
#include "engine/Log.h"
#include "game/play/GameManager.h"
#include "game/state/JsonList.h"
#include "game/state/OtherRound.h"
#include "game/state/Player.h"
#include "game/state/ShippedBank.h"

namespace game {

using engine::Files;
using engine::Log;

namespace {
constexpr const char* kStoredBankFile = "openJsonData.json";

std::string StandingPath() { return Files::DataPath(Standing::kFile); }

}  // namespace

bool GameKeeper::GameInProgress() {
  // Needs at least one finished question, so a game just begun does not count as in progress.
  return !OtherRound::Current() && Player::numContestadas > 0 && !Player::gameOver && !Player::panelFinish;
}

// Gives a standing only when the file exists, can be read and parsed, belongs to the present bank
// version and is not older than the stored questions in use. A damaged file is set aside, one of
// another version deleted.
std::optional<Standing> GameKeeper::ReadStanding() {
  const std::string path = StandingPath();
  if (!Files::Exists(path)) {
    Log::Info("No standing.json: the saved questions alone say where the game stands.");
    return std::nullopt;
  }
  std::string error = "it can't be read";
  Standing s;
  bool setAside = false;
  auto text = Files::ReadDataFile(path, kMaxBytes, &setAside);
  if (setAside) return std::nullopt;  // too large to be ours; said by the reader
  if (!text || !Standing::Parse(*text, s, error)) {
    const std::string aside = Files::SetAside(path);
    Log::Warning("⚠️ standing.json is damaged (" + error + "), " +
                 (aside.empty() ? std::string("deleted") : "set aside as " + aside) +
                 ": the score, lives and place of the last game are not kept.");
    return std::nullopt;
  }
  const std::optional<int32_t> version = ShippedBank::Version();
  // The pool is a list of ids, which are trusted only for the bank version they were saved with. A
  // bank without a version rejects the file too.
  if (!version || s.bankVersion != *version) {
    Log::Warning("⚠️ standing.json is from question bank version " + std::to_string(s.bankVersion) +
                 ", the game has version " + (version ? std::to_string(*version) : std::string("none")) +
                 ": the saved game is not kept.");
    Files::Delete(path);
    // The player is told only when a game was lost, not when the file held just a pool and topics.
    if (s.game) m_notice = engine::Tr("The questions were updated: your saved game could not be continued.");
    return std::nullopt;
  }
  // A stored bank written after it (a save whose standing could not be
  // written) is the later word on the questions left.
  const bool storedInUse = Player::session && *Player::session == "open";
  const auto standingTime = Files::ModifiedTime(path);
  const auto storedTime = Files::ModifiedTime(Files::DataPath(kStoredBankFile));
  // Both times must be known and the standing strictly older; equal times keep it.
  if (storedInUse && standingTime && storedTime && *standingTime < *storedTime) {
    Log::Warning(
        "⚠️ standing.json is older than openJsonData.json: the saved questions are played without the "
        "score and lives.");
    return std::nullopt;
  }
  return s;
}

void GameKeeper::UseShippedRecords() {
  // The stored bank numbers its questions by position: each becomes the
  // shipped record with the same content, which carries the shipped id.
  if (!Player::questionList) return;
  const bool stored = Player::session && *Player::session == "open";
  if (!stored) {
    // Without a stored bank in use, the list is simply the whole shipped bank.
    Player::questionList = ShippedBank::Questions();
    return;
  }
  int unmatched = 0;
  // Each match is replaced in place, so order and length stay the same. A question without a match
  // keeps its old record.
  for (auto& q : *Player::questionList) {
    if (!q) continue;
    if (auto shipped = ShippedBank::Match(*q))
      q = shipped;
    else
      ++unmatched;
  }
  if (unmatched > 0)
    Log::Warning("⚠️ " + std::to_string(unmatched) +
                 " saved question(s) match no shipped question: they are played but not kept by id.");
}

void GameKeeper::Start() {
  // An empty or unreadable bank: nothing to keep; the error panel says so.
  if (!Player::questionList || Player::questionList->empty() || ShippedBank::Questions().empty()) return;
  const auto& shipped = ShippedBank::Questions();
  const TopicSet remembered = Topics::Remembered(shipped);
  if (std::optional<Standing> s = ReadStanding()) {
    std::vector<std::shared_ptr<Question>> pool;
    pool.reserve(s->pool.size());
    // Keeps the saved order and drops unknown ids: 50 ids with 2 unknown give 48 questions and a
    // warning.
    for (int32_t id : s->pool)
      if (auto q = ShippedBank::Find(id)) pool.push_back(std::move(q));
    if (pool.size() != s->pool.size())
      Log::Warning("⚠️ standing.json names " + std::to_string(s->pool.size() - pool.size()) +
                   " question(s) the bank does not have; they are left out.");
    Player::questionList = std::move(pool);
    Player::topics = Topics::Known(Topics::Normal(s->topics), shipped);
    // Empty when the file held only a pool and topics; the check further down then treats the
    // launch as having no game to continue.
    m_launchGame = s->game;
    if (m_launchGame)
      Log::Info("📌 Continuing at question " + std::to_string(m_launchGame->finished + 1) + " with " +
                std::to_string(m_launchGame->score) + " points and " + std::to_string(m_launchGame->lives) +
                " lives, " + std::to_string(Player::questionList->size()) + " questions left.");
  } else {
    UseShippedRecords();
    Player::topics.clear();  // the saved questions are of the whole bank
  }
  // With no game to continue, the questions are those of the last choice:
  // the ones left of it when it is the same choice, else all of them.
  if (!m_launchGame && (Player::topics != remembered || Player::questionList->empty())) {
    // Reached when the topics differ from the last choice or no question is left. A game to
    // continue never comes here, even with an empty pool, since its last question may still be
    // open.
    Player::topics = remembered;
    Player::questionList = Topics::Filter(shipped, remembered);
  }
}

void GameKeeper::OnLanguageChanged() {
  // Both lists change language before the game manager is told, so it finds the new records in
  // them.
  if (Player::questionList)
    for (auto& q : *Player::questionList) q = ShippedBank::InLanguage(q);
  for (auto& q : ListFromJson::listJson) q = ShippedBank::InLanguage(q);
  if (gameManager) gameManager->FollowLanguage();
}

bool GameKeeper::Save(bool keepsGame, Files::WriteFailure* failure) {
  // The normal game is set aside during another round; another copy of the
  // game holds the data folder.
  if (OtherRound::Current() || Files::DataHeldByAnother()) return false;
  const std::optional<int32_t> version = ShippedBank::Version();
  // ReadStanding would reject a standing when the bank has no version, so none is written.
  if (!version) return false;
  Standing s;
  s.bankVersion = *version;
  s.topics = Player::topics;
  if (Player::questionList)
    for (const auto& q : *Player::questionList)
      if (q) s.pool.push_back(q->id);
  // Without a game in progress, or when the caller does not want it kept, the file still gets the
  // pool and topics.
  if (keepsGame && GameInProgress()) {
    StandingGame g;
    g.score = Player::total;
    g.lives = Player::numVid;
    g.finished = Player::numContestadas;
    g.ring = Player::numFilled;
    g.checkpoints = Player::numCheck;
    g.value = Player::valorPregunta;
    if (gameManager) {
      // The question being played is saved by id next to its wrong options, apart from the pool.
      if (const auto& q = gameManager->current()) g.question = q->id;
      g.wrong = gameManager->wrongOptions();
      g.interstitialAt = gameManager->interstitialAt();
    }
    s.game = std::move(g);
  }
  if (!Files::WriteAll(StandingPath(), s.ToText(), failure)) {
    Log::Error(
        "❌ standing.json could not be written: the score, lives and place are kept only until the app "
        "closes.");
    return false;
  }
  return true;
}

void GameKeeper::NewGame(const TopicSet& chosen) {
  const TopicSet topics = Topics::Normal(chosen);
  Topics::Remember(topics);
  // Compared before Player::topics is overwritten. The same choice goes on with what is left of
  // it: 12 remaining out of 50 stay 12. Another choice, or an empty list, gets the full set for
  // its topics.
  const bool samePool = topics == Player::topics && Player::questionList && !Player::questionList->empty();
  Player::topics = topics;
  if (!samePool) Player::questionList = Topics::Filter(ShippedBank::Questions(), topics);
  // The continued game and its notice belong to the launch and end once a new game is chosen.
  m_launchGame.reset();
  m_notice.clear();
  if (gameManager) gameManager->NewGame();
  // Saved without a game, so the file no longer offers the earlier one to continue.
  Save(false);
  std::string names;
  for (const std::string& t : topics) names += (names.empty() ? "" : ", ") + t;
  Log::Info("🆕 New game: " + (topics.empty() ? std::string("everything") : names) + ", " +
            std::to_string(Player::questionList->size()) + " questions.");
}

}  // namespace game
