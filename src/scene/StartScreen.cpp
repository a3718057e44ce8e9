/*
 * Builds the start screen, the two questions that can appear over it and the panel for a failed
 * load. Each method lays out its objects under the canvas, then hands them to the components made
 * by Systems() and ties the buttons to those components' methods. StartScreen() calls
 * QuitConfirm() itself, while ErrorPanel() is a separate step. All three take refs.exitPanel from
 * the builder, so the exit popup must be built before them.
 */
#include "engine/Files.h"
#include "game/panels/TextSizeSetting.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

// Dereferences startPanel, gm, m_exitButton and the exit, lives and result panels without null
// checks, so the steps that create them must have run.
void Builder::StartScreen() {
  // A sibling of the start node, not its child, so hiding one leaves the other as it is. Created
  // first, it lies behind the start screen.
  engine::Image* backdrop = ui.Image(canvas, "StartBackdrop", Box::Fill(), v.background);
  GameObject* start = ui.Node(canvas, "StartPanel", Box::Fill());
  // Reaches from 680 down to -320 around the centre, which ends 15 units above the Play button's
  // top edge at -335.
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
  if (!engine::Files::DataWritable()) {
    // Said where the player looks before playing, not only in a log.
    engine::Text* notice =
        ui.Label(start, "StorageNotice", Box::Center({0, -760}, {960, 130}),
                 "Your progress will not be kept: the game cannot save in its data folder.", 40, v.accent);
    notice->bestFit = true;
  }

  // Created after the start node on the same canvas, so it is drawn over it.
  GameObject* warning = ui.Node(canvas, "WarningPanel", Box::Fill());
  ui.Image(warning, "Shade", Box::Fill(), v.shade);
  GameObject* ww = Window(warning, {900, 760});
  ww->rect().anchoredPosition = {0, 0};
  ui.Label(ww, "Title", Box::Center({0, 270}, {820, 100}), "Before you play", 70, v.accent);
  ui.Label(ww, "Text", Box::Center({0, 60}, {800, 300}),
           "This game keeps your progress and sound settings on this device and may show adverts. Do you want to "
           "continue?",
           44, v.textLight);
  // The two buttons span -370 to -30 and 30 to 370, leaving a gap of 60 between them inside the
  // 900-wide window.
  engine::Button* accept = ui.Button(ww, "Yes", Box::Center({-200, -250}, {340, 130}), "OK", v.correctColor, 56);
  engine::Button* decline = ui.Button(ww, "No", Box::Center({200, -250}, {340, 130}), "LEAVE", v.incorrectColor, 56);

  // A local copy for the listeners to capture. The Builder is gone once BuildQuizScene() returns,
  // so a listener that captured this would be left with a dangling pointer.
  game::StartPanel* sp = startPanel;
  sp->backgroundPopUp = backdrop->gameObject();
  // Two objects are called "StartPanel": the component's carrier under "Systems" and this visible
  // node under the canvas.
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
  QuitConfirm(start);
  // The text size, top right, opposite the way out.
  engine::Button* size =
      ui.Button(start, "TextSize", Box::At({1, 1}, {-150, -110}, {130, 100}), "Aa", WithAlpha(v.textLight, 0.16f), 52);
  // The label hangs below the button as its child: centred at -85 and 56 high, its top is at -57,
  // just under the button's edge at -50. It starts empty and is handed to the setting component.
  auto* setting = size->gameObject()->AddComponent<game::TextSizeSetting>();
  setting->label =
      ui.Label(size->gameObject(), "Word", Box::Center({0, -85}, {260, 56}), "", 34, WithAlpha(v.textLight, 0.85f));
  size->AddListener([setting] { setting->Next(); });
  // The same two objects that StartPanel holds, so a change made through either component is seen
  // by both.
  gm->backgroundPopUp = backdrop->gameObject();
  gm->startPopUp = start;
  // The exit button appears once play starts.
  m_exitButton->SetActive(false);
}

// The button belongs to the start node and disappears with it, but the question is a child of the
// canvas and has its own active state.
void Builder::QuitConfirm(GameObject* start) {
  // Leaving from the start screen: its own button (and Escape) ask first,
  // and "Leave" saves exactly as the exit confirmation does.
  engine::Button* quit =
      ui.IconButton(start, "Quit", Box::At({0, 1}, {120, -130}, {100, 100}), "UI/exit", WithAlpha(v.textLight, 0.85f));
  ui.Label(quit->gameObject(), "Word", Box::Center({0, -85}, {220, 56}), "Quit", 36, WithAlpha(v.textLight, 0.85f));
  GameObject* confirm = ui.Node(canvas, "QuitConfirm", Box::Fill());
  ui.Image(confirm, "Shade", Box::Fill(), v.shade);
  GameObject* w = Window(confirm, {880, 620});
  ui.Label(w, "Title", Box::Center({0, 200}, {800, 100}), "Leave the game?", 70, v.accent);
  // Left empty because the wording depends on the state of the game when Quit is pressed; the
  // listener fills it in.
  engine::Text* text = ui.Label(w, "Text", Box::Center({0, 50}, {780, 150}), "", 44, v.textLight);
  engine::Button* yes = ui.Button(w, "Yes", Box::Center({-200, -180}, {340, 130}), "LEAVE", v.incorrectColor, 56);
  engine::Button* no = ui.Button(w, "No", Box::Center({200, -180}, {340, 130}), "STAY", v.correctColor, 56);
  // Hidden until the Quit button opens it; STAY only hides it again, so the same objects serve
  // every time.
  confirm->SetActive(false);
  game::ExitPanel* ep = refs.exitPanel;
  quit->AddListener([confirm, text] {
    // Asked again on each press and set before the panel is shown, so an old wording never
    // appears.
    text->text = game::ExitPanel::KeepsAGame() ? game::ExitPanel::kKeptText : game::ExitPanel::kNewGameText;
    confirm->SetActive(true);
  });
  yes->AddListener([ep] { ep->Yes(); });
  no->AddListener([confirm] { confirm->SetActive(false); });
}

void Builder::ErrorPanel() {
  GameObject* panel = ui.Node(canvas, "ErrorPanel", Box::Fill());
  ui.Image(panel, "Shade", Box::Fill(), v.shade);
  GameObject* w = Window(panel, {880, 560});
  ui.Label(w, "Title", Box::Center({0, 170}, {800, 100}), "Something went wrong", 64, Color::Red());
  ui.Label(w, "Text", Box::Center({0, 20}, {780, 160}),
           "The questions could not be loaded.\nPlease reinstall the game.", 44, v.textLight);
  engine::Button* exit = ui.Button(w, "Exit", Box::Center({0, -170}, {380, 130}), "EXIT", v.incorrectColor, 56);
  game::ExitPanel* ep = refs.exitPanel;
  exit->AddListener([ep] { ep->ErrorExit(); });
  // LeerJson and GameManager share this one panel, so both must have been created by Systems()
  // first.
  leer->errorPanel = panel;
  gm->errorPanel = panel;
}

}  // namespace scene::build
