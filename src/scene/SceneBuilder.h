#pragma once
// The scene builder, split by screen: each screen's objects, layout and
// wiring live in a file of their own (QuestionScreen.cpp, Popups.cpp,
// StartScreen.cpp); this header holds what they share.
#include <string>

#include "engine/Resources.h"
#include "engine/Video.h"
#include "game/audio/AudioManager.h"
#include "game/effects/UIEffectsManager.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/DeleteDataPanel.h"
#include "game/panels/ExitPanel.h"
#include "game/panels/LifesPanel.h"
#include "game/panels/ResultPanel.h"
#include "game/panels/StartMenu.h"
#include "game/panels/StartPanel.h"
#include "game/panels/ValorPanel.h"
#include "game/play/AtlasMapping.h"
#include "game/play/GameKeeper.h"
#include "game/play/GameManager.h"
#include "game/play/OptionButton.h"
#include "game/play/QuizUI.h"
#include "game/state/EscribirJson.h"
#include "game/state/LeerJson.h"
#include "game/state/Player.h"
#include "game/state/QuizDB.h"
#include "scene/QuizScene.h"
#include "scene/UiKit.h"

namespace sdk {
class DesktopSdks;
}
namespace game {
class StatisticsPanel;
class ZoomController;
}  // namespace game

namespace scene {
class OrientationLayout;
}

namespace scene::build {

using engine::Color;
using engine::GameObject;
using engine::TrMsg;
using engine::Vector2;
using Align = engine::Text::Align;

namespace L {
constexpr float kTopBarY = 1830;
constexpr float kInfoRowY = 1712;
constexpr float kTopicY = 1642;
constexpr Vector2 kCardCenter{540, 1228};
constexpr Vector2 kCardSize{980, 700};
constexpr Vector2 kPictureSize{920, 640};
constexpr Vector2 kQuestionCenter{540, 800};
constexpr Vector2 kQuestionSize{980, 150};
constexpr float kOptionTopY = 642;
constexpr float kOptionStep = 142;
constexpr Vector2 kOptionSize{980, 120};
// An option's label: inset from its button (left past the letter key) and
// the text size it starts from before best fit shrinks it.
constexpr float kOptionLabelLeft = 120, kOptionLabelRight = 40, kOptionLabelBottom = 10, kOptionLabelTop = 10;
constexpr Vector2 kOptionLabelSize{kOptionSize.x - kOptionLabelLeft - kOptionLabelRight,
                                   kOptionSize.y - kOptionLabelBottom - kOptionLabelTop};
constexpr float kOptionTextSize = 48;
// In landscape an option spans the right column, a little lower.
constexpr Vector2 kLandscapeOptionSize{820, 118};
constexpr Vector2 kLandscapeOptionLabelSize{kLandscapeOptionSize.x - kOptionLabelLeft - kOptionLabelRight,
                                            kLandscapeOptionSize.y - kOptionLabelBottom - kOptionLabelTop};
constexpr float kRingSize = 130;
constexpr Vector2 kPopupCenter{540, 1010};
}  // namespace L

inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A label that shrinks its text until it fits its box.
inline engine::Text* Fit(engine::Text* t) {
  t->bestFit = true;
  return t;
}

engine::AudioClipPtr Sound(const std::string& name);

struct Builder {
  engine::Scene& scene;
  const SceneValues& v;
  UiKit ui;
  QuizSceneRefs refs;

  game::UIEffectsManager* effects = nullptr;
  game::LeerJson* leer = nullptr;
  game::QuizDB* quizDB = nullptr;
  game::GameKeeper* keeper = nullptr;
  game::Player* player = nullptr;
  game::StartPanel* startPanel = nullptr;
  game::GameManager* gm = nullptr;
  game::AnswerHistory* history = nullptr;
  GameObject* canvas = nullptr;
  GameObject* shade = nullptr;

  Builder(engine::Scene& s, const SceneValues& values) : scene(s), v(values), ui(s) {}

  // Always-active carriers of the non-visual components, first in scene
  // order so the bank is loaded and copied before the game starts.
  void Systems();

  // Shared pieces.
  GameObject* Icon(GameObject* parent, const std::string& name, const Box& box, const std::string& sprite, Color color);
  GameObject* Window(GameObject* parent, Vector2 size);
  GameObject* Rays(GameObject* parent);
  void Shade();
  void Blocker();

  // Question screen (QuestionScreen.cpp).
  void QuestionScreen();
  // The enlarged picture over it (ZoomScreen.cpp), made by ZoomOver: over
  // `parent`, of the picture `thumbnail` shows (pressed, it opens).
  void ZoomView();
  struct Zoom {
    game::ZoomController* controller;
    engine::Image* image;
  };
  Zoom ZoomOver(GameObject* parent, engine::Image* thumbnail);
  void ScorePopup();
  void VolumePanel();

  // Popups over the question screen (Popups.cpp).
  void LivesPopup();
  void ResultPopup();
  void ExitPopup();
  // What a failed save says, over every popup a save starts from.
  void SaveFailedPopup();

  // The second pose of what stands elsewhere in a landscape window
  // (Landscape.cpp); built last, over everything the screens made.
  void Landscape();

  // Start screen and the error panel (StartScreen.cpp).
  void StartScreen();
  // The start screen's landscape poses, made by Landscape().
  void StartScreenLandscape(OrientationLayout& layout);
  void QuitConfirm(GameObject* start);
  // "Start a new game?" before a kept game is thrown away.
  void NewGameConfirm(game::StartMenu* menu);
  void ErrorPanel();

  // What the phone SDKs' stand-ins draw, over everything (SdkOverlay.cpp).
  void SdkOverlay();
  // The ad manager and the consent component, wired to both (Adverts.cpp).
  void Adverts();
  sdk::DesktopSdks* m_sdks = nullptr;
  // House adverts (HouseAds.cpp): the banner strip below the options, and
  // on top of everything the full-screen video panels with their controller.
  void HouseBanner();
  void HouseAds();
  GameObject* VideoPanel(GameObject* parent, const std::string& name, engine::RenderTexture& surface,
                         engine::VideoPlayer*& player, engine::Text*& countdown, engine::Button*& close,
                         engine::Msg caption);

  // Information and donation panels and the buttons that open them
  // (InfoScreens.cpp).
  void InfoScreens();
  void DeleteDataPopup(engine::Button* open);

  // Faint pictures falling behind the start and question screens
  // (FallingBackground.cpp).
  void FallingBackground();

  // What this game missed, from the results (ReviewScreen.cpp).
  void ReviewScreen();
  void ReviewLandscape(OrientationLayout& layout);

  // The answer history's screens (StatisticsScreen.cpp).
  void StatisticsScreen();
  void StatisticsLandscape(OrientationLayout& layout);
  void HistoryNotice();
  // Practice from the statistics, and its result (PracticeScreen.cpp).
  void PracticeScreen();
  game::StatisticsPanel* m_statistics = nullptr;
  engine::Button* m_practiseButton = nullptr;

  // The review prompt and the desktop's rating dialog (ReviewPrompt.cpp).
  void ReviewPrompt();

  // The daily ten's round and result card (DailyScreen.cpp).
  void DailyScreen();
  void DailyScreenLandscape(OrientationLayout& layout);
  GameObject* m_dailyCard = nullptr;

  // The topic screen (TopicScreen.cpp), over the start screen.
  void TopicScreen();
  void TopicScreenLandscape(OrientationLayout& layout);
  GameObject* m_topicPanel = nullptr;

  // The start screen's places, for the screens they open.
  struct StartPlaces {
    GameObject* panel = nullptr;
    game::StartMenu* menu = nullptr;
    engine::Button* play = nullptr;   // Play, or Continue when a game is kept
    engine::Text* summary = nullptr;  // what Play plays or Continue continues
    engine::Button* newGame = nullptr;
    engine::Button* topics = nullptr;
    engine::Button* daily = nullptr;
    engine::Text* dailyStatus = nullptr;
    engine::Button* statistics = nullptr;
    engine::Button* language = nullptr;
  } m_start;

  // Objects one screen creates and another wires.
  GameObject* m_exitButton = nullptr;
  game::DeleteDataPanel* m_deleteData = nullptr;
  GameObject* m_audioButton = nullptr;
  GameObject* m_progress = nullptr;
  engine::Text* m_livesText = nullptr;
  engine::Image* m_lifeImg = nullptr;
  GameObject* m_houseBanner = nullptr;
  engine::Image* m_bannerImage = nullptr;
  engine::Button* m_bannerOpen = nullptr;
  engine::Button* m_bannerClose = nullptr;
};

}  // namespace scene::build
