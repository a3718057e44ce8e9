// The start screen: one place for everything a visit can begin with. In
// portrait a column under the logo; in landscape the logo on the left and
// the column on the right. Both keep clear of the bottom strip, where a
// banner may stand over every screen.
#include "engine/Files.h"
#include "engine/I18n.h"
#include "game/panels/LanguageSetting.h"
#include "game/panels/MotionSetting.h"
#include "game/panels/TextSizeSetting.h"
#include "scene/Orientation.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

namespace {
// Column centres in landscape, as anchors.
constexpr Vector2 kLeftColumn{0.28f, 0.5f};
// Both columns stand 0.22 of the width from the middle, so moving one calls for moving the other.
constexpr Vector2 kRightColumn{0.72f, 0.5f};

// A template so that one helper takes both a translatable TrMsg and a plain string, such as the ""
// of labels that are filled later.
template <class TextOrMsg>
engine::Text* FitLabel(UiKit& ui, GameObject* parent, const std::string& name, const Box& box, const TextOrMsg& text,
                       float size, Color color) {
  engine::Text* t = ui.Label(parent, name, box, text, size, color);
  t->bestFit = true;
  return t;
}
}  // namespace

// Runs after Systems and after the popups: it reads startPanel, gm, keeper and effects, and goes
// through refs.exitPanel, refs.lifesPanel, refs.resultPanel and m_exitButton, which must all be
// set.
void Builder::StartScreen() {
  // A sibling of the start panel and not its child, so the two can be shown and hidden separately.
  engine::Image* backdrop = ui.Image(canvas, "StartBackdrop", Box::Fill(), v.background);
  GameObject* start = ui.Node(canvas, "StartPanel", Box::Fill());
  // A reference, so what is stored through p stays in m_start for the screens built later and for
  // StartScreenLandscape.
  StartPlaces& p = m_start;
  p.panel = start;
  engine::Image* trail = ui.Image(start, "Trail", Box::Center({0, 460}, {900, 900}), Color::White(), "UI/trail");
  // The trail covers y 10 to 910 and so lies behind the Play button (35 to 205). It is decoration
  // and must not take presses.
  trail->raycastTarget = false;
  engine::Image* logo = ui.Image(start, "Logo", Box::Center({0, 540}, {940, 280}), Color::White(), "UI/logo");
  logo->preserveAspect = true;
  logo->raycastTarget = false;
  FitLabel(ui, start, "Tagline", Box::Center({0, 350}, {900, 76}), TrMsg("Name the picture. Keep your lives."), 46,
           WithAlpha(v.textLight, 0.85f));
  FitLabel(ui, start, "Hint", Box::Center({0, 275}, {900, 56}), TrMsg("3 lives  -  10, 7 or 1 points a question"), 38,
           WithAlpha(v.textLight, 0.6f));

  // The column: the main button (Play, or Continue with what it continues
  // written under it), a new game or the topics, the daily round and the
  // statistics. Screens not built yet keep their place hidden.
  p.play = ui.Button(start, "Play", Box::Center({0, 120}, {600, 170}), TrMsg("PLAY"), v.accent, 84, v.background);
  // Empty for now; the start menu gets this label below and writes it.
  p.summary = FitLabel(ui, start, "Summary", Box::Center({0, -5}, {960, 60}), "", 40, WithAlpha(v.textLight, 0.8f));
  const Color secondary = WithAlpha(v.textLight, 0.16f);
  // NEW GAME and CHOOSE TOPICS share one box, so only one of them should show at a time. The loop
  // below hides the first, and the menu gets both objects so that it can swap them.
  p.newGame = ui.Button(start, "NewGame", Box::Center({0, -115}, {520, 110}), TrMsg("NEW GAME"), secondary, 48);
  p.topics = ui.Button(start, "Topics", Box::Center({0, -115}, {520, 110}), TrMsg("CHOOSE TOPICS"), secondary, 48);
  // The boxes of the lower column are spaced by hand: daily -345 to -215, its status -418 to -362,
  // statistics -555 to -455. A taller button needs the ones below it moved down.
  p.daily = ui.Button(start, "Daily", Box::Center({0, -280}, {600, 130}), TrMsg("DAILY TEN"), v.correctColor, 60);
  p.dailyStatus =
      FitLabel(ui, start, "DailyStatus", Box::Center({0, -390}, {900, 56}), "", 38, WithAlpha(v.textLight, 0.75f));
  p.statistics = ui.Button(start, "Statistics", Box::Center({0, -505}, {520, 100}), TrMsg("STATISTICS"), secondary, 46);
  for (engine::Button* b : {p.newGame, p.daily, p.statistics}) b->gameObject()->SetActive(false);

  // Checked once, while the screen is built, so the notice neither appears nor goes away later.
  // Another window holding the data is tested first and decides the text, even when the folder
  // cannot be written either.
  if (engine::Files::DataHeldByAnother() || !engine::Files::DataWritable()) {
    // Said where the player looks before playing, not only in a log;
    // between the two corner buttons, above the banner's strip.
    FitLabel(ui, start, "StorageNotice", Box::At({0.5f, 0}, {0, 285}, {480, 150}),
             engine::Files::DataHeldByAnother()
                 ? TrMsg("The game is already open in another window: this one plays without saving.")
                 : TrMsg("Your progress will not be kept: the game cannot save in its data folder."),
             36, v.accent);
  }

  // Unlike the two confirmations, this panel is not hidden here; it is handed to startPanel, whose
  // YesWarning and NoWarning answer its buttons.
  GameObject* warning = ui.Node(canvas, "WarningPanel", Box::Fill());
  ui.Image(warning, "Shade", Box::Fill(), v.shade);
  GameObject* ww = Window(warning, {900, 760});
  ww->rect().anchoredPosition = {0, 0};
  ui.Label(ww, "Title", Box::Center({0, 270}, {820, 100}), TrMsg("Before you play"), 70, v.accent);
  ui.Label(ww, "Text", Box::Center({0, 60}, {800, 300}),
           TrMsg("This game keeps your progress and sound settings on this device and may show adverts. Do you want to "
                 "continue?"),
           44, v.textLight);
  engine::Button* accept = ui.Button(ww, "Yes", Box::Center({-200, -250}, {340, 130}), TrMsg("OK"), v.correctColor, 56);
  engine::Button* decline =
      ui.Button(ww, "No", Box::Center({200, -250}, {340, 130}), TrMsg("LEAVE"), v.incorrectColor, 56);

  // The local copy is for the lambdas below: naming the member startPanel in them would capture
  // the builder instead of the component.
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
  auto* menu = start->AddComponent<game::StartMenu>();
  p.menu = menu;
  menu->startPanel = sp;
  menu->gameManager = gm;
  menu->keeper = keeper;
  // The menu needs the text inside the button, which is the button's child "Label", to change its
  // wording between Play and Continue.
  menu->playLabel = p.play->gameObject()->Find("Label")->GetComponent<engine::Text>();
  menu->summary = p.summary;
  // The label's normal colour is kept beside the notice colour, so the menu can use the accent for
  // a notice and still return to the usual look.
  menu->summaryColor = p.summary->color;
  menu->noticeColor = v.accent;
  menu->newGameButton = p.newGame->gameObject();
  menu->topicsButton = p.topics->gameObject();
  p.play->AddListener([menu] { menu->Play(); });
  // A new game starts with the choice of topics. ConfirmNewGame is called from the Yes button that
  // NewGameConfirm makes.
  p.newGame->AddListener([menu] { menu->ChooseTopics(); });
  NewGameConfirm(menu);
  accept->AddListener([sp] { sp->YesWarning(); });
  decline->AddListener([sp] { sp->NoWarning(); });
  QuitConfirm(start);
  // The text size, top right, opposite the way out; the language beside it
  // (hidden until there is more than one to choose from).
  engine::Button* size = ui.Button(start, "TextSize", Box::At({1, 1}, {-150, -110}, {130, 100}), TrMsg("Aa"),
                                   WithAlpha(v.textLight, 0.16f), 52);
  // The setting lives on its own button, and its caption hangs below: the button ends 50 under its
  // centre, and the caption covers 57 to 113 under it.
  auto* setting = size->gameObject()->AddComponent<game::TextSizeSetting>();
  setting->label =
      ui.Label(size->gameObject(), "Word", Box::Center({0, -85}, {260, 56}), "", 34, WithAlpha(v.textLight, 0.85f));
  size->AddListener([setting] { setting->Next(); });
  // The language: its code on the button, its own name under it; each
  // press shows the next one.
  p.language = ui.Button(start, "Language", Box::At({1, 1}, {-400, -110}, {130, 100}), "", secondary, 44);
  auto* chooser = p.language->gameObject()->AddComponent<game::LanguageSetting>();
  chooser->code = p.language->gameObject()->Find("Label")->GetComponent<engine::Text>();
  // Narrower than the captions on either side, because the buttons stand 250 apart. From the right
  // edge the captions cover 20 to 280, 290 to 510 and 520 to 780, which leaves gaps of 10.
  chooser->label = ui.Label(p.language->gameObject(), "Word", Box::Center({0, -85}, {220, 56}), "", 34,
                            WithAlpha(v.textLight, 0.85f));
  // Outlined: the spinning trail passes behind it.
  chooser->label->outlineWidth = 3;
  chooser->label->outlineColor = v.background;
  p.language->AddListener([chooser] { chooser->Next(); });
  p.language->gameObject()->SetActive(engine::i18n::Shipped().size() > 1);
  // "Reduce motion": the falling background and the rays stand still.
  engine::Button* motion = ui.Button(start, "Motion", Box::At({1, 1}, {-650, -110}, {130, 100}), "", secondary, 44);
  Icon(motion->gameObject(), "Rays", Box::Center({0, 0}, {84, 84}), "UI/rays", v.textLight);
  auto* still = motion->gameObject()->AddComponent<game::MotionSetting>();
  still->label =
      ui.Label(motion->gameObject(), "Word", Box::Center({0, -85}, {260, 56}), "", 34, WithAlpha(v.textLight, 0.85f));
  still->label->outlineWidth = 3;
  still->label->outlineColor = v.background;
  motion->AddListener([still] { still->Toggle(); });
  // The same two objects that startPanel holds, so replacing either one means setting it in both
  // places.
  gm->backgroundPopUp = backdrop->gameObject();
  gm->startPopUp = start;
  // The exit button appears once play starts.
  m_exitButton->SetActive(false);
}

// Finds the objects by name under the start panel, so each string has to match the name given
// where the object is made, and all the screens that add to the panel must be built first.
void Builder::StartScreenLandscape(OrientationLayout& layout) {
  auto pose = [&](const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    layout.Add(m_start.panel->Find(name), Box::At(anchor, pos, size));
  };
  pose("Trail", kLeftColumn, {0, 110}, {760, 760});
  pose("Logo", kLeftColumn, {0, 150}, {820, 245});
  pose("Tagline", kLeftColumn, {0, -60}, {820, 70});
  pose("Hint", kLeftColumn, {0, -130}, {820, 52});
  // Made only when StartScreen found that nothing can be saved, so this name is not there in every
  // run.
  pose("StorageNotice", kLeftColumn, {0, -250}, {640, 110});
  // The right column is packed tighter than in portrait: Play covers y 145 to 295 and the summary
  // 87 to 143, only 2 apart.
  pose("Play", kRightColumn, {0, 220}, {560, 150});
  pose("Summary", kRightColumn, {0, 115}, {640, 56});
  // The same pose as Topics, since the two take turns in one place.
  pose("NewGame", kRightColumn, {0, 20}, {480, 100});
  pose("Topics", kRightColumn, {0, 20}, {480, 100});
  pose("Daily", kRightColumn, {0, -125}, {560, 120});
  pose("DailyStatus", kRightColumn, {0, -218}, {640, 50});
  pose("Statistics", kRightColumn, {0, -310}, {480, 90});
  pose("Quit", {0, 1}, {120, -120}, {100, 100});
  pose("TextSize", {1, 1}, {-150, -100}, {130, 100});
  pose("Language", {1, 1}, {-400, -100}, {130, 100});
  pose("Motion", {1, 1}, {-650, -100}, {130, 100});
  // These two are not made in StartScreen or its helpers, but have to hang under the same start
  // panel to be found.
  pose("InfoButton", {0, 0}, {150, 290}, {110, 110});
  pose("DonateButton", {1, 0}, {-150, 290}, {110, 110});
}

// The button is a child of the start panel and disappears with it, while the confirmation is a
// child of the canvas, made later so that it lies over the panel.
void Builder::QuitConfirm(GameObject* start) {
  // Leaving from the start screen: its own button (and Escape) ask first,
  // and "Leave" saves exactly as the exit confirmation does.
  engine::Button* quit =
      ui.IconButton(start, "Quit", Box::At({0, 1}, {120, -130}, {100, 100}), "UI/exit", WithAlpha(v.textLight, 0.85f));
  ui.Label(quit->gameObject(), "Word", Box::Center({0, -85}, {220, 56}), TrMsg("Quit"), 36,
           WithAlpha(v.textLight, 0.85f));
  GameObject* confirm = ui.Node(canvas, "QuitConfirm", Box::Fill());
  ui.Image(confirm, "Shade", Box::Fill(), v.shade);
  GameObject* w = Window(confirm, {880, 620});
  ui.Label(w, "Title", Box::Center({0, 200}, {800, 100}), TrMsg("Leave the game?"), 70, v.accent);
  engine::Text* text = ui.Label(w, "Text", Box::Center({0, 50}, {780, 150}), "", 44, v.textLight);
  engine::Button* yes =
      ui.Button(w, "Yes", Box::Center({-200, -180}, {340, 130}), TrMsg("LEAVE"), v.incorrectColor, 56);
  engine::Button* no = ui.Button(w, "No", Box::Center({200, -180}, {340, 130}), TrMsg("STAY"), v.correctColor, 56);
  confirm->SetActive(false);
  game::ExitPanel* ep = refs.exitPanel;
  // The text is asked for at each press, not once here, so that it fits the moment of leaving. It
  // is set before the window shows, as the label starts empty.
  quit->AddListener([confirm, text] {
    text->Set(game::ExitPanel::LeavingText());
    confirm->SetActive(true);
  });
  yes->AddListener([ep] { ep->Yes(); });
  no->AddListener([confirm] { confirm->SetActive(false); });
}

// Only builds the window and hands it over. Unlike QuitConfirm, no button here opens it: the menu
// receives the panel and its text and has to fill and show them itself.
void Builder::NewGameConfirm(game::StartMenu* menu) {
  GameObject* confirm = ui.Node(canvas, "NewGameConfirm", Box::Fill());
  ui.Image(confirm, "Shade", Box::Fill(), v.shade);
  GameObject* w = Window(confirm, {880, 620});
  FitLabel(ui, w, "Title", Box::Center({0, 200}, {800, 100}), TrMsg("Start a new game?"), 70, v.accent);
  engine::Text* text = FitLabel(ui, w, "Text", Box::Center({0, 50}, {780, 150}), "", 44, v.textLight);
  engine::Button* yes =
      ui.Button(w, "Yes", Box::Center({-200, -180}, {340, 130}), TrMsg("NEW GAME"), v.incorrectColor, 50);
  engine::Button* no = ui.Button(w, "No", Box::Center({200, -180}, {340, 130}), TrMsg("KEEP IT"), v.correctColor, 50);
  confirm->SetActive(false);
  menu->confirmPanel = confirm;
  menu->confirmText = text;
  yes->AddListener([menu] { menu->ConfirmNewGame(); });
  no->AddListener([menu] { menu->KeepGame(); });
}

// Needs leer and gm from Systems and refs.exitPanel from the popups.
void Builder::ErrorPanel() {
  GameObject* panel = ui.Node(canvas, "ErrorPanel", Box::Fill());
  ui.Image(panel, "Shade", Box::Fill(), v.shade);
  GameObject* w = Window(panel, {880, 560});
  ui.Label(w, "Title", Box::Center({0, 170}, {800, 100}), TrMsg("Something went wrong"), 64, Color::Red());
  ui.Label(w, "Text", Box::Center({0, 20}, {780, 160}),
           TrMsg("The questions could not be loaded.\nPlease reinstall the game."), 44, v.textLight);
  engine::Button* exit = ui.Button(w, "Exit", Box::Center({0, -170}, {380, 130}), TrMsg("EXIT"), v.incorrectColor, 56);
  game::ExitPanel* ep = refs.exitPanel;
  // Leaves through ErrorExit and not through Yes, which the ordinary quit confirmation uses.
  exit->AddListener([ep] { ep->ErrorExit(); });
  // One panel serves both the loader and the game manager, so a failure noticed by either shows
  // the same message.
  leer->errorPanel = panel;
  gm->errorPanel = panel;
}

}  // namespace scene::build
