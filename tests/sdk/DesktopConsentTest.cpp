/*
 * Runs the consent exchange as the game does and checks the status, the stored answer and the
 * callbacks. Build creates the SDK with a configuration, Exchange asks for an update and then the
 * form, and Answer presses one of the form's buttons. Relaunch keeps the data folder, so an answer
 * in consent.json carries over, but Build has to be called again after it.
 */
#include <nlohmann/json.hpp>

#include "SdkFixture.h"

using namespace sdk::consent;

class ConsentTest : public SdkTest {
 protected:
  DesktopConsent& consent() { return *sdks->consent(); }
  // One exchange as the game runs it: update, then the form if required.
  void Exchange(ConsentRequestParameters params = {}) {
    consent().Update(params, [this](FormErrorPtr e) {
      Record(e ? "update error: " + e->Message() : "updated");
      // The form is asked for from a job on the main thread's queue, not from inside the update
      // callback. The error is captured by value because the job runs after that callback has
      // returned.
      engine::MainThreadQueue::Post([this, e] {
        // After a failed update no form is asked for, so "dismissed" is not recorded either.
        if (!e) consent().LoadAndShowConsentFormIfRequired(Note<FormErrorPtr>("dismissed"));
      });
    });
    Advance(0.3f);
  }
  // Asks for the EEA through the request itself, which takes effect even where the configuration
  // says "other".
  static ConsentRequestParameters DebugEea() {
    ConsentDebugSettings debug;
    debug.debugGeography = DebugGeography::EEA;
    debug.testDeviceHashedIds.push_back("TEST-DEVICE");
    return ConsentRequestParameters{debug};
  }
  void Answer(bool yes) {
    Press(yes ? "SdkOverlay/ConsentForm/Window/Consent" : "SdkOverlay/ConsentForm/Window/DoNotConsent");
    Frames(2);
  }
};

TEST_F(ConsentTest, FirstLaunchInTheEeaAsksOnceAndKeepsTheAnswer) {
  Build();
  Exchange();
  // Build got no configuration here, so the default geography is one where consent is required.
  EXPECT_EQ(consent().status(), DesktopConsent::Status::Required);
  ASSERT_TRUE(Visible("SdkOverlay/ConsentForm"));
  EXPECT_EQ(TextAt("SdkOverlay/ConsentForm/Window/Consent/Label"), "Consent");
  EXPECT_EQ(TextAt("SdkOverlay/ConsentForm/Window/DoNotConsent/Label"), "Do not consent");
  EXPECT_FALSE(consent().CanRequestAds());
  // The callback waits for the player's answer, not just for the form to appear.
  EXPECT_FALSE(Saw("dismissed"));
  Answer(true);
  EXPECT_TRUE(Saw("dismissed"));
  EXPECT_TRUE(consent().CanRequestAds());
  EXPECT_EQ(nlohmann::json::parse(ReadDataFile("consent.json"))["answer"], "consent");

  // The next launch finds the answer and does not ask.
  Relaunch();
  Build();
  Exchange();
  Frames(1);
  EXPECT_EQ(consent().status(), DesktopConsent::Status::Obtained);
  EXPECT_FALSE(Visible("SdkOverlay/ConsentForm"));
  // "dismissed" also comes when no form was needed, so the game can wait for the same callback on
  // every launch.
  EXPECT_TRUE(Saw("dismissed"));
  EXPECT_TRUE(consent().CanRequestAds());
  EXPECT_FALSE(raisedOnMain);
}

TEST_F(ConsentTest, RefusalIsKeptAndAdvertsMayNotBePersonalised) {
  Build();
  Exchange();
  Answer(false);
  EXPECT_TRUE(Saw("dismissed"));
  // A refusal completes the exchange like a consent does, but leaves CanRequestAds false.
  EXPECT_FALSE(consent().CanRequestAds());
  EXPECT_EQ(nlohmann::json::parse(ReadDataFile("consent.json"))["answer"], "refuse");
  EXPECT_EQ(DesktopConsent::StoredAnswer(), false);
}

TEST_F(ConsentTest, OutsideTheEeaNobodyIsAsked) {
  DesktopConsentConfig cfg;
  cfg.geography = "other";
  Build({}, cfg);
  Exchange();
  Frames(1);
  EXPECT_EQ(consent().status(), DesktopConsent::Status::NotRequired);
  EXPECT_FALSE(Visible("SdkOverlay/ConsentForm"));
  EXPECT_TRUE(Saw("dismissed"));
  EXPECT_TRUE(consent().CanRequestAds());
}

TEST_F(ConsentTest, DebugEeaAfterAResetAsksEveryTime) {
  DesktopConsentConfig cfg;
  cfg.geography = "other";
  WriteDataFile("consent.json", R"({"answer": "consent"})");
  Build({}, cfg);
  // Reset deletes the stored consent, so the exchange below starts without an answer.
  consent().Reset();
  EXPECT_FALSE(engine::Files::Exists(DataFile("consent.json")));
  Exchange(DebugEea());
  ASSERT_TRUE(Visible("SdkOverlay/ConsentForm"));
  ASSERT_TRUE(consent().lastDebugSettings());
  EXPECT_EQ(consent().lastDebugSettings()->testDeviceHashedIds, std::vector<std::string>{"TEST-DEVICE"});
  Answer(true);
  // The answer just given was stored, so it takes a second reset for the form to appear again.
  consent().Reset();
  Exchange(DebugEea());
  EXPECT_TRUE(Visible("SdkOverlay/ConsentForm"));
  EXPECT_EQ(consent().resets(), 2);
}

TEST_F(ConsentTest, UpdateFailsWithoutNetworkOrWhenSetToAndAFormErrorIsAnswered) {
  {
    DesktopConsentConfig cfg;
    cfg.updateError = true;
    Build({}, cfg);
    Exchange();
    // A single event shows that the exchange stopped at the update error.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("update error: Internal error"), std::string::npos);
  }
  Relaunch();
  services.networkUp = false;
  Build();
  Exchange();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("Network error"), std::string::npos);
  EXPECT_FALSE(Visible("SdkOverlay/ConsentForm"));

  Relaunch();
  services.networkUp = true;
  DesktopConsentConfig cfg;
  cfg.formError = true;
  Build({}, cfg);
  // Exchange records only a note for the form, so this case runs the steps itself to keep the
  // error's text. The callbacks hold references to this string and fill it during the Advance
  // below.
  std::string formError;
  consent().Update({}, [&](FormErrorPtr) {
    engine::MainThreadQueue::Post([&] {
      consent().LoadAndShowConsentFormIfRequired(
          [&](FormErrorPtr e) { engine::MainThreadQueue::Post([&, e] { formError = e ? e->ToString() : "none"; }); });
    });
  });
  Advance(0.4f);
  EXPECT_NE(formError.find("could not be loaded"), std::string::npos);
  EXPECT_FALSE(raisedOnMain);
}

TEST_F(ConsentTest, AnUnreadableAnswerAsksAgain) {
  // A file that cannot be parsed counts as no answer: the form appears and the log gets a warning.
  WriteDataFile("consent.json", "{not json");
  Build();
  Exchange();
  EXPECT_TRUE(Visible("SdkOverlay/ConsentForm"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "consent.json could not be read"));
}
