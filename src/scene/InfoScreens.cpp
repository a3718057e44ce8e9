/*
 * Builds the information panel, the donation panel and the delete-data popup, and wires the
 * buttons that open and close them. Each of the first two is a window with a separate shade beside
 * it on the canvas, so both objects have to be shown and hidden together. Later objects lie over
 * earlier ones, which is why the donation panel and then the popup come after the information
 * panel they open from. The start panel and the quiz's top bar must exist before this runs, and
 * Adverts must run after it to give the popup its consent object.
 */
#include "game/panels/CoffeeDonation.h"
#include "game/panels/PublicInfoPanel.h"
#include "game/panels/ScrollText.h"
#include "scene/SceneBuilder.h"

#ifndef QUIZ_VERSION
// A build that defines no version still compiles and shows an empty one; a build that does must
// define a quoted string.
#define QUIZ_VERSION ""
#endif

namespace scene::build {

namespace {
const Color kPaypal{0.0f, 0.44f, 0.73f, 1};
const Color kKofi{0.16f, 0.67f, 0.88f, 1};

// An icon button with a short word under it.
engine::Button* LabelledIcon(UiKit& ui, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                             const std::string& sprite, engine::Msg word, Color color) {
  // The word is a child of the button, so it moves and hides with it. The icon reaches 55 below
  // its centre and the word starts at 65, leaving a gap of 10.
  engine::Button* b = ui.IconButton(parent, name, Box::At(anchor, pos, {110, 110}), sprite, color);
  ui.Label(b->gameObject(), "Word", Box::Center({0, -95}, {260, 60}), word, 36, color);
  return b;
}

// The centre sits 80 in from the window's top and right edges: a 960 by 1560 window puts it at
// (400, 700). It returns the object, so callers fetch the Button component themselves.
GameObject* CloseButton(UiKit& ui, GameObject* window, Vector2 windowSize, Color color) {
  return ui
      .IconButton(window, "Close", Box::Center({windowSize.x / 2 - 80, windowSize.y / 2 - 80}, {90, 90}), "UI/close",
                  color)
      ->gameObject();
}
}  // namespace

void Builder::InfoScreens() {
  // Information panel: a window with a scrolling column of text.
  const Vector2 size{960, 1560};
  // Beside the panel and not inside it, so the shade keeps filling the canvas when Landscape
  // scales the window: 1000 / 1560 makes that about 0.64.
  GameObject* infoShade = ui.Image(canvas, "InfoShade", Box::Fill(), v.shade)->gameObject();
  GameObject* info = ui.Node(canvas, "InfoPanel", Box::At({0, 0}, {540, 960}, size));
  auto* ip = info->AddComponent<game::PublicInfoPanel>();
  GameObject* w = Window(info, size);
  // The box the text scrolls in: a clear raycast target for drags.
  engine::Image* view = ui.Image(w, "Text", Box::Center({0, 15}, {880, 1230}), Color::Clear());
  // The box is 1230 tall and centred at 15, so it runs from -600 to 630. The two 80 tall covers
  // start exactly at those edges; resizing the box means moving them as well.
  auto* scroll = view->gameObject()->AddComponent<game::ScrollText>();
  // Strips of the window's colour over the text that runs past the box.
  for (auto [name, y] : {std::pair{"TopCover", 670.0f}, std::pair{"BottomCover", -640.0f}})
    ui.Image(w, name, Box::Center({0, y}, {900, 80}), v.panel)->raycastTarget = false;
  // The title and the two lower buttons must come after the covers, because they overlap them: the
  // title spans 650 to 750 while the top cover ends at 710.
  ui.Label(w, "Title", Box::Center({0, 700}, {700, 100}), TrMsg("About the game"), 64, v.accent);
  GameObject* close = CloseButton(ui, w, size, v.textLight);
  engine::Button* support = ui.Button(w, "Support", Box::Center({-220, -705}, {420, 110}), TrMsg("Support the game"),
                                      v.accent, 44, v.background);
  // Only created here; DeleteDataPopup gives it its listener.
  engine::Button* forget = ui.Button(w, "DeleteData", Box::Center({220, -705}, {420, 110}), TrMsg("Delete my data"),
                                     WithAlpha(v.textLight, 0.16f), 44);

  ip->backGroundPanel = infoShade;
  ip->publicInfoPanel = info;
  ip->content = scroll;
  ip->gameVersion = QUIZ_VERSION;
  ip->bodySize = 32;
  ip->bodyChars = 50;
  ip->headingSize = 48;
  ip->bodyColor = v.textLight;
  ip->headingColor = v.accent;

  // Donation panel, over the information panel when opened from it.
  const Vector2 dsize{900, 980};
  GameObject* donationShade = ui.Image(canvas, "DonationShade", Box::Fill(), v.shade)->gameObject();
  GameObject* donation = ui.Node(canvas, "DonationPanel", Box::At({0, 0}, L::kPopupCenter, dsize));
  auto* cd = donation->AddComponent<game::CoffeeDonation>();
  // Made before the window so that the rays lie behind it.
  GameObject* rays = Rays(donation);
  GameObject* dw = Window(donation, dsize);
  engine::Image* heart = ui.Image(dw, "Heart", Box::Center({0, 330}, {150, 150}), Color::White(), "UI/heartgift");
  heart->preserveAspect = true;
  heart->raycastTarget = false;
  ui.Label(dw, "Title", Box::Center({0, 190}, {800, 100}), TrMsg("Support the game"), 68, v.accent);
  ui.Label(dw, "Text", Box::Center({0, 40}, {780, 190}),
           TrMsg("The game is free. If you enjoy it, a small donation helps us add more questions."), 42, v.textLight);
  engine::Button* paypal = ui.Button(dw, "PayPal", Box::Center({-200, -130}, {340, 130}), "PayPal", kPaypal, 56);
  engine::Button* kofi = ui.Button(dw, "KoFi", Box::Center({200, -130}, {340, 130}), "Ko-fi", kKofi, 56);
  // Names of the two sites, the same in every language.
  for (engine::Button* b : {paypal, kofi})
    b->gameObject()->Find("Label")->GetComponent<engine::Text>()->verbatim = true;
  // At 980 tall this window is under the 1000 limit in Landscape, so it keeps its full size there.
  GameObject* dclose = CloseButton(ui, dw, dsize, v.textLight);
  engine::Image* thanks =
      ui.Image(dw, "ThankYou", Box::Center({0, -330}, {780, 150}), v.correctColor, "UI/round", true, 40);
  thanks->raycastTarget = false;
  ui.Label(thanks->gameObject(), "Text", Box::Fill(12), TrMsg("Thank you!\nOpening the page..."), 46, Color::White());

  cd->backGroundPanel = donationShade;
  cd->donationPanel = donation;
  cd->thankYouPanel = thanks->gameObject();
  cd->uiEffectsManager = effects;
  (void)rays;

  // Where they open from: the start screen and the question screen's top bar.
  GameObject* start = startPanel->startPanel;
  // The two icons mirror each other, 170 in from the lower left and lower right corners.
  engine::Button* startInfo = LabelledIcon(ui, start, "InfoButton", {0, 0}, {170, 300}, "UI/info", TrMsg("About"),
                                           WithAlpha(v.textLight, 0.85f));
  engine::Button* startDonate = LabelledIcon(ui, start, "DonateButton", {1, 0}, {-170, 300}, "UI/heartgift",
                                             TrMsg("Support"), WithAlpha(v.textLight, 0.85f));
  GameObject* top = scene.Find("Canvas/Quiz/TopBar");
  engine::Button* quizInfo = ui.IconButton(top, "InfoButton", Box::At({0, 0.5f}, {405, 0}, {80, 80}), "UI/info",
                                           WithAlpha(v.textLight, 0.85f));

  // One panel serves both screens, so the start screen and the quiz share its state.
  for (engine::Button* b : {startInfo, quizInfo}) b->AddListener([ip] { ip->OpenPublicInfoPanel(); });
  close->GetComponent<engine::Button>()->AddListener([ip] { ip->ClosePublicInfoPanel(); });
  // The second opener is inside the information panel, so both windows can be open at once.
  for (engine::Button* b : {startDonate, support}) b->AddListener([cd] { cd->OpenDonationPanel(); });
  dclose->GetComponent<engine::Button>()->AddListener([cd] { cd->CloseDonationPanel(); });
  paypal->AddListener([cd] { cd->DonatePaypal(); });
  kofi->AddListener([cd] { cd->DonateKoFi(); });

  // Hidden until asked for; the start panel hides both at start as well.
  startPanel->publicInfoPanel = info;
  startPanel->donationPanel = donation;
  // The shades are objects of their own, so hiding only the panels would leave the screen dimmed.
  for (GameObject* o : {infoShade, info, donationShade, donation}) o->SetActive(false);
  DeleteDataPopup(forget);
}

// Takes the button that opens it, and needs history to be set already. The three outcomes of the
// popup (the question, the close button and the OK button) are handed over as separate objects for
// the panel to switch.
void Builder::DeleteDataPopup(engine::Button* open) {
  // Over the information panel it opens from; deleting is never a reflex.
  GameObject* popup = ui.Node(canvas, "DeleteData", Box::Fill());
  auto* dd = popup->AddComponent<game::DeleteDataPanel>();
  ui.Image(popup, "Shade", Box::Fill(), v.shade);
  GameObject* w = Window(popup, {900, 720});
  // Title and message start empty because the same window serves both the question and its result.
  dd->titleText = ui.Label(w, "Title", Box::Center({0, 250}, {820, 100}), "", 64, v.accent);
  dd->titleText->bestFit = true;
  dd->messageText = ui.Label(w, "Text", Box::Center({0, 50}, {800, 260}), "", 42, v.textLight);
  dd->messageText->bestFit = true;
  // Both answers sit under one node and can be switched as a pair. They share the row at -230 with
  // the two buttons below, so showing more than one of the three sets would make them overlap.
  GameObject* ask = ui.Node(w, "Ask", Box::Fill());
  engine::Button* yes =
      ui.Button(ask, "Yes", Box::Center({-210, -230}, {380, 130}), TrMsg("DELETE"), v.incorrectColor, 52);
  engine::Button* no = ui.Button(ask, "No", Box::Center({210, -230}, {380, 130}), TrMsg("KEEP IT"), v.correctColor, 52);
  engine::Button* close =
      ui.Button(w, "CloseGame", Box::Center({0, -230}, {480, 130}), TrMsg("CLOSE THE GAME"), v.option, 50);
  engine::Button* ok = ui.Button(w, "Ok", Box::Center({0, -230}, {380, 130}), TrMsg("OK"), v.option, 52);
  dd->popUp = popup;
  dd->askButtons = ask;
  dd->closeButton = close->gameObject();
  dd->okButton = ok->gameObject();
  dd->history = history;
  open->AddListener([dd] { dd->Ask(); });
  yes->AddListener([dd] { dd->Delete(); });
  no->AddListener([dd] { dd->Keep(); });
  // OK ends the popup through the same method as KEEP IT, so Keep has to suit both cases.
  ok->AddListener([dd] { dd->Keep(); });
  close->AddListener([dd] { dd->CloseGame(); });
  popup->SetActive(false);
  // Kept for Adverts, which fills in the consent object once it exists.
  m_deleteData = dd;
}

}  // namespace scene::build
