/*
 * Runs the popup that offers a life for watching an advert, either when no lives are left or as a
 * bonus for ten completed questions; checkPointPanel marks the bonus. Yes checks the network and
 * asks for the advert, whose outcome comes back through two static flags in Player: rewardedAdsOn
 * says there is one, rewardedAdsOK says it is a reward. Update polls them and goes on to
 * RewardedOK or FailRewardedAds. Refusing ends the game, except in the bonus case, where the lives
 * are checked again.
 */
#include "game/panels/LifesPanel.h"

#include <exception>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "game/Ui.h"
#include "game/audio/AudioManager.h"
#include "game/effects/UIEffectsManager.h"
#include "game/panels/ResultPanel.h"
#include "game/state/Player.h"

namespace game {

namespace {

void SetMessage(engine::Text* t, engine::Color color, engine::Msg m) {
  if (!t) return;
  t->color = color;
  t->alignment = engine::Text::Align::MiddleCenter;
  t->Set(m);
}

}  // namespace

IRewardedAds* LifesPanel::FindRewardedAds() { return scene().FindFirst<IRewardedAds>(); }

void LifesPanel::OnEnable() {
  if (uiEffectsManager) uiEffectsManager->InverseZoom(&rectTransform());
}

void LifesPanel::OnDisable() {
  if (uiEffectsManager) uiEffectsManager->StopAllBlinks();
  // Hidden in the middle of the reward view: its closing step will not run,
  // and a stuck flag would swallow every later advert outcome.
  if (rewardedOk) {
    rewardedOk = false;
    checkPointPanel = false;
    Player::rewardedAdsOK = false;
    Player::rewardedAdsOn = false;
  }
}

void LifesPanel::Start() {
  // "Yes" may come before this first frame, and its outcome with it (an
  // advert that answers at once): that outcome must not be wiped here.
  if (!m_answeredBeforeStart) {
    pressedYes = false;
    rewardedOk = false;
    conexionInternet = false;
    Player::rewardedAdsOK = false;
    Player::rewardedAdsOn = false;
  }
  // May find nothing yet; VerificarConexionInternet looks again when it needs the adverts.
  _rewardedAds = FindRewardedAds();
  if (backGroundObj) backGroundImg = backGroundObj->GetComponent<engine::Image>();
  if (thunderImg) objectImage = thunderImg->gameObject()->GetComponent<engine::Image>();
}

void LifesPanel::Update() {
  if (backGroundImg && uiEffectsManager) uiEffectsManager->RotateImage(backGroundImg, 10);

  // After a Yes without network both flags keep this true, so the check repeats every frame and
  // the offer goes on by itself once the connection is back.
  if (pressedYes && !conexionInternet) VerificarConexionInternet();

  if (Player::rewardedAdsOn) {
    if (rewardedOk) {
      // The life is already granted; a late outcome must not blank the
      // reward view nor grant a second life.
      Player::rewardedAdsOK = false;
      Player::rewardedAdsOn = false;
      return;
    }
    Show(questionPanel, false);
    SetText(titleText, "");
    if (!Player::rewardedAdsOK) {
      FailRewardedAds();
    } else {
      Player::rewardedAdsOK = false;
      // The routine's first part must run before the next Update: it raises rewardedOk and clears
      // rewardedAdsOn. Otherwise the next frame would find rewardedAdsOn without rewardedAdsOK and
      // take it for a failure.
      StartRoutine(RewardedOK());
    }
  }
}

void LifesPanel::SetInactive() {
  Show(backgroundPopUp, false);
  Show(lifesPopUp, false);
  Show(failPanel, false);
  Show(OKPanel, false);
}

void LifesPanel::CheckLifes() {
  engine::Log::Info("PLAYER NUMVID " + std::to_string(Player::numVid));
  // The offer needs no lives left, questions still to play and a game not yet over; a missing
  // question list counts as an empty one.
  if (Player::numVid != 0 || !Player::questionList || Player::questionList->empty() || Player::gameOver) return;

  Show(backgroundPopUp, true);
  Show(lifesPopUp, true);
  Show(questionPanel, true);
  Show(yesNoPanel, true);
  Show(OKPanel, false);
  Show(failPanel, false);
  // A bonus offer keeps the title and text that WinLife gave it.
  if (!checkPointPanel) {
    SetText(titleText, TrMsg(" Out Of Lives "));
    SetText(completedText, "");
  }
  PlayOnce(a_lifesLost);
}

void LifesPanel::WinLife() {
  checkPointPanel = true;
  if (!adsManager || !adsManager->activeInHierarchy()) return;

  Show(backgroundPopUp, true);
  Show(lifesPopUp, true);
  Show(questionPanel, true);
  Show(yesNoPanel, true);
  Show(failPanel, false);
  Show(OKPanel, false);
  Show(_buttonNo, true);
  Show(_buttonYes, true);

  PlayOnce(a_Congrats10);
  SetText(titleText, TrMsg("¡ congratulations !"));
  if (uiEffectsManager) uiEffectsManager->PlayBlink(titleText);
  SetText(completedText, TrMsg(" You have completed \n\n  10 questions !"));
}

// Puts the popup back to its opening state and drops what the last offer left behind, including an
// outcome not yet read. It clears checkPointPanel too, so a caller that needs that flag must read
// it first.
void LifesPanel::InitQuestioPanel() {
  Show(_buttonYes, true);
  Show(_buttonNo, true);
  SetText(completedText, "");
  conexionInternet = false;
  SetMessage(stateText, engine::Color::Black(), kOfferText);
  pressedYes = false;
  checkPointPanel = false;
  m_waitedOffline = false;
  // A wait left running could start an advert after the popup was closed.
  if (m_adWait.IsRunning()) StopRoutine(m_adWait);
  Player::rewardedAdsOK = false;
  Player::rewardedAdsOn = false;
  SetText(_buttonFailText, TrMsg("Exit"));
}

void LifesPanel::Yes() {
  m_answeredBeforeStart = true;
  VerificarConexionInternet();
  // Set after the check, which clears it when there is a network. Online, conexionInternet is true
  // by now, so Update does not check again; offline it is false, and Update keeps trying.
  pressedYes = true;
}

void LifesPanel::VerificarConexionInternet() {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    Show(OKPanel, false);
    Show(yesNoPanel, false);
    Show(failPanel, true);
    SetMessage(failText, engine::Color::Red(), TrMsg("Internet connection failed\nConnect for a reward"));
    conexionInternet = false;
    m_waitedOffline = true;
    SetText(_buttonFailText, TrMsg("Skip"));
    return;
  }

  Show(failPanel, false);
  Show(yesNoPanel, true);
  conexionInternet = true;
  pressedYes = false;
  // With both buttons gone the advert cannot be asked for twice; InitQuestioPanel brings them
  // back.
  Show(_buttonYes, false);
  Show(_buttonNo, false);
  SetMessage(stateText, engine::Color::Red(), TrMsg("Showing Ad..."));

  // Without an ad manager nothing would ever answer, and the popup would sit
  // on "Showing Ad..." with no button: say no reward is possible instead.
  if (!_rewardedAds) _rewardedAds = FindRewardedAds();
  if (!adsManager || !adsManager->activeInHierarchy() || !_rewardedAds) {
    FailRewardedAds();
    return;
  }

  if (Player::rewardedAdsLoad) {
    ShowAd();
  } else if (m_waitedOffline) {
    // The network just came back: the ad system starts and loads now. The
    // screen had promised a reward on connecting, so it waits, visibly and
    // for a bounded time, instead of failing at once.
    SetMessage(stateText, engine::Color::Red(), TrMsg("Loading ad..."));
    // One wait at a time, or each would show an advert of its own.
    if (m_adWait.IsRunning()) StopRoutine(m_adWait);
    m_adWait = StartRoutine(WaitForAd());
  } else {
    FailRewardedAds();
  }
}

engine::Routine LifesPanel::WaitForAd() {
  const double until = engine::Time::timeAsDouble() + kAdWaitSeconds;
  while (!Player::rewardedAdsLoad && engine::Time::timeAsDouble() < until) co_await engine::NextFrame{};
  // Asks for the advert and not the clock, so one that is ready in the same frame as the deadline
  // is still shown.
  if (Player::rewardedAdsLoad) {
    SetMessage(stateText, engine::Color::Red(), TrMsg("Showing Ad..."));
    ShowAd();
  } else {
    engine::Log::Info("No rewarded advert loaded " + std::to_string(static_cast<int>(kAdWaitSeconds)) +
                      " s after the network came back.");
    FailRewardedAds();
  }
}

void LifesPanel::ShowAd() {
  try {
    // Returning normally grants nothing: the reward depends on the flags that Update reads.
    _rewardedAds->ShowRewardedInterstitialAd();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Error showing rewarded ad: ") + e.what());
    // Nothing will answer an advert that never started: say so, with a way out.
    FailRewardedAds();
  } catch (...) {
    engine::Log::Warning("Error showing rewarded ad: unknown error");
    FailRewardedAds();
  }
}

engine::Routine LifesPanel::RewardedOK() {
  // Stays up until the reward view closes. Meanwhile FailRewardedAds returns at once and Update
  // discards further outcomes.
  rewardedOk = true;
  Show(backgroundPopUp, true);
  Show(lifesPopUp, true);
  Show(yesNoPanel, false);
  Show(failPanel, false);
  Show(questionPanel, false);
  Show(OKPanel, true);
  SetText(titleText, TrMsg(" Reward  "));
  SetText(completedText, "");
  PlayOnce(a_lifesWin);
  if (uiEffectsManager) {
    uiEffectsManager->PlayBlink(titleText);
    uiEffectsManager->PlayBlink(objectImage);
  }
  Player::gameOver = false;
  // Resets the offer while the reward view covers it, and clears the rewardedAdsOn that led here.
  // The wait below can then end without touching the buttons or the offer text.
  InitQuestioPanel();
  // Granted before the wait, so hiding the panel during those three seconds does not cost the
  // player the life.
  Player::numVid += 1;
  if (numVidText) {
    if (uiEffectsManager) uiEffectsManager->PlayPulse(&numVidText->rectTransform());
    numVidText->text = std::to_string(Player::numVid);
  }
  if (uiEffectsManager && vidaImg) uiEffectsManager->CambiarColorYBrillo(vidaImg, true);

  co_await engine::WaitForSeconds{3.0f};

  Show(OKPanel, false);
  Show(questionPanel, false);
  Show(failPanel, false);
  Show(lifesPopUp, false);
  Show(backgroundPopUp, false);
  // An outcome that came in during the wait is dropped along with the guard, so it cannot count
  // for the next offer.
  Player::rewardedAdsOK = false;
  Player::rewardedAdsOn = false;
  rewardedOk = false;
  checkPointPanel = false;
}

void LifesPanel::FailRewardedAds() {
  if (rewardedOk) return;

  Show(OKPanel, false);
  Show(backgroundPopUp, true);
  Show(lifesPopUp, true);
  // Update hides this panel before it reports a failure, so it has to be shown again.
  Show(questionPanel, true);
  SetText(completedText, "");
  SetText(titleText, TrMsg("Fail reward"));
  if (uiEffectsManager) uiEffectsManager->StopBlink(titleText);
  Show(yesNoPanel, false);
  Show(failPanel, true);
  SetMessage(failText, engine::Color::Red(), TrMsg("Error displaying ad\nYou cannot be rewarded"));
  SetText(_buttonFailText, TrMsg("Exit"));
  // Marks the outcome as handled; left set, rewardedAdsOn would bring Update back here every
  // frame.
  Player::rewardedAdsOK = false;
  Player::rewardedAdsOn = false;
}

void LifesPanel::No() {
  Show(backgroundPopUp, false);
  Show(lifesPopUp, false);
  Show(failPanel, false);
  Show(OKPanel, false);

  // Read before InitQuestioPanel clears it. Refusing a bonus costs nothing, but with 0 lives
  // CheckLifes then opens the ordinary offer, and refusing that one ends the game.
  if (!checkPointPanel) {
    GameOver();
  } else {
    InitQuestioPanel();
    CheckLifes();
  }
}

void LifesPanel::FailButton() { No(); }

void LifesPanel::GameOver() {
  InitQuestioPanel();
  Show(backgroundPopUp, false);
  Show(failPanel, false);
  Show(OKPanel, false);
  Show(lifesPopUp, false);
  if (m_ResultPanel)
    m_ResultPanel->GameOver();
  else
    engine::Log::Error("❌ LifesPanel: no result panel set, the game over popup cannot open");
  // Set even without a result panel, so CheckLifes does not open the offer again for a finished
  // game.
  Player::gameOver = true;
}

}  // namespace game
