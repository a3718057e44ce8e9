#include "game/history/AnswerHistory.h"

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "game/Ui.h"
#include "game/play/GameKeeper.h"
#include "game/state/OtherRound.h"
#include "game/state/ShippedBank.h"
#include "game/state/Topics.h"

namespace game {

void AnswerHistory::Awake() { Show(notice, false); }

void AnswerHistory::Start() {
  const GameKeeper* keeper = scene().FindFirst<GameKeeper>();
  m_continuing = keeper && keeper->launchGame();
}

HistoryStore& AnswerHistory::Opened() {
  if (m_opened) return m_store;
  m_opened = true;
  m_store.Open(engine::Files::DataPath(HistoryStore::kFile));
  // A normal game continued from where the player left goes on under its
  // row, with what it missed so far; whatever else an earlier run left
  // unfinished has ended, with what its presses add up to.
  int64_t keep = 0;
  if (m_continuing) {
    if (auto open = m_store.OpenGame(kNormal)) {
      keep = *open;
      Game& g = m_games[kNormal];
      g.id = keep;
      g.generation = m_store.generation();
      g.missed = HistoryQueries::MissedInGame(m_store.db(), keep);
      for (const MissedQuestion& m : g.missed) g.livesLost += m.failed ? 1 : 0;
    }
  }
  m_store.CloseOpenGames(kNormal, keep);
  m_store.CloseOpenGames(kDaily);
  m_store.CloseOpenGames(kPractice, 0, false);
  return m_store;
}

void AnswerHistory::OnDestroy() { m_store.Close(); }

void AnswerHistory::Update() {
  // The first frame is drawn before the file opens (opening it is a good
  // part of a browser page's start); the second opens it, unless a use
  // came first.
  if (!m_opened && ++m_updates > 1) Opened();
  if (m_store.TakeFullNotice() && notice) StartRoutine(ShowNotice());
}

engine::Routine AnswerHistory::ShowNotice() {
  Show(notice, true);
  co_await engine::WaitForSeconds{noticeSeconds};
  Show(notice, false);
}

std::string AnswerHistory::Language() { return engine::i18n::Language(); }

int32_t AnswerHistory::BankVersion() { return ShippedBank::Version().value_or(0); }

void AnswerHistory::Attempt(const Question& q, const Option& pressed, int attempt, int points) {
  Opened();
  Game& g = m_games[Mode()];
  const int64_t now = engine::WallClock::NowMs();
  if (g.ended || g.id == 0 || g.generation != m_store.generation()) {
    // The first press of a game (or of the history begun again).
    if (g.ended || g.id == 0) g = Game{};
    g.generation = m_store.generation();
    g.id = m_store.StartGame(Mode(), now, BankVersion(), Language());
  }
  AttemptRecord a;
  a.at = now;
  a.question = q.id;
  a.bankVersion = BankVersion();
  a.language = Language();
  // The topic by its English name, whatever language is shown: a topic's
  // sums stay one across languages (the screens show it translated).
  const std::shared_ptr<Question> shipped = ShippedBank::Find(q.id);
  a.topic = Topics::KeyOf(shipped ? *shipped : q);
  a.answer = q.options.empty() ? "" : q.options[0].text.value_or("");
  a.pressed = pressed.text.value_or("");
  a.correct = pressed.correct;
  a.attempt = attempt;
  a.points = points;
  m_store.RecordAttempt(g.id, a);

  if (!a.correct) {
    auto it =
        std::find_if(g.missed.begin(), g.missed.end(), [&](const MissedQuestion& m) { return m.question == q.id; });
    if (it == g.missed.end()) it = g.missed.insert(g.missed.end(), MissedQuestion{q.id, a.answer, {}, false});
    it->pressed.push_back(a.pressed);
    if (attempt >= 3) {
      it->failed = true;
      if (!OtherRound::Forgiving()) ++g.livesLost;
    }
  }
}

void AnswerHistory::GameEnded(const std::string& outcome, int score, int questions) {
  Opened();
  Game& g = m_games[Mode()];
  if (g.ended || g.id == 0) return;
  g.ended = true;
  if (g.generation != m_store.generation()) return;
  GameEndRecord e;
  e.at = engine::WallClock::NowMs();
  e.outcome = outcome;
  e.score = score;
  e.questions = questions;
  e.livesUsed = g.livesLost;
  if (m_store.EndGame(g.id, e))
    engine::Log::Info("Answer history: game " + std::to_string(g.id) + " ended (" + outcome + ", " +
                      std::to_string(score) + " points)");
}

std::string AnswerHistory::Mode() {
  const OtherRound* round = OtherRound::Current();
  return round ? round->HistoryMode() : kNormal;
}

const std::vector<MissedQuestion>& AnswerHistory::Missed() {
  Opened();
  static const std::vector<MissedQuestion> none;
  auto it = m_games.find(Mode());
  return it == m_games.end() ? none : it->second.missed;
}

int AnswerHistory::LivesLost() {
  Opened();
  auto it = m_games.find(Mode());
  return it == m_games.end() ? 0 : it->second.livesLost;
}

Statistics AnswerHistory::ReadStatistics(int confusions) { return HistoryQueries::Read(Opened().db(), confusions); }

bool AnswerHistory::Reset() {
  if (!Opened().Reset()) return false;
  engine::Log::Info("The answer history was reset.");
  return true;
}

}  // namespace game
