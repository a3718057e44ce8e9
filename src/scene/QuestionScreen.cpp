/*
 * Builds the question screen, the popup with a question's score and the volume slider, and hands
 * the created objects to the game components as plain pointers. QuestionScreen has to run before
 * the other builders that use its objects: it ends by keeping the two top bar buttons, the
 * progress node and the lives display in members, and VolumePanel hangs its component on one of
 * those buttons. Which texts, marks and icons show during play is left to the components that
 * receive them.
 */
#include "scene/SceneBuilder.h"

namespace scene::build {

// The canvas, gm and player must exist before this call: everything is parented to the first, and
// the last part writes through the other two.
void Builder::QuestionScreen() {
  auto* bg = ui.Image(canvas, "Background", Box::Fill(), v.background);
  // Decoration takes no part in pointer hits. The same is set on the other images here that only
  // show something.
  bg->raycastTarget = false;
  GameObject* quiz = ui.Node(canvas, "Quiz", Box::Fill());

  // Top bar: exit, lives, checkpoint rings, score, sound.
  GameObject* top = ui.Node(quiz, "TopBar", {{0, 1}, {1, 1}, {0, -90}, {0, 180}, {0.5f, 0.5f}});
  ui.Image(top, "Bar", Box::Fill(), WithAlpha(v.panel, 0.9f))->raycastTarget = false;
  engine::Button* exitBt =
      ui.IconButton(top, "ExitButton", Box::At({0, 0.5f}, {70, 0}, {92, 92}), "UI/exit", WithAlpha(v.textLight, 0.85f));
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
  // Same box as InnerTrack, so the coloured arc lies exactly on its grey track. FirstFive and
  // OuterTrack pair up the same way.
  engine::Image* inner = ui.Image(rings, "SecondFive", Box::Fill(26), Color::Green(), "UI/ring");
  for (engine::Image* ring : {outer, inner}) {
    // A radial fill draws only the fillAmount share of the circle: 0 shows nothing, 0.25 a
    // quarter. gm receives both rings below as circleFilled and checkFilled.
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillAmount = 0;
    ring->raycastTarget = false;
  }
  // A child of progress beside rings, not inside it, so the number can stay visible while the
  // rings are hidden.
  engine::Image* countdown = ui.Image(progress, "Countdown", Box::Fill(-20), Color::White(), "countImg/9");
  // What the number counts, shown and hidden with it; it hangs over the
  // row below, between the question's number and its points.
  engine::Text* countdownLabel = Fit(ui.Label(countdown->gameObject(), "Label", Box::At({0.5f, 0}, {0, -20}, {340, 44}),
                                              TrMsg("left to the checkpoint"), 30, v.textLight));
  // One line only, since the box is 44 high; Fit has to deal with longer translations.
  countdownLabel->wrap = false;
  // The outline in the background's colour keeps the letters apart from whatever they hang over.
  countdownLabel->outlineWidth = 3;
  countdownLabel->outlineColor = v.background;
  countdown->preserveAspect = true;
  countdown->raycastTarget = false;

  GameObject* score = ui.Node(top, "Score", Box::At({1, 0.5f}, {-260, 0}, {260, 100}));
  Icon(score, "Coin", Box::At({0, 0.5f}, {40, 0}, {80, 80}), "UI/coin", Color::White());
  engine::Text* total =
      ui.Label(score, "Total", Box::At({0, 0.5f}, {190, 0}, {170, 100}), "0", 64, v.textLight, Align::MiddleLeft);
  GameObject* audioBt = ui.IconButton(top, "AudioButton", Box::At({1, 0.5f}, {-70, 0}, {92, 92}), "audioOn",
                                      WithAlpha(v.textLight, 0.85f))
                            ->gameObject();

  // Question number and current value; in another round its name and
  // "4/10", a long name shrunk to fit short of the number.
  engine::Text* questionLabel = Fit(ui.Label(quiz, "QuestionLabel", Box::At({0, 0}, {140, L::kInfoRowY}, {200, 50}),
                                             TrMsg("QUESTION"), 34, WithAlpha(v.textLight, 0.6f), Align::MiddleLeft));
  // Centred on 312 and 104 wide, it spans 260 to 364. The label before it ends at 140 + 100 = 240,
  // which leaves 20 between them.
  engine::Text* number = Fit(ui.Label(quiz, "QuestionNumber", Box::At({0, 0}, {312, L::kInfoRowY}, {104, 60}), "1", 46,
                                      v.textLight, Align::MiddleLeft));
  number->verbatim = true;
  engine::Image* valueBadge = ui.Image(quiz, "ValueBadge", Box::At({1, 0}, {-150, L::kInfoRowY - 30}, {220, 100}),
                                       v.accent, "UI/round", true, 40);
  valueBadge->raycastTarget = false;
  engine::Text* value =
      ui.Label(valueBadge->gameObject(), "Value", Box::At({0, 0.5f}, {70, 0}, {110, 90}), "10", 58, v.background);
  ui.Label(valueBadge->gameObject(), "Pts", Box::At({1, 0.5f}, {-55, -8}, {90, 60}), TrMsg("pts"), 34, v.background);

  engine::Text* topic =
      ui.Label(quiz, "Topic", Box::At({0, 0}, {400, L::kTopicY}, {720, 70}), "", 50, v.accent, Align::MiddleLeft);
  topic->bestFit = true;
  topic->verbatim = true;  // the bank's own text, in the bank's language

  // The picture on its card.
  // A saturated blue that no flag or emoji is mostly made of: white, grey
  // and black pictures all stand out from it (quizpack validate checks).
  engine::Image* card =
      ui.Image(quiz, "Card", Box::At({0, 0}, L::kCardCenter, L::kCardSize), v.card, "UI/round", true, 48);
  card->raycastTarget = false;
  engine::Image* picture =
      ui.Image(card->gameObject(), "Picture", Box::Center({0, 0}, L::kPictureSize), Color::White(), "UI/placeholder");
  picture->preserveAspect = true;

  engine::Text* questionText =
      ui.Label(quiz, "QuestionText", Box::At({0, 0}, L::kQuestionCenter, L::kQuestionSize), "", 52, v.textLight);
  questionText->bestFit = true;
  questionText->verbatim = true;

  // Four options; the label is each button's first child.
  auto* quizUI = quiz->AddComponent<game::QuizUI>();
  // One letter per option. The loop's four also matches the size of refs.options, so a change in
  // the number of options must touch all three.
  const char* keys[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    // Measured up from the bottom edge, so subtracting goes down the screen: the third option
    // stands at kOptionTopY - 2 * kOptionStep.
    Vector2 pos{540, L::kOptionTopY - L::kOptionStep * static_cast<float>(i)};
    engine::Button* b = ui.Button(quiz, "Option" + std::to_string(i + 1), Box::At({0, 0}, pos, L::kOptionSize), "",
                                  v.option, L::kOptionTextSize);
    b->gameObject()->Find("Label")->GetComponent<engine::Text>()->verbatim = true;
    // The left margin must clear the circle and the mark added below. The mark is the wider: 92
    // around 66 reaches from 20 to 112.
    b->gameObject()->Find("Label")->rect().Stretch(L::kOptionLabelLeft, L::kOptionLabelBottom, L::kOptionLabelRight,
                                                   L::kOptionLabelTop);
    // Added after ui.Button has made the label, which therefore stays the first child. Keep new
    // children below that point too.
    engine::Image* key = ui.Image(b->gameObject(), "Key", Box::At({0, 0.5f}, {66, 0}, {84, 84}),
                                  WithAlpha(v.textLight, 0.16f), "UI/circle");
    key->raycastTarget = false;
    ui.Label(key->gameObject(), "Letter", Box::Fill(), keys[i], 44, v.textLight)->verbatim = true;  // its key
    // A judged answer's tick or cross, over its letter.
    Icon(b->gameObject(), "Mark", Box::At({0, 0.5f}, {66, 0}, {92, 92}), "UI/ok", Color::White());
    auto* ob = b->gameObject()->AddComponent<game::OptionButton>();
    ob->m_rightMark = UiKit::Sprite("UI/ok");
    ob->m_wrongMark = UiKit::Sprite("UI/fail");
    // The same component goes into both lists in the same order, so an index means the same option
    // in either.
    quizUI->m_buttonList.push_back(ob);
    refs.options[static_cast<size_t>(i)] = ob;
  }
  quizUI->m_topic = topic;
  quizUI->m_image = picture->gameObject();
  quizUI->m_question = questionText;
  refs.quizUI = quizUI;

  // player and gm share this one score label; replacing it means changing both pointers.
  player->textTotal = total;
  gm->valorQuestionText = value;
  gm->totalText = total;
  gm->numVidText = numVid;
  gm->totalNumQuestions = number;
  gm->questionLabel = questionLabel;
  gm->lifeImg = lifeImg;
  gm->countdownImg = countdown;
  gm->containerCircleCheck = rings;
  gm->circleFilled = outer;
  gm->checkFilled = inner;
  gm->uiEffectsManager = effects;
  // Colours and waiting times are handed over once, here. Changing the scene values after the
  // build does not reach gm.
  gm->m_correctColor = v.correctColor;
  gm->m_incorrectColor = v.incorrectColor;
  gm->m_waitTime = v.answerFeedbackSeconds;
  gm->m_waitTimePanel = v.scorePopupSeconds;
  gm->m_correctSound = Sound("correct");
  gm->m_incorrectSound = Sound("incorrect");
  gm->m_failQuestion = Sound("failQuestion");

  // Kept for later steps: ExitPopup adds the exit button's listener, VolumePanel uses the audio
  // button, ResultPopup takes the progress node, and LivesPopup the count and the heart.
  m_exitButton = exitBt->gameObject();
  m_audioButton = audioBt;
  m_progress = progress;
  m_livesText = numVid;
  m_lifeImg = lifeImg;
}

// Lays the popup over the question's picture, centred on the same point as its card. Each mark
// carries its own number as a child, so hiding a mark hides that number as well.
void Builder::ScorePopup() {
  engine::Image* panel =
      ui.Image(canvas, "ValorPanel", Box::At({0, 0}, L::kCardCenter, {780, 470}), Color::White(), "UI/round", true, 56);
  panel->raycastTarget = false;
  GameObject* p = panel->gameObject();
  auto* vp = p->AddComponent<game::ValorPanel>();
  vp->titleText = ui.Label(p, "Title", Box::Center({0, 150}, {720, 100}), TrMsg("Correct !"), 68, Color::White());
  vp->titleText->bestFit = true;  // "Segunda oportunidad" is longer than "Second chance"
  GameObject* ok = Icon(p, "OkMark", Box::Center({-250, -40}, {170, 170}), "UI/ok", Color::White());
  // The number halfway between the mark and the coin (or the life).
  vp->correctText = ui.Label(ok, "Points", Box::Center({250, 0}, {300, 140}), "", 100, Color::White());
  // Shares its place with OkMark, so the two are alternatives. ValorPanel gets them as okImg and
  // failImg.
  GameObject* fail = Icon(p, "FailMark", Box::Center({-250, -40}, {170, 170}), "UI/fail", Color::White());
  vp->incorrectText = ui.Label(fail, "Points", Box::Center({250, 0}, {300, 140}), "", 100, Color::White());
  vp->coinImg = ui.Image(p, "Coin", Box::Center({250, -40}, {120, 120}), Color::White(), "UI/coin");
  vp->coinImg->preserveAspect = true;
  vp->valorText = ui.Label(p, "PointsLost", Box::Center({0, -160}, {400, 60}), TrMsg("points lost"), 38,
                           WithAlpha(Color::White(), 0.85f))
                      ->gameObject();
  // The life icon the failed question shows in place of the coin.
  engine::Image* life = ui.Image(p, "LifeIcon", Box::Center({0, 0}, {1, 1}), Color::White(), "UI/life");
  vp->vidaImg = life;
  vp->okImg = ok;
  vp->failImg = fail;
  vp->panelValor = p;
  vp->uiEffectsManager = effects;
  // Only the icon is hidden here; this step leaves the popup itself active.
  life->gameObject()->SetActive(false);
  gm->valorPanel = p;
}

// Needs m_audioButton from QuestionScreen. AudioManager sits on that button and not on the panel,
// so it stays active while the panel is hidden.
void Builder::VolumePanel() {
  engine::Image* panel =
      ui.Image(canvas, "VolumePanel", Box::At({1, 1}, {-300, -270}, {560, 150}), v.panel, "UI/round", true, 40);
  GameObject* p = panel->gameObject();
  Icon(p, "Speaker", Box::At({0, 0.5f}, {60, 0}, {70, 70}), "audioOn", Color::White());
  auto* track = ui.Image(p, "Slider", Box::At({0, 0.5f}, {310, 0}, {380, 60}), WithAlpha(v.background, 0.9f),
                         "UI/round", true, 30);
  auto* fill = ui.Image(track->gameObject(), "Fill", Box::Fill(), v.accent, "UI/round", true, 30);
  // Fill and handle ignore the pointer, so a press on them reaches the track, the object that
  // carries the Slider.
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
  // The button has no listener until this line; QuestionScreen only creates it.
  m_audioButton->GetComponent<engine::Button>()->AddListener([am] { am->ChangeAudioManager(); });
  refs.audioManager = am;
}

}  // namespace scene::build
