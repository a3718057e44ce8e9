#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Time.h"
#include "game/play/GameManager.h"
#include "game/play/NormalGameAside.h"
#include "game/state/DailyRecord.h"
#include "game/state/OtherRound.h"
#include "game/state/Player.h"
#include "game/state/Question.h"

namespace game {

class AnswerHistory;
class DailyCard;
class StartPanel;

// The daily ten: ten questions the same for every player on a calendar
// day, one try a day, three lives, no adverts and no rewarded lives, its
// result kept beside a streak of days in a row. The normal game is set
// aside while it runs and put back after; its files are never touched.
class DailyRound : public engine::Component, public OtherRound {
 public:
  static constexpr size_t kQuestions = 10;

  GameManager* gameManager = nullptr;
  StartPanel* startPanel = nullptr;
  DailyCard* card = nullptr;
  engine::GameObject* exitButton = nullptr;  // hidden again on the way back to the start screen
  AnswerHistory* history = nullptr;          // the round's answers go under its own mode

  // The start screen's button: today's round, or today's result once played.
  void Press();
  bool Available() const;
  // What the start screen says of it.
  bool PlayedToday() const;
  std::string Status() const;

  // OtherRound.
  void QuestionFinished(int points, bool failed) override;
  void End() override;
  void Leave() override;
  engine::Msg LeaveText() const override;
  engine::Msg Name() const override;
  const char* HistoryMode() const override;

  // The result card was closed: back to the start screen, the normal game
  // as it was.
  void CardClosed();

  // The day's questions: drawn with the date as the seed from the bank
  // ordered by shipped id, so one bank gives every player the same ten.
  static std::vector<std::shared_ptr<Question>> Pick(const std::vector<std::shared_ptr<Question>>& bank,
                                                     engine::LocalDate day, size_t count = kQuestions);
  // The day's number: 1 on 1 January 2026.
  static int32_t Number(engine::LocalDate day);
  // The text Copy result puts on the clipboard: marks as emoji squares and
  // the score, no links.
  static std::string ShareText(const DailyResult& result, int32_t streak);

  const DailyRecord& record() const { return m_record; }

  void Start() override;
  void OnDestroy() override;

 private:
  void Begin(engine::LocalDate day);
  void ShowCard(bool afterRound);

  DailyRecord m_record;
  bool m_running = false;
  bool m_returnOnClose = false;
  NormalGameAside m_normalGame;
};

}  // namespace game
