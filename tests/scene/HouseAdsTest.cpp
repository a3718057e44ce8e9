// The house adverts through the real scene: real web requests against a
// loopback server, the real video player, the manual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Video.h"
#include "engine/Web.h"
#include "game/ads/OfflineAdController.h"
#include "game/audio/AudioManager.h"
#include "game/state/Player.h"
#include "media/TestVideos.h"
#include "net/LoopbackServer.h"
#include "net/WebFixture.h"
#include "platform/media/FfmpegVideo.h"
#include "scene/QuizSceneFixture.h"
#include "sdk/DesktopSdks.h"
#include "sdk/ads/TestAdNetwork.h"

namespace {

namespace fs = std::filesystem;
using game::OfflineAdController;
using game::Player;

// The tests look for these as substrings of the log, so they must match the controller's text byte
// for byte, emoji included. The ones that end in ": " are prefixes: a path or an address follows
// them.
const char* kStartLine = "🌐 Internet disponible. Intentando descargar banners y vídeos...";
const char* kUpToDate = "📦 Video en local ya está actualizado, no se descarga.";
const char* kChanged = "🔄 El vídeo cambió en el servidor, descargando de nuevo...";
const char* kDownloaded = "✅ Video descargado en: ";
const char* kVideoFailed = "❌ Error al descargar el video desde: ";
const char* kUsingStored = "📥 Usando video descargado desde internet.";
const char* kUsingPacked = "📦 Usando video desde StreamingAssets (Android).";

// The tests move the video with frames of exact length and then compare its time, so the player
// must follow the stepped frames: four of 0.25 s have to move it by exactly one second.
platform::FfmpegVideo::Options StrictVideo() {
  platform::FfmpegVideo::Options o;
  o.strictTiming = true;
  return o;
}

// Joins the scene fixture to a real HTTP client and video player. Tests change values, services or
// the stored file first, then start the scene, then drive the controller through its methods and
// the scene's buttons.
class HouseAdsTest : public QuizSceneTest {
 protected:
  // The base set-up comes first because the folders and values used below belong to it. The scene
  // isn't started here, so each test can still change addresses, network state or files before
  // Start.
  void SetUp() override {
    QuizSceneTest::SetUp();
    WriteBank(40);
    // The two scene banners differ in width, 20 and 30, so a test can tell from a sprite's rect
    // which picture it holds.
    WriteTestPng(resourcesDir + "/HouseAds/banner1.png", 20, 4);
    WriteTestPng(resourcesDir + "/HouseAds/banner2.png", 30, 4);
    // A failed read becomes an empty string, which the next line turns into a fatal failure.
    // GoogleTest then skips the test body but still runs TearDown.
    promo = engine::Files::ReadAll(engine::Files::StreamingPath("VideoPromo/promo-ES.mp4")).value_or("");
    ASSERT_FALSE(promo.empty());
    engine::Web::SetBackend(&web);
    engine::Video::SetBackend(&video);
    values.remoteBannerUrl1 = server.Url("/banner1.png");
    values.remoteBannerUrl2 = server.Url("/banner2.png");
    values.remoteVideoPromoUrl = server.Url("/promo-ES.mp4");
    // The rotation test steps the clock to just before and just after this many seconds, so its
    // numbers depend on it.
    values.bannerSwitchInterval = 5;
  }
  void TearDown() override {
    // The backends are members of this fixture and die with it, so the engine has to let go of
    // them before the object is destroyed.
    engine::Web::SetBackend(nullptr);
    engine::Video::SetBackend(nullptr);
    QuizSceneTest::TearDown();
  }

  // Returns false when the time runs out. A matching line that is already in the log counts too,
  // so clear the log before repeating an action whose message was seen earlier.
  bool UntilLog(const std::string& text, double seconds = 20) {
    return FramesUntil([&] { return log().Contains(text); }, seconds);
  }
  // Frames of an exact length, so video time and clock stay whole.
  void Step(float dt, int n = 1) {
    // Steps such as 0.25 and 0.5 are exact in binary floating point, so adding them up brings no
    // rounding error into the times compared.
    for (int i = 0; i < n; ++i) engine::Engine::Frame(scene(), dt);
  }
  OfflineAdController* ads() { return refs.offlineAds; }
  std::string Stored() const { return DataFile("promo-ES.mp4"); }
  // Starts the game with the network up and waits for the video download
  // to end one way or another.
  void StartAndSettle() {
    // ASSERT_* only returns from this helper, which is why it is void; the calling test carries on
    // after a failure. Clear the log before a second start, or an old line ends the wait at once.
    Start();
    ASSERT_NE(ads(), nullptr);
    ASSERT_TRUE(FramesUntil(
        [&] { return log().Contains(kDownloaded) || log().Contains(kUpToDate) || log().Contains(kVideoFailed); }));
  }
  // Plays the rewarded advert until it is prepared and running.
  engine::VideoPlayer* StartRewarded() {
    // EXPECT is used because ASSERT can't appear in a function that returns a value. The pointer
    // is the controller's own player, so it must not be deleted.
    ads()->ShowRewardedOffline();
    engine::VideoPlayer* vp = ads()->rewardedVideoPlayer;
    EXPECT_TRUE(FramesUntil([&] { return vp->isPlaying(); }));
    return vp;
  }
  void PressRewardedClose() { Press("Canvas/HouseAds/Rewarded/CloseButton"); }

  // The exact bytes of the packed video. They serve as the body the server sends and as the
  // expected content of the stored file.
  std::string promo;
  // Members are destroyed in reverse order, so the web client and the player go before the server
  // they may still be talking to.
  LoopbackServer server;
  // Under these limits even a server that never answers has to be reported as a failure within the
  // 20 s that UntilLog waits.
  platform::CurlWeb web{TestLimits()};
  platform::FfmpegVideo video{StrictVideo()};
};

// The stored copy, the size the server announces, and what that decides.
TEST_F(HouseAdsTest, TheAnnouncedSizeDecidesWhetherTheVideoIsFetchedAgain) {
  struct Case {
    const char* name;
    bool stored;
    // Also the content expected afterwards when no download should happen.
    std::string storedBody;
    // Chooses between a response that states its length and a chunked one that doesn't.
    bool announces;
    bool expectGet;
    const char* line;  // the one line before the download, if any
  };
  // Only the sizes are compared: 23 bytes against the real video's length forces a new download.
  // The last row stores an identical copy and still expects a download, because without an
  // announced size there is nothing to compare it with.
  const Case cases[] = {
      {"same size", true, promo, true, false, kUpToDate},
      {"other size", true, "an older, shorter video", true, true, kChanged},
      {"no stored copy", false, "", true, true, nullptr},
      {"no size announced", true, promo, false, true, kChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A server of its own for each row makes the request counts start at zero.
    LoopbackServer s;
    if (c.announces)
      s.Serve("/promo-ES.mp4", promo, "video/mp4");
    else
      s.Chunked("/promo-ES.mp4", promo);
    // The address has to be in place before Relaunch and Start, and the copy left by the previous
    // row has to go, or "no stored copy" would find one.
    values.remoteVideoPromoUrl = s.Url("/promo-ES.mp4");
    fs::remove(Stored());
    if (c.stored) WriteDataFile("promo-ES.mp4", c.storedBody);
    log().Clear();
    Relaunch();
    StartAndSettle();
    // The size is asked for once in every row, even when there is no stored copy to compare.
    EXPECT_EQ(s.Count("HEAD", "/promo-ES.mp4"), 1);
    EXPECT_EQ(s.Count("GET", "/promo-ES.mp4"), c.expectGet ? 1 : 0);
    // This compares pointers, not text. It works because the table holds the same constants; a
    // null line means that neither message may appear.
    EXPECT_EQ(log().Contains(kUpToDate), c.line == kUpToDate);
    EXPECT_EQ(log().Contains(kChanged), c.line == kChanged);
    EXPECT_EQ(log().Contains(std::string(kDownloaded) + Stored()), c.expectGet);
    EXPECT_EQ(ReadDataFile("promo-ES.mp4"), c.expectGet ? promo : c.storedBody);
    if (!c.announces) {
      // Without a size it is fetched again at every reload too.
      log().Clear();
      ads()->TryReloadRemoteVideo();
      ASSERT_TRUE(UntilLog(kDownloaded));
      // One download at the start plus one for the reload, although the stored copy now equals
      // what the server sends.
      EXPECT_EQ(s.Count("GET", "/promo-ES.mp4"), 2);
    }
  }
}

// However the server lets the download down, the stored copy stays and
// keeps playing; the packed copy plays when there is none.
TEST_F(HouseAdsTest, AFailedVideoDownloadKeepsTheCopyThatPlays) {
  std::string html = "<html><body>Service unavailable</body></html>";
  server.Serve("/promo-ES.mp4", promo, "video/mp4");
  server.NotFound("/404.mp4");
  server.ServerError("/500.mp4");
  // Another size than the kept copy, so the size check lets them through.
  std::string other = promo + std::string(1000, '\0');
  // The third argument is the size announced and the fourth the number of bytes sent. The first
  // response stops halfway; the second sends the whole body but promises 4096 bytes more.
  server.Truncated("/truncated.mp4", other, other.size(), other.size() / 2);
  server.Truncated("/longer.mp4", other, other.size() + 4096, other.size());
  // Announces 101 MiB, which is 105,906,176 bytes, and sends only 1000.
  server.Truncated("/huge.mp4", promo, size_t(101) << 20, 1000);
  server.Serve("/page.mp4", html, "text/html");
  // These three never complete by themselves: no answer, a trickle of bytes, and endless
  // redirects. The client has to end them.
  server.NoAnswer("/silent.mp4");
  server.SlowDrip("/drip.mp4");
  server.RedirectLoop("/loop.mp4");
  // Nobody listens on this port, so the connection itself fails before any HTTP is spoken.
  const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/promo-ES.mp4";
  // A good download comes first, so that there is a stored copy for the failures below to
  // endanger.
  StartAndSettle();
  ASSERT_EQ(ReadDataFile("promo-ES.mp4"), promo);
  const std::string urls[] = {refused,
                              server.Url("/404.mp4"),
                              server.Url("/500.mp4"),
                              server.Url("/truncated.mp4"),
                              server.Url("/longer.mp4"),
                              server.Url("/huge.mp4"),
                              server.Url("/page.mp4"),
                              server.Url("/silent.mp4"),
                              server.Url("/drip.mp4"),
                              server.Url("/loop.mp4")};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    log().Clear();
    // The scene is already running, so the address is set on the controller itself and not in
    // values, which is filled in before a start.
    ads()->remoteVideoPromoUrl = url;
    ads()->TryReloadRemoteVideo();
    // The address is part of the text, so a late message about another address can't end this
    // wait.
    ASSERT_TRUE(UntilLog(kVideoFailed + url + " - ")) << "no end in time";
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, kVideoFailed + url + " - "));
    EXPECT_FALSE(log().Contains(kDownloaded));
    // Compared after every failure, so the first address that damages the file is the one named in
    // the trace.
    EXPECT_EQ(ReadDataFile("promo-ES.mp4"), promo);
  }
  // No partial files left beside it.
  for (auto& e : fs::directory_iterator(dataDir))
    EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
  log().Clear();
  ads()->ShowInterstitialOffline();
  // Checked before any frame runs: the stored copy is chosen within the call itself. Only the
  // playing needs frames.
  EXPECT_TRUE(log().Contains(kUsingStored));
  EXPECT_TRUE(FramesUntil([&] { return ads()->interstitialVideoPlayer->isPlaying(); }));
}

TEST_F(HouseAdsTest, OfflineFirstStartPlaysThePackedCopy) {
  // Has to be set before Start, since the controller checks the network as it starts.
  services.networkUp = false;
  // What a run that ended mid-download left goes; the player's files stay.
  WriteDataFile(".promo-ES.mp4.3.part", "half a video");
  WriteDataFile("session.json.keep", "x");
  Start();
  Frames(2);
  EXPECT_TRUE(log().Contains("📴 No hay conexión. Se usarán recursos locales si están disponibles."));
  EXPECT_FALSE(log().Contains(kStartLine));
  EXPECT_FALSE(fs::exists(DataFile(".promo-ES.mp4.3.part")));
  EXPECT_TRUE(fs::exists(DataFile("session.json.keep")));
  // A sum of zero means that neither the video's size nor the first banner was requested.
  EXPECT_EQ(server.Count("HEAD", "/promo-ES.mp4") + server.Count("GET", "/banner1.png"), 0);
  // The rewarded outcome waits until the packed copy has been looked for.
  Player::rewardedAdsOn = false;
  // The call returns before the packed copy is found, so the flag must still be false here.
  // Otherwise the game would take the advert as over before it began.
  ads()->ShowRewardedOffline();
  EXPECT_FALSE(Player::rewardedAdsOn);
  ASSERT_TRUE(UntilLog(kUsingPacked));
  EXPECT_TRUE(ads()->foundVideo());
  EXPECT_TRUE(Visible("Canvas/HouseAds/Rewarded"));
  EXPECT_TRUE(FramesUntil([&] { return ads()->rewardedVideoPlayer->isPlaying(); }));
  // Playing alone reports nothing; the outcome is due when the advert ends or is closed.
  EXPECT_FALSE(Player::rewardedAdsOn);
}

TEST_F(HouseAdsTest, WithoutAnyVideoTheRewardedAdvertReportsNoReward) {
  services.networkUp = false;
  // SetUp has already read the packed video, so the folder can be changed now, but it has to
  // happen before Start.
  engine::Files::SetStreamingDir(dataDir + "/no-such-folder");
  Start();
  // Set to true first, so that finding it false later proves the controller wrote it.
  // rewardedAdsOn says that an outcome is there, rewardedAdsOK whether it is a reward.
  Player::rewardedAdsOK = true;
  Player::rewardedAdsOn = false;
  ads()->ShowRewardedOffline();
  ASSERT_TRUE(FramesUntil([] { return Player::rewardedAdsOn; }));
  EXPECT_FALSE(Player::rewardedAdsOK);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "❌ El video no existe en StreamingAssets (Android): "));
  EXPECT_FALSE(Visible("Canvas/HouseAds/Rewarded"));
  // The interstitial shows nothing either.
  ads()->ShowInterstitialOffline();
  Frames(5);
  EXPECT_FALSE(Visible("Canvas/HouseAds/Interstitial"));
}

TEST_F(HouseAdsTest, DownloadedBannersReplaceTheSceneOnesOnlyWhenTheyArePictures) {
  std::string png1, png2;
  {
    WriteTestPng(dataDir + "/r1.png", 64, 10);
    WriteTestPng(dataDir + "/r2.png", 48, 10);
    png1 = ReadDataFile("r1.png");
    png2 = ReadDataFile("r2.png");
  }
  server.Serve("/banner1.png", png1, "image/png");
  server.Serve("/page.png", "<html>not a picture</html>", "text/html");
  server.Truncated("/cut.png", png2, png2.size(), png2.size() / 2);
  server.Truncated("/huge.png", png2, size_t(9) << 20, 100);
  // Far more pixels than the strip shows: refused before it is decoded.
  WriteTestPng(dataDir + "/wide.png", 4096, 4096);
  server.Serve("/wide.png", ReadDataFile("wide.png"), "image/png");
  values.remoteBannerUrl2 = server.Url("/page.png");
  Start();
  engine::Image* banner = ads()->bannerImageComponent;
  ASSERT_TRUE(UntilLog("✅ Imagen del banner 1 cargada desde internet."));
  ASSERT_TRUE(UntilLog("❌ Fallo al descargar banner 2. Usando imagen local."));
  ASSERT_NE(ads()->bannerImage1, nullptr);
  EXPECT_EQ(ads()->bannerImage1->rect.w, 64);
  EXPECT_NE(ads()->bannerImage1->texture->pixels, nullptr);
  EXPECT_EQ(ads()->bannerImage2->rect.w, 30);  // the scene's
  EXPECT_EQ(banner->sprite, ads()->bannerImage1);
  for (const char* path : {"/cut.png", "/huge.png", "/404.png", "/wide.png"}) {
    SCOPED_TRACE(path);
    log().Clear();
    ads()->remoteBannerUrl2 = server.Url(path);
    ads()->remoteBannerUrl1.clear();
    ads()->TryReloadRemoteBanners();
    ASSERT_TRUE(UntilLog("❌ Fallo al descargar banner 2. Usando imagen local."));
    EXPECT_FALSE(log().Contains("banner 1"));
    EXPECT_EQ(ads()->bannerImage2->rect.w, 30);
  }
}

// The clock adds up over the test: first picture at 4.9 s, second at 5.1 s, first at 10.1 s,
// second at 15.1 s.
TEST_F(HouseAdsTest, TheBannerShowsTheFirstPictureForAnIntervalThenAlternates) {
  services.networkUp = false;
  Start();
  engine::Image* banner = ads()->bannerImageComponent;
  EXPECT_TRUE(Visible("Canvas/HouseBanner"));
  EXPECT_TRUE(log().Contains("✅ Mostrando banners alternos (1 y 2)"));
  EXPECT_TRUE(ads()->rotating());
  auto first = ads()->bannerImage1, second = ads()->bannerImage2;
  EXPECT_EQ(banner->sprite, first);
  Advance(4.9f);
  EXPECT_EQ(banner->sprite, first);
  Advance(0.2f);
  EXPECT_EQ(banner->sprite, second);
  Advance(5.0f);
  EXPECT_EQ(banner->sprite, first);
  // Showing it again while it is up only puts the first picture back.
  Advance(5.0f);
  EXPECT_EQ(banner->sprite, second);
  ads()->ShowBannerOffline();
  EXPECT_EQ(banner->sprite, first);
  // The close button stops the rotation and hides it.
  Press("Canvas/HouseBanner/CloseButton");
  EXPECT_FALSE(Visible("Canvas/HouseBanner"));
  EXPECT_FALSE(ads()->rotating());
  // With one picture it shows that one, without rotation.
  ads()->bannerImage2 = nullptr;
  log().Clear();
  ads()->ShowBannerOffline();
  EXPECT_TRUE(log().Contains("✅ Mostrando solo bannerImage1"));
  EXPECT_FALSE(ads()->rotating());
  // A press on it opens the promo page.
  Press("Canvas/HouseBanner/Picture");
  // Fatal on purpose: the next line would read past the end of an empty list.
  ASSERT_EQ(services.openedUrls.size(), 1u);
  EXPECT_EQ(services.openedUrls[0], values.promoUrl);
}

TEST_F(HouseAdsTest, TheCountdownRoundsHalvesToEvenAndNeverGoesBelowZero) {
  // 13 pictures at 2 a second: exactly 6.5 s.
  std::string file = DataFile("promo-ES.mp4");
  // Written to the path of the downloaded copy, so the controller plays it as the stored video.
  // With the network off no download can replace it.
  ASSERT_TRUE(MakeTestVideo(file, 6.5, 2, 64, 64, false));
  services.networkUp = false;
  Start();
  engine::Text* countdown = ads()->interstitialCountdownText;
  ads()->ShowInterstitialOffline();
  engine::VideoPlayer* vp = ads()->interstitialVideoPlayer;
  ASSERT_TRUE(FramesUntil([&] { return vp->isPlaying(); }));
  ASSERT_DOUBLE_EQ(vp->length(), 6.5);
  // The steps below land on exact halves only if playing starts at zero.
  ASSERT_EQ(vp->time(), 0);
  // Seconds left at each step: 6.5, 5.5, 4.5, 3.5, 2.5, 1.5, 0.5.
  std::vector<std::string> shown{countdown->text};
  for (int i = 0; i < 6; ++i) {
    Step(0.25f, 4);
    shown.push_back(countdown->text);
  }
  // Halves go to the even neighbour: 6.5 and 5.5 both give 6, 4.5 and 3.5 give 4, 0.5 gives 0.
  // Rounding halves up would show 7, 6, 5, 4, 3, 2, 1.
  EXPECT_EQ(shown, (std::vector<std::string>{"6s", "6s", "4s", "4s", "2s", "2s", "0s"}));
  // The end: stopped at the start, countdown empty, panel still up.
  Step(0.25f, 4);
  EXPECT_FALSE(vp->isPlaying());
  EXPECT_EQ(vp->time(), 0);
  EXPECT_EQ(countdown->text, "");
  EXPECT_TRUE(Visible("Canvas/HouseAds/Interstitial"));
  // Five more seconds show that the panel waits for its close button and doesn't shut by itself.
  Step(0.25f, 20);
  EXPECT_TRUE(Visible("Canvas/HouseAds/Interstitial"));
  EXPECT_EQ(countdown->text, "");
  Press("Canvas/HouseAds/Interstitial/CloseButton");
  EXPECT_FALSE(Visible("Canvas/HouseAds/Interstitial"));
}

TEST_F(HouseAdsTest, RewardedAdvertOutcomes) {
  services.networkUp = false;
  Start();
  // Watched to its end, then closed: a reward.
  {
    engine::VideoPlayer* vp = StartRewarded();
    // The cast rounds down and the two extra frames pass the end: a 10.3 s video gets 20 + 2
    // frames, or 11 s.
    Step(0.5f, static_cast<int>(vp->length() / 0.5) + 2);
    EXPECT_FALSE(vp->isPlaying());
    EXPECT_TRUE(ads()->videoFinishedFlag());
    // Cleared after the video has ended, so only the press on close can set them again.
    Player::rewardedAdsOn = Player::rewardedAdsOK = false;
    PressRewardedClose();
    EXPECT_TRUE(Player::rewardedAdsOK);
    EXPECT_TRUE(Player::rewardedAdsOn);
    // The flag must not survive the close, or the next advert could be closed early and still
    // count as watched.
    EXPECT_FALSE(ads()->videoFinishedFlag());
    EXPECT_FALSE(Visible("Canvas/HouseAds/Rewarded"));
  }
  // Closed early, kept watching with 3 s left, closed again and left: none.
  {
    engine::VideoPlayer* vp = StartRewarded();
    // Rounding down leaves 3 s or slightly more: a 10.3 s video gets 14 frames, 7 s, and has 3.3 s
    // left.
    Step(0.5f, static_cast<int>((vp->length() - 3.0) / 0.5));
    Player::rewardedAdsOn = Player::rewardedAdsOK = false;
    PressRewardedClose();
    EXPECT_TRUE(Visible("Canvas/HouseAds/ConfirmClose"));
    EXPECT_TRUE(vp->isPaused());
    const double pausedAt = vp->time();
    // Two seconds of frames while the question is open must not move the video.
    Step(0.5f, 4);
    EXPECT_EQ(vp->time(), pausedAt);
    EXPECT_FALSE(Player::rewardedAdsOn);
    // "No" means not leaving, so the video goes on; "Yes" leaves and gives up the reward.
    Press("Canvas/HouseAds/ConfirmClose/Window/No");
    EXPECT_FALSE(Visible("Canvas/HouseAds/ConfirmClose"));
    EXPECT_TRUE(vp->isPlaying());
    Step(0.5f, 2);
    EXPECT_GT(vp->time(), pausedAt);
    EXPECT_FALSE(ads()->rewardedCountdownText->text.empty());
    PressRewardedClose();
    Press("Canvas/HouseAds/ConfirmClose/Window/Yes");
    // An outcome without a reward: rewardedAdsOn still turns true, so that the game stops waiting.
    EXPECT_FALSE(Player::rewardedAdsOK);
    EXPECT_TRUE(Player::rewardedAdsOn);
    EXPECT_FALSE(Visible("Canvas/HouseAds/ConfirmClose"));
    EXPECT_FALSE(Visible("Canvas/HouseAds/Rewarded"));
    EXPECT_FALSE(vp->isPlaying());
  }
  // Kept watching with at most 0.1 s left: counts as watched.
  {
    engine::VideoPlayer* vp = StartRewarded();
    const double len = vp->length();
    Step(0.5f, static_cast<int>((len - 1.0) / 0.5));
    // One long frame up to 0.05 s before the end. With 10.3 s the loop reaches 9.0 s and this
    // frame is 1.25 s long.
    Step(static_cast<float>(len - vp->time() - 0.05));
    // These checks guard the setting: an ended video, or one with more than 0.1 s left, would test
    // another path.
    ASSERT_TRUE(vp->isPlaying());
    ASSERT_LE(len - vp->time(), 0.1);
    Player::rewardedAdsOn = Player::rewardedAdsOK = false;
    PressRewardedClose();
    Press("Canvas/HouseAds/ConfirmClose/Window/No");
    EXPECT_TRUE(Player::rewardedAdsOK);
    EXPECT_TRUE(Player::rewardedAdsOn);
    EXPECT_FALSE(Visible("Canvas/HouseAds/Rewarded"));
  }
}

// Pressing close while the video still gets ready, then keep watching,
// must not count as watched: nothing was shown yet.
TEST_F(HouseAdsTest, KeepWatchingBeforeTheVideoIsReadyGoesOn) {
  services.networkUp = false;
  Start();
  ads()->ShowRewardedOffline();
  engine::VideoPlayer* vp = ads()->rewardedVideoPlayer;
  // The panel may be up at once or only after some frames; both are accepted.
  ASSERT_TRUE(Visible("Canvas/HouseAds/Rewarded") || FramesUntil([&] { return Visible("Canvas/HouseAds/Rewarded"); }));
  // Preparing runs in real time and can win the race. The situation under test is gone then, so
  // the test is skipped and not failed.
  if (vp->isPrepared()) GTEST_SKIP() << "prepared before the close could be pressed";
  Player::rewardedAdsOn = false;
  PressRewardedClose();
  Press("Canvas/HouseAds/ConfirmClose/Window/No");
  EXPECT_FALSE(Player::rewardedAdsOn);
  EXPECT_TRUE(FramesUntil([&] { return vp->isPlaying(); }));
}

TEST_F(HouseAdsTest, TheVideoSoundFollowsTheGameVolume) {
  services.networkUp = false;
  Start();
  ads()->ShowInterstitialOffline();
  ASSERT_TRUE(FramesUntil([&] { return ads()->interstitialVideoPlayer->isPlaying(); }));
  // Exactly one stream voice: the video's sound goes through the same audio backend as the game's.
  ASSERT_EQ(audio.CountPlayed("stream"), 1u);
  auto* am = refs.audioManager;
  EXPECT_FLOAT_EQ(audio.voices().back().volume, am->audioSource->volume());
  // No frame runs between the mute and the check, so the voice has to follow at once.
  am->audioSource->SetMute(true);
  EXPECT_FLOAT_EQ(audio.voices().back().volume, 0.0f);
  Press("Canvas/HouseAds/Interstitial/CloseButton");
  EXPECT_TRUE(audio.voices().back().stopped);
}

// Counts the requests the game starts, on the main thread, and hands them
// on to the real backend.
struct CountingWeb : engine::IWebBackend {
  explicit CountingWeb(engine::IWebBackend& to) : inner(to) {}
  void Start(std::shared_ptr<engine::WebRequest> r) override {
    ++started[r->url()];
    inner.Start(std::move(r));
  }
  engine::IWebBackend& inner;
  std::map<std::string, int> started;
};

TEST_F(HouseAdsTest, TheBannersAreFetchedOncePerTimeTheNetworkComesUp) {
  CountingWeb counting(web);
  engine::Web::SetBackend(&counting);
  WriteTestPng(dataDir + "/r1.png", 64, 10);
  server.Serve("/banner1.png", ReadDataFile("r1.png"), "image/png");
  server.Serve("/banner2.png", ReadDataFile("r1.png"), "image/png");
  auto bannerCycles = [&] {
    int n = 0;
    for (auto& r : refs.sdks->ads()->requests()) n += r.kind == "banner";
    return n;
  };
  Start();
  // The consent is asked and answered, the network adverts start, and their
  // banner cycle begins: the house banners are not fetched again for it.
  ASSERT_TRUE(FramesUntil([&] { return bannerCycles() >= 1; }));
  Advance(1);
  EXPECT_EQ(counting.started[values.remoteBannerUrl1], 1);
  EXPECT_EQ(counting.started[values.remoteBannerUrl2], 1);
  // The network goes and comes back: once more.
  services.networkUp = false;
  Advance(6);
  services.networkUp = true;
  const int before = bannerCycles();
  Advance(6);
  ASSERT_TRUE(FramesUntil([&] { return bannerCycles() > before; }));
  Advance(1);
  EXPECT_EQ(counting.started[values.remoteBannerUrl1], 2);
  EXPECT_EQ(counting.started[values.remoteBannerUrl2], 2);
  engine::Web::SetBackend(&web);
}

// A kept copy that does not open goes out of the way and the packed copy
// plays in its place; with neither, no black advert waits for a close.
TEST_F(HouseAdsTest, AnUnplayableKeptCopyIsSetAsideAndThePackedCopyPlays) {
  services.networkUp = false;
  WriteDataFile("promo-ES.mp4", "<html>a page, not a video</html>");
  Start();
  Player::rewardedAdsOn = false;
  engine::VideoPlayer* vp = StartRewarded();
  EXPECT_TRUE(log().Contains(kUsingStored));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "The downloaded promo video does not play ("));
  EXPECT_TRUE(log().Contains("is set aside as " + Stored() + ".damaged: it does not play."));
  EXPECT_FALSE(fs::exists(Stored()));
  EXPECT_EQ(ReadDataFile("promo-ES.mp4.damaged"), "<html>a page, not a video</html>");
  EXPECT_EQ(vp->url, engine::Files::StreamingPath("VideoPromo/promo-ES.mp4"));
  EXPECT_NEAR(vp->length(), 13.47, 0.1);
  EXPECT_FALSE(Player::rewardedAdsOn);
  // Watched to its end, it earns the life as any advert does.
  Step(0.5f, int(vp->length() * 2) + 2);
  PressRewardedClose();
  EXPECT_TRUE(Player::rewardedAdsOn);
  EXPECT_TRUE(Player::rewardedAdsOK);

  // No copy plays at all: the panel goes and the rewarded advert fails.
  const std::string streaming = dataDir + "/streaming";
  fs::create_directories(streaming + "/VideoPromo");
  engine::Files::WriteAll(streaming + "/VideoPromo/promo-ES.mp4", "not a video either");
  engine::Files::SetStreamingDir(streaming);
  WriteDataFile("promo-ES.mp4", "still not a video");
  Player::rewardedAdsOn = false;
  Player::rewardedAdsOK = true;
  ads()->ShowRewardedOffline();
  ASSERT_TRUE(FramesUntil([] { return Player::rewardedAdsOn; }));
  EXPECT_FALSE(Player::rewardedAdsOK);
  EXPECT_FALSE(Visible("Canvas/HouseAds/Rewarded"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No promo video plays ("));
  ads()->ShowInterstitialOffline();
  ASSERT_TRUE(FramesUntil([&] { return log().Count("No promo video plays (") == 2; }));
  EXPECT_FALSE(Visible("Canvas/HouseAds/Interstitial"));
}

}  // namespace
