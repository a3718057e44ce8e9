#pragma once
#include <string>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/I18n.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "game/ads/AdInterfaces.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ResultPanel;
class UIEffectsManager;

// The lives popup: the Out Of Lives offer, the checkpoint offer, and the
// rewarded advert that wins one life.
class LifesPanel : public engine::Component {
 public:
  // The offer, on two lines.
  static constexpr engine::Msg kOfferText = engine::TrMsg("Want to Watch an Ad\nfor a Reward??");
  // After the network came back under the "Connect for a reward" view, the
  // ad system still has to start and load: the player is shown "Loading
  // ad..." this long at most, then the advert or the failure view.
  static constexpr float kAdWaitSeconds = 15;

  // UI PANELS & OBJECTS
  engine::GameObject* lifesPopUp = nullptr;
  engine::GameObject* questionPanel = nullptr;
  engine::GameObject* yesNoPanel = nullptr;
  engine::GameObject* OKPanel = nullptr;
  engine::GameObject* failPanel = nullptr;
  engine::GameObject* backgroundPopUp = nullptr;
  engine::GameObject* _buttonYes = nullptr;
  engine::GameObject* _buttonNo = nullptr;
  engine::GameObject* backGroundObj = nullptr;

  // UI TEXT
  engine::Text* numVidText = nullptr;
  engine::Text* titleText = nullptr;
  engine::Text* completedText = nullptr;
  engine::Text* stateText = nullptr;
  engine::Text* failText = nullptr;
  engine::Text* _buttonFailText = nullptr;

  // UI IMAGES
  engine::Image* vidaImg = nullptr;
  engine::Image* thunderImg = nullptr;
  ResultPanel* m_ResultPanel = nullptr;
  engine::GameObject* adsManager = nullptr;  // adverts are offered only while it is active

  // UI Effects
  UIEffectsManager* uiEffectsManager = nullptr;
  engine::AudioClipPtr a_lifesWin;
  engine::AudioClipPtr a_lifesLost;
  engine::AudioClipPtr a_Congrats10;

  // Set by the panel itself.
  engine::Image* backGroundImg = nullptr;
  engine::Image* objectImage = nullptr;
  IRewardedAds* _rewardedAds = nullptr;
  bool conexionInternet = false;  // the last network check found a network
  bool pressedYes = false;        // offer accepted, advert not started yet
  bool rewardedOk = false;        // the reward view is on screen
  bool checkPointPanel = false;   // the open offer is the checkpoint offer

  // Called by the game controller.
  void SetInactive();
  void CheckLifes();

  // Bound to controls.
  void Yes();
  void No();
  void WinLife();
  // The failure view's single button ("Skip" / "Exit"): declines the offer
  // exactly like No(): on the Out Of Lives offer it ends the game, on the
  // checkpoint offer it closes the popup (and opens the Out Of Lives offer
  // when no life is left).
  void FailButton();

  void GameOver();
  void FailRewardedAds();
  engine::Routine RewardedOK();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void VerificarConexionInternet();
  void InitQuestioPanel();
  IRewardedAds* FindRewardedAds();
  // Shows the loaded advert, or the failure view when it cannot start.
  void ShowAd();
  engine::Routine WaitForAd();
  bool m_answeredBeforeStart = false;  // Yes() ran before the first frame
  bool m_waitedOffline = false;        // this offer showed "Connect for a reward"
  engine::RoutineHandle m_adWait;
};

}  // namespace game
