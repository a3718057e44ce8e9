#pragma once
// The real scene on the headless services, with a small bank of its own.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "scene/QuizScene.h"

class QuizSceneTest : public TestWorld {
 protected:
  void SetUp() override;

  // Writes a bank of `count` questions ("Q0".."Qn", right answer "R<i>").
  void WriteBank(int count, int version = 1);
  // Builds the scene, runs the first frame and leaves the start screen.
  void Start(bool pressPlay = true);

  game::OptionButton* CorrectOption();
  game::OptionButton* WrongOption();  // first live wrong option
  void AnswerCorrect();
  void AnswerWrong();
  // Right answer and its whole feedback.
  void FinishCorrect();
  // Three wrong answers and the whole failure sequence.
  void FinishFailed();
  bool Visible(const std::string& path);
  std::string TextAt(const std::string& path);

  scene::SceneValues values;
  scene::QuizSceneRefs refs;
  // Seconds each step of the answer takes with `values`.
  float CorrectCycle() const { return values.answerFeedbackSeconds + values.scorePopupSeconds + 0.1f; }
  float WrongCycle() const { return values.answerFeedbackSeconds + 0.1f + values.scorePopupSeconds + 0.1f; }
  float FailTail() const { return values.scorePopupSeconds + 1.5f + 0.5f + 0.1f; }
};
