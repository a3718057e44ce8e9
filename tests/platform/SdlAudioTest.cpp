/*
 * Runs the sound backend against SDL audio drivers picked through environment variables: the disk
 * driver writes its mix to a file, the dummy one discards it, and an unknown name forces the
 * silent fallback. Tests write short sine WAVs or damaged files as resources, load them as clips,
 * play them and question the backend about the voice numbers it hands back. Where the sound itself
 * matters, the device is closed and its file read back to count loud samples. The variables must
 * be set before the device opens. The deferred opening is tested through the whole platform
 * object, stepping frames until the result shows.
 */
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TestWorld.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// Mono 16-bit 22050 Hz sine.
std::string SineWav(double seconds) {
  const int rate = 22050;
  // The product is cut to whole samples: 0.05 s gives 1102.5, so 1102 samples and 2204 bytes of
  // data.
  const int n = static_cast<int>(seconds * rate);
  // Appends the low byte first, as RIFF fields need whatever the host's byte order: 22050 (0x5622)
  // in four bytes becomes 22 56 00 00.
  auto put = [](std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string w = "RIFF";
  // The RIFF size counts what follows this field: 36 header bytes plus the samples, so 2240 for
  // 1102 samples.
  put(w, 36 + n * 2, 4);
  w += "WAVEfmt ";
  // The format chunk: 16 bytes long, PCM, one channel, the rate, bytes per second, bytes per
  // frame, bits per sample. The rate lands at byte 24, which the 10 Hz row of a later test
  // overwrites, so keep the layout.
  put(w, 16, 4);
  put(w, 1, 2);
  put(w, 1, 2);
  put(w, rate, 4);
  put(w, rate * 2, 4);
  put(w, 2, 2);
  put(w, 16, 2);
  w += "data";
  put(w, n * 2, 4);
  // A step of 0.125 radians a sample is about 439 Hz. The peak of 12000 stays well over the 1000
  // that the tests count as loud, even at a volume of 0.3.
  for (int i = 0; i < n; ++i) put(w, static_cast<uint16_t>(static_cast<int16_t>(12000 * std::sin(i * 0.125))), 2);
  return w;
}

class SdlAudioTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    UseOwnResources();
    diskFile = DataFile("mix.raw");
  }
  // The device closes before the variables go and before the base fixture is torn down. A variable
  // left set would choose the driver for later tests in the same process.
  void TearDown() override {
    sound.Close();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    TestWorld::TearDown();
  }
  // Must come before the device opens. It copies diskFile's value into the environment, so a test
  // that changes diskFile has to call it again.
  void UseDriver(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
  }
  static void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

  platform::SdlAudio sound;
  std::string diskFile;
};

}  // namespace

TEST_F(SdlAudioTest, OneShotsAndLoopsReallyProduceSound) {
  UseDriver("disk");
  WriteResource("beep.wav", SineWav(0.05));
  auto clip = engine::Resources::LoadAudioClip("beep");
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(sound.Open());
  EXPECT_FALSE(sound.silent());
  int a = sound.Play(clip, 1.0f, false);
  int b = sound.Play(clip, 0.5f, false);  // overlaps on another channel
  int loop = sound.Play(clip, 0.3f, true);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ASSERT_GT(loop, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(sound.IsPlaying(a));
  EXPECT_TRUE(sound.IsPlaying(b));
  EXPECT_NE(clip->backend, nullptr) << "decoded once, kept in the clip";
  // A 50 ms one-shot ends; the bound only guards against a hang.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (sound.IsPlaying(a) && std::chrono::steady_clock::now() < end) Wait(0.005);
  EXPECT_FALSE(sound.IsPlaying(a)) << "a 50 ms one-shot is over";
  EXPECT_TRUE(sound.IsPlaying(loop));
  sound.SetVolume(loop, 0.0f);
  sound.Stop(loop);
  EXPECT_FALSE(sound.IsPlaying(loop));
  // A number that was not handed out is answered with false, not an error.
  EXPECT_FALSE(sound.IsPlaying(12345));
  // Closing first ends the disk driver's writing, so the file is complete when it is read.
  sound.Close();

  std::ifstream in(diskFile, std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(raw.size(), 1000u);
  size_t loud = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    // Joins two bytes, low one first: 0x20 and 0xD1 give 0xD120, which is -12000. Going through
    // uint8_t keeps a negative char from spilling its sign into the high byte.
    int16_t s = static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8));
    if (std::abs(s) > 1000) ++loud;
  }
  EXPECT_GT(loud, 500u);
}

TEST_F(SdlAudioTest, AllChannelsBusyGivesNoVoiceAndFreedChannelsAreReused) {
  UseDriver("dummy");
  WriteResource("hum.wav", SineWav(0.05));
  auto clip = engine::Resources::LoadAudioClip("hum");
  ASSERT_TRUE(sound.Open());
  std::vector<int> voices;
  // Loops, because a 50 ms one-shot could end and free its channel before the last one is taken.
  for (int i = 0; i < platform::SdlAudio::kChannels; ++i) voices.push_back(sound.Play(clip, 1, true));
  for (int v : voices) EXPECT_GT(v, 0);
  // With no free channel Play returns 0, the value that stands for no voice; it does not cut off a
  // voice that is playing.
  EXPECT_EQ(sound.Play(clip, 1, false), 0);
  sound.Stop(voices[3]);
  int again = sound.Play(clip, 1, false);
  EXPECT_GT(again, 0);
  EXPECT_TRUE(sound.IsPlaying(again));
  EXPECT_FALSE(sound.IsPlaying(voices[3])) << "the old voice does not own the reused channel";
  sound.Stop(voices[3]);
  EXPECT_TRUE(sound.IsPlaying(again)) << "stopping a stale voice leaves the new one alone";
}

TEST_F(SdlAudioTest, NoSoundDeviceFallsBackToSilenceWithOneWarning) {
  UseDriver("no-such-driver");
  WriteResource("beep.wav", SineWav(0.05));
  ASSERT_TRUE(sound.Open());
  EXPECT_TRUE(sound.silent());
  size_t warnings = 0;
  // The comparison adds 1 or 0, so this counts warnings from any source and a second one of
  // another kind would fail the test too.
  for (auto& e : log().entries()) warnings += e.level == engine::LogLevel::Warning;
  EXPECT_EQ(warnings, 1u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "runs silently"));
  EXPECT_GT(sound.Play(engine::Resources::LoadAudioClip("beep"), 1, false), 0) << "the game goes on";
  // A clip that does not decode is reported once and gives no voice.
  WriteResource("broken.wav", "RIFF....WAVEjunkjunkjunkjunkjunkjunkjunkjunkjunk");
  auto broken = engine::Resources::LoadAudioClip("broken");
  // Loading succeeds even for a file that cannot be decoded; the failure shows at Play.
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(sound.Play(broken, 1, false), 0);
  EXPECT_EQ(sound.Play(broken, 1, false), 0);
  EXPECT_EQ(log().Count("Could not decode sound"), 1u);
}

// SDL's own lines reach the game's log, not the terminal: the disk driver's
// "critical" notice (it is only chosen on purpose) as information.
TEST_F(SdlAudioTest, SdlsOwnLinesGoToTheLogNotTheTerminal) {
  UseDriver("disk");
  // Capturing starts before Open, since the driver's notice comes while the device opens.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(sound.Open());
  sound.Close();
  const std::string terminal = testing::internal::GetCapturedStderr();
  EXPECT_EQ(terminal.find("CRITICAL"), std::string::npos) << terminal;
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "SDL: You are using the SDL disk i/o audio driver!"));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "disk i/o"));
}

// The device opens only after the first frame is shown, and on the worker
// pool, so its driver fallback and the first clip decodes never hold a
// frame up; its outcome comes in a later frame.
TEST_F(SdlAudioTest, TheDeviceOpensAfterTheFirstPresentedFrame) {
  UseDriver("no-such-driver");
  WriteResource("beep.wav", SineWav(0.05));
  auto clip = engine::Resources::LoadAudioClip("beep");
  struct Case {
    const char* how;
    bool hook;  // the caller opens it right after its first Present
  };
  for (const Case& c : {Case{"by the caller's hook", true}, Case{"by the second Present", false}}) {
    log().Clear();
    // The round before left decoded samples in the clip. Without this the check that nothing is
    // decoded before the opening would fail in the second round.
    clip->backend.reset();
    platform::SdlPlatform sdl;
    platform::SdlConfig cfg;
    cfg.headless = true;
    cfg.audio = true;
    ASSERT_TRUE(sdl.Init(cfg)) << c.how;
    EXPECT_EQ(engine::Audio::backend(), &sdl.audio()) << "installed at once";
    EXPECT_FALSE(sdl.audio().open());
    EXPECT_EQ(sdl.audio().Play(clip, 1, true), 0) << "nothing plays yet";
    EXPECT_EQ(clip->backend, nullptr) << "nor is anything decoded";
    // The first Present alone must not start the opening, so two more frames pass before the
    // check.
    sdl.Present();
    Frames(2);
    EXPECT_FALSE(sdl.audio().open()) << c.how;
    if (c.hook)
      sdl.OpenDeferredAudio();
    else
      sdl.Present();
    // Either call merely starts the work; the device becomes open in a later frame, which
    // FramesUntil waits for.
    EXPECT_FALSE(sdl.audio().open()) << "not inside the call, " << c.how;
    ASSERT_TRUE(FramesUntil([&] { return sdl.audio().open(); })) << c.how;
    EXPECT_TRUE(sdl.audio().silent());
    EXPECT_EQ(log().Count("runs silently"), 1u) << "one warning for the fallback, " << c.how;
    EXPECT_GT(sdl.audio().Play(clip, 1, true), 0);
    // Both triggers again, after the device is open: a second opening would log the fallback
    // warning again and raise the count to 2.
    sdl.Present();
    sdl.OpenDeferredAudio();
    Frames(2);
    EXPECT_TRUE(sdl.audio().open()) << "opened once, still open";
    EXPECT_EQ(log().Count("runs silently"), 1u);
    sdl.Shutdown();
    EXPECT_EQ(engine::Audio::backend(), nullptr);
    // Shutdown left no backend installed, so the fixture's own is put back for the next round.
    engine::Audio::SetBackend(&audio);
  }
  // A backend installed over it after Init keeps the device closed.
  platform::SdlPlatform sdl;
  platform::SdlConfig cfg;
  cfg.headless = true;
  ASSERT_TRUE(sdl.Init(cfg));
  engine::Audio::SetBackend(&audio);
  sdl.Present();
  sdl.OpenDeferredAudio();
  sdl.Present();
  Frames(2);
  EXPECT_FALSE(sdl.audio().open());
  // Closing while the device still opens waits for it and keeps nothing.
  platform::SdlAudio sound;
  // This local object hides the fixture's member of the same name.
  sound.OpenInBackground();
  sound.Close();
  // Gives a late result from the worker pool frames in which to arrive, so that an opening that
  // outlived Close would show.
  Frames(2);
  EXPECT_FALSE(sound.open());
}

TEST_F(SdlAudioTest, ASoundThatDoesNotDecodeIsNamedOnceAndStaysSilent) {
  UseDriver("dummy");
  std::ifstream in(std::string(QUIZ_ASSETS_DIR) + "/Resources/Sounds/click.ogg", std::ios::binary);
  std::string ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(ogg.size(), 2000u);
  struct Row {
    const char* name;
    const char* file;
    std::string bytes;  // empty: removed after loading
  };
  // The Ogg is cut to 1500 bytes, which the size check above makes possible. The slow WAV gets 10
  // as its rate field; the explicit length of 4 is needed because the literal holds zero bytes.
  const Row rows[] = {
      {"missing", "gone.wav", ""},
      {"Ogg cut inside its headers", "cut.ogg", ogg.substr(0, 1500)},
      {"WAV at 10 Hz", "slow.wav", SineWav(0.05).replace(24, 4, std::string("\x0a\0\0\0", 4))},
  };
  ASSERT_TRUE(sound.Open());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The missing file is first written as a good WAV so that the clip loads, then removed before
    // anything has decoded it.
    WriteResource(r.file, r.bytes.empty() ? SineWav(0.05) : r.bytes);
    std::string name = std::string(r.file).substr(0, std::string(r.file).find('.'));
    auto clip = engine::Resources::LoadAudioClip(name);
    ASSERT_NE(clip, nullptr);
    if (r.bytes.empty()) std::filesystem::remove(clip->file);
    EXPECT_EQ(sound.Play(clip, 1, false), 0);
    // The second Play must remember the first failure: no voice again, and still one log line for
    // this path.
    EXPECT_EQ(sound.Play(clip, 1, true), 0);
    EXPECT_EQ(log().Count("Could not decode sound " + clip->file + ": "), 1u);
  }
  WriteResource("fine.wav", SineWav(0.05));
  EXPECT_GT(sound.Play(engine::Resources::LoadAudioClip("fine"), 1, false), 0) << "the others still play";
}

TEST_F(SdlAudioTest, CloseAndReopenRemakeTheClipsForTheNewDevice) {
  UseDriver("disk");
  WriteResource("beep.wav", SineWav(0.05));
  auto clip = engine::Resources::LoadAudioClip("beep");
  ASSERT_TRUE(sound.Open());
  int first = sound.Play(clip, 1, true);
  ASSERT_GT(first, 0);
  // A weak pointer, so that the test itself does not keep the old samples alive and the expiry
  // check below means something.
  std::weak_ptr<void> made = clip->backend;
  sound.Close();
  EXPECT_FALSE(sound.IsPlaying(first));
  EXPECT_EQ(sound.Play(clip, 1, false), 0) << "closed";

  // A second file keeps the first device's output out of the count at the end.
  diskFile = DataFile("again.raw");
  UseDriver("disk");
  ASSERT_TRUE(sound.Open());
  int again = sound.Play(clip, 1, false);
  ASSERT_GT(again, 0);
  EXPECT_NE(clip->backend, made.lock()) << "decoded anew for this device";
  EXPECT_TRUE(made.expired()) << "the old samples are gone";
  // A 50 ms sound ends; the bound only guards against a hang.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (sound.IsPlaying(again) && std::chrono::steady_clock::now() < end) Wait(0.005);
  EXPECT_FALSE(sound.IsPlaying(again));
  sound.Close();
  std::ifstream in(diskFile, std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t loud = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    int16_t s = static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8));
    if (std::abs(s) > 1000) ++loud;
  }
  EXPECT_GT(loud, 1000u) << "the reopened device played it";
}
