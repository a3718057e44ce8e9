#include "scene/QuizScene.h"

#include <string>

#include "engine/Resources.h"
#include "game/audio/AudioManager.h"
#include "game/effects/UIEffectsManager.h"
#include "game/panels/ExitPanel.h"
#include "game/panels/LifesPanel.h"
#include "game/panels/ResultPanel.h"
#include "game/panels/StartPanel.h"
#include "game/panels/ValorPanel.h"
#include "game/play/AtlasMapping.h"
#include "game/play/GameManager.h"
#include "game/play/OptionButton.h"
#include "game/play/QuizUI.h"
#include "game/state/EscribirJson.h"
#include "game/state/LeerJson.h"
#include "game/state/Player.h"
#include "game/state/QuizDB.h"
#include "scene/UiKit.h"

namespace scene {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Align = engine::Text::Align;

namespace {

// Layout of the question screen, in reference canvas units (1080 x 1920,
// y up). Kept here so the whole screen can be re-balanced in one place.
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
constexpr float kRingSize = 130;
constexpr Vector2 kPopupCenter{540, 1010};
}  // namespace L

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

engine::AudioClipPtr Sound(const std::string& name) { return engine::Resources::LoadAudioClip("Sounds/" + name); }

struct Builder {
  engine::Scene& scene;
  const SceneValues& v;
  UiKit ui;
  QuizSceneRefs refs;

  game::UIEffectsManager* effects = nullptr;
  game::LeerJson* leer = nullptr;
  game::QuizDB* quizDB = nullptr;
  game::Player* player = nullptr;
  game::StartPanel* startPanel = nullptr;
  game::GameManager* gm = nullptr;
  GameObject* canvas = nullptr;
  GameObject* shade = nullptr;

  Builder(engine::Scene& s, const SceneValues& values) : scene(s), v(values), ui(s) {}

  // Always-active carriers of the non-visual components, first in scene
  // order so the bank is loaded and copied before the game starts.
  void Systems() {
    GameObject* systems = scene.CreateObject("Systems");
    leer = scene.CreateObject("LeerJson", systems)->AddComponent<game::LeerJson>();
    scene.CreateObject("EscribirJson", systems)->AddComponent<game::EscribirJson>();
    scene.CreateObject("AtlasMapping", systems)->AddComponent<game::AtlasMapping>();
    effects = scene.CreateObject("UIEffects", systems)->AddComponent<game::UIEffectsManager>();
    effects->pulseAmount = v.pulseAmount;
    effects->pulseDuration = v.pulseDuration;
    effects->blinkInterval = v.blinkInterval;
    effects->brightnessFactor = v.brightnessFactor;
    effects->zoomFactor = v.zoomFactor;
    effects->zoomDuration = v.zoomDuration;
    quizDB = scene.CreateObject("QuizDB", systems)->AddComponent<game::QuizDB>();
    player = scene.CreateObject("Player", systems)->AddComponent<game::Player>();
    startPanel = scene.CreateObject("StartPanel", systems)->AddComponent<game::StartPanel>();
    gm = scene.CreateObject("GameManager", systems)->AddComponent<game::GameManager>();
    refs.leerJson = leer;
    refs.quizDB = quizDB;
    refs.startPanel = startPanel;
    refs.gameManager = gm;
  }

  GameObject* Icon(GameObject* parent, const std::string& name, const Box& box, const std::string& sprite,
                   Color color) {
    engine::Image* img = ui.Image(parent, name, box, color, sprite);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img->gameObject();
  }

  void QuestionScreen() {
    auto* bg = ui.Image(canvas, "Background", Box::Fill(), v.background);
    bg->raycastTarget = false;
    GameObject* quiz = ui.Node(canvas, "Quiz", Box::Fill());

    // Top bar: exit, lives, checkpoint rings, score, sound.
    GameObject* top = ui.Node(quiz, "TopBar", {{0, 1}, {1, 1}, {0, -90}, {0, 180}, {0.5f, 0.5f}});
    ui.Image(top, "Bar", Box::Fill(), WithAlpha(v.panel, 0.9f))->raycastTarget = false;
    engine::Button* exitBt = ui.IconButton(top, "ExitButton", Box::At({0, 0.5f}, {70, 0}, {92, 92}), "UI/exit",
                                           WithAlpha(v.textLight, 0.85f));
    GameObject* lives = ui.Node(top, "Lives", Box::At({0, 0.5f}, {230, 0}, {200, 100}));
    engine::Image* lifeImg = ui.Image(lives, "Heart", Box::At({0, 0.5f}, {40, 0}, {84, 84}), Color::Red(), "UI/life");
    lifeImg->preserveAspect = true;
    lifeImg->raycastTarget = false;
    engine::Text* numVid =
        ui.Label(lives, "Count", Box::At({0, 0.5f}, {140, 0}, {110, 100}), "3", 68, v.textLight, Align::MiddleLeft);

    GameObject* progress = ui.Node(top, "Progress", Box::Center({0, 0}, {L::kRingSize, L::kRingSize}));
    GameObject* rings = ui.Node(progress, "Rings", Box::Fill());
    ui.Image(rings, "Track", Box::Fill(), WithAlpha(v.background, 0.9f), "UI/circle")->raycastTarget = false;
    ui.Image(rings, "OuterTrack", Box::Fill(), WithAlpha(v.textLight, 0.12f), "UI/ring")->raycastTarget = false;
    ui.Image(rings, "InnerTrack", Box::Fill(26), WithAlpha(v.textLight, 0.12f), "UI/ring")->raycastTarget = false;
    engine::Image* outer = ui.Image(rings, "FirstFive", Box::Fill(), Color::Green(), "UI/ring");
    engine::Image* inner = ui.Image(rings, "SecondFive", Box::Fill(26), Color::Green(), "UI/ring");
    for (engine::Image* ring : {outer, inner}) {
      ring->type = engine::Image::Type::Filled;
      ring->fillMethod = engine::Image::FillMethod::Radial360;
      ring->fillAmount = 0;
      ring->raycastTarget = false;
    }
    engine::Image* countdown = ui.Image(progress, "Countdown", Box::Fill(-20), Color::White(), "countImg/9");
    countdown->preserveAspect = true;
    countdown->raycastTarget = false;

    GameObject* score = ui.Node(top, "Score", Box::At({1, 0.5f}, {-260, 0}, {260, 100}));
    Icon(score, "Coin", Box::At({0, 0.5f}, {40, 0}, {80, 80}), "UI/coin", Color::White());
    engine::Text* total =
        ui.Label(score, "Total", Box::At({0, 0.5f}, {190, 0}, {170, 100}), "0", 64, v.textLight, Align::MiddleLeft);
    GameObject* audioBt = ui.IconButton(top, "AudioButton", Box::At({1, 0.5f}, {-70, 0}, {92, 92}), "audioOn",
                                        WithAlpha(v.textLight, 0.85f))
                              ->gameObject();

    // Question number and current value.
    ui.Label(quiz, "QuestionLabel", Box::At({0, 0}, {150, L::kInfoRowY}, {220, 50}), "QUESTION", 34,
             WithAlpha(v.textLight, 0.6f), Align::MiddleLeft);
    engine::Text* number = ui.Label(quiz, "QuestionNumber", Box::At({0, 0}, {330, L::kInfoRowY}, {140, 60}), "1", 46,
                                    v.textLight, Align::MiddleLeft);
    engine::Image* valueBadge = ui.Image(quiz, "ValueBadge", Box::At({1, 0}, {-150, L::kInfoRowY - 30}, {220, 100}),
                                         v.accent, "UI/round", true, 40);
    valueBadge->raycastTarget = false;
    engine::Text* value =
        ui.Label(valueBadge->gameObject(), "Value", Box::At({0, 0.5f}, {70, 0}, {110, 90}), "10", 58, v.background);
    ui.Label(valueBadge->gameObject(), "Pts", Box::At({1, 0.5f}, {-55, -8}, {90, 60}), "pts", 34, v.background);

    engine::Text* topic =
        ui.Label(quiz, "Topic", Box::At({0, 0}, {400, L::kTopicY}, {720, 70}), "", 50, v.accent, Align::MiddleLeft);
    topic->bestFit = true;

    // The picture on its card.
    // Not pure white, so the white parts of a flag stand out from the card.
    engine::Image* card =
        ui.Image(quiz, "Card", Box::At({0, 0}, L::kCardCenter, L::kCardSize), v.card, "UI/round", true, 48);
    card->raycastTarget = false;
    engine::Image* picture =
        ui.Image(card->gameObject(), "Picture", Box::Center({0, 0}, L::kPictureSize), Color::White(), "UI/placeholder");
    picture->preserveAspect = true;

    engine::Text* questionText =
        ui.Label(quiz, "QuestionText", Box::At({0, 0}, L::kQuestionCenter, L::kQuestionSize), "", 52, v.textLight);
    questionText->bestFit = true;

    // Four options; the label is each button's first child.
    auto* quizUI = quiz->AddComponent<game::QuizUI>();
    const char* keys[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      Vector2 pos{540, L::kOptionTopY - L::kOptionStep * static_cast<float>(i)};
      engine::Button* b =
          ui.Button(quiz, "Option" + std::to_string(i + 1), Box::At({0, 0}, pos, L::kOptionSize), "", v.option, 52);
      b->gameObject()->Find("Label")->rect().Stretch(120, 10, 40, 10);
      engine::Image* key = ui.Image(b->gameObject(), "Key", Box::At({0, 0.5f}, {66, 0}, {84, 84}),
                                    WithAlpha(v.textLight, 0.16f), "UI/circle");
      key->raycastTarget = false;
      ui.Label(key->gameObject(), "Letter", Box::Fill(), keys[i], 44, v.textLight);
      auto* ob = b->gameObject()->AddComponent<game::OptionButton>();
      quizUI->m_buttonList.push_back(ob);
      refs.options[static_cast<size_t>(i)] = ob;
    }
    quizUI->m_topic = topic;
    quizUI->m_image = picture->gameObject();
    quizUI->m_question = questionText;
    refs.quizUI = quizUI;

    player->textTotal = total;
    gm->valorQuestionText = value;
    gm->totalText = total;
    gm->numVidText = numVid;
    gm->totalNumQuestions = number;
    gm->lifeImg = lifeImg;
    gm->countdownImg = countdown;
    gm->containerCircleCheck = rings;
    gm->circleFilled = outer;
    gm->checkFilled = inner;
    gm->uiEffectsManager = effects;
    gm->m_correctColor = v.correctColor;
    gm->m_incorrectColor = v.incorrectColor;
    gm->m_waitTime = v.answerFeedbackSeconds;
    gm->m_waitTimePanel = v.scorePopupSeconds;
    gm->m_correctSound = Sound("correct");
    gm->m_incorrectSound = Sound("incorrect");
    gm->m_failQuestion = Sound("failQuestion");

    m_exitButton = exitBt->gameObject();
    m_audioButton = audioBt;
    m_progress = progress;
    m_livesText = numVid;
    m_lifeImg = lifeImg;
  }

  void Blocker() {
    auto* blocker = ui.Image(canvas, "InputBlocker", Box::Fill(), Color::Clear());
    gm->inputBlocker = blocker->gameObject();
  }

  void ScorePopup() {
    engine::Image* panel = ui.Image(canvas, "ValorPanel", Box::At({0, 0}, L::kCardCenter, {780, 470}), Color::White(),
                                    "UI/round", true, 56);
    panel->raycastTarget = false;
    GameObject* p = panel->gameObject();
    auto* vp = p->AddComponent<game::ValorPanel>();
    vp->titleText = ui.Label(p, "Title", Box::Center({0, 150}, {720, 100}), "Correct !", 68, Color::White());
    GameObject* ok = Icon(p, "OkMark", Box::Center({-250, -40}, {170, 170}), "UI/ok", Color::White());
    vp->correctText = ui.Label(ok, "Points", Box::Center({300, 0}, {300, 140}), "", 100, Color::White());
    GameObject* fail = Icon(p, "FailMark", Box::Center({-250, -40}, {170, 170}), "UI/fail", Color::White());
    vp->incorrectText = ui.Label(fail, "Points", Box::Center({300, 0}, {300, 140}), "", 100, Color::White());
    vp->coinImg = ui.Image(p, "Coin", Box::Center({250, -40}, {120, 120}), Color::White(), "UI/coin");
    vp->coinImg->preserveAspect = true;
    vp->valorText = ui.Label(p, "PointsLost", Box::Center({50, -160}, {400, 60}), "points lost", 38,
                             WithAlpha(Color::White(), 0.85f))
                        ->gameObject();
    // The life icon the failed question shows in place of the coin.
    engine::Image* life = ui.Image(p, "LifeIcon", Box::Center({0, 0}, {1, 1}), Color::White(), "UI/life");
    vp->vidaImg = life;
    vp->okImg = ok;
    vp->failImg = fail;
    vp->panelValor = p;
    vp->uiEffectsManager = effects;
    life->gameObject()->SetActive(false);
    gm->valorPanel = p;
  }

  void VolumePanel() {
    engine::Image* panel =
        ui.Image(canvas, "VolumePanel", Box::At({1, 1}, {-300, -270}, {560, 150}), v.panel, "UI/round", true, 40);
    GameObject* p = panel->gameObject();
    Icon(p, "Speaker", Box::At({0, 0.5f}, {60, 0}, {70, 70}), "audioOn", Color::White());
    auto* track = ui.Image(p, "Slider", Box::At({0, 0.5f}, {310, 0}, {380, 60}), WithAlpha(v.background, 0.9f),
                           "UI/round", true, 30);
    auto* fill = ui.Image(track->gameObject(), "Fill", Box::Fill(), v.accent, "UI/round", true, 30);
    fill->raycastTarget = false;
    auto* handle = ui.Image(track->gameObject(), "Handle", Box::Center({0, 0}, {70, 70}), Color::White(), "UI/circle");
    handle->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill->gameObject();
    slider->handleRect = handle->gameObject();
    handle->gameObject()->rect().sizeDelta = {70, 10};

    auto* am = m_audioButton->AddComponent<game::AudioManager>();
    am->panelAudio = p;
    am->sliderVolumen = slider;
    am->tiempoCerrar = v.volumePanelSeconds;
    m_audioButton->GetComponent<engine::Button>()->AddListener([am] { am->ChangeAudioManager(); });
    refs.audioManager = am;
  }

  GameObject* Window(GameObject* parent, Vector2 size) {
    engine::Image* w = ui.Image(parent, "Window", Box::Center({0, 0}, size), v.panel, "UI/round", true, 64);
    return w->gameObject();
  }

  GameObject* Rays(GameObject* parent) {
    engine::Image* rays = ui.Image(parent, "Rays", Box::Center({0, 0}, {1500, 1500}), Color::White(), "UI/rays");
    rays->raycastTarget = false;
    return rays->gameObject();
  }

  void Shade() { shade = ui.Image(canvas, "Shade", Box::Fill(), v.shade)->gameObject(); }

  void LivesPopup() {
    GameObject* popup = ui.Node(canvas, "LivesPopup", Box::At({0, 0}, L::kPopupCenter, {900, 1040}));
    auto* lp = popup->AddComponent<game::LifesPanel>();
    GameObject* rays = Rays(popup);
    // A light window: the offer text is drawn in black.
    GameObject* w = Window(popup, {900, 1040});
    w->GetComponent<engine::Image>()->color = v.card;
    lp->titleText = ui.Label(w, "Title", Box::Center({0, 420}, {820, 110}), "", 72, v.background);
    engine::Image* heart = ui.Image(w, "Heart", Box::Center({-60, 280}, {120, 120}), Color::Red(), "UI/life");
    heart->preserveAspect = true;
    // The top bar's heart is the life icon: darkened when a life is lost,
    // brightened again when one is won.
    lp->vidaImg = m_lifeImg;
    heart->gameObject()->rect().anchoredPosition = {0, 280};
    // The top bar's counter: it pulses when a life is won.
    lp->numVidText = m_livesText;
    lp->completedText = ui.Label(w, "Completed", Box::Center({0, 140}, {820, 160}), "", 50, v.background);

    GameObject* question = ui.Node(w, "QuestionPanel", Box::Fill());
    GameObject* yesNo = ui.Node(question, "YesNo", Box::Fill());
    lp->stateText = ui.Label(yesNo, "State", Box::Center({0, -40}, {820, 180}), "Want to Watch an Ad /n for a Reward??",
                             54, Color::Black());
    engine::Button* yes = ui.Button(yesNo, "Yes", Box::Center({-200, -330}, {340, 130}), "YES", v.correctColor, 60);
    engine::Button* no = ui.Button(yesNo, "No", Box::Center({200, -330}, {340, 130}), "NO", v.incorrectColor, 60);
    GameObject* fail = ui.Node(question, "Fail", Box::Fill());
    lp->failText = ui.Label(fail, "FailText", Box::Center({0, -40}, {820, 200}), "", 52, Color::Red());
    engine::Button* failBt = ui.Button(fail, "FailButton", Box::Center({0, -330}, {420, 130}), "Exit", v.option, 60);
    lp->_buttonFailText = failBt->gameObject()->Find("Label")->GetComponent<engine::Text>();

    GameObject* okPanel = ui.Node(w, "Reward", Box::Fill());
    engine::Image* thunder =
        ui.Image(okPanel, "Thunder", Box::Center({0, -120}, {300, 300}), Color::White(), "UI/thunder");
    thunder->preserveAspect = true;
    lp->thunderImg = thunder;
    ui.Label(okPanel, "Plus", Box::Center({0, -330}, {820, 100}), "+1 life", 60, v.correctColor);

    lp->lifesPopUp = popup;
    lp->questionPanel = question;
    lp->yesNoPanel = yesNo;
    lp->OKPanel = okPanel;
    lp->failPanel = fail;
    lp->backgroundPopUp = shade;
    lp->_buttonYes = yes->gameObject();
    lp->_buttonNo = no->gameObject();
    lp->backGroundObj = rays;
    lp->uiEffectsManager = effects;
    lp->a_lifesWin = Sound("lifesWin");
    lp->a_lifesLost = Sound("lifesLost");
    lp->a_Congrats10 = Sound("congrats10");
    yes->AddListener([lp] { lp->Yes(); });
    no->AddListener([lp] { lp->No(); });
    failBt->AddListener([lp] { lp->FailButton(); });
    refs.lifesPanel = lp;
    gm->m_LifesPanel = lp;
  }

  void ResultPopup() {
    GameObject* popup = ui.Node(canvas, "ResultPopup", Box::At({0, 0}, L::kPopupCenter, {920, 1140}));
    auto* rp = popup->AddComponent<game::ResultPanel>();
    GameObject* rays = Rays(popup);
    GameObject* w = Window(popup, {920, 1140});
    rp->TitleText = ui.Label(w, "Title", Box::Center({0, 465}, {840, 120}), "", 80, v.accent);
    GameObject* numPanel = ui.Node(w, "CheckPointNumber", Box::Center({0, 345}, {600, 90}));
    ui.Label(numPanel, "Label", Box::Center({-80, 0}, {360, 90}), "Checkpoint", 48, WithAlpha(v.textLight, 0.8f),
             Align::MiddleRight);
    rp->numCheckPoint =
        ui.Label(numPanel, "Number", Box::Center({180, 0}, {120, 90}), "", 60, v.textLight, Align::MiddleLeft);
    rp->textPanelFinish = ui.Label(w, "FinishMessage", Box::Center({0, 345}, {840, 100}), "", 62, Color::Red());
    rp->textResult =
        ui.Label(w, "Won", Box::Center({-190, 180}, {300, 150}), "0", 120, v.textLight, Align::MiddleRight);
    ui.Label(w, "Slash", Box::Center({0, 180}, {60, 150}), "/", 90, WithAlpha(v.textLight, 0.6f));
    rp->textTotal = ui.Label(w, "Possible", Box::Center({190, 180}, {300, 150}), "0", 72, WithAlpha(v.textLight, 0.8f),
                             Align::MiddleLeft);
    ui.Label(w, "PointsLabel", Box::Center({0, 80}, {600, 60}), "points", 40, WithAlpha(v.textLight, 0.6f));

    GameObject* bar = ui.Node(w, "ProgressBar", Box::Center({0, -40}, {780, 150}));
    ui.Image(bar, "Track", Box::Center({0, 20}, {780, 70}), WithAlpha(v.background, 0.9f), "UI/round", true, 34)
        ->raycastTarget = false;
    engine::Image* fill = ui.Image(bar, "Fill", Box::Center({0, 20}, {760, 52}), Color::Red());
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    rp->barFilled = fill;
    rp->progressText = ui.Label(bar, "Percent", Box::Center({0, -50}, {400, 70}), "", 50, v.textLight);
    rp->progressBarPanel = bar;
    rp->approvedText = ui.Label(w, "Rating", Box::Center({0, -190}, {840, 100}), "", 70, Color::Green());
    rp->quizFinishTxt = ui.Label(w, "EndLine", Box::Center({0, -280}, {840, 70}), "", 50, v.textLight);

    engine::Button* close =
        ui.Button(w, "CloseButton", Box::Center({0, -440}, {520, 130}), "CONTINUE", v.correctColor, 60);
    GameObject* finishBts = ui.Node(w, "FinishButtons", Box::Center({0, -440}, {840, 130}));
    engine::Button* again =
        ui.Button(finishBts, "PlayAgain", Box::Center({-210, 0}, {400, 130}), "PLAY AGAIN", v.correctColor, 54);
    engine::Button* quit =
        ui.Button(finishBts, "Quit", Box::Center({210, 0}, {400, 130}), "QUIT", v.incorrectColor, 54);

    rp->backgroundPopUp = shade;
    rp->resultPopUp = popup;
    rp->finishPanelBt = finishBts;
    rp->panelNumCheckPoint = numPanel;
    rp->progressCheck = m_progress;
    rp->closeButton = close->gameObject();
    rp->backGroundObj = rays;
    rp->uiEffectsManager = effects;
    rp->m_waitTime = v.resultBarStepSeconds;
    rp->m_progressBarClip = Sound("progressTick");
    rp->m_goodResult = Sound("goodResult");
    rp->m_incorrectResult = Sound("incorrectResult");
    rp->m_approvedResult = Sound("approvedResult");

    game::GameManager* g = gm;
    game::LifesPanel* lp = refs.lifesPanel;
    // After a checkpoint comes the lives panel's offer. When it cannot open
    // (no advert to offer) it counts as declined, which runs the lives check
    // the checkpoint skipped: a player at 0 lives gets the Out Of Lives offer.
    close->AddListener([rp, lp] {
      rp->DesActive();
      lp->WinLife();
      if (!lp->lifesPopUp->activeSelf()) lp->No();
    });
    // A new game on the same list; closing after the end quits the app.
    again->AddListener([rp, g] {
      rp->ResetFinish();
      rp->textPanelFinish->text.clear();  // shares its place with the checkpoint number
      g->UpdateUI();
    });
    quit->AddListener([rp] { rp->DesActive(); });
    refs.resultPanel = rp;
    gm->m_ResultPanel = rp;
    quizDB->m_ResultPanel = rp;
    refs.lifesPanel->m_ResultPanel = rp;
  }

  void ExitPopup() {
    // Its own shade: leaving this popup must not uncover another one that
    // opened behind it (a checkpoint due in the same moment).
    GameObject* exitShade = ui.Image(canvas, "ExitShade", Box::Fill(), v.shade)->gameObject();
    GameObject* popup = ui.Node(canvas, "ExitPopup", Box::At({0, 0}, L::kPopupCenter, {880, 620}));
    auto* ep = popup->AddComponent<game::ExitPanel>();
    GameObject* rays = Rays(popup);
    GameObject* w = Window(popup, {880, 620});
    ui.Label(w, "Title", Box::Center({0, 200}, {800, 100}), "Leave the game?", 70, v.accent);
    ui.Label(w, "Text", Box::Center({0, 50}, {780, 150}), "Your remaining questions are kept for your next visit.", 44,
             v.textLight);
    engine::Button* yes = ui.Button(w, "Yes", Box::Center({-200, -180}, {340, 130}), "LEAVE", v.incorrectColor, 56);
    engine::Button* no = ui.Button(w, "No", Box::Center({200, -180}, {340, 130}), "STAY", v.correctColor, 56);
    ep->exitPopUp = popup;
    ep->backgroundPopUp = exitShade;
    exitShade->SetActive(false);
    ep->backGroundObj = rays;
    ep->uiEffectsManager = effects;
    yes->AddListener([ep] { ep->Yes(); });
    no->AddListener([ep] { ep->No(); });
    m_exitButton->GetComponent<engine::Button>()->AddListener([ep] { ep->Active(); });
    refs.exitPanel = ep;
  }

  void StartScreen() {
    engine::Image* backdrop = ui.Image(canvas, "StartBackdrop", Box::Fill(), v.background);
    GameObject* start = ui.Node(canvas, "StartPanel", Box::Fill());
    engine::Image* trail = ui.Image(start, "Trail", Box::Center({0, 180}, {1000, 1000}), Color::White(), "UI/trail");
    trail->raycastTarget = false;
    engine::Image* logo = ui.Image(start, "Logo", Box::Center({0, 260}, {940, 280}), Color::White(), "UI/logo");
    logo->preserveAspect = true;
    logo->raycastTarget = false;
    ui.Label(start, "Tagline", Box::Center({0, 40}, {900, 80}), "Name the picture. Keep your lives.", 46,
             WithAlpha(v.textLight, 0.85f));
    engine::Button* play =
        ui.Button(start, "Play", Box::Center({0, -420}, {560, 170}), "PLAY", v.accent, 84, v.background);
    ui.Label(start, "Hint", Box::Center({0, -560}, {900, 60}), "3 lives  -  10, 7 or 1 points a question", 38,
             WithAlpha(v.textLight, 0.6f));

    GameObject* warning = ui.Node(canvas, "WarningPanel", Box::Fill());
    ui.Image(warning, "Shade", Box::Fill(), v.shade);
    GameObject* ww = Window(warning, {900, 760});
    ww->rect().anchoredPosition = {0, 0};
    ui.Label(ww, "Title", Box::Center({0, 270}, {820, 100}), "Before you play", 70, v.accent);
    ui.Label(ww, "Text", Box::Center({0, 60}, {800, 300}),
             "This game keeps your progress and sound settings on this device and may show adverts. Do you want to "
             "continue?",
             44, v.textLight);
    engine::Button* accept = ui.Button(ww, "Yes", Box::Center({-200, -250}, {340, 130}), "OK", v.correctColor, 56);
    engine::Button* decline = ui.Button(ww, "No", Box::Center({200, -250}, {340, 130}), "LEAVE", v.incorrectColor, 56);

    game::StartPanel* sp = startPanel;
    sp->backgroundPopUp = backdrop->gameObject();
    sp->startPanel = start;
    sp->exitBt = m_exitButton;
    sp->exitPanel = refs.exitPanel->gameObject();
    sp->lifesPanel = refs.lifesPanel->gameObject();
    sp->resultPanel = refs.resultPanel->gameObject();
    sp->m_introSound = Sound("intro");
    sp->estelaImg = trail;
    sp->uiEffectsManager = effects;
    sp->warningPanel = warning;
    play->AddListener([sp] { sp->StartGame(); });
    accept->AddListener([sp] { sp->YesWarning(); });
    decline->AddListener([sp] { sp->NoWarning(); });
    gm->backgroundPopUp = backdrop->gameObject();
    gm->startPopUp = start;
    // The exit button appears once play starts.
    m_exitButton->SetActive(false);
  }

  void ErrorPanel() {
    GameObject* panel = ui.Node(canvas, "ErrorPanel", Box::Fill());
    ui.Image(panel, "Shade", Box::Fill(), v.shade);
    GameObject* w = Window(panel, {880, 560});
    ui.Label(w, "Title", Box::Center({0, 170}, {800, 100}), "Something went wrong", 64, Color::Red());
    ui.Label(w, "Text", Box::Center({0, 20}, {780, 160}),
             "The questions could not be loaded.\nPlease reinstall the game.", 44, v.textLight);
    engine::Button* exit = ui.Button(w, "Exit", Box::Center({0, -170}, {380, 130}), "EXIT", v.incorrectColor, 56);
    game::ExitPanel* ep = refs.exitPanel;
    exit->AddListener([ep] { ep->ErrorExit(); });
    leer->errorPanel = panel;
    gm->errorPanel = panel;
  }

  void ZoomView() {
    // The enlarged picture; the question view keeps its sprite in step.
    GameObject* zoom = ui.Node(canvas, "ZoomPanel", Box::Fill());
    engine::Image* img = ui.Image(zoom, "ZoomImage", Box::Center({0, 0}, {1080, 810}), Color::White());
    img->preserveAspect = true;
    refs.quizUI->m_zoomImage = img->gameObject();
    zoom->SetActive(false);
  }

  GameObject* m_exitButton = nullptr;
  GameObject* m_audioButton = nullptr;
  GameObject* m_progress = nullptr;
  engine::Text* m_livesText = nullptr;
  engine::Image* m_lifeImg = nullptr;
};

}  // namespace

QuizSceneRefs BuildQuizScene(engine::Scene& scene, const SceneValues& values) {
  Builder b(scene, values);
  b.Systems();
  b.canvas = scene.CreateObject("Canvas");
  b.canvas->rect().Stretch();
  b.QuestionScreen();
  b.ZoomView();
  b.Blocker();
  b.ScorePopup();
  b.VolumePanel();
  b.Shade();
  b.LivesPopup();
  b.ResultPopup();
  b.ExitPopup();
  b.StartScreen();
  b.ErrorPanel();
  return b.refs;
}

}  // namespace scene
