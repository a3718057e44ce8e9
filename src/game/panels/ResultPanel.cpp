/*
 * Runs the result popup for a checkpoint, the end of the questions and a game over. Each occasion
 * goes through Active(), which resets the widgets, works out the percentage from the Player totals
 * and starts the bar routine; the occasion then adds its own title, texts and buttons. The bar
 * climbs to the percentage and ends with a rating and its sound. The title and the occasion change
 * together, and the close control reads the occasion to decide whether to quit. A game over is
 * also saved, with a retry when that fails.
 */
#include "game/panels/ResultPanel.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/JsonUtil.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/Ui.h"
#include "game/audio/AudioManager.h"
#include "game/effects/UIEffectsManager.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/SaveFailedPanel.h"
#include "game/state/EscribirJson.h"
#include "game/state/Player.h"

namespace game {

void ResultPanel::OnEnable() {
  if (uiEffectsManager) {
    uiEffectsManager->InverseZoom(&rectTransform());
    uiEffectsManager->PlayBlink(approvedText);
  }
  // Enabling empties the title and the occasion, so the occasion methods set theirs only after
  // Active() has shown the popup.
  ClearTitle();
}

void ResultPanel::OnDisable() {
  if (uiEffectsManager) uiEffectsManager->StopAllBlinks();
  ClearTitle();
}

void ResultPanel::Start() {
  _escribirJson = scene().FindFirst<EscribirJson>();
  if (uiEffectsManager) uiEffectsManager->PlayBlink(approvedText);
}

void ResultPanel::Update() {
  // The image stays null until Active() or FinishPopUp() looks it up, so nothing turns before the
  // first result.
  if (backGroundImg && uiEffectsManager) uiEffectsManager->RotateImage(backGroundImg, 10);
}

void ResultPanel::SetInactive() {
  Show(backgroundPopUp, false);
  Show(resultPopUp, false);
}

// The part shared by all occasions. It hides both the close and the finish button and empties the
// finish text, so callers must show or set what they need after this call.
void ResultPanel::Active() {
  if (backGroundObj) backGroundImg = backGroundObj->GetComponent<engine::Image>();
  Show(finishPanelBt, false);
  Show(progressCheck, false);
  Show(progressBarPanel, true);
  SetText(quizFinishTxt, "");
  if (barFilled) {
    barFilled->SetFillAmount(0);
    barFilled->color = engine::Color::Red();
  }
  Show(backgroundPopUp, true);
  Show(resultPopUp, true);
  Show(closeButton, false);
  Show(reviewButton, history && !history->Missed().empty());

  // A zero question value would divide by zero; keep the previous result then.
  int32_t possible = Player::numContestadas * Player::IniValorPregunta;
  if (Player::numContestadas > 0 && possible != 0) {
    // If a question is worth 10, 12 answered make 120 possible points, and a total of 90 gives 75
    // percent. This must come before the bar starts, because the routine reads the percentage
    // once, at its beginning.
    Player::totalValorPreguntas = possible;
    Player::porcentaje = static_cast<float>((Player::total * 100) / Player::totalValorPreguntas);
  }

  // Two occasions close together (a checkpoint on the last question) would
  // otherwise run two bars over the same widgets.
  if (m_barRoutine.IsRunning()) StopRoutine(m_barRoutine);
  m_barRoutine = StartRoutine(progressBar());

  SetText(textResult, std::to_string(Player::total));
  SetText(textTotal, std::to_string(Player::totalValorPreguntas));
}

engine::Routine ResultPanel::progressBar() {
  // A local copy, so a later change of the shared percentage cannot move the target while the bar
  // is climbing.
  const float p = Player::porcentaje;
  SetText(approvedText, "");
  int i = 0;
  // Climbs in steps of 4 and stops at the last step not above the target: for 75 it shows 0, 4 and
  // so on up to 72. With the default wait that is 19 steps of 0.05 seconds, just under a second.
  while (p >= static_cast<float>(i)) {
    PlayOnce(m_progressBarClip);
    if (barFilled) {
      barFilled->SetFillAmount(static_cast<float>(i) / 100.0f);
      if (i < 50)
        barFilled->color = engine::Color::Red();
      else if (i < 70)
        barFilled->color = engine::Color::Yellow();
      else
        barFilled->color = engine::Color::Green();
    }
    SetText(progressText, std::to_string(i) + " %  ");
    co_await engine::WaitForSeconds{m_waitTime};
    i += 4;
  }

  // The steps rarely land on the result itself, so the exact value is set here: 75 after the last
  // step of 72.
  if (barFilled) barFilled->SetFillAmount(p / 100.0f);
  SetText(progressText, engine::FloatText(p) + " % ");
  co_await engine::WaitForSeconds{m_waitTime};

  // The rating for less than 50 is the default; the branches below replace colour, text and sound
  // together.
  engine::Color textColor = engine::Color::Red();
  engine::Msg rating = TrMsg("!!Try to Improve!!");
  m_audioResult = m_incorrectResult;
  if (p >= 50 && p < 70) {
    textColor = engine::Color::Yellow();
    rating = TrMsg("!!Not Bad!!");
    m_audioResult = m_approvedResult;
  } else if (p >= 70) {
    textColor = engine::Color::Green();
    // From 70 the sound and colour stay the same and only the words differ: 89 is good, 90 very
    // good, 100 excellent.
    rating = p < 90 ? TrMsg("!! Good !!") : p < 100 ? TrMsg("!!Very good!!") : TrMsg("!!Excellent!!");
    m_audioResult = m_goodResult;
  }
  // The climb can stop short of its colour's threshold: at 70 the last step is 68, still yellow,
  // and this turns the bar green. Below 50 the bar is red already.
  if (p >= 50 && barFilled) barFilled->color = textColor;
  if (approvedText) {
    approvedText->color = textColor;
    approvedText->Set(rating);
  }

  PlayOnce(m_audioResult);
  engine::Log::Info("PANEL RESULT QUESTIONLIST.COUNT " + std::to_string(QuestionsLeft()));
}

engine::Routine ResultPanel::CheckPopUp() {
  Show(panelNumCheckPoint, true);
  Show(backGroundObj, true);
  // Counted before the first wait, while the number is written only after Active(), half a second
  // later.
  Player::numCheck += 1;
  co_await engine::WaitForSeconds{0.5f};

  Active();
  // Active() has just hidden the close button; a checkpoint is the one occasion that shows it
  // again, since play goes on.
  Show(closeButton, true);
  SetText(numCheckPoint, std::to_string(Player::numCheck));
  SetTitle(Occasion::CheckPoint, TrMsg("Check Point"));
  Show(panelNumCheckPoint, true);
  if (textPanelFinish) {
    textPanelFinish->centerOnGlyphs = true;
    textPanelFinish->alignment = engine::Text::Align::MiddleCenter;
  }
}

engine::Routine ResultPanel::FinishPopUp() {
  if (history) history->GameEnded("finished", Player::total, Player::numContestadas);
  Active();
  // The bar is already running during this pause; the finish title and texts follow it.
  co_await engine::WaitForSeconds{0.2f};

  if (backGroundObj) backGroundImg = backGroundObj->GetComponent<engine::Image>();
  Show(backgroundPopUp, true);
  Show(resultPopUp, true);
  Show(closeButton, false);
  // The finish button takes the place of the close button: the game has ended, and there is no
  // play to return to.
  Show(finishPanelBt, true);
  if (textPanelFinish) {
    textPanelFinish->centerOnGlyphs = true;
    textPanelFinish->alignment = engine::Text::Align::MiddleCenter;
    textPanelFinish->color = engine::Color::Red();
    textPanelFinish->Set(TrMsg("END OF QUESTIONS"));
  }
  Show(panelNumCheckPoint, false);
  Show(backGroundObj, true);
  SetTitle(Occasion::Finish, TrMsg("Finish"));
  SetText(quizFinishTxt, TrMsg("END GAME"));
}

void ResultPanel::GameOver() {
  if (history) history->GameEnded("over", Player::total, Player::numContestadas);
  Show(backGroundObj, true);
  Active();
  Show(closeButton, false);
  Show(panelNumCheckPoint, false);
  Show(finishPanelBt, true);
  // Only the finish fills this text; a game over puts its message in the panel text below.
  SetText(quizFinishTxt, "");

  if (TitleText) TitleText->alignment = engine::Text::Align::MiddleCenter;
  SetTitle(Occasion::GameOver, TrMsg("Game Over"));
  if (textPanelFinish) {
    textPanelFinish->centerOnGlyphs = true;
    textPanelFinish->alignment = engine::Text::Align::MiddleCenter;
    textPanelFinish->color = engine::Color::Red();
    textPanelFinish->Set(TrMsg("***  GAME OVER  ***"));
  }

  // Saved last, when the result is fully set up, so that a failure popup opens over a complete
  // panel.
  SaveGameOver();
  // Set whether or not the save succeeded.
  Player::session = std::string("open");
}

void ResultPanel::SaveGameOver() {
  // Looked up again on each call, so saving does not depend on Start() having run.
  _escribirJson = scene().FindFirst<EscribirJson>();
  if (!_escribirJson) {
    engine::Log::Error("❌ ResultPanel: no EscribirJson in the scene, the game over is not saved");
    return;
  }
  using Save = EscribirJson::Save;
  // The retry callback calls this method again, so a second failure opens the popup once more. It
  // holds a pointer to this panel, which must outlive it.
  const EscribirJson::SaveReport report = _escribirJson->SaveGame(Save::EndedGame);
  // Told at once, over the result: the popup stays until the player chose.
  if (!report.ok && saveFailedPanel)
    saveFailedPanel->Open(
        Save::EndedGame, report, [this] { SaveGameOver(); }, [] {}, false);
}

void ResultPanel::DesActive() {
  // The occasion has to be read before ClearTitle() resets it below. After a checkpoint, or with
  // no occasion set, the popup is just hidden and the progress display comes back.
  if (m_occasion == Occasion::Finish || m_occasion == Occasion::GameOver) engine::Application::Quit();

  Show(backgroundPopUp, false);
  Show(resultPopUp, false);
  SetText(approvedText, "");
  ClearTitle();
  Show(progressCheck, true);
  Show(panelNumCheckPoint, false);
}

// Sets the occasion and its title in one place so they cannot disagree; the close control relies
// on the occasion, not on the translated text.
void ResultPanel::SetTitle(Occasion occasion, engine::Msg title) {
  m_occasion = occasion;
  SetText(TitleText, title);
}

void ResultPanel::ClearTitle() {
  m_occasion = Occasion::None;
  SetText(TitleText, "");
}

// Hides the popup without quitting, whatever the occasion, and leaves the title to be cleared
// elsewhere.
void ResultPanel::ResetFinish() {
  Show(backgroundPopUp, false);
  Show(resultPopUp, false);
  Show(progressCheck, true);
}

void ResultPanel::CheckFinish() {
  size_t left = QuestionsLeft();
  engine::Log::Info("CHECK FINISH QUESTIONLIST.COUNT " + std::to_string(left));
  // With questions left the game simply goes on; only an empty list leads to the finish.
  if (left != 0) return;
  // The popup may have just been hidden by the same control; the finish
  // opens it at once anyway, and a hidden owner could not run the routine.
  Show(backgroundPopUp, true);
  Show(resultPopUp, true);
  StartRoutine(FinishPopUp());
}

}  // namespace game
