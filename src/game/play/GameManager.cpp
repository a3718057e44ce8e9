/*
 * Drives the quiz as a chain of coroutines: a press runs GiveAnswerRoutine, which marks the button
 * and hands over to OptionCorrect or OptionIncorrect. A finished question is counted, taken off
 * the working list, reported through QuestionDone, added to the rings and followed by the next
 * draw, with the save last. Score, lives and list live in Player's static fields, while the
 * controller holds the question on screen and its wrong presses. When an OtherRound is current,
 * the same path runs without adverts, saves or the countdown, and the round decides what an empty
 * list means.
 */
#include "game/play/GameManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/Ui.h"
#include "game/ads/AdInterfaces.h"
#include "game/audio/AudioManager.h"
#include "game/effects/UIEffectsManager.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/LifesPanel.h"
#include "game/panels/ResultPanel.h"
#include "game/panels/ValorPanel.h"
#include "game/play/GameKeeper.h"
#include "game/play/OptionButton.h"
#include "game/play/QuizUI.h"
#include "game/state/OtherRound.h"
#include "game/state/Player.h"
#include "game/state/QuizDB.h"
#include "game/state/ShippedBank.h"
#include "game/state/Standing.h"

namespace game {

using engine::Log;

namespace {
// Five steps of 0.2 fill a ring; float sums land a hair either side of 1.
constexpr float kFull = 0.999f;

}  // namespace

void GameManager::ShowNumber(engine::Text* text, int value) {
  if (text) text->text = std::to_string(value);
}

// In a round the total is finished plus left: with 3 finished and 7 on the list it reads "4/10".
// It stays at 10 because a finished question is both counted and removed before the next call.
void GameManager::ShowPlace() {
  const int at = Player::numContestadas + 1;
  OtherRound* round = OtherRound::Current();
  if (questionLabel) questionLabel->Set(round ? round->Name() : engine::TrMsg("QUESTION"));
  if (!totalNumQuestions) return;
  // A round's list holds its questions not yet finished, the one on screen
  // among them.
  totalNumQuestions->text =
      round ? std::to_string(at) + "/" + std::to_string(Player::numContestadas + static_cast<int>(QuestionsLeft()))
            : std::to_string(at);
}

void GameManager::Start() {
  if (m_LifesPanel) m_LifesPanel->SetInactive();
  if (m_ResultPanel) m_ResultPanel->SetInactive();
  Show(valorPanel, false);
  Show(inputBlocker, false);

  m_quizDB = scene().FindFirst<QuizDB>();
  m_quizUI = scene().FindFirst<QuizUI>();

  // Reset before Resume, which overwrites the finished count and the value with the saved ones.
  // The score is shown as Player has it.
  Player::totalValorPreguntas = 0;
  Player::numContestadas = 0;
  Player::valorPregunta = Player::IniValorPregunta;
  ShowNumber(totalText, Player::total);

  img = valorPanel ? valorPanel->GetComponent<engine::Image>() : nullptr;

  // The rings are emptied here, ahead of Resume, which fills them again from the saved count.
  for (engine::Image* ring : {circleFilled, checkFilled}) {
    if (!ring) continue;
    ring->fillAmount = 0;
    ring->color = engine::Color::Green();
  }
  if (countdownImg) countdownImg->gameObject()->SetActive(false);

  if (adsManager && !adsManager->activeSelf()) adsManager->SetActive(true);

  PanelStart();
  // The keeper must have prepared the working list and the launch game by now, since either branch
  // works on that list.
  if (keeper && keeper->launchGame())
    Resume(*keeper->launchGame());
  else
    NextQuestion();
}

// Player's counters are filled first because ShowStanding and ShowQuestion read them. The saved
// question is looked up by id; if the list no longer holds it, another is drawn, and if the list
// is empty the end of the game waits for Begin.
void GameManager::Resume(const StandingGame& g) {
  Player::total = g.score;
  Player::numVid = g.lives;
  Player::numContestadas = g.finished;
  Player::numFilled = g.ring;
  Player::numCheck = g.checkpoints;
  // Restored before a possible NextQuestion, which compares it with the finished count; otherwise
  // a game saved at 5 could ask for the same advert again.
  m_interstitialAt = g.interstitialAt;
  ShowStanding();
  std::shared_ptr<Question> at;
  if (g.question && Player::questionList)
    for (const auto& q : *Player::questionList)
      if (q && q->id == *g.question) at = q;
  if (at)
    ShowQuestion(at, g.value, g.wrong);
  else if (QuestionsLeft() > 0)
    NextQuestion();
  else
    m_finishPending = true;
}

void GameManager::ShowStanding() {
  ShowPlace();
  ShowNumber(totalText, Player::total);
  ShowNumber(numVidText, Player::numVid);
  // The life icon dims a step per life lost and brightens per life won.
  if (lifeImg && uiEffectsManager) {
    // Starts again from red each time, so the look depends on the lives alone and not on the
    // colour left before. One life gives two dimming steps, five lives give two brightening steps.
    lifeImg->color = engine::Color::Red();
    for (int i = Player::numVid; i < 3; ++i) uiEffectsManager->CambiarColorYBrillo(lifeImg, false);
    for (int i = 3; i < Player::numVid; ++i) uiEffectsManager->CambiarColorYBrillo(lifeImg, true);
  }
  ShowRings();
}

// The values are matched to Aside's fields by position, so the order here must follow the struct.
GameManager::Aside GameManager::SetAside() const { return {m_current, m_wrong, m_interstitialAt, m_finishPending}; }

void GameManager::PutBack(const Aside& aside) {
  m_interstitialAt = aside.interstitialAt;
  m_finishPending = aside.finishPending;
  // A countdown still waiting would later switch these images on its own. It is stopped, and the
  // state it would have ended in is set by hand: rings shown, number hidden.
  if (checkCircleRoutine.IsRunning()) StopRoutine(checkCircleRoutine);
  Show(containerCircleCheck, true);
  if (countdownImg) countdownImg->gameObject()->SetActive(false);
  ShowStanding();
  if (aside.current) ShowQuestion(aside.current, Player::valorPregunta, aside.wrong);
}

void GameManager::ShowRings() {
  // Five questions fill the first ring, the next five the second.
  if (circleFilled) circleFilled->fillAmount = std::min(Player::numFilled, 5) * 0.2f;
  // With 7 questions filled, the first ring gets 5 * 0.2 = 1 and the second 2 * 0.2 = 0.4, the
  // same state CheckCircle reaches step by step.
  if (checkFilled) checkFilled->fillAmount = std::max(Player::numFilled - 5, 0) * 0.2f;
}

// The question must be the very object in the working list, as pointers are compared and not ids.
// If it is not there, nothing changes. The index found is kept in Player because
// RemoveCurrentQuestion erases by it.
void GameManager::ShowQuestion(const std::shared_ptr<Question>& question, int value,
                               const std::vector<int32_t>& wrong) {
  if (!question || !Player::questionList) return;
  auto& list = *Player::questionList;
  auto it = std::find(list.begin(), list.end(), question);
  if (it == list.end()) return;
  Player::indexQuestion = static_cast<int32_t>(it - list.begin());
  Player::valorPregunta = value;
  // The count of misses comes from the list, so a question restored with two wrong options fails
  // at the next wrong press.
  m_optionIncorrect = static_cast<int>(wrong.size());
  m_current = question;
  m_wrong = wrong;
  ShowPlace();
  ShowNumber(valorQuestionText, Player::valorPregunta);
  if (!m_quizUI) return;
  m_quizUI->Construct(*question, [this](OptionButton* b) { GiveAnswer(b); });
  // The indices refer to the question's options, not to button positions, so each button is found
  // by its option's text. Indices out of range are skipped.
  for (int32_t w : wrong) {
    if (w < 0 || static_cast<size_t>(w) >= question->options.size()) continue;
    for (OptionButton* ob : m_quizUI->m_buttonList)
      if (ob && !ob->Option.correct && ob->Option.text == question->options[static_cast<size_t>(w)].text) {
        ob->SetColor(m_incorrectColor);
        ob->ShowMark(false);
      }
  }
}

void GameManager::FollowLanguage() {
  if (!m_current || !Player::questionList) return;
  const auto& list = *Player::questionList;
  // A negative index turns into a huge size_t here and fails the bounds check below. When the list
  // entry at the index is not the same question by id, ShippedBank is asked for the translation
  // instead.
  const size_t at = static_cast<size_t>(Player::indexQuestion);
  std::shared_ptr<Question> now =
      at < list.size() && list[at] && list[at]->id == m_current->id ? list[at] : ShippedBank::InLanguage(m_current);
  if (!now || now == m_current) return;
  // Relabel needs both versions, so m_current is replaced only afterwards. m_wrong is left alone,
  // being indices and not texts.
  if (m_quizUI) m_quizUI->Relabel(*m_current, *now);
  m_current = now;
}

void GameManager::Begin() {
  if (m_finishPending) {
    // Cleared before the restore so that another call to Begin does not end the same game twice.
    m_finishPending = false;
    if (m_quizDB) m_quizDB->RestoreBackUp();
    return;
  }
  if (Player::numVid <= 0 && m_LifesPanel) m_LifesPanel->CheckLifes();
}

void GameManager::NewGame() {
  // The game in progress, if any, is thrown away: it ends as it stands. A
  // round other than the normal game only sets it aside.
  if (history && !OtherRound::Current()) history->GameEnded("left", Player::total, Player::numContestadas);
  m_finishPending = false;
  // Cleared before UpdateUI, which draws a question itself when it finds this set; the call below
  // would then draw a second one.
  Player::panelFinish = false;
  UpdateUI();
  NextQuestion();
}

void GameManager::PanelStart() {
  Show(backgroundPopUp, true);
  Show(startPopUp, true);
}

void GameManager::NextQuestion() {
  // Asked once per place in the schedule: a continued game that stood just
  // after one does not get it again. Never inside another round.
  if (Player::numContestadas % 10 == 5 && Player::numVid > 0 && !OtherRound::Current() &&
      m_interstitialAt != Player::numContestadas) {
    // Noted before the advert is tried, so a failed attempt is not repeated at the same count. The
    // places are 5, 15, 25 and so on. An exception is only logged, and the question is drawn all
    // the same.
    m_interstitialAt = Player::numContestadas;
    try {
      interstitialAds = scene().FindFirst<IInterstitialAds>();
      if (interstitialAds) interstitialAds->ShowInterstitialAd();
    } catch (const std::exception& e) {
      Log::Warning(std::string("Error showing interstitial ad: ") + e.what());
    }
  }
  Player::valorPregunta = Player::IniValorPregunta;
  ShowPlace();
  m_optionIncorrect = 0;
  ShowNumber(valorQuestionText, Player::valorPregunta);

  std::shared_ptr<Question> question = m_quizDB ? m_quizDB->GetRandom() : nullptr;
  // Assigned even when null: the history, the wrong-option list and FollowLanguage all check
  // m_current and then do nothing.
  m_current = question;
  m_wrong.clear();
  if (!question) {
    // Nothing to draw (empty or unreadable bank): say so instead of crashing.
    Show(errorPanel, true);
    return;
  }
  if (m_quizUI) m_quizUI->Construct(*question, [this](OptionButton* b) { GiveAnswer(b); });
}

void GameManager::GiveAnswer(OptionButton* optionButton) { StartRoutine(GiveAnswerRoutine(optionButton)); }

engine::Routine GameManager::GiveAnswerRoutine(OptionButton* optionButton) {
  transformBt = &optionButton->rectTransform();
  originalSize = {transformBt->localScale.x, transformBt->localScale.y};
  newSize = originalSize + engine::Vector2{0.1f, 0.1f};

  // Raised before the wait because transformBt, the sizes and the clip are members that a second
  // press would overwrite. The outcome routine takes the blocker down again.
  Show(inputBlocker, true);

  const bool correct = optionButton->Option.correct;
  // The attempt is recorded before OptionIncorrect raises the miss count, hence the + 1: a press
  // after one miss is attempt 2. A wrong press is worth 0 points.
  if (history && m_current)
    history->Attempt(*m_current, optionButton->Option, m_optionIncorrect + 1, correct ? Player::valorPregunta : 0);
  m_audioClip = correct ? m_correctSound : m_incorrectSound;
  optionButton->SetColor(correct ? m_correctColor : m_incorrectColor);
  // Wrong presses are kept as indices into the options. The search starts at 1, so index 0 is
  // never listed as wrong.
  if (!correct && m_current)
    for (size_t i = 1; i < m_current->options.size(); ++i)
      if (m_current->options[i].text == optionButton->Option.text) m_wrong.push_back(static_cast<int32_t>(i));
  optionButton->ShowMark(correct);
  // The third wrong press fails the question: from that moment the player
  // sees the right answer, coloured and ticked, until the next question.
  if (!correct && m_optionIncorrect == 2) RevealCorrectOption();
  engine::Vector2 s = correct ? newSize : originalSize;
  transformBt->localScale = {s.x, s.y, transformBt->localScale.z};

  PlayOnce(m_audioClip);
  co_await engine::WaitForSeconds{m_waitTime};

  // The outcome is started as its own routine and not awaited, so the button gets its size back
  // without waiting for the panel to close.
  if (correct)
    StartRoutine(OptionCorrect());
  else
    StartRoutine(OptionIncorrect());
  transformBt->localScale = {originalSize.x, originalSize.y, transformBt->localScale.z};
}

void GameManager::RevealCorrectOption() {
  if (!m_quizUI) return;
  for (OptionButton* ob : m_quizUI->m_buttonList) {
    if (!ob || !ob->Option.correct) continue;
    ob->SetColor(m_correctColor);
    ob->ShowMark(true);
  }
}

// Erases by position, so it must run once per finished question, before a new draw. A second call
// would remove the neighbour that moved into the gap.
void GameManager::RemoveCurrentQuestion() {
  if (!Player::questionList) return;
  auto& list = *Player::questionList;
  if (Player::indexQuestion >= 0 && static_cast<size_t>(Player::indexQuestion) < list.size())
    list.erase(list.begin() + Player::indexQuestion);
}

// An older run still in its wait would hide the new number too early. Stopping it loses no step,
// because CheckCircle counts the question before it waits.
void GameManager::RestartCheckCircle() {
  if (checkCircleRoutine.IsRunning()) StopRoutine(checkCircleRoutine);
  checkCircleRoutine = StartRoutine(CheckCircle());
}

engine::Routine GameManager::OptionCorrect() {
  Player::total += Player::valorPregunta;
  if (uiEffectsManager && totalText) uiEffectsManager->PlayPulse(&totalText->rectTransform());
  ShowNumber(totalText, Player::total);

  Show(valorPanel, true);
  Show(inputBlocker, true);
  if (img) img->color = m_correctColor;
  if (ValorPanel::instancia) ValorPanel::instancia->UpdateCorrect(static_cast<float>(Player::valorPregunta));

  co_await engine::WaitForSeconds{m_waitTimePanel};

  Show(valorPanel, false);
  Show(inputBlocker, false);

  const int points = Player::valorPregunta;
  // Counted and removed before QuestionDone, which tests for an empty list to detect the end.
  Player::numContestadas += 1;
  RemoveCurrentQuestion();
  Log::Info("NUM QUESTIONS IN LIST: " + std::to_string(QuestionsLeft()));
  Log::Info("NUM QUESTIONS ANSWERED:  " + std::to_string(Player::numContestadas));

  QuestionDone(points, false);

  // QuestionDone may have ended the round and set panelFinish; then neither the rings advance nor
  // a question is drawn.
  if (!Player::panelFinish) {
    RestartCheckCircle();
    NextQuestion();
  }
  // Saved after the draw, so the standing holds the new counters together with the question now on
  // screen.
  KeepStanding();
}

void GameManager::QuestionDone(int points, bool failed) {
  if (OtherRound* round = OtherRound::Current()) {
    // The round gets its result before End, which may sum up the tallies this call updates. The
    // return keeps a round from reaching the normal game's end-of-bank restore.
    round->QuestionFinished(points, failed);
    if (QuestionsLeft() == 0 || Player::numVid <= 0) round->End();
    return;
  }
  if (QuestionsLeft() == 0 && m_quizDB) m_quizDB->RestoreBackUp();
}

void GameManager::KeepStanding() {
  // During another round Player holds that round's counters and list, and saving would write them
  // over the normal game.
  if (!OtherRound::Current() && keeper && engine::Files::DataWritable()) keeper->Save();
}

engine::Routine GameManager::OptionIncorrect() {
  m_optionIncorrect += 1;
  // The deductions add up: a question worth 10 would drop to 7 and then to 1. A third miss leaves
  // the value alone, as the question then scores 0.
  if (m_optionIncorrect == 1)
    Player::valorPregunta -= 3;
  else if (m_optionIncorrect == 2)
    Player::valorPregunta -= 6;
  co_await engine::WaitForSeconds{0.1f};

  Show(valorPanel, true);
  Show(inputBlocker, true);
  if (img) img->color = m_incorrectColor;
  if (ValorPanel::instancia) ValorPanel::instancia->UpdateFallos(m_optionIncorrect);

  // After a first or second miss the same question stays open, so nothing is counted, removed or
  // saved.
  if (m_optionIncorrect == 1 || m_optionIncorrect == 2) {
    if (uiEffectsManager && valorQuestionText) uiEffectsManager->PlayPulse(&valorQuestionText->rectTransform());
    ShowNumber(valorQuestionText, Player::valorPregunta);
    co_await engine::WaitForSeconds{m_waitTimePanel};
    Show(valorPanel, false);
    Show(inputBlocker, false);
    co_return;
  }

  // Third wrong attempt: the question has failed.
  PlayOnce(m_failQuestion);
  co_await engine::WaitForSeconds{m_waitTimePanel + 1.5f};
  Show(valorPanel, false);
  // The blocker stays up until the next question is on screen: the failed
  // question's right option is still live until then.
  Player::numContestadas += 1;
  if (uiEffectsManager && numVidText) uiEffectsManager->PlayPulse(&numVidText->rectTransform());
  ShowNumber(numVidText, Player::numVid);
  if (uiEffectsManager && lifeImg && !OtherRound::Forgiving()) uiEffectsManager->CambiarColorYBrillo(lifeImg, false);
  co_await engine::WaitForSeconds{0.5f};

  RemoveCurrentQuestion();
  QuestionDone(0, true);

  if (!Player::panelFinish) {
    Log::Info("NUMERO DE QUESTIONES EN LA LISTA" + std::to_string(QuestionsLeft()));
    Log::Info("NUMERO PREGUNTAS CONTESTADAS:  " + std::to_string(Player::numContestadas));
    RestartCheckCircle();
    // The rings are advanced first because CheckCircle sets m_bonusPending. When this question
    // completes a checkpoint, the lives check is skipped here.
    if (!m_bonusPending && m_LifesPanel) m_LifesPanel->CheckLifes();
    NextQuestion();
  }
  Show(inputBlocker, false);
  KeepStanding();
}

engine::Routine GameManager::CheckCircle() {
  if (circleFilled) {
    circleFilled->fillAmount = std::min(1.0f, circleFilled->fillAmount + 0.2f);
    if (circleFilled->fillAmount >= kFull) circleFilled->fillAmount = 1;
  }
  Player::numFilled += 1;
  m_bonusPending = false;

  // The fifth question fills the first ring but leaves numFilled at 5, so the second ring starts
  // with the sixth. It gains 0.2 from each of the questions 6 to 10, and the tenth completes the
  // checkpoint.
  if (circleFilled && circleFilled->fillAmount >= 1 && Player::numFilled >= 6) {
    if (checkFilled) {
      checkFilled->fillAmount = std::min(1.0f, checkFilled->fillAmount + 0.2f);
      if (checkFilled->fillAmount >= kFull) checkFilled->fillAmount = 1;
    }
    if (checkFilled && checkFilled->fillAmount >= 1) {
      m_bonusPending = true;
      if (m_ResultPanel) StartRoutine(m_ResultPanel->CheckPopUp());
      // Rings and counter go back to zero together, since ShowRings rebuilds the rings from the
      // counter.
      circleFilled->fillAmount = 0;
      checkFilled->fillAmount = 0;
      Player::numFilled = 0;
      if (countdownImg) countdownImg->gameObject()->SetActive(false);
      co_return;
    }
  }

  // Another round has no checkpoint to count down to; its "4/10" says
  // where the player is.
  if (OtherRound::Current()) co_return;
  // Questions left to the checkpoint: 9 after the first, 1 after the ninth. The clamp keeps the
  // sprite number to a single digit.
  const int n = std::clamp(10 - Player::numFilled, 0, 9);
  Show(containerCircleCheck, false);
  if (countdownImg) {
    countdownImg->sprite = engine::Resources::LoadSprite("countImg/" + std::to_string(n));
    countdownImg->gameObject()->SetActive(true);
  }
  co_await engine::WaitForSeconds{1.5f};
  if (countdownImg) countdownImg->gameObject()->SetActive(false);
  Show(containerCircleCheck, true);
}

void GameManager::UpdateUI() {
  if (Player::instancia) Player::instancia->Clean();
  // No finished count equals -1, so the new game gets its adverts from the start of the schedule.
  m_interstitialAt = -1;
  ShowNumber(valorQuestionText, Player::valorPregunta);
  ShowPlace();
  ShowNumber(numVidText, Player::numVid);
  ShowNumber(totalText, Player::total);
  if (Player::numVid == 3 && lifeImg) lifeImg->color = engine::Color::Red();
  if (Player::numFilled == 0) {
    if (circleFilled) circleFilled->fillAmount = 0;
    if (checkFilled) checkFilled->fillAmount = 0;
  }
  // The answer routines draw nothing while panelFinish is set, so the question they held back is
  // drawn here.
  if (Player::panelFinish) {
    Player::panelFinish = false;
    NextQuestion();
  }
}

}  // namespace game
