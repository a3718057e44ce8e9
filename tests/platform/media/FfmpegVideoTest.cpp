#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TestWorld.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Video.h"
#include "media/TestVideos.h"
#include "platform/media/FfmpegVideo.h"

namespace {

namespace fs = std::filesystem;

class VideoTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    platform::FfmpegVideo::Options o;
    o.width = 64;
    o.height = 64;
    o.strictTiming = true;
    video = std::make_unique<platform::FfmpegVideo>(o);
    engine::Video::SetBackend(video.get());
  }
  void TearDown() override {
    engine::Video::SetBackend(nullptr);
    TestWorld::TearDown();
    video.reset();
  }
  engine::VideoPlayer* Player(const std::string& url) {
    auto* o = Make("Video");
    auto* vp = o->AddComponent<engine::VideoPlayer>();
    vp->url = url;
    vp->targetTexture = &surface;
    Awaken();
    return vp;
  }
  uint32_t Pixel(int x, int y) const {
    auto& px = surface.texture()->pixels;
    return px->pixels[size_t(y) * px->pitch + x];
  }

  std::unique_ptr<platform::FfmpegVideo> video;
  engine::RenderTexture surface{64, 64};
};

TEST_F(VideoTest, PreparedVideoStepsFrameByFrameWithTheClock) {
  std::string file = DataFile("steps.mp4");
  ASSERT_TRUE(MakeTestVideo(file, 2.0, 10, 64, 64, false));
  auto* vp = Player(file);
  int prepared = 0, ended = 0;
  vp->prepareCompleted.Add([&](engine::VideoPlayer*) { ++prepared; });
  vp->loopPointReached.Add([&](engine::VideoPlayer*) { ++ended; });
  vp->Play();
  EXPECT_FALSE(vp->isPrepared());
  ASSERT_TRUE(FramesUntil([&] { return vp->isPrepared(); }));
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(vp->isPlaying());
  EXPECT_NEAR(vp->length(), 2.0, 0.01);
  const uint64_t first = surface.texture()->revision;
  // Ten pictures a second, sixty frames a second: a new picture every six.
  std::vector<uint64_t> revisions;
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    revisions.push_back(surface.texture()->revision);
  }
  EXPECT_GT(revisions.back(), first);
  EXPECT_NEAR(vp->time(), 24.0 / 60.0, 1e-3);
  int changes = 0;
  for (size_t i = 1; i < revisions.size(); ++i) changes += revisions[i] != revisions[i - 1];
  EXPECT_EQ(changes, 4);
  // Paused, the clock no longer moves it.
  vp->Pause();
  const double at = vp->time();
  Frames(30);
  EXPECT_DOUBLE_EQ(vp->time(), at);
  EXPECT_TRUE(vp->isPaused());
  vp->Play();
  Advance(2.0);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(vp->isPlaying());
  EXPECT_DOUBLE_EQ(vp->time(), vp->length());
}

TEST_F(VideoTest, StopGoesBackToTheFirstPicture) {
  std::string file = DataFile("stop.mp4");
  ASSERT_TRUE(MakeTestVideo(file, 1.0, 10, 64, 64, false));
  auto* vp = Player(file);
  vp->Play();
  ASSERT_TRUE(FramesUntil([&] { return vp->isPrepared(); }));
  const uint32_t start = Pixel(40, 40);
  std::vector<uint32_t> firstFrame(surface.texture()->pixels->pixels.get(),
                                   surface.texture()->pixels->pixels.get() + 64 * 64);
  Advance(0.6);
  vp->Stop();
  EXPECT_FALSE(vp->isPlaying());
  EXPECT_FALSE(vp->isPaused());
  EXPECT_EQ(vp->time(), 0);
  std::vector<uint32_t> after(surface.texture()->pixels->pixels.get(),
                              surface.texture()->pixels->pixels.get() + 64 * 64);
  EXPECT_EQ(after, firstFrame);
  EXPECT_EQ(Pixel(40, 40), start);
}

TEST_F(VideoTest, AStoppedVideoLetsItsDecoderGoWhenHiddenAndOpensAgainOnPlay) {
  std::string file = DataFile("hide.mp4");
  ASSERT_TRUE(MakeTestVideo(file, 1.0, 10, 64, 64, false));
  auto* vp = Player(file);
  vp->Play();
  ASSERT_TRUE(FramesUntil([&] { return vp->isPrepared(); }));
  Advance(0.3);
  // Hidden while playing: paused, still prepared, Play goes on from there.
  vp->gameObject()->SetActive(false);
  EXPECT_TRUE(vp->isPaused());
  EXPECT_TRUE(vp->isPrepared());
  vp->gameObject()->SetActive(true);
  const double at = vp->time();
  vp->Play();
  Frames(6);
  EXPECT_GT(vp->time(), at);
  // Hidden once stopped (an advert closed): nothing of it stays open.
  vp->Stop();
  vp->gameObject()->SetActive(false);
  EXPECT_FALSE(vp->isPrepared());
  vp->gameObject()->SetActive(true);
  int prepared = 0;
  vp->prepareCompleted.Add([&](engine::VideoPlayer*) { ++prepared; });
  vp->Play();
  ASSERT_TRUE(FramesUntil([&] { return vp->isPrepared(); }));
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(vp->isPlaying());
  EXPECT_EQ(vp->time(), 0);
}

TEST_F(VideoTest, AFileThatIsNotAPlayableVideoFailsToPrepareWithAWarning) {
  std::string good = DataFile("good.mp4");
  ASSERT_TRUE(MakeTestVideo(good, 1.0, 10, 64, 64, false));
  std::string whole = engine::Files::ReadAll(good).value_or("");
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"empty.mp4", ""},
      {"page.mp4", "<html><body>502 Bad Gateway</body></html>"},
      {"half.mp4", whole.substr(0, whole.size() / 3)},
      {"noise.mp4", std::string(50000, '\x47')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDataFile(c.name, c.content);
    std::string error;
    EXPECT_FALSE(platform::FfmpegVideo::ProbeFile(DataFile(c.name), error));
    EXPECT_FALSE(error.empty());
    auto* vp = Player(DataFile(c.name));
    std::string reported;
    vp->errorReceived.Add([&](engine::VideoPlayer*, const std::string& e) { reported = e; });
    log().Clear();
    vp->Play();
    ASSERT_TRUE(FramesUntil([&] { return !reported.empty() || vp->isPrepared(); }));
    EXPECT_FALSE(vp->isPrepared());
    EXPECT_FALSE(vp->isPlaying());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "cannot be played"));
  }
  std::string error;
  double seconds = 0;
  EXPECT_TRUE(platform::FfmpegVideo::ProbeFile(good, error, &seconds)) << error;
  EXPECT_NEAR(seconds, 1.0, 0.01);
}

TEST_F(VideoTest, TheSoundPlaysThroughTheSourceWithItsVolumeAndMute) {
  std::string file = DataFile("sound.mp4");
  ASSERT_TRUE(MakeTestVideo(file, 1.0, 10, 64, 64, true));
  auto* vp = Player(file);
  auto* source = vp->gameObject()->AddComponent<engine::AudioSource>();
  source->SetVolume(0.25f);
  vp->audioOutput = source;
  vp->Play();
  ASSERT_TRUE(FramesUntil([&] { return vp->isPrepared(); }));
  ASSERT_EQ(audio.CountPlayed("stream"), 1u);
  const auto& voice = audio.voices().back();
  EXPECT_FLOAT_EQ(voice.volume, 0.25f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(audio.voices().back().volume, 0.0f);
  vp->Pause();
  EXPECT_TRUE(audio.voices().back().stopped);
  vp->Play();
  EXPECT_EQ(audio.CountPlayed("stream"), 2u);
  vp->Stop();
  EXPECT_TRUE(audio.voices().back().stopped);
}

TEST_F(VideoTest, ThePackedPromoOpensAndKeepsItsSize) {
  std::string promo = engine::Files::StreamingPath("VideoPromo/promo-ES.mp4");
  std::string error;
  double seconds = 0;
  ASSERT_TRUE(platform::FfmpegVideo::ProbeFile(promo, error, &seconds)) << error;
  EXPECT_GT(seconds, 5.0);
  platform::FfmpegVideo::Options o;
  o.strictTiming = true;
  platform::FfmpegVideo full(o);
  auto stream = full.OpenNow(promo, error);
  ASSERT_NE(stream, nullptr) << error;
  auto frame = stream->FrameAt(0);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, 540);
  EXPECT_EQ(frame->height, 960);
  // Opaque everywhere: no stray bars on a video of the surface's own shape.
  for (int y : {0, 480, 959})
    for (int x : {0, 270, 539}) EXPECT_EQ(frame->pixels[size_t(y) * frame->pitch + x] >> 24, 0xFFu);
}

}  // namespace

namespace {

// In a window the main thread never waits for the decoder: the first
// picture after a stop still arrives, a few frames later.
TEST_F(VideoTest, WithoutStrictTimingThePictureAfterAStopStillComes) {
  std::string file = DataFile("window.mp4");
  ASSERT_TRUE(MakeTestVideo(file, 1.0, 10, 64, 64, false));
  platform::FfmpegVideo::Options o;
  o.width = o.height = 64;
  platform::FfmpegVideo relaxed(o);
  engine::Video::SetBackend(&relaxed);
  auto* vp = Player(file);
  vp->Play();
  ASSERT_TRUE(FramesUntil([&] { return vp->isPrepared(); }));
  auto notBlack = [&] {
    const uint32_t* p = surface.texture()->pixels->pixels.get();
    return std::any_of(p, p + 64 * 64, [](uint32_t c) { return c != 0xFF000000u; });
  };
  ASSERT_TRUE(FramesUntil(notBlack));
  std::vector<uint32_t> first(surface.texture()->pixels->pixels.get(),
                              surface.texture()->pixels->pixels.get() + 64 * 64);
  ASSERT_TRUE(FramesUntil([&] { return vp->time() > 0.5; }));
  vp->Stop();
  auto same = [&] {
    const uint32_t* p = surface.texture()->pixels->pixels.get();
    return std::equal(first.begin(), first.end(), p);
  };
  EXPECT_TRUE(FramesUntil(same));
  engine::Video::SetBackend(video.get());
}

}  // namespace
