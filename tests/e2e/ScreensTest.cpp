#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/RunBinary.h"

namespace {

// Offscreen pictures of the main screens, kept in the build folder for
// anyone to look at.
TEST(Screens, OffscreenScreenshotsOfTheMainScreens) {
  std::string out = std::string(QUIZ_ARTIFACTS_DIR) + "/screens";
  std::filesystem::create_directories(out);
  std::string dir = MakeTempDir("screens");
  std::string failOne = "answer wrong\nwait 2.1\nanswer wrong\nwait 2.1\nanswer wrong\nwait 4.2\n";
  std::string script = "wait 0.3\nscreenshot " + out + "/01-warning.png\nclick Canvas/WarningPanel/Window/Yes\n" +
                       "waitfor SdkOverlay/ConsentForm\nscreenshot " + out + "/01b-consent.png\n" +
                       "click SdkOverlay/ConsentForm/Window/Consent\n" + "wait 0.3\nscreenshot " + out +
                       "/02-start.png\nclick Canvas/StartPanel/Play\nwait 0.3\n" + "screenshot " + out +
                       "/03-question.png\n";
  for (int i = 0; i < 10; ++i) {
    // The house interstitial comes before the sixth question.
    if (i == 5)
      script += "waitfor Canvas/HouseAds/Interstitial\nwaitlog Comienza el contador\nwait 1\nscreenshot " + out +
                "/03b-house-interstitial.png\nclick Canvas/HouseAds/Interstitial/CloseButton\nwait 0.2\n";
    script += "answer correct\nwait 2\n";
  }
  script += "wait 2\nscreenshot " + out + "/04-checkpoint.png\nclick Canvas/ResultPopup/Window/CloseButton\n";
  // The checkpoint offer of a life, declined.
  script += "wait 0.5\nscreenshot " + out + "/04b-checkpoint-offer.png\n";
  script += "click Canvas/LivesPopup/Window/QuestionPanel/YesNo/No\nwait 0.3\n";
  script += failOne + failOne + failOne + "wait 0.5\nscreenshot " + out + "/05-lives-offer.png\n";
  script += "click Canvas/LivesPopup/Window/QuestionPanel/YesNo/No\nwait 2.5\nscreenshot " + out +
            "/06-game-over.png\nquit\n";
  WriteFile(dir + "/script.txt", script);
  // No network interstitial to give: the house one shows.
  RunResult r = RunQuiz({"--headless", "--data-dir", dir + "/data", "--seed", "11", "--script", dir + "/script.txt",
                         "--ads", "interstitial.fill=0"},
                        {"ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* name :
       {"01-warning", "01b-consent", "02-start", "03-question", "04-checkpoint", "05-lives-offer", "06-game-over"}) {
    auto path = out + "/" + name + ".png";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 5000u) << path;
  }
  std::filesystem::remove_all(dir);
}

// A right answer really makes sound: SDL's disk driver writes what it plays,
// in real time, and the script's frames follow the wall clock, so what the
// file holds does not depend on how fast the machine runs the frames.
TEST(Screens, ARightAnswerProducesSound) {
  std::string dir = MakeTempDir("sound");
  WriteFile(dir + "/script.txt",
            "wait 0.2\nclick Canvas/WarningPanel/Window/Yes\nwaitfor SdkOverlay/ConsentForm\nclick "
            "SdkOverlay/ConsentForm/Window/Consent\nclick Canvas/StartPanel/Play\nrealtime on\n"
            "wait 0.6\nanswer correct\nwait 1.5\nquit\n");
  std::string raw = dir + "/sound.raw";
  RunResult r = RunQuiz({"--headless", "--data-dir", dir + "/data", "--seed", "2", "--script", dir + "/script.txt"},
                        {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw});
  ASSERT_EQ(r.status, 0) << r.output;
  std::string samples = ReadFile(raw);
  ASSERT_FALSE(samples.empty()) << r.output;
  // The intro loop may reach the file's first moments, before Play; only
  // what comes after a quiet 0.4 s counts (44100 frames a second, two
  // channels of 16 bits).
  const size_t skip = 44100 * 4 * 2 / 5;
  ASSERT_GT(samples.size(), skip + 44100 * 4) << "less than a second after the answer was written";
  size_t loud = 0;
  for (size_t i = skip; i + 1 < samples.size(); i += 2) {
    auto v = static_cast<int16_t>(static_cast<uint8_t>(samples[i]) | (static_cast<uint8_t>(samples[i + 1]) << 8));
    if (v > 1000 || v < -1000) ++loud;
  }
  EXPECT_GT(loud, 500u) << "no audible samples in " << samples.size() << " bytes";
  std::filesystem::remove_all(dir);
}

}  // namespace
