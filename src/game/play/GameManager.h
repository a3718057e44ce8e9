#pragma once
#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UI.h"
#include "game/state/Question.h"

namespace game {

class ResultPanel;
class LifesPanel;
class QuizDB;
class QuizUI;
class OptionButton;
class UIEffectsManager;
class IInterstitialAds;
class GameKeeper;
struct StandingGame;
class AnswerHistory;

// Runs the game one question after another: draw, show, judge the press,
// score, advance the checkpoint ring, lives check, interstitial points.
class GameManager : public engine::Component {
 public:
  engine::GameObject* valorPanel = nullptr;
  ResultPanel* m_ResultPanel = nullptr;
  LifesPanel* m_LifesPanel = nullptr;
  engine::GameObject* backgroundPopUp = nullptr;
  engine::GameObject* startPopUp = nullptr;
  engine::Text* valorQuestionText = nullptr;
  engine::Text* totalText = nullptr;
  engine::Text* numVidText = nullptr;
  engine::Text* totalNumQuestions = nullptr;
  engine::Text* questionLabel = nullptr;  // "QUESTION", or the name of the round being played
  engine::Image* lifeImg = nullptr;
  engine::Image* countdownImg = nullptr;
  engine::AudioClipPtr m_correctSound, m_incorrectSound, m_failQuestion;
  engine::Color m_correctColor = engine::Color::Black();
  engine::Color m_incorrectColor = engine::Color::Black();
  float m_waitTime = 0;
  float m_waitTimePanel = 0;
  engine::GameObject* containerCircleCheck = nullptr;
  engine::Image* circleFilled = nullptr;
  engine::Image* checkFilled = nullptr;
  engine::GameObject* inputBlocker = nullptr;
  UIEffectsManager* uiEffectsManager = nullptr;
  engine::GameObject* adsManager = nullptr;
  // Shown when there is no question to draw (an empty or unreadable bank).
  engine::GameObject* errorPanel = nullptr;
  // Keeps the game across launches; set in the scene.
  GameKeeper* keeper = nullptr;
  // Records every press; set in the scene.
  AnswerHistory* history = nullptr;

  void Start() override;
  void PanelStart();
  void NextQuestion();
  void GiveAnswer(OptionButton* optionButton);
  void UpdateUI();

  // The start screen's Play (or Continue) was pressed: a continued game
  // whose questions are all finished ends now, and one with no life left
  // gets the lives check it was waiting for.
  void Begin();
  // A new game on the working list as it is now, from its first question.
  void NewGame();
  // Puts a game from the standing on screen: counters, rings, and the
  // question it was at, as it was (value and options pressed wrong).
  void Resume(const StandingGame& game);
  // Shows this question of the working list, worth `value`, with the
  // options at `wrong` (indices into its options) already pressed wrong.
  void ShowQuestion(const std::shared_ptr<Question>& question, int value, const std::vector<int32_t>& wrong);
  // The question on screen again in the working list's language, its
  // buttons where they are and as they are.
  void FollowLanguage();

  // What a round other than the normal game sets aside of the controller,
  // beside Player's state.
  struct Aside {
    std::shared_ptr<Question> current;
    std::vector<int32_t> wrong;
    int interstitialAt = -1;
    bool finishPending = false;
  };
  Aside SetAside() const;
  // The normal game on screen again as it was; Player's state is put back
  // first.
  void PutBack(const Aside& aside);

  int optionIncorrect() const { return m_optionIncorrect; }
  bool bonusPending() const { return m_bonusPending; }
  const std::shared_ptr<Question>& current() const { return m_current; }
  const std::vector<int32_t>& wrongOptions() const { return m_wrong; }
  int interstitialAt() const { return m_interstitialAt; }

 private:
  engine::Routine GiveAnswerRoutine(OptionButton* optionButton);
  engine::Routine OptionCorrect();
  engine::Routine OptionIncorrect();
  engine::Routine CheckCircle();
  void RemoveCurrentQuestion();
  void RevealCorrectOption();
  void RestartCheckCircle();
  void ShowNumber(engine::Text* text, int value);
  // Where the player is: "QUESTION 4", or in another round its name and
  // "4/10".
  void ShowPlace();
  // After a question left the working list: the round's own bookkeeping,
  // or the end-of-bank restore.
  void QuestionDone(int points, bool failed);
  // The standing after a finished question (the normal game only).
  void KeepStanding();
  void ShowRings();
  // Score, lives (and the life icon's look) and rings as Player has them.
  void ShowStanding();

  QuizDB* m_quizDB = nullptr;
  QuizUI* m_quizUI = nullptr;
  engine::Image* img = nullptr;
  engine::AudioClipPtr m_audioClip;
  engine::RoutineHandle checkCircleRoutine;
  engine::RectTransform* transformBt = nullptr;
  engine::Vector2 originalSize{1, 1};
  engine::Vector2 newSize{1.1f, 1.1f};
  IInterstitialAds* interstitialAds = nullptr;
  int m_optionIncorrect = 0;
  bool m_bonusPending = false;
  std::shared_ptr<Question> m_current;  // on screen
  std::vector<int32_t> m_wrong;         // its options pressed wrong
  int m_interstitialAt = -1;            // finished count the last interstitial was asked at
  bool m_finishPending = false;         // a continued game with no question left
};

}  // namespace game
