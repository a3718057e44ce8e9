// The house adverts as a player sees them, drawn by the real renderer from
// the real scene and assets: pixels checked, pictures kept in the build
// folder (artifacts/house-ads) to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Files.h"
#include "engine/Video.h"
#include "engine/Web.h"
#include "game/ads/OfflineAdController.h"
#include "platform/SdlFixture.h"
#include "platform/media/FfmpegVideo.h"
#include "platform/net/CurlWeb.h"
#include "scene/QuizScene.h"

namespace {

class HouseAdsDraw : public SdlFixture {
 protected:
  void SetUp() override {
    SdlFixture::SetUp();
    platform::FfmpegVideo::Options o;
    o.strictTiming = true;
    video = std::make_unique<platform::FfmpegVideo>(o);
    engine::Video::SetBackend(video.get());
    // The packed video is found through a request, as on a phone.
    engine::Web::SetBackend(&web);
    services.networkUp = false;
    std::filesystem::create_directories(out);
  }
  void TearDown() override {
    engine::Video::SetBackend(nullptr);
    engine::Web::SetBackend(nullptr);
    SdlFixture::TearDown();
  }
  void Shot(const std::string& name) {
    Draw();
    sdl.SaveScreenshot(out + "/" + name + ".png");
  }
  static int Brightness(platform::PixelBuffer::Rgba c) { return c.r + c.g + c.b; }

  std::unique_ptr<platform::FfmpegVideo> video;
  platform::CurlWeb web;
  std::string out = std::string(QUIZ_ARTIFACTS_DIR) + "/house-ads";
};

TEST_F(HouseAdsDraw, BannerVideoPanelsAndTheConfirmation) {
  scene::QuizSceneRefs refs = scene::BuildQuizScene(scene(), scene::SceneValues::Load());
  Awaken();
  Frames(1);
  if (auto* w = scene().Find("Canvas/WarningPanel"); w && w->activeInHierarchy())
    Press("Canvas/WarningPanel/Window/Yes");
  Press("Canvas/StartPanel/Play");
  Frames(2);
  Shot("question-banner");
  // The packed banner fills the strip's middle: bright, not the backdrop.
  EXPECT_GT(Brightness(AtCanvas(540, 75)), 300);

  game::OfflineAdController* ads = refs.offlineAds;
  ads->ShowInterstitialOffline();
  ASSERT_TRUE(FramesUntil([&] { return ads->interstitialVideoPlayer->isPlaying(); }));
  Advance(1.0f);
  Shot("interstitial");
  // The promo's picture covers the screen, the countdown shows.
  EXPECT_GT(Brightness(AtCanvas(540, 1500)), 200);
  EXPECT_FALSE(ads->interstitialCountdownText->text.empty());
  Press("Canvas/HouseAds/Interstitial/CloseButton");

  ads->ShowRewardedOffline();
  ASSERT_TRUE(FramesUntil([&] { return ads->rewardedVideoPlayer->isPlaying(); }));
  Advance(2.0f);
  Shot("rewarded");
  const int open = Brightness(AtCanvas(100, 1500));
  Press("Canvas/HouseAds/Rewarded/CloseButton");
  Shot("rewarded-confirmation");
  // The shade dims the paused video around the question.
  EXPECT_LT(Brightness(AtCanvas(100, 1500)), open);
  EXPECT_TRUE(ads->rewardedVideoPlayer->isPaused());
}

}  // namespace
