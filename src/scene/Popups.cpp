#include "engine/I18n.h"
#include "game/panels/SaveFailedPanel.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

void Builder::LivesPopup() {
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
  lp->stateText =
      ui.Label(yesNo, "State", Box::Center({0, -40}, {820, 180}), game::LifesPanel::kOfferText, 54, Color::Black());
  engine::Button* yes =
      ui.Button(yesNo, "Yes", Box::Center({-200, -330}, {340, 130}), TrMsg("YES"), v.correctColor, 60);
  engine::Button* no = ui.Button(yesNo, "No", Box::Center({200, -330}, {340, 130}), TrMsg("NO"), v.incorrectColor, 60);
  GameObject* fail = ui.Node(question, "Fail", Box::Fill());
  lp->failText = ui.Label(fail, "FailText", Box::Center({0, -40}, {820, 200}), "", 52, Color::Red());
  // Longer in other languages: these shrink rather than leave their box.
  for (engine::Text* t : {lp->titleText, lp->completedText, lp->stateText, lp->failText}) t->bestFit = true;
  engine::Button* failBt =
      ui.Button(fail, "FailButton", Box::Center({0, -330}, {420, 130}), TrMsg("Exit"), v.option, 60);
  lp->_buttonFailText = failBt->gameObject()->Find("Label")->GetComponent<engine::Text>();

  GameObject* okPanel = ui.Node(w, "Reward", Box::Fill());
  engine::Image* thunder =
      ui.Image(okPanel, "Thunder", Box::Center({0, -120}, {300, 300}), Color::White(), "UI/thunder");
  thunder->preserveAspect = true;
  lp->thunderImg = thunder;
  // White on a green badge: green letters on the blue window were hard to read.
  ui.Image(okPanel, "PlusBadge", Box::Center({0, -330}, {440, 120}), v.correctColor, "UI/round", true, 44)
      ->raycastTarget = false;
  ui.Label(okPanel, "Plus", Box::Center({0, -330}, {400, 100}), TrMsg("+1 life"), 60, Color::White())->bestFit = true;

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

void Builder::ResultPopup() {
  GameObject* popup = ui.Node(canvas, "ResultPopup", Box::At({0, 0}, L::kPopupCenter, {920, 1270}));
  auto* rp = popup->AddComponent<game::ResultPanel>();
  GameObject* rays = Rays(popup);
  GameObject* w = Window(popup, {920, 1270});
  rp->TitleText = ui.Label(w, "Title", Box::Center({0, 530}, {840, 120}), "", 80, v.accent);
  // The word on one line, shrunk rather than wrapped: "Punto de control"
  // is half as long again as "Checkpoint".
  GameObject* numPanel = ui.Node(w, "CheckPointNumber", Box::Center({0, 410}, {840, 90}));
  engine::Text* checkpoint = ui.Label(numPanel, "Label", Box::Center({-150, 0}, {540, 90}), TrMsg("Checkpoint"), 48,
                                      WithAlpha(v.textLight, 0.8f), Align::MiddleRight);
  checkpoint->wrap = false;
  checkpoint->bestFit = true;
  rp->numCheckPoint =
      ui.Label(numPanel, "Number", Box::Center({190, 0}, {120, 90}), "", 60, v.textLight, Align::MiddleLeft);
  rp->textPanelFinish = ui.Label(w, "FinishMessage", Box::Center({0, 410}, {840, 100}), "", 62, Color::Red());
  rp->textResult = ui.Label(w, "Won", Box::Center({-190, 245}, {300, 150}), "0", 120, v.textLight, Align::MiddleRight);
  ui.Label(w, "Slash", Box::Center({0, 245}, {60, 150}), "/", 90, WithAlpha(v.textLight, 0.6f));
  rp->textTotal = ui.Label(w, "Possible", Box::Center({190, 245}, {300, 150}), "0", 72, WithAlpha(v.textLight, 0.8f),
                           Align::MiddleLeft);
  ui.Label(w, "PointsLabel", Box::Center({0, 145}, {600, 60}), TrMsg("points"), 40, WithAlpha(v.textLight, 0.6f));

  GameObject* bar = ui.Node(w, "ProgressBar", Box::Center({0, 25}, {780, 150}));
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
  rp->approvedText = ui.Label(w, "Rating", Box::Center({0, -125}, {840, 100}), "", 70, Color::Green());
  rp->quizFinishTxt = ui.Label(w, "EndLine", Box::Center({0, -215}, {840, 70}), "", 50, v.textLight);
  for (engine::Text* t : {rp->TitleText, rp->textPanelFinish, rp->approvedText, rp->quizFinishTxt}) t->bestFit = true;

  engine::Button* close =
      ui.Button(w, "CloseButton", Box::Center({0, -510}, {520, 130}), TrMsg("CONTINUE"), v.correctColor, 60);
  // What this game missed, in a row of its own above the buttons.
  engine::Button* review = ui.Button(w, "ReviewButton", Box::Center({0, -350}, {600, 100}), TrMsg("REVIEW MISTAKES"),
                                     WithAlpha(v.textLight, 0.16f), 44);
  rp->reviewButton = review->gameObject();
  GameObject* finishBts = ui.Node(w, "FinishButtons", Box::Center({0, -510}, {840, 130}));
  engine::Button* again =
      ui.Button(finishBts, "PlayAgain", Box::Center({-210, 0}, {400, 130}), TrMsg("PLAY AGAIN"), v.correctColor, 54);
  engine::Button* quit =
      ui.Button(finishBts, "Quit", Box::Center({210, 0}, {400, 130}), TrMsg("QUIT"), v.incorrectColor, 54);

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
  rp->history = history;
  gm->m_ResultPanel = rp;
  quizDB->m_ResultPanel = rp;
  refs.lifesPanel->m_ResultPanel = rp;
}

void Builder::ExitPopup() {
  // Its own shade: leaving this popup must not uncover another one that
  // opened behind it (a checkpoint due in the same moment).
  GameObject* exitShade = ui.Image(canvas, "ExitShade", Box::Fill(), v.shade)->gameObject();
  GameObject* popup = ui.Node(canvas, "ExitPopup", Box::At({0, 0}, L::kPopupCenter, {880, 620}));
  auto* ep = popup->AddComponent<game::ExitPanel>();
  GameObject* rays = Rays(popup);
  GameObject* w = Window(popup, {880, 620});
  ui.Label(w, "Title", Box::Center({0, 200}, {800, 100}), TrMsg("Leave the game?"), 70, v.accent);
  ep->messageText = ui.Label(w, "Text", Box::Center({0, 50}, {780, 150}), game::ExitPanel::kKeptText, 44, v.textLight);
  engine::Button* yes =
      ui.Button(w, "Yes", Box::Center({-200, -180}, {340, 130}), TrMsg("LEAVE"), v.incorrectColor, 56);
  engine::Button* no = ui.Button(w, "No", Box::Center({200, -180}, {340, 130}), TrMsg("STAY"), v.correctColor, 56);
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

}  // namespace scene::build

namespace scene::build {

void Builder::SaveFailedPopup() {
  // Over every popup a save starts from (the exit question, the start
  // screen's, the game over).
  GameObject* popup = ui.Node(canvas, "SaveFailed", Box::Fill());
  auto* sf = popup->AddComponent<game::SaveFailedPanel>();
  ui.Image(popup, "Shade", Box::Fill(), v.shade);
  GameObject* w = Window(popup, {920, 680});
  ui.Label(w, "Title", Box::Center({0, 230}, {840, 100}), TrMsg("Not saved"), 70, Color::Red());
  sf->messageText = ui.Label(w, "Text", Box::Center({0, 40}, {840, 240}), "", 42, v.textLight);
  engine::Button* retry =
      ui.Button(w, "TryAgain", Box::Center({-215, -220}, {400, 130}), TrMsg("TRY AGAIN"), v.correctColor, 50);
  engine::Button* leave = ui.Button(w, "Leave", Box::Center({215, -220}, {400, 130}),
                                    game::SaveFailedPanel::LeaveText(true), v.incorrectColor, 50);
  sf->leaveLabel = leave->gameObject()->Find("Label")->GetComponent<engine::Text>();
  sf->popUp = popup;
  retry->AddListener([sf] { sf->TryAgain(); });
  leave->AddListener([sf] { sf->Leave(); });
  popup->SetActive(false);
  refs.exitPanel->saveFailedPanel = sf;
  refs.resultPanel->saveFailedPanel = sf;
}

}  // namespace scene::build
