/*
 * Runs the Builder's steps in a fixed order and returns the pointers they collected. Later steps
 * use what earlier ones stored: ResultPopup captures the lives panel, and SaveFailedPopup writes
 * into both the exit and the result panel.
 */
#include "scene/QuizScene.h"

#include "scene/SceneBuilder.h"

namespace scene {

QuizSceneRefs BuildQuizScene(engine::Scene& scene, const SceneValues& values) {
  build::Builder b(scene, values);
  b.Systems();
  b.canvas = scene.CreateObject("Canvas");
  b.canvas->rect().Stretch();
  b.QuestionScreen();
  b.HouseBanner();
  b.ZoomView();
  b.Blocker();
  b.ScorePopup();
  b.VolumePanel();
  b.Shade();
  b.LivesPopup();
  b.ResultPopup();
  b.ReviewScreen();
  b.ExitPopup();
  b.StartScreen();
  b.TopicScreen();
  b.DailyScreen();
  b.SaveFailedPopup();
  b.FallingBackground();
  b.InfoScreens();
  b.StatisticsScreen();
  b.PracticeScreen();
  b.ErrorPanel();
  b.HouseAds();
  b.SdkOverlay();
  b.ReviewPrompt();
  b.HistoryNotice();
  b.Adverts();
  b.Landscape();
  return b.refs;
}

}  // namespace scene
