// The consent form: refusing is as easy and as visible as accepting, and no
// key answers it by reflex.
#include "app/quiz/KeyRouter.h"
#include "engine/UI.h"
#include "scene/AdsSceneFixture.h"
#include "sdk/consent/DesktopConsent.h"

namespace {

// Opens the consent form as a player in the EEA would meet it and checks that neither answer is
// favoured. OpenForm starts the scene and waits for the form, Answer finds a button by its path in
// the overlay, and Answered takes the form's disappearance as the sign that a choice was made. One
// test compares the two buttons property by property, the other drives the form by keyboard alone.
class ConsentFormTest : public AdsSceneTest {
 protected:
  void SetUp() override {
    AdsSceneTest::SetUp();
    values.ads.consentSdk.geography = "EEA";
  }
  void OpenForm() {
    Start(false);
    Advance(1);
    ASSERT_TRUE(Visible("SdkOverlay/ConsentForm"));
  }
  engine::GameObject* Answer(const std::string& name) { return scene().Find("SdkOverlay/ConsentForm/Window/" + name); }
  bool Answered() { return !Visible("SdkOverlay/ConsentForm"); }
};

TEST_F(ConsentFormTest, BothAnswersLookAlike) {
  OpenForm();
  engine::GameObject* yes = Answer("Consent");
  engine::GameObject* no = Answer("DoNotConsent");
  EXPECT_EQ(yes->rect().sizeDelta.x, no->rect().sizeDelta.x);
  EXPECT_EQ(yes->rect().sizeDelta.y, no->rect().sizeDelta.y);
  EXPECT_EQ(yes->rect().anchoredPosition.y, no->rect().anchoredPosition.y);  // side by side
  EXPECT_EQ(yes->GetComponent<engine::Image>()->color, no->GetComponent<engine::Image>()->color);
  auto* yesLabel = yes->Find("Label")->GetComponent<engine::Text>();
  auto* noLabel = no->Find("Label")->GetComponent<engine::Text>();
  EXPECT_EQ(yesLabel->fontSize, noLabel->fontSize);
  EXPECT_EQ(yesLabel->color, noLabel->color);
}

TEST_F(ConsentFormTest, EnterAndEscapeAnswerNothingAndTheFocusedAnswerIsTheOneGiven) {
  OpenForm();
  EXPECT_EQ(app::PressForKey(scene(), "return"), nullptr);
  EXPECT_EQ(app::PressForKey(scene(), "escape"), nullptr);
  Frames(3);
  EXPECT_FALSE(Answered());
  // The answer the keyboard moved to is pressed, whichever it is.
  app::PressForKey(scene(), "tab");
  // The second tab has to land on DoNotConsent. The focus is asserted before return is pressed,
  // because a return on the other button would also close the form and only the log line would
  // tell the two apart.
  app::PressForKey(scene(), "tab");
  ASSERT_EQ(engine::EventSystem::Focused()->gameObject(), Answer("DoNotConsent"));
  EXPECT_EQ(app::PressForKey(scene(), "return"), Answer("DoNotConsent"));
  Frames(3);
  EXPECT_TRUE(Answered());
  EXPECT_TRUE(log().Contains("⚠️ Usuario NO aceptó → anuncios NO personalizados"));
}

}  // namespace
