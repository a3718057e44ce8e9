/*
 * Shows and hides the small panel that follows an answer and checks what UpdateCorrect() and
 * UpdateFallos() write to its texts, images and the life count. The tests follow the order of the
 * game: activate the panel, call one update, deactivate it. Hiding is part of the behaviour, since
 * it stops the blinking, puts the coin sprite back and hides the amount, so that the next showing
 * starts clean. Player::numVid and ValorPanel::instancia are static and are reset around each
 * test.
 */
#include <memory>
#include <string>

#include "TestWorld.h"
#include "game/effects/UIEffectsManager.h"
#include "game/panels/ValorPanel.h"
#include "game/state/Player.h"

using game::Player;
using game::UIEffectsManager;
using game::ValorPanel;

namespace {

// Sprites are compared by pointer in these tests, so each call gives a distinct one whatever its
// name.
engine::SpritePtr MakeSprite(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

class ValorPanelTest : public TestWorld {
 protected:
  UIEffectsManager* fx = nullptr;
  ValorPanel* vp = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Text *title = nullptr, *correct = nullptr, *incorrect = nullptr;
  engine::GameObject *valorText = nullptr, *failImg = nullptr, *okImg = nullptr;
  engine::Image *coin = nullptr, *vida = nullptr;
  engine::SpritePtr coinSprite = MakeSprite("coin"), lifeSprite = MakeSprite("life");

  void SetUp() override {
    TestWorld::SetUp();
    ValorPanel::ResetStatics();
    Player::numVid = 3;
    fx = Make("Effects")->AddComponent<UIEffectsManager>();
    panel = Make("ValorPanel");
    vp = panel->AddComponent<ValorPanel>();
    title = Make("Title", panel)->AddComponent<engine::Text>();
    correct = Make("Correct", panel)->AddComponent<engine::Text>();
    valorText = Make("ValorText", panel);
    // The amount text is a child of valorText, so hiding valorText hides the amount too while its
    // text can still be read.
    incorrect = Make("Incorrect", valorText)->AddComponent<engine::Text>();
    failImg = Make("FailImg", panel);
    failImg->AddComponent<engine::Image>();
    okImg = Make("OkImg", panel);
    okImg->AddComponent<engine::Image>();
    coin = Make("Coin", panel)->AddComponent<engine::Image>();
    coin->sprite = coinSprite;
    vida = Make("Vida", panel)->AddComponent<engine::Image>();
    vida->sprite = lifeSprite;
    vp->titleText = title;
    vp->correctText = correct;
    vp->valorText = valorText;
    vp->incorrectText = incorrect;
    vp->failImg = failImg;
    vp->okImg = okImg;
    vp->coinImg = coin;
    vp->vidaImg = vida;
    vp->panelValor = panel;
    vp->uiEffectsManager = fx;
    // Hidden before Awaken(), so a test decides when the panel is first shown.
    panel->SetActive(false);  // the controller shows it after each answer
    Awaken();
    Frames(1);
  }
  void TearDown() override {
    ValorPanel::ResetStatics();
    Player::numVid = 3;
    TestWorld::TearDown();
  }
  // The panel holds the marks as game objects, while blinking and objectImage work on the Image
  // component, so the tests fetch that.
  engine::Image* okImage() const { return okImg->GetComponent<engine::Image>(); }
  engine::Image* failImage() const { return failImg->GetComponent<engine::Image>(); }
};

// Holds although SetUp() deactivates the panel before Awaken(): registering does not depend on the
// panel being visible.
TEST_F(ValorPanelTest, RegistersItselfAtCreation) { EXPECT_EQ(ValorPanel::instancia, vp); }

TEST_F(ValorPanelTest, CorrectAnswerShowsThePointsAndBlinksTheMark) {
  struct Case {
    float puntos;
    const char* text;
  };
  // Whole numbers show no decimals and 2.5 keeps its one. Each round hides the panel again, which
  // must end the blinking before the next.
  for (Case c : {Case{10, "+ 10"}, Case{7, "+ 7"}, Case{1, "+ 1"}, Case{2.5f, "+ 2.5"}}) {
    panel->SetActive(true);
    vp->UpdateCorrect(c.puntos);
    EXPECT_EQ(title->text, "Correct !");
    EXPECT_EQ(correct->text, c.text);
    EXPECT_FALSE(failImg->activeSelf());
    EXPECT_TRUE(okImg->activeSelf());
    EXPECT_EQ(vp->objectImage, okImage());
    EXPECT_TRUE(fx->IsBlinking(okImage()));
    EXPECT_EQ(Player::numVid, 3);
    panel->SetActive(false);
    EXPECT_FALSE(fx->IsBlinking(okImage()));
  }
}

TEST_F(ValorPanelTest, ThreeWrongAttemptsCostExactlyOneLifeAtTheThird) {
  struct Step {
    int numFallos;
    const char* title;
    const char* amount;
    bool valorShown;
    int lives;
    bool failBlinks;
  };
  // The first two failures show lost points, -3 and -6, and leave the lives at 3. The third shows
  // no points: its "-1" is one life, 3 becomes 2, the coin turns into the life icon and the mark
  // blinks.
  const Step steps[] = {
      {1, "Second chance", "-3", true, 3, false},
      {2, "Third chance", "-6", true, 3, false},
      {3, "Failed question", "-1", false, 2, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.numFallos);
    panel->SetActive(true);
    // Steps 2 and 3 rely on the hide before them, which has to switch off the amount that the
    // earlier step had shown.
    EXPECT_FALSE(valorText->activeSelf());
    vp->UpdateFallos(s.numFallos);
    EXPECT_EQ(title->text, s.title);
    EXPECT_EQ(incorrect->text, s.amount);
    EXPECT_EQ(valorText->activeSelf(), s.valorShown);
    EXPECT_TRUE(failImg->activeSelf());
    EXPECT_FALSE(okImg->activeSelf());
    EXPECT_EQ(Player::numVid, s.lives);
    EXPECT_EQ(fx->IsBlinking(failImage()), s.failBlinks);
    EXPECT_EQ(coin->sprite, s.numFallos == 3 ? lifeSprite : coinSprite);
    panel->SetActive(false);
  }
  EXPECT_EQ(vp->objectImage, failImage());
}

TEST_F(ValorPanelTest, OtherAttemptNumbersChangeNothing) {
  panel->SetActive(true);
  // Gives the panel known texts first, so that a number outside 1 to 3 can be seen to leave them
  // alone. A first failure does not blink, so objectImage stays null.
  vp->UpdateFallos(1);
  for (int n : {0, 4, -1, 100}) {
    vp->UpdateFallos(n);
    EXPECT_EQ(title->text, "Second chance");
    EXPECT_EQ(incorrect->text, "-3");
    EXPECT_TRUE(valorText->activeSelf());
    EXPECT_TRUE(failImg->activeSelf());
    EXPECT_EQ(vp->objectImage, nullptr);
    EXPECT_EQ(fx->BlinkCount(), 0u);
    EXPECT_EQ(Player::numVid, 3);
  }
}

TEST_F(ValorPanelTest, LifeIconShowsOnlyWhileTheFailedPanelIsVisible) {
  panel->SetActive(true);
  vp->UpdateFallos(3);
  EXPECT_EQ(coin->sprite, lifeSprite);
  panel->SetActive(false);
  EXPECT_EQ(coin->sprite, coinSprite);
  panel->SetActive(true);
  // The saved original must still be the coin after a second showing. If the life icon were taken
  // as the original, later hides would restore the wrong sprite.
  EXPECT_EQ(vp->coinImgOriginal, coinSprite);
  vp->UpdateCorrect(10);
  panel->SetActive(false);
  EXPECT_EQ(coin->sprite, coinSprite);
}

TEST_F(ValorPanelTest, BlinkingMarkIsVisibleAfterTheHide) {
  panel->SetActive(true);
  vp->UpdateCorrect(10);
  Advance(0.7f);  // past the first switch: hidden phase
  // Requires the hidden phase, since otherwise the check after the hide would pass without
  // anything having been restored.
  ASSERT_FALSE(okImage()->enabled());
  panel->SetActive(false);
  EXPECT_TRUE(okImage()->enabled());
  EXPECT_EQ(fx->BlinkCount(), 0u);
  // Long enough for more switches, so a blink that had survived the hide would show up here.
  Advance(2.0f);
  EXPECT_TRUE(okImage()->enabled());
}

TEST_F(ValorPanelTest, HidingBeforeAnyUpdateOnlyRestoresTheIcon) {
  panel->SetActive(true);
  valorText->SetActive(true);
  // The hide brings back the sprite the coin had before this change, even though no update ran and
  // there is no blinking image to stop.
  coin->sprite = lifeSprite;  // someone changed it while shown
  panel->SetActive(false);
  EXPECT_EQ(coin->sprite, coinSprite);
  EXPECT_FALSE(valorText->activeSelf());
  EXPECT_EQ(vp->objectImage, nullptr);
}

TEST_F(ValorPanelTest, SecondPanelDestroysItsOwnObject) {
  // Starts over without the panel from SetUp(), so that the first one made here becomes instancia.
  Relaunch();
  ValorPanel::ResetStatics();
  auto* first = Make("ValorPanel")->AddComponent<ValorPanel>();
  auto* second = Make("SecondValor");
  auto* child = Make("Child", second);
  second->AddComponent<ValorPanel>();
  Awaken();
  EXPECT_EQ(ValorPanel::instancia, first);
  // Both flags have to be read before the next frame, which frees the objects; after it the second
  // panel is looked up by name and no longer through its pointer.
  EXPECT_TRUE(second->destroyed());
  EXPECT_TRUE(child->destroyed());
  Frames(1);  // frees the destroyed object
  EXPECT_EQ(scene().Find("SecondValor"), nullptr);
  EXPECT_EQ(ValorPanel::instancia, first);
}

}  // namespace
