// Practice: where it starts (over the statistics) and its result at the end.
#include "game/panels/PracticePanel.h"
#include "game/panels/StatisticsPanel.h"
#include "game/play/PracticeRound.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

// Builds the popup that starts a practice round and the card that ends it, both wired to one
// PracticeRound. startPanel, m_exitButton, m_statistics and m_practiseButton are read here, so the
// steps that set them must have run before.
void Builder::PracticeScreen() {
  // The round itself: the question screen plays it.
  auto* round = scene.CreateObject("PracticeRound", scene.Find("Systems"))->AddComponent<game::PracticeRound>();
  // The round lives under Systems and not in the popup, so hiding the popup leaves the round's
  // object active.
  round->gameManager = gm;
  round->startPanel = startPanel;
  round->exitButton = m_exitButton;
  round->history = history;

  GameObject* popup = ui.Node(canvas, "Practice", Box::Fill());
  ui.Image(popup, "Shade", Box::Fill(), v.shade);
  const Vector2 size{920, 940};
  GameObject* w = Window(popup, size);
  auto* pp = popup->AddComponent<game::PracticePanel>();
  pp->history = history;
  pp->round = round;
  pp->statistics = m_statistics;
  pp->panel = popup;
  ui.Label(w, "Title", Box::Center({0, 370}, {700, 100}), TrMsg("Practice"), 72, v.accent);
  // In a window of 920 by 940 this centres the button at (380, 390), 80 in from the right and top
  // edges.
  engine::Button* close =
      ui.IconButton(w, "Close", Box::Center({size.x / 2 - 80, size.y / 2 - 80}, {90, 90}), "UI/close", v.textLight);
  pp->message = ui.Label(w, "Message", Box::Center({0, 200}, {820, 200}), "", 44, v.textLight);
  pp->message->bestFit = true;
  // The explanation below is a child of this button: it moves with it, is hidden with it, and its
  // -230 counts from the button's centre.
  pp->start = ui.Button(w, "Start", Box::Center({0, 0}, {520, 130}), TrMsg("START"), v.correctColor, 60);
  // How it chooses, under Start.
  engine::Text* how = ui.Label(pp->start->gameObject(), "How", Box::Center({0, -230}, {800, 220}),
                               TrMsg("A question you miss comes back soon. Right a few times in a row, it comes "
                                     "back less and less often."),
                               40, WithAlpha(v.textLight, 0.75f));
  how->bestFit = true;
  pp->topicsTitle = ui.Label(w, "TopicsTitle", Box::Center({0, 40}, {820, 70}),
                             TrMsg("Or practise a topic you often miss:"), 40, WithAlpha(v.textLight, 0.75f));
  pp->topicsTitle->bestFit = true;
  for (int i = 0; i < game::Practice::kWeakTopics; ++i) {
    // Rows go down in steps of 140, with centres at -80, then -220. At 115 high they leave gaps of
    // 25.
    engine::Button* b = ui.Button(w, "Topic" + std::to_string(i + 1),
                                  Box::Center({0, -80 - 140.0f * static_cast<float>(i)}, {760, 115}), "",
                                  WithAlpha(v.textLight, 0.16f), 42);
    engine::Text* label = b->gameObject()->Find("Label")->GetComponent<engine::Text>();
    label->bestFit = true;
    label->verbatim = true;  // the bank's topic name and a percentage
    // Captured by value, so each listener keeps its own index. Buttons are pushed in the same
    // order.
    const size_t index = static_cast<size_t>(i);
    b->AddListener([pp, index] { pp->StartTopic(index); });
    pp->topicButtons.push_back(b);
  }
  close->AddListener([pp] { pp->Close(); });
  pp->start->AddListener([pp] { pp->StartDue(); });
  // Activated in the step that gives it a listener, so that a press has a popup to open.
  m_practiseButton->gameObject()->SetActive(true);
  m_practiseButton->AddListener([pp] { pp->Open(); });
  popup->SetActive(false);

  // The result, over the question screen when the round is over.
  GameObject* card = ui.Node(canvas, "PracticeCard", Box::Fill());
  ui.Image(card, "Shade", Box::Fill(), v.shade);
  GameObject* cw = Window(card, {880, 620});
  ui.Label(cw, "Title", Box::Center({0, 200}, {800, 100}), TrMsg("Practice done"), 70, v.accent);
  round->cardText = ui.Label(cw, "Text", Box::Center({0, 70}, {800, 90}), "", 50, v.textLight);
  round->cardText->bestFit = true;
  round->cardNext = ui.Label(cw, "Next", Box::Center({0, -40}, {800, 110}), "", 38, WithAlpha(v.textLight, 0.75f));
  round->cardNext->bestFit = true;
  engine::Button* done = ui.Button(cw, "Done", Box::Center({0, -200}, {420, 130}), TrMsg("DONE"), v.correctColor, 56);
  // The listener only tells the round; it does not hide the card itself.
  done->AddListener([round] { round->CardClosed(); });
  round->card = card;
  // Hidden until needed; the round reaches it through its card pointer.
  card->SetActive(false);
}

}  // namespace scene::build
