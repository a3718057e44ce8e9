// The real binary with the desktop test-ad network: the interstitial before
// the sixth question, a rewarded advert watched to its end for a life, and
// the demo bot playing through them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/RunBinary.h"

namespace {

// Plays the game from a script and judges the run by its exit status, its log and the colours in
// its screenshots. Each test joins Opening with its own steps, and Run writes them to a file and
// starts the binary with a fixed seed and fixed advert timings. The temporary folder goes after
// each test, while the screenshots stay in the artifacts folder.
class AdsEndToEnd : public ::testing::Test {
 protected:
  std::string dir;
  std::string shots;
  void SetUp() override {
    dir = MakeTempDir("ads");
    shots = std::string(QUIZ_ARTIFACTS_DIR) + "/ads";
    std::filesystem::create_directories(shots);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  RunResult Run(const std::string& script) {
    WriteFile(dir + "/script.txt", script);
    // The waits in the scripts depend on these advert settings: 3.2 s outlasts close=3, and 1 s
    // plus 10 s outlasts reward=10. Change them together.
    return RunQuiz({"--headless", "--data-dir", dir + "/data", "--seed", "5", "--log", dir + "/quiz.log", "--script",
                    dir + "/script.txt", "--ads", "latency=0.5,close=3,reward=10"});
  }
  // The first launch: the warning, then the consent form, then play.
  static std::string Opening() {
    return "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nwait 0.6\nclick SdkOverlay/ConsentForm/Window/Consent\n"
           "wait 0.6\nclick Canvas/StartPanel/Play\nwait 1\n";
  }
  // The colour at a canvas point of a 540 x 960 screenshot.
  static SDL_Color At(const std::string& png, float x, float y) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    EXPECT_NE(raw, nullptr) << png;
    // The expectation above records the failure but does not stop the test, so a missing image
    // must not reach the conversion.
    if (!raw) return {};
    // After the conversion the bytes of a pixel lie in the order R, G, B, A, whatever format the
    // PNG was loaded in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // Canvas points span 1080 x 1920 with y upwards, image rows run downwards. In a 540 x 960
    // image the point (150, 1864) is pixel 75 of row 28.
    int px = static_cast<int>(x * s->w / 1080.0f), py = static_cast<int>((1920 - y) * s->h / 1920.0f);
    // Rows are stepped by the pitch, which may be more than the width times four.
    Uint8* p = static_cast<Uint8*>(s->pixels) + py * s->pitch + px * 4;
    SDL_Color c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    return c;
  }
  // Ranges leave room for small differences in drawing; white fails on green and blue.
  static bool IsBadgeYellow(SDL_Color c) { return c.r > 230 && c.g > 170 && c.g < 215 && c.b < 60; }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(AdsEndToEnd, TheTestInterstitialComesBeforeTheSixthQuestion) {
  std::string script = Opening();
  // Five questions are answered and the sixth is due, so the first screenshot is taken with the
  // advert up.
  for (int i = 0; i < 5; ++i) script += "answer correct\nwait 2\n";
  script += "screenshot " + shots + "/06-test-interstitial.png\n";
  script += "wait 3.2\nscreenshot " + shots + "/07-interstitial-close.png\n";
  script += "click SdkOverlay/Interstitial/Close\nwait 0.5\nscreenshot " + shots + "/08-sixth-question.png\nquit\n";
  RunResult r = Run(script);
  // A failed run stops here, before its log and screenshots are read.
  ASSERT_EQ(r.status, 0) << r.output;
  std::string log = ReadFile(dir + "/quiz.log");
  EXPECT_NE(log.find("info ✅ Consentimiento aceptado o no requerido → anuncios personalizados"), std::string::npos)
      << log;
  EXPECT_NE(log.find("info Showing interstitial ad."), std::string::npos) << log;
  EXPECT_NE(log.find("info Interstitial ad full screen content closed."), std::string::npos) << log;
  EXPECT_NE(ReadFile(dir + "/data/consent.json").find("\"consent\""), std::string::npos);
  // The yellow "Test ad" tag in the top left corner (above its text); gone
  // with the advert.
  EXPECT_TRUE(IsBadgeYellow(At(shots + "/06-test-interstitial.png", 150, 1864)));
  EXPECT_FALSE(IsBadgeYellow(At(shots + "/08-sixth-question.png", 150, 1864)));
}

TEST_F(AdsEndToEnd, ARewardedTestAdvertWatchedToItsEndGivesALife) {
  // Three wrong answers fail one question. Repeated three times, this uses up the lives and brings
  // up the popup whose Yes starts the advert.
  const std::string failOne = "answer wrong\nwait 2.2\nanswer wrong\nwait 2.2\nanswer wrong\nwait 4.5\n";
  std::string script = Opening() + failOne + failOne + failOne;
  script += "wait 0.5\nclick Canvas/LivesPopup/Window/QuestionPanel/YesNo/Yes\nwait 1\n";
  script += "screenshot " + shots + "/10-rewarded.png\nwait 10\n";
  script += "screenshot " + shots + "/11-rewarded-earned.png\nclick SdkOverlay/Rewarded/Close\nwait 0.5\n";
  script += "screenshot " + shots + "/12-life-restored.png\nwait 3\n";
  // The restored life is the one the next failed question takes.
  script += failOne + "quit\n";
  RunResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.output;
  std::string log = ReadFile(dir + "/quiz.log");
  EXPECT_NE(log.find("info Rewarded interstitial ad full screen content opened."), std::string::npos) << log;
  EXPECT_NE(log.find("info ✅ Usuario completó el anuncio y ganó: 10 coins"), std::string::npos) << log;
  // Zero lives is reached twice: after the first three failed questions, and again when the life
  // earned from the advert is lost.
  EXPECT_EQ(Count(log, "info PLAYER NUMVID 0"), 2u) << log;
  EXPECT_TRUE(IsBadgeYellow(At(shots + "/10-rewarded.png", 150, 1864)));
  EXPECT_FALSE(IsBadgeYellow(At(shots + "/12-life-restored.png", 150, 1864)));
}

// The demo bot answers the consent form as a player does (the form takes no
// Enter) and plays through the test adverts to its count.
TEST_F(AdsEndToEnd, TheBotAnswersTheConsentFormAndPlaysThroughTheAdverts) {
  RunResult r = RunQuiz({"--headless", "--data-dir", dir + "/data", "--seed", "5", "--log", dir + "/quiz.log",
                         "--autoplay", "30", "--ads", "latency=0.5,close=3,reward=10"});
  ASSERT_EQ(r.status, 0) << r.output;
  std::string log = ReadFile(dir + "/quiz.log");
  EXPECT_NE(log.find("info ✅ Consentimiento aceptado o no requerido → anuncios personalizados"), std::string::npos)
      << log;
  EXPECT_NE(log.find("info Showing interstitial ad."), std::string::npos) << log;
  EXPECT_NE(log.find("info Autoplay done: 30 questions"), std::string::npos) << log;
}

}  // namespace
