/*
 * Plays short generated clips, and one packed promo, through the engine's video interfaces and
 * checks clock, pictures, sound and errors. Each test runs twice, once per decoder, against a
 * backend the fixture installs globally. Opening is asynchronous, so a test starts playback, runs
 * frames until the player is prepared, and only then moves the clock and looks at the shared
 * surface. Most tests use strict timing, which lets them compare pictures right after a step; the
 * last one turns it off and waits instead.
 */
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
#include "platform/media/VideoProcess.h"

namespace {

namespace fs = std::filesystem;

// The same playback decoded in this process and by the game's helper
// process.
enum class Decoder { InProcess, Helper };

// Both decoders get the same size and timing, so the tests can expect the same results from
// either. The helper additionally needs the path of its executable, which the build passes in as
// QUIZ_VIDEO_HELPER.
std::unique_ptr<engine::IVideoBackend> MakeBackend(Decoder d, bool strict, int width = 64, int height = 64) {
  if (d == Decoder::InProcess) {
    platform::FfmpegVideo::Options o;
    o.width = width;
    o.height = height;
    o.strictTiming = strict;
    return std::make_unique<platform::FfmpegVideo>(o);
  }
  platform::VideoProcess::Options o;
  o.helperPaths = {QUIZ_VIDEO_HELPER};
  o.width = width;
  o.height = height;
  o.strictTiming = strict;
  return std::make_unique<platform::VideoProcess>(o);
}

class VideoTest : public TestWorld, public ::testing::WithParamInterface<Decoder> {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    video = MakeBackend(GetParam(), true);
    engine::Video::SetBackend(video.get());
  }
  void TearDown() override {
    // The backend is unhooked first but destroyed last, so it is still alive while the world that
    // used it is taken down.
    engine::Video::SetBackend(nullptr);
    TestWorld::TearDown();
    video.reset();
  }
  engine::VideoPlayer* Player(const std::string& url) {
    auto* o = Make("Video");
    auto* vp = o->AddComponent<engine::VideoPlayer>();
    vp->url = url;
    vp->targetTexture = &surface;
    // Awaken comes after the url and target are set, so the component wakes with both in place.
    Awaken();
    return vp;
  }
  uint32_t Pixel(int x, int y) const {
    auto& px = surface.texture()->pixels;
    // The pitch counts pixels, not bytes, since it indexes 32-bit values directly.
    return px->pixels[size_t(y) * px->pitch + x];
  }

  std::unique_ptr<engine::IVideoBackend> video;
  engine::RenderTexture surface{64, 64};
};

INSTANTIATE_TEST_SUITE_P(Decoders, VideoTest, ::testing::Values(Decoder::InProcess, Decoder::Helper),
                         [](const auto& info) { return info.param == Decoder::Helper ? "Helper" : "InProcess"; });

TEST_P(VideoTest, PreparedVideoStepsFrameByFrameWithTheClock) {
  std::string file = DataFile("steps.mp4");
  // Two seconds at ten pictures a second, 64 by 64, without sound.
  ASSERT_TRUE(MakeTestVideo(file, 2.0, 10, 64, 64, false));
  auto* vp = Player(file);
  int prepared = 0, ended = 0;
  vp->prepareCompleted.Add([&](engine::VideoPlayer*) { ++prepared; });
  vp->loopPointReached.Add([&](engine::VideoPlayer*) { ++ended; });
  vp->Play();
  // Play on an unprepared player only begins the opening. Playback then starts by itself once
  // prepared, with no second call.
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
  // 24 frames at sixty a second are 0.4 seconds, so new pictures are due at 0.1, 0.2, 0.3 and 0.4.
  EXPECT_NEAR(vp->time(), 24.0 / 60.0, 1e-3);
  int changes = 0;
  // Counting starts with the second entry, so an upload of the opening picture during the first
  // frame is not taken for a step.
  for (size_t i = 1; i < revisions.size(); ++i) changes += revisions[i] != revisions[i - 1];
  EXPECT_EQ(changes, 4);
  // Paused, the clock no longer moves it.
  vp->Pause();
  const double at = vp->time();
  Frames(30);
  EXPECT_DOUBLE_EQ(vp->time(), at);
  EXPECT_TRUE(vp->isPaused());
  vp->Play();
  // From 0.4 this would reach 2.4, past the end of a 2.0 second clip. The time must stop exactly
  // at the length, and the end must be reported once however far the clock overshoots.
  Advance(2.0);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(vp->isPlaying());
  EXPECT_DOUBLE_EQ(vp->time(), vp->length());
}

TEST_P(VideoTest, StopGoesBackToTheFirstPicture) {
  std::string file = DataFile("stop.mp4");
  ASSERT_TRUE(MakeTestVideo(file, 1.0, 10, 64, 64, false));
  auto* vp = Player(file);
  vp->Play();
  ASSERT_TRUE(FramesUntil([&] { return vp->isPrepared(); }));
  const uint32_t start = Pixel(40, 40);
  // A copy, because later pictures overwrite the texture's own pixels. Taking 64 * 64 values in
  // one run relies on rows without padding.
  std::vector<uint32_t> firstFrame(surface.texture()->pixels->pixels.get(),
                                   surface.texture()->pixels->pixels.get() + 64 * 64);
  // Far enough for a later picture to be showing, so Stop really has to bring the first one back.
  Advance(0.6);
  vp->Stop();
  EXPECT_FALSE(vp->isPlaying());
  EXPECT_FALSE(vp->isPaused());
  EXPECT_EQ(vp->time(), 0);
  std::vector<uint32_t> after(surface.texture()->pixels->pixels.get(),
                              surface.texture()->pixels->pixels.get() + 64 * 64);
  // No frame runs between Stop and this comparison: with strict timing the first picture must be
  // back when Stop returns.
  EXPECT_EQ(after, firstFrame);
  EXPECT_EQ(Pixel(40, 40), start);
}

TEST_P(VideoTest, AStoppedVideoLetsItsDecoderGoWhenHiddenAndOpensAgainOnPlay) {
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
  // Added after the first opening, so it counts the second one alone. A count of 1 shows that Play
  // really opened the file again.
  vp->prepareCompleted.Add([&](engine::VideoPlayer*) { ++prepared; });
  vp->Play();
  ASSERT_TRUE(FramesUntil([&] { return vp->isPrepared(); }));
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(vp->isPlaying());
  EXPECT_EQ(vp->time(), 0);
}

TEST_P(VideoTest, AFileThatIsNotAPlayableVideoFailsToPrepareWithAWarning) {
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
    // The direct probe supplies the expected message. The backend's own probe must later report
    // the very same text, even when it comes from the helper process.
    EXPECT_FALSE(platform::FfmpegVideo::ProbeFile(DataFile(c.name), error));
    EXPECT_FALSE(error.empty());
    bool probed = false, playable = true;
    std::string said;
    video->Probe(DataFile(c.name), [&](bool ok, const std::string& e) {
      probed = true;
      playable = ok;
      said = e;
    });
    // The callback writes to locals of this loop pass, so the pass must not go on before it has
    // run.
    ASSERT_TRUE(FramesUntil([&] { return probed; }));
    EXPECT_FALSE(playable);
    EXPECT_EQ(said, error);
    auto* vp = Player(DataFile(c.name));
    std::string reported;
    vp->errorReceived.Add([&](engine::VideoPlayer*, const std::string& e) { reported = e; });
    // Cleared so that a warning from an earlier case cannot satisfy the check below.
    log().Clear();
    vp->Play();
    // Waits for either outcome, so a broken file that does prepare fails at the next check instead
    // of running out the wait.
    ASSERT_TRUE(FramesUntil([&] { return !reported.empty() || vp->isPrepared(); }));
    EXPECT_FALSE(vp->isPrepared());
    EXPECT_FALSE(vp->isPlaying());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "cannot be played"));
  }
  std::string error;
  double seconds = 0;
  // The intact file goes through the same two probes, which rules out a probe that simply refuses
  // everything.
  EXPECT_TRUE(platform::FfmpegVideo::ProbeFile(good, error, &seconds)) << error;
  EXPECT_NEAR(seconds, 1.0, 0.01);
  bool probed = false, playable = false;
  video->Probe(good, [&](bool ok, const std::string& e) {
    probed = true;
    playable = ok;
    error = e;
  });
  ASSERT_TRUE(FramesUntil([&] { return probed; }));
  EXPECT_TRUE(playable) << error;
}

TEST_P(VideoTest, TheSoundPlaysThroughTheSourceWithItsVolumeAndMute) {
  std::string file = DataFile("sound.mp4");
  ASSERT_TRUE(MakeTestVideo(file, 1.0, 10, 64, 64, true));
  auto* vp = Player(file);
  auto* source = vp->gameObject()->AddComponent<engine::AudioSource>();
  source->SetVolume(0.25f);
  vp->audioOutput = source;
  vp->Play();
  ASSERT_TRUE(FramesUntil([&] { return vp->isPrepared(); }));
  ASSERT_EQ(audio.CountPlayed("stream"), 1u);
  // Used at once and not kept: a later Play adds another voice, which may move the list's storage.
  // The lines below therefore ask for the last voice anew.
  const auto& voice = audio.voices().back();
  EXPECT_FLOAT_EQ(voice.volume, 0.25f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(audio.voices().back().volume, 0.0f);
  vp->Pause();
  // Pausing ends the voice rather than holding it, so resuming starts a second one and the count
  // goes to 2.
  EXPECT_TRUE(audio.voices().back().stopped);
  vp->Play();
  EXPECT_EQ(audio.CountPlayed("stream"), 2u);
  vp->Stop();
  EXPECT_TRUE(audio.voices().back().stopped);
}

TEST_P(VideoTest, ThePackedPromoOpensAndKeepsItsSize) {
  std::string promo = engine::Files::StreamingPath("VideoPromo/promo-ES.mp4");
  std::string error;
  double seconds = 0;
  ASSERT_TRUE(platform::FfmpegVideo::ProbeFile(promo, error, &seconds)) << error;
  EXPECT_GT(seconds, 5.0);
  // The fixture's backend is set to 64 by 64, so this test makes its own at 540 by 960. It is
  // declared before the stream and so outlives it.
  auto full = MakeBackend(GetParam(), true, 540, 960);
  std::unique_ptr<engine::IVideoStream> stream;
  bool answered = false;
  full->Open(promo, [&](std::unique_ptr<engine::IVideoStream> s, const std::string& e) {
    answered = true;
    stream = std::move(s);
    error = e;
  });
  ASSERT_TRUE(FramesUntil([&] { return answered; }));
  ASSERT_NE(stream, nullptr) << error;
  EXPECT_NEAR(stream->length(), seconds, 1e-6);
  auto frame = stream->FrameAt(0);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, 540);
  EXPECT_EQ(frame->height, 960);
  // Opaque everywhere: no stray bars on a video of the surface's own shape.
  for (int y : {0, 480, 959})
    for (int x : {0, 270, 539}) EXPECT_EQ(frame->pixels[size_t(y) * frame->pitch + x] >> 24, 0xFFu);
  // Its sound comes through: something other than silence within a second.
  auto sound = stream->audio();
  ASSERT_NE(sound, nullptr);
  // Room for 4410 stereo frames, a tenth of a second at 44100 Hz, to match the steps below.
  std::vector<int16_t> pcm(2 * 4410);
  bool heard = false;
  for (int step = 1; step <= 10 && !heard; ++step) {
    // The picture is asked for before each read so that both sides of the stream advance together.
    // Ten steps cover one second, and the loop ends at the first sample that is not zero.
    stream->FrameAt(step * 0.1);
    sound->Read(pcm.data(), 4410);
    heard = std::any_of(pcm.begin(), pcm.end(), [](int16_t v) { return v != 0; });
  }
  EXPECT_TRUE(heard);
}

}  // namespace

namespace {

// In a window the main thread never waits for the decoder: the first
// picture after a stop still arrives, a few frames later.
TEST_P(VideoTest, WithoutStrictTimingThePictureAfterAStopStillComes) {
  std::string file = DataFile("window.mp4");
  ASSERT_TRUE(MakeTestVideo(file, 1.0, 10, 64, 64, false));
  auto relaxed = MakeBackend(GetParam(), false);
  engine::Video::SetBackend(relaxed.get());
  auto* vp = Player(file);
  vp->Play();
  ASSERT_TRUE(FramesUntil([&] { return vp->isPrepared(); }));
  // Without strict timing, being prepared does not mean a picture is up yet. Any pixel other than
  // opaque black shows that one has arrived.
  auto notBlack = [&] {
    const uint32_t* p = surface.texture()->pixels->pixels.get();
    return std::any_of(p, p + 64 * 64, [](uint32_t c) { return c != 0xFF000000u; });
  };
  ASSERT_TRUE(FramesUntil(notBlack));
  std::vector<uint32_t> first(surface.texture()->pixels->pixels.get(),
                              surface.texture()->pixels->pixels.get() + 64 * 64);
  // Playback must be well past the opening, or the surface could still match it without Stop doing
  // anything.
  ASSERT_TRUE(FramesUntil([&] { return vp->time() > 0.5; }));
  vp->Stop();
  auto same = [&] {
    const uint32_t* p = surface.texture()->pixels->pixels.get();
    return std::equal(first.begin(), first.end(), p);
  };
  // Here the match may take some frames, unlike the strict test, which compares straight after
  // Stop.
  EXPECT_TRUE(FramesUntil(same));
  // The fixture's backend goes back in before the local one is destroyed at the end of the test,
  // so the global pointer does not dangle.
  engine::Video::SetBackend(video.get());
}

}  // namespace
