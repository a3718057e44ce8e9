// The daily ten: its round, the result card it ends with, and its button
// and line on the start screen.
#include "game/panels/DailyCard.h"
#include "game/play/DailyRound.h"
#include "scene/Orientation.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

// Builds the round and its card, then ties them to each other and to the start screen. The start
// screen's daily button and status line, the exit button and the history must exist already, since
// their pointers are copied here.
void Builder::DailyScreen() {
  auto* round = scene.CreateObject("DailyRound", scene.Find("Systems"))->AddComponent<game::DailyRound>();

  GameObject* root = ui.Node(canvas, "DailyCard", Box::Fill());
  auto* card = root->AddComponent<game::DailyCard>();
  ui.Image(root, "Shade", Box::Fill(), v.shade);
  GameObject* w = Window(root, {920, 1000});
  // Every line made here shares the window's 840 wide column and starts empty; only height, size
  // and colour differ.
  auto label = [&](const char* name, float y, float height, float size, Color color) {
    engine::Text* t = ui.Label(w, name, Box::Center({0, y}, {840, height}), "", size, color);
    t->bestFit = true;
    return t;
  };
  ui.Label(w, "Title", Box::Center({0, 420}, {840, 100}), TrMsg("Daily ten"), 74, v.accent)->bestFit = true;
  card->dayText = label("Day", 340, 60, 44, WithAlpha(v.textLight, 0.75f));
  card->scoreText = label("Score", 225, 120, 84, v.textLight);
  GameObject* marks = ui.Node(w, "Marks", Box::Center({0, 90}, {780, 70}));
  for (size_t i = 0; i < game::DailyRound::kQuestions; ++i) {
    // 4.5 is the middle of the indices 0 to 9, so ten marks are centred: the first sits at -351,
    // the last at 351. With 66 wide marks the row reaches 384 each way, inside the 780 wide node.
    const float x = (static_cast<float>(i) - 4.5f) * 78;
    engine::Image* m = ui.Image(marks, "Mark" + std::to_string(i + 1), Box::Center({x, 0}, {66, 66}),
                                WithAlpha(v.textLight, 0.25f), "UI/round", true, 16);
    m->raycastTarget = false;
    card->marks.push_back(m);
  }
  card->right = v.correctColor;
  card->later = v.accent;
  card->failed = v.incorrectColor;
  // The same faint colour the marks are created with above; change both together.
  card->unplayed = WithAlpha(v.textLight, 0.25f);
  card->streakText = label("Streak", -30, 64, 44, v.textLight);
  card->noteText = label("Note", -110, 64, 38, WithAlpha(v.textLight, 0.75f));
  card->copiedText = label("Copied", -195, 60, 38, v.accent);
  engine::Button* copy =
      ui.Button(w, "Copy", Box::Center({-210, -360}, {400, 130}), TrMsg("COPY RESULT"), v.accent, 50, v.background);
  engine::Button* close =
      ui.Button(w, "Close", Box::Center({210, -360}, {400, 130}), TrMsg("CLOSE"), WithAlpha(v.textLight, 0.16f), 50);
  copy->AddListener([card] { card->Copy(); });
  close->AddListener([card] { card->Close(); });
  // The card reaches the round only through this callback.
  card->closed = [round] { round->CardClosed(); };
  root->SetActive(false);
  m_dailyCard = root;

  round->gameManager = gm;
  round->startPanel = startPanel;
  round->card = card;
  round->exitButton = m_exitButton;
  round->history = history;
  game::StartMenu* menu = m_start.menu;
  menu->daily = round;
  menu->dailyButton = m_start.daily->gameObject();
  // Relies on the button having a child named "Label"; the result is used unchecked.
  menu->dailyLabel = m_start.daily->gameObject()->Find("Label")->GetComponent<engine::Text>();
  menu->dailyStatus = m_start.dailyStatus;
  m_start.daily->AddListener([round] { round->Press(); });
}

// The card's root fills the canvas, so the popup loop in Landscape skips it and its window needs
// this pose. The 1000 tall window becomes 850 tall. DailyScreen must have run first to set
// m_dailyCard.
void Builder::DailyScreenLandscape(OrientationLayout& layout) {
  // Above the banner's strip, a little smaller.
  layout.Add(m_dailyCard->Find("Window"), Box::Center({0, 75}, {920, 1000}), 0.85f);
}

}  // namespace scene::build
