// What the player missed in this game, opened from the results.
#include "game/panels/ReviewPanel.h"
#include "scene/Orientation.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

namespace {
// These group sizes serve both the portrait build and ReviewLandscape, and the children sit at
// offsets from each group's centre. In the 1000-wide header the counter covers x -500 to -340 and
// the title -320 to 320, so a narrower header would leave the counter sticking out.
constexpr Vector2 kHeader{1000, 120};
constexpr Vector2 kDetails{1000, 560};
constexpr Vector2 kButtons{1000, 120};

// The answer colours, lighter: text on the dark backdrop.
Color Light(Color c) { return {c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, c.a}; }

}  // namespace

// Needs canvas and history to be set and the results popup to be built, since it wires itself into
// refs.resultPanel and into that popup's button.
void Builder::ReviewScreen() {
  GameObject* screen = ui.Node(canvas, "Review", Box::Fill());
  ui.Image(screen, "Backdrop", Box::Fill(), v.background);
  auto* rv = screen->AddComponent<game::ReviewPanel>();
  rv->history = history;
  rv->panel = screen;
  const Color dim = WithAlpha(v.textLight, 0.7f);

  GameObject* header = ui.Node(screen, "Header", Box::Center({0, 870}, kHeader));
  Fit(ui.Label(header, "Title", Box::Center({0, 0}, {640, 100}), TrMsg("What you missed"), 72, v.accent));
  rv->counter = ui.Label(header, "Counter", Box::Center({-420, 0}, {160, 80}), "", 44, dim);
  engine::Button* close = ui.IconButton(header, "Close", Box::Center({440, 0}, {90, 90}), "UI/close", v.textLight);

  engine::Image* card = ui.Image(screen, "Card", Box::Center({0, 420}, L::kCardSize), v.card, "UI/round", true, 48);
  // The card gives up presses but the picture on it does not: pressing the picture is what opens
  // the zoom.
  card->raycastTarget = false;
  rv->picture =
      ui.Image(card->gameObject(), "Picture", Box::Center({0, 0}, L::kPictureSize), Color::White(), "UI/placeholder");
  rv->picture->preserveAspect = true;

  // The rows are stacked within y -280 to 280: topic 205 to 265, question 70 to 200, answer -30 to
  // 50, pressed -170 to -50, life lost -260 to -190. Growing one means moving its neighbours.
  GameObject* details = ui.Node(screen, "Details", Box::Center({0, -230}, kDetails));
  rv->topic = Fit(ui.Label(details, "Topic", Box::Center({0, 235}, {980, 60}), "", 40, dim));
  rv->question = Fit(ui.Label(details, "Question", Box::Center({0, 135}, {980, 130}), "", 52, v.textLight));
  rv->answer = Fit(ui.Label(details, "Answer", Box::Center({0, 10}, {980, 80}), "", 50, Light(v.correctColor)));
  rv->pressed = Fit(ui.Label(details, "Pressed", Box::Center({0, -110}, {980, 120}), "", 46, Light(v.incorrectColor)));
  for (engine::Text* t : {rv->topic, rv->question}) t->verbatim = true;
  GameObject* lost = ui.Node(details, "LifeLost", Box::Center({0, -225}, {700, 70}));
  Icon(lost, "Icon", Box::Center({-230, 0}, {60, 60}), "UI/life", v.incorrectColor);
  Fit(ui.Label(lost, "Text", Box::Center({50, 0}, {460, 64}), TrMsg("This one cost a life."), 40, dim,
               Align::MiddleLeft));
  // The whole row is handed over, so hiding it takes the icon and the text together.
  rv->lifeLost = lost;

  GameObject* buttons = ui.Node(screen, "Buttons", Box::Center({0, -650}, kButtons));
  rv->previous = ui.Button(buttons, "Previous", Box::Center({-250, 0}, {460, 115}), TrMsg("PREVIOUS"),
                           WithAlpha(v.textLight, 0.16f), 50);
  rv->next = ui.Button(buttons, "Next", Box::Center({250, 0}, {460, 115}), TrMsg("NEXT"), v.accent, 50, v.background);

  close->AddListener([rv] { rv->Close(); });
  rv->previous->AddListener([rv] { rv->Previous(); });
  rv->next->AddListener([rv] { rv->Next(); });
  // Its picture opens large over it, as on the question screen.
  ZoomOver(screen, rv->picture);

  // The results open it: a row of their own above their buttons.
  refs.resultPanel->review = rv;
  // Found by path, so renaming an object on the way means changing it here too.
  engine::Button* open = scene.Find("Canvas/ResultPopup/Window/ReviewButton")->GetComponent<engine::Button>();
  open->AddListener([rv] { rv->Open(); });
  screen->SetActive(false);
}

// Moves the four groups and leaves their children at their offsets inside them. The lookups go by
// name, so ReviewScreen must have run.
void Builder::ReviewLandscape(OrientationLayout& layout) {
  constexpr float kScale = 0.8f;
  auto pose = [&](const char* path, Vector2 anchor, Vector2 pos, Vector2 size) {
    layout.Add(scene.Find(std::string("Canvas/Review/") + path), Box::At(anchor, pos, size), kScale);
  };
  pose("Header", {0.5f, 1}, {0, -70}, kHeader);
  pose("Card", {0.26f, 0.5f}, {0, -10}, L::kCardSize);
  pose("Details", {0.74f, 0.5f}, {0, 70}, kDetails);
  pose("Buttons", {0.74f, 0}, {0, 215}, kButtons);
}

}  // namespace scene::build
