#pragma once
#include <string>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/I18n.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIEffectsManager;
class EscribirJson;
class SaveFailedPanel;
class AnswerHistory;
class ReviewPanel;

// One popup for three occasions, each with its title: "Check Point"
// (closing only hides it), "Finish" and "Game Over" (closing quits). The
// occasion is kept beside the title, which shows it in the player's
// language, and it ends whenever the title is emptied.
class ResultPanel : public engine::Component {
 public:
  // UI PANELS & OBJECTS
  engine::GameObject* backgroundPopUp = nullptr;
  engine::GameObject* resultPopUp = nullptr;
  engine::GameObject* finishPanelBt = nullptr;
  engine::GameObject* panelNumCheckPoint = nullptr;
  engine::GameObject* progressCheck = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* progressBarPanel = nullptr;
  engine::GameObject* backGroundObj = nullptr;

  // UI TEXT
  engine::Text* progressText = nullptr;
  engine::Text* approvedText = nullptr;
  engine::Text* numCheckPoint = nullptr;
  engine::Text* TitleText = nullptr;
  engine::Text* textResult = nullptr;
  engine::Text* textTotal = nullptr;
  engine::Text* quizFinishTxt = nullptr;
  engine::Text* textPanelFinish = nullptr;

  // UI IMAGES
  engine::Image* barFilled = nullptr;
  engine::Image* backGroundImg = nullptr;  // set by the panel

  // AUDIO
  engine::AudioClipPtr m_progressBarClip;
  engine::AudioClipPtr m_goodResult;
  engine::AudioClipPtr m_incorrectResult;
  engine::AudioClipPtr m_approvedResult;
  engine::AudioClipPtr m_audioResult;  // chosen by the rating

  // Says so when the game over's save fails.
  SaveFailedPanel* saveFailedPanel = nullptr;
  // Told when a game ends; what it missed opens from the review button,
  // shown when there is something to review.
  AnswerHistory* history = nullptr;
  ReviewPanel* review = nullptr;
  engine::GameObject* reviewButton = nullptr;

  // UI EFFECTS
  float m_waitTime = 0.05f;
  UIEffectsManager* uiEffectsManager = nullptr;

  engine::Routine CheckPopUp();
  engine::Routine FinishPopUp();
  void GameOver();
  void Active();
  void SetInactive();

  // Bound to controls.
  void DesActive();
  void ResetFinish();
  void CheckFinish();

  enum class Occasion { None, CheckPoint, Finish, GameOver };
  Occasion occasion() const { return m_occasion; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine progressBar();
  // The game over's save; a failure opens the save popup, whose retry
  // comes back here.
  void SaveGameOver();

  EscribirJson* _escribirJson = nullptr;
  engine::RoutineHandle m_barRoutine;
  Occasion m_occasion = Occasion::None;
  void SetTitle(Occasion occasion, engine::Msg title);
  void ClearTitle();
};

}  // namespace game
