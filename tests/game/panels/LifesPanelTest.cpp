/*
 * Takes the lives popup from its two offers, out of lives and checkpoint, through the advert to a
 * reward, a failure or the end of the game. The fixture wires a LifesPanel to a fake advert source
 * and to a result popup that shares its shade. An advert's outcome travels through static Player
 * flags, which the panel reads in its own frame, so a test opens an offer, answers it and runs a
 * frame before it looks. Because Player and AudioManager keep static state, it is reset around
 * each test.
 */
#include <stdexcept>
#include <string>

#include "TestWorld.h"
#include "engine/Application.h"
#include "game/audio/AudioManager.h"
#include "game/effects/UIEffectsManager.h"
#include "game/panels/LifesPanel.h"
#include "game/panels/ResultPanel.h"
#include "game/panels/ResultPanelRig.h"
#include "game/state/EscribirJson.h"
#include "game/state/Player.h"

using game::Player;

namespace {

// Stands in for the ad manager: records requests and answers through the
// Player flags as the real one does.
class FakeRewardedAds : public engine::Component, public game::IRewardedAds {
 public:
  // Watched raises both Player flags, Declined only rewardedAdsOn, which means an outcome without
  // a reward. Silent raises neither, so the advert stays pending, and Throws fails during the call
  // itself.
  enum class Outcome { Watched, Declined, Silent, Throws };
  Outcome outcome = Outcome::Watched;
  int shown = 0;
  void ShowRewardedInterstitialAd() override {
    // Counted before the switch, so a call that throws is counted too.
    ++shown;
    switch (outcome) {
      case Outcome::Watched:
        Player::rewardedAdsOK = true;
        Player::rewardedAdsOn = true;
        break;
      case Outcome::Declined: Player::rewardedAdsOn = true; break;
      case Outcome::Silent: break;
      case Outcome::Throws: throw std::runtime_error("no fill");
    }
  }
};

// Holds a complete lives popup with five questions left and an advert loaded, both popups closed.
// Tests change one of these conditions and then act.
class LifesPanelTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Statics outlive a test, so they are reset before objects that may read them are built.
    Player::ResetStatics();
    UseOwnResources();
    WriteResource("jsonData.json", R"({"version": 1, "questions": []})");

    auto* canvas = Make("Canvas");
    effects = Make("Effects", canvas)->AddComponent<game::UIEffectsManager>();
    Make("Audio", canvas)->AddComponent<game::AudioManager>();
    Make("Writer", canvas)->AddComponent<game::EscribirJson>();
    adsObject = Make("AdsManager", canvas);
    ads = adsObject->AddComponent<FakeRewardedAds>();

    auto* hud = Make("Hud", canvas);
    auto* numVid = panels_test::AddText(scene(), "NumVid", hud);
    auto* vida = Make("Vida", hud)->AddComponent<engine::Image>();
    vida->raycastTarget = false;

    // One shade serves both popups. It can therefore be on while the lives popup is closed, as
    // after a game over.
    auto* shade = Make("Shade", canvas);
    result.Build(scene(), canvas, effects, shade);

    auto* popup = Make("LifesPopUp", canvas);
    lives = popup->AddComponent<game::LifesPanel>();
    auto* p = lives;
    p->lifesPopUp = popup;
    p->backgroundPopUp = shade;
    p->backGroundObj = Make("Background", popup);
    // Decorative images are taken out of raycasts so that they cannot catch a press meant for a
    // button.
    p->backGroundObj->AddComponent<engine::Image>()->raycastTarget = false;
    p->titleText = panels_test::AddText(scene(), "Title", popup);
    p->questionPanel = Make("QuestionPanel", popup);
    p->completedText = panels_test::AddText(scene(), "Completed", p->questionPanel);
    p->yesNoPanel = Make("YesNo", p->questionPanel);
    p->stateText = panels_test::AddText(scene(), "State", p->yesNoPanel);
    // The buttons are 160 x 90 and must not overlap: Yes spans x -280 to -120, No 120 to 280, and
    // the fail button lies lower, at y -345 to -255 against -245 to -155.
    p->_buttonYes = MakeButton("Yes", p->yesNoPanel, {-200, -200}, [p] { p->Yes(); });
    p->_buttonNo = MakeButton("No", p->yesNoPanel, {200, -200}, [p] { p->No(); });
    p->OKPanel = Make("OKPanel", popup);
    p->thunderImg = Make("Thunder", p->OKPanel)->AddComponent<engine::Image>();
    p->thunderImg->raycastTarget = false;
    p->failPanel = Make("FailPanel", popup);
    p->failText = panels_test::AddText(scene(), "FailText", p->failPanel);
    failButton = MakeButton("FailButton", p->failPanel, {0, -300}, [p] { p->FailButton(); });
    p->_buttonFailText = panels_test::AddText(scene(), "Label", failButton);
    p->numVidText = numVid;
    p->vidaImg = vida;
    p->m_ResultPanel = result.panel;
    p->adsManager = adsObject;
    p->uiEffectsManager = effects;
    p->a_lifesWin = panels_test::MakeClip("win");
    p->a_lifesLost = panels_test::MakeClip("lost");
    p->a_Congrats10 = panels_test::MakeClip("congrats");

    Awaken();
    // The popups are built active and hidden after Awaken. Clearing the audio afterwards makes the
    // counts of played clips start from zero.
    lives->SetInactive();
    result.panel->SetInactive();
    Frames(1);
    audio.Clear();

    // CheckLifes opens nothing when the list is missing or empty, so the offers need some
    // questions left.
    Player::questionList.emplace();
    for (int i = 0; i < 5; ++i) Player::questionList->push_back(std::make_shared<game::Question>());
    // Without a loaded advert, Yes would lead straight to the failure view.
    Player::rewardedAdsLoad = true;
  }
  // One test also calls this and SetUp by hand to get a second world, so the pair must work more
  // than once on the same fixture.
  void TearDown() override {
    Player::ResetStatics();
    game::AudioManager::ResetStatics();
    TestWorld::TearDown();
  }

  // `at` is the offset from the parent's centre. The Image gives the button an area that a press
  // can hit.
  engine::GameObject* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 at,
                                 std::function<void()> onClick) {
    auto* o = Make(name, parent);
    o->rect().Anchor({0.5f, 0.5f}, at, {160, 90});
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>()->AddListener(std::move(onClick));
    return o;
  }

  // The Out Of Lives offer, as after the failed question that took the last life.
  void OpenOutOfLives() {
    Player::numVid = 0;
    lives->CheckLifes();
    Frames(1);  // the panel's first frame
  }
  // Player::numVid is left as it is, so a test that depends on what follows a refusal has to set
  // it first.
  void OpenCheckpointOffer() {
    lives->WinLife();
    Frames(1);
  }

  // The popup is checked along with the shade because the result popup may be what keeps the shade
  // on.
  bool popupOpen() const { return lives->lifesPopUp->activeSelf() && lives->backgroundPopUp->activeSelf(); }
  const std::string& title() const { return lives->titleText->text; }
  // Takes the parents into account, so an active child of a hidden panel counts as not shown.
  // Checks for hiding use activeSelf, which looks at the object's own switch.
  bool shown(engine::GameObject* o) const { return o->activeInHierarchy(); }

  game::UIEffectsManager* effects = nullptr;
  engine::GameObject* adsObject = nullptr;
  FakeRewardedAds* ads = nullptr;
  game::LifesPanel* lives = nullptr;
  engine::GameObject* failButton = nullptr;
  panels_test::ResultRig result;
};

// ---- opening ------------------------------------------------------------------

struct LivesCase {
  int livesBefore;
  bool opens;
  // googletest picks this up to describe the parameter in its output; otherwise it would fall back
  // to dumping the bytes of the struct.
  friend void PrintTo(const LivesCase& c, std::ostream* os) { *os << c.livesBefore << " lives before"; }
};

class LifesPanelCheckTest : public LifesPanelTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LifesPanelCheckTest, AFailedQuestionOpensTheOfferOnlyOnTheLastLife) {
  Player::numVid = GetParam().livesBefore;
  Player::numVid -= 1;  // the score panel takes the life
  lives->CheckLifes();
  EXPECT_TRUE(log().Contains("PLAYER NUMVID " + std::to_string(Player::numVid)));
  EXPECT_EQ(popupOpen(), GetParam().opens);
  EXPECT_EQ(audio.CountPlayed("lost"), GetParam().opens ? 1u : 0u);
  if (!GetParam().opens) return;
  EXPECT_EQ(title(), " Out Of Lives ");
  EXPECT_EQ(lives->completedText->text, "");
  EXPECT_TRUE(shown(lives->questionPanel));
  EXPECT_TRUE(shown(lives->yesNoPanel));
  EXPECT_FALSE(lives->OKPanel->activeSelf());
  EXPECT_FALSE(lives->failPanel->activeSelf());
  // No frame has run since CheckLifes, so the enlarged scale must be set by the time it returns.
  EXPECT_GT(lives->lifesPopUp->rect().localScale.x, 1.0f);  // the pop-in
}

// With 1 life before, the failure leaves 0 and the offer opens; with 2 it leaves 1 and the popup
// stays closed.
INSTANTIATE_TEST_SUITE_P(Lives, LifesPanelCheckTest, ::testing::Values(LivesCase{1, true}, LivesCase{2, false}));

TEST_F(LifesPanelTest, CheckLifesWithNoQuestionLeftOrAfterGameOverOnlyLogs) {
  Player::numVid = 0;
  Player::questionList->clear();
  lives->CheckLifes();
  Player::questionList.reset();
  lives->CheckLifes();
  // A list with one question again, so that gameOver is what holds the offer back in the third
  // call.
  Player::questionList.emplace(1, std::make_shared<game::Question>());
  Player::gameOver = true;
  lives->CheckLifes();
  EXPECT_EQ(log().Count("PLAYER NUMVID 0"), 3u);
  EXPECT_FALSE(popupOpen());
  EXPECT_FALSE(lives->backgroundPopUp->activeSelf());
  EXPECT_TRUE(audio.voices().empty());
}

// ---- the advert ---------------------------------------------------------------

TEST_F(LifesPanelTest, AWatchedAdvertGivesOneLifeAndTheRewardViewClosesAfterThreeSeconds) {
  OpenOutOfLives();
  // Kept because the reward brightens the icon by adding brightnessFactor, which can be checked
  // only against the earlier colour.
  engine::Color vidaBefore = lives->vidaImg->color;
  Press(lives->_buttonYes);
  EXPECT_EQ(ads->shown, 1);
  Frames(1);  // the outcome is read in the panel's frame

  EXPECT_EQ(Player::numVid, 1);
  EXPECT_EQ(lives->numVidText->text, "1");
  EXPECT_TRUE(shown(lives->OKPanel));
  EXPECT_FALSE(lives->questionPanel->activeSelf());
  EXPECT_FALSE(lives->failPanel->activeSelf());
  EXPECT_EQ(title(), " Reward  ");
  EXPECT_EQ(audio.CountPlayed("win"), 1u);
  // The flags are lowered once read; left up, the same outcome would be there again in the next
  // frame.
  EXPECT_FALSE(Player::rewardedAdsOn);
  EXPECT_FALSE(Player::rewardedAdsOK);
  EXPECT_FALSE(Player::gameOver);
  EXPECT_TRUE(effects->IsBlinking(lives->titleText));
  EXPECT_TRUE(effects->IsBlinking(lives->thunderImg));
  EXPECT_NEAR(lives->vidaImg->color.r, vidaBefore.r + effects->brightnessFactor, 1e-5);
  // The offer is reset for next time.
  EXPECT_EQ(lives->stateText->text, "Want to Watch an Ad\nfor a Reward??");  // a real line break
  EXPECT_EQ(lives->stateText->color, engine::Color::Black());
  EXPECT_TRUE(lives->_buttonYes->activeSelf());
  Frames(3);
  EXPECT_GT(lives->numVidText->rectTransform().localScale.x, 1.0f);  // the pulse

  // 2.8 seconds and the few frames before it stay under the three seconds; another 0.3 takes the
  // view past them.
  Advance(2.8f);
  EXPECT_TRUE(popupOpen());
  Advance(0.3f);
  EXPECT_FALSE(popupOpen());
  EXPECT_FALSE(lives->OKPanel->activeSelf());
  EXPECT_FALSE(lives->rewardedOk);
  EXPECT_FALSE(lives->checkPointPanel);
  EXPECT_EQ(Player::numVid, 1);
  // Closing must also end the blinking of the title and the thunder image, which was started for
  // the reward.
  EXPECT_EQ(effects->BlinkCount(), 0u);
}

TEST_F(LifesPanelTest, AFailureOutcomeDuringTheRewardViewIsIgnored) {
  OpenOutOfLives();
  lives->Yes();
  Frames(1);
  ASSERT_EQ(title(), " Reward  ");
  // rewardedAdsOn without rewardedAdsOK is what a declined advert leaves behind.
  Player::rewardedAdsOn = true;  // a late failure from the advert side
  Frames(1);
  EXPECT_EQ(title(), " Reward  ");
  EXPECT_TRUE(shown(lives->OKPanel));
  EXPECT_FALSE(lives->failPanel->activeSelf());
  Player::rewardedAdsOn = true;
  Player::rewardedAdsOK = true;  // nor does a second reward count
  Frames(1);
  EXPECT_EQ(Player::numVid, 1);
  // The ignored outcomes must not have cancelled the timed close.
  Advance(3.1f);
  EXPECT_FALSE(popupOpen());
}

TEST_F(LifesPanelTest, HidingThePopupDuringTheRewardViewDoesNotSwallowLaterOutcomes) {
  OpenOutOfLives();
  lives->Yes();
  Frames(1);
  ASSERT_TRUE(lives->rewardedOk);
  // rewardedOk marks a running reward view, during which outcomes are ignored. Hiding the popup
  // has to lower it, or the declined advert below would go unnoticed.
  lives->SetInactive();
  EXPECT_FALSE(lives->rewardedOk);
  // Long enough for a close left over from the first reward to have come due before the popup
  // opens again.
  Advance(3.5f);

  OpenOutOfLives();
  ads->outcome = FakeRewardedAds::Outcome::Declined;
  lives->Yes();
  Frames(1);
  EXPECT_EQ(title(), "Fail reward");
}

TEST_F(LifesPanelTest, NoOnTheOutOfLivesOfferEndsTheGame) {
  OpenOutOfLives();
  Press(lives->_buttonNo);
  EXPECT_FALSE(popupOpen());
  EXPECT_TRUE(Player::gameOver);
  EXPECT_TRUE(result.open());
  EXPECT_EQ(result.title(), "Game Over");
  EXPECT_EQ(Player::session, "open");

  audio.Clear();
  // There are still no lives and questions remain, so gameOver is what keeps the offer from
  // opening a second time.
  lives->CheckLifes();
  EXPECT_FALSE(lives->lifesPopUp->activeSelf());
  EXPECT_EQ(audio.CountPlayed("lost"), 0u);
}

TEST_F(LifesPanelTest, CheckpointOfferShowsTheCongratulation) {
  OpenCheckpointOffer();
  EXPECT_TRUE(popupOpen());
  // This flag tells the two offers apart: while it is set, refusing does not end the game, as it
  // would on the out of lives offer.
  EXPECT_TRUE(lives->checkPointPanel);
  EXPECT_EQ(title(), "¡ congratulations !");
  EXPECT_TRUE(effects->IsBlinking(lives->titleText));
  EXPECT_EQ(lives->completedText->text, " You have completed \n\n  10 questions !");
  EXPECT_EQ(audio.CountPlayed("congrats"), 1u);
  EXPECT_TRUE(shown(lives->_buttonYes));
  EXPECT_TRUE(shown(lives->_buttonNo));
  EXPECT_FALSE(lives->failPanel->activeSelf());
}

struct DeclineCase {
  int lives;
  bool outOfLivesNext;
  friend void PrintTo(const DeclineCase& c, std::ostream* os) { *os << c.lives << " lives"; }
};

class LifesPanelDeclineTest : public LifesPanelTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(LifesPanelDeclineTest, NoOnTheCheckpointOfferClosesOrLeadsToTheOutOfLivesOffer) {
  Player::numVid = GetParam().lives;
  OpenCheckpointOffer();
  audio.Clear();
  Press(lives->_buttonNo);
  EXPECT_FALSE(Player::gameOver);
  EXPECT_FALSE(result.open());
  // Has to be lowered before the out of lives offer follows, since that one is refused with a
  // different result.
  EXPECT_FALSE(lives->checkPointPanel);
  EXPECT_EQ(popupOpen(), GetParam().outOfLivesNext);
  EXPECT_EQ(audio.CountPlayed("lost"), GetParam().outOfLivesNext ? 1u : 0u);
  if (GetParam().outOfLivesNext) {
    EXPECT_EQ(title(), " Out Of Lives ");
    // The congratulation lines must not stay under the new title.
    EXPECT_EQ(lives->completedText->text, "");
  }
}

// With 2 lives a refusal just closes the popup; with 0 the same press leads on to the out of lives
// offer.
INSTANTIATE_TEST_SUITE_P(Lives, LifesPanelDeclineTest, ::testing::Values(DeclineCase{2, false}, DeclineCase{0, true}));

TEST_F(LifesPanelTest, WithoutNetworkTheAdvertStartsAsSoonAsTheNetworkIsBack) {
  // An advert that gives no answer keeps the panel in its waiting state, so the texts can still be
  // checked 30 frames later.
  ads->outcome = FakeRewardedAds::Outcome::Silent;
  OpenOutOfLives();
  services.networkUp = false;
  Press(lives->_buttonYes);
  EXPECT_TRUE(shown(lives->failPanel));
  EXPECT_FALSE(lives->yesNoPanel->activeSelf());
  EXPECT_EQ(lives->failText->text, "Internet connection failed\nConnect for a reward");
  EXPECT_EQ(lives->failText->color, engine::Color::Red());
  EXPECT_EQ(lives->failText->alignment, engine::Text::Align::MiddleCenter);
  EXPECT_EQ(lives->_buttonFailText->text, "Skip");
  // The panel goes on waiting for the network: it neither gives up nor calls the advert source
  // meanwhile.
  Frames(30);
  EXPECT_EQ(ads->shown, 0);
  EXPECT_TRUE(shown(lives->failPanel));

  services.networkUp = true;
  // One frame is enough, because the panel looks at the network again in its own frame while a Yes
  // is pending.
  Frames(1);
  EXPECT_EQ(ads->shown, 1);
  EXPECT_FALSE(lives->failPanel->activeSelf());
  EXPECT_TRUE(shown(lives->yesNoPanel));
  EXPECT_EQ(lives->stateText->text, "Showing Ad...");
  EXPECT_EQ(lives->stateText->color, engine::Color::Red());
  // With both buttons gone, the player cannot ask for a second advert or refuse the one under way.
  EXPECT_FALSE(lives->_buttonYes->activeSelf());
  EXPECT_FALSE(lives->_buttonNo->activeSelf());
  Frames(30);
  EXPECT_EQ(ads->shown, 1);  // started once
  EXPECT_EQ(lives->stateText->text, "Showing Ad...");
}

TEST_F(LifesPanelTest, SkipWithoutNetworkEndsTheGameOnTheOutOfLivesOffer) {
  OpenOutOfLives();
  services.networkUp = false;
  lives->Yes();
  Press(failButton);
  EXPECT_TRUE(Player::gameOver);
  EXPECT_EQ(result.title(), "Game Over");
  // The pending Yes must be dropped along with the offer; otherwise the returning network would
  // start an advert after the game has ended.
  EXPECT_FALSE(lives->pressedYes);
  services.networkUp = true;
  Frames(5);
  EXPECT_EQ(ads->shown, 0);
}

struct FailCase {
  const char* name;
  // Sets up one cause of failure. A plain function pointer is enough since the lambdas capture
  // nothing; what they change comes in as arguments.
  void (*arrange)(engine::Scene&, FakeRewardedAds&, engine::GameObject* adsObject, game::LifesPanel&);
  friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }
};

class LifesPanelFailTest : public LifesPanelTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(LifesPanelFailTest, NoAdvertToShowGivesTheFailureView) {
  OpenOutOfLives();
  // Runs after the offer is open, so the panel meets the cause when Yes is pressed and not while
  // opening.
  GetParam().arrange(scene(), *ads, adsObject, *lives);
  Press(lives->_buttonYes);
  // A declined advert is noticed when the panel's frame reads the flags, so this case needs the
  // frame.
  Frames(1);
  EXPECT_TRUE(popupOpen());
  EXPECT_EQ(title(), "Fail reward");
  EXPECT_FALSE(effects->IsBlinking(lives->titleText));
  EXPECT_TRUE(shown(lives->questionPanel));
  EXPECT_TRUE(shown(lives->failPanel));
  EXPECT_FALSE(lives->yesNoPanel->activeSelf());
  EXPECT_FALSE(lives->OKPanel->activeSelf());
  EXPECT_EQ(lives->failText->text, "Error displaying ad\nYou cannot be rewarded");
  EXPECT_EQ(lives->failText->color, engine::Color::Red());
  EXPECT_EQ(lives->_buttonFailText->text, "Exit");
  EXPECT_EQ(lives->completedText->text, "");
  EXPECT_FALSE(Player::rewardedAdsOn);
  EXPECT_EQ(Player::numVid, 0);

  Press(failButton);  // "Exit" on the Out Of Lives offer ends the game
  EXPECT_TRUE(Player::gameOver);
  EXPECT_EQ(result.title(), "Game Over");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, LifesPanelFailTest,
    ::testing::Values(FailCase{"NoAdvertLoaded", [](engine::Scene&, FakeRewardedAds&, engine::GameObject*,
                                                    game::LifesPanel&) { Player::rewardedAdsLoad = false; }},
                      FailCase{"AdvertNotWatched",
                               [](engine::Scene&, FakeRewardedAds& a, engine::GameObject*, game::LifesPanel&) {
                                 a.outcome = FakeRewardedAds::Outcome::Declined;
                               }},
                      FailCase{"AdManagerInactive", [](engine::Scene&, FakeRewardedAds&, engine::GameObject* o,
                                                       game::LifesPanel&) { o->SetActive(false); }},
                      FailCase{"NoAdManagerObject", [](engine::Scene&, FakeRewardedAds&, engine::GameObject*,
                                                       game::LifesPanel& l) { l.adsManager = nullptr; }},
                      FailCase{"NoAdManagerComponent",
                               [](engine::Scene& s, FakeRewardedAds& a, engine::GameObject*, game::LifesPanel& l) {
                                 // The panel's pointer is cleared before the component behind it
                                 // is destroyed. The new object is active but has no component
                                 // that could show an advert.
                                 l._rewardedAds = nullptr;
                                 s.Destroy(a.gameObject());
                                 l.adsManager = s.CreateObject("EmptyAdsObject");
                               }}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(LifesPanelTest, ExitOnTheCheckpointFailureClosesThePopup) {
  // With lives left, leaving the failure view has no out of lives offer to lead on to.
  Player::numVid = 2;
  Player::rewardedAdsLoad = false;
  OpenCheckpointOffer();
  lives->Yes();
  // No frame has run since Yes: an advert that is not loaded is recognised within the call.
  ASSERT_EQ(title(), "Fail reward");
  Press(failButton);
  EXPECT_FALSE(popupOpen());
  EXPECT_FALSE(Player::gameOver);
  EXPECT_FALSE(result.open());
}

TEST_F(LifesPanelTest, AFailureWhileStartingTheAdvertIsLoggedAndGivesTheFailureView) {
  ads->outcome = FakeRewardedAds::Outcome::Throws;
  OpenOutOfLives();
  lives->Yes();
  Frames(2);
  // The exception must not escape from the panel; its message ends up behind the fixed text of the
  // warning.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Error showing rewarded ad: no fill"));
  // Nothing will answer an advert that never started: the player gets the
  // failure view and its way out, not "Showing Ad..." for good.
  EXPECT_TRUE(shown(lives->failPanel));
  EXPECT_EQ(title(), "Fail reward");
  EXPECT_EQ(lives->failText->text, "Error displaying ad\nYou cannot be rewarded");
  Press(failButton);
  EXPECT_TRUE(result.open());  // out of lives: declining ends the game
}

// "Yes" pressed before the popup's first frame, with an advert whose outcome
// arrives at once: the first frame must not wipe that outcome.
TEST_F(LifesPanelTest, AnOutcomeThatArrivesBeforeThePopupsFirstFrameIsNotLost) {
  for (auto outcome : {FakeRewardedAds::Outcome::Watched, FakeRewardedAds::Outcome::Declined}) {
    const bool watched = outcome == FakeRewardedAds::Outcome::Watched;
    SCOPED_TRACE(watched ? "watched" : "declined");
    // Each outcome gets a world of its own. The first pass throws away the one googletest has set
    // up, and the last one is left for googletest to tear down.
    TearDown();
    SetUp();
    ads->outcome = outcome;
    Player::numVid = 0;
    // OpenOutOfLives is not used here because it runs the very frame that Yes has to come before.
    lives->CheckLifes();
    lives->Yes();  // same frame
    Frames(1);
    EXPECT_EQ(Player::numVid, watched ? 1 : 0);
    EXPECT_EQ(shown(lives->OKPanel), watched);
    EXPECT_EQ(shown(lives->failPanel), !watched);
  }
}

TEST_F(LifesPanelTest, WinLifeWhileTheAdManagerIsInactiveOpensNothingButKeepsTheCheckpointTexts) {
  OpenCheckpointOffer();  // a first checkpoint, declined
  lives->No();
  ASSERT_FALSE(popupOpen());

  adsObject->SetActive(false);
  audio.Clear();
  // Marker texts, which show whether a later call writes to the labels.
  lives->titleText->text = "earlier title";
  lives->completedText->text = "earlier line";
  lives->WinLife();
  EXPECT_FALSE(popupOpen());
  // WinLife sets the flag although it opens nothing, and that carries over into the next call of
  // CheckLifes.
  EXPECT_TRUE(lives->checkPointPanel);
  EXPECT_TRUE(audio.voices().empty());

  Player::numVid = 0;
  // The flag is still set, so the popup opens with the marker texts in place and not with the out
  // of lives title.
  lives->CheckLifes();
  EXPECT_TRUE(popupOpen());
  EXPECT_EQ(title(), "earlier title");
  EXPECT_EQ(lives->completedText->text, "earlier line");
}

TEST_F(LifesPanelTest, WithoutAudioManagerTheOfferStillOpens) {
  for (auto* a : scene().FindAll<game::AudioManager>()) scene().Destroy(a->gameObject());
  Frames(1);
  // If a manager were left, the rest of the test would not exercise the path without one.
  ASSERT_EQ(game::AudioManager::Instance, nullptr);
  OpenOutOfLives();
  EXPECT_TRUE(popupOpen());
  lives->Yes();
  Frames(1);
  EXPECT_EQ(Player::numVid, 1);
  EXPECT_TRUE(audio.voices().empty());
}

}  // namespace
