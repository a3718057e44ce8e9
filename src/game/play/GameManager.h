/*
 * Declares the component behind the quiz loop: public pointers to scene objects, which may be
 * null, public settings, and private routines that lead from a press to the next question.
 * GiveAnswer opens that chain and UpdateUI resumes it after a pause, while the private fields
 * carry the state of the current question across the routines' waits.
 */
#pragma once
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UI.h"

namespace game {

class ResultPanel;
class LifesPanel;
class QuizDB;
class QuizUI;
class OptionButton;
class UIEffectsManager;
class IInterstitialAds;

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
  engine::Image* lifeImg = nullptr;
  engine::Image* countdownImg = nullptr;
  engine::AudioClipPtr m_correctSound, m_incorrectSound, m_failQuestion;
  engine::Color m_correctColor = engine::Color::Black();
  engine::Color m_incorrectColor = engine::Color::Black();
  // Seconds between a press and its verdict; m_waitTimePanel is how long the value panel then
  // stays up, with 1.5 added for a failed question.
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

  void Start() override;
  void PanelStart();
  void NextQuestion();
  void GiveAnswer(OptionButton* optionButton);
  void UpdateUI();

  int optionIncorrect() const { return m_optionIncorrect; }
  bool bonusPending() const { return m_bonusPending; }

 private:
  engine::Routine GiveAnswerRoutine(OptionButton* optionButton);
  engine::Routine OptionCorrect();
  engine::Routine OptionIncorrect();
  engine::Routine CheckCircle();
  void RemoveCurrentQuestion();
  void RevealCorrectOption();
  void RestartCheckCircle();
  void ShowNumber(engine::Text* text, int value);

  QuizDB* m_quizDB = nullptr;
  QuizUI* m_quizUI = nullptr;
  engine::Image* img = nullptr;
  engine::AudioClipPtr m_audioClip;
  // Kept so that a new ring step can stop the one before it while that is still waiting.
  engine::RoutineHandle checkCircleRoutine;
  engine::RectTransform* transformBt = nullptr;
  engine::Vector2 originalSize{1, 1};
  engine::Vector2 newSize{1.1f, 1.1f};
  IInterstitialAds* interstitialAds = nullptr;
  // Wrong presses on the current question, from 0 to 3; NextQuestion sets it back to 0.
  int m_optionIncorrect = 0;
  // True from the ring step that completes both rings until the next step.
  bool m_bonusPending = false;
};

}  // namespace game
