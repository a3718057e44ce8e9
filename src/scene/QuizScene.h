#pragma once
#include <array>

#include "engine/Scene.h"
#include "scene/SceneValues.h"

namespace game {
class GameManager;
class QuizUI;
class OptionButton;
class LifesPanel;
class ResultPanel;
class AudioManager;
class StartPanel;
class ExitPanel;
class LeerJson;
class QuizDB;
class ReviewManagerScript;
class AdsManager;
class Privacy;
class OfflineAdController;
class AnswerHistory;
}  // namespace game
namespace sdk {
class DesktopSdks;
namespace review {
class ReviewDialogView;
}
}  // namespace sdk

namespace scene {

// The components a driver or a test reaches for; everything else is found
// by object path ("Canvas/Quiz/Option1").
struct QuizSceneRefs {
  game::GameManager* gameManager = nullptr;
  game::QuizUI* quizUI = nullptr;
  std::array<game::OptionButton*, 4> options{};
  game::LifesPanel* lifesPanel = nullptr;
  game::ResultPanel* resultPanel = nullptr;
  game::AudioManager* audioManager = nullptr;
  game::StartPanel* startPanel = nullptr;
  game::ExitPanel* exitPanel = nullptr;
  game::LeerJson* leerJson = nullptr;
  game::QuizDB* quizDB = nullptr;
  game::AdsManager* adsManager = nullptr;
  game::Privacy* privacy = nullptr;
  sdk::DesktopSdks* sdks = nullptr;
  game::ReviewManagerScript* reviewManager = nullptr;
  sdk::review::ReviewDialogView* reviewDialog = nullptr;
  game::OfflineAdController* offlineAds = nullptr;
  game::AnswerHistory* history = nullptr;
};

// Builds the one scene, the way a scene file would, and wires every
// reference. The caller then runs Awaken() (or the first frame).
QuizSceneRefs BuildQuizScene(engine::Scene& scene, const SceneValues& values);

}  // namespace scene
