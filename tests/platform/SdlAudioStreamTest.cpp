// A stream (a video's sound track) really mixed into the sound output:
// SDL's disk driver writes what it plays.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "TestWorld.h"
#include "engine/Audio.h"
#include "platform/sdl/SdlAudio.h"

namespace {

// A square wave; counts the frames the sound thread pulled.
class Square : public engine::IAudioStream {
 public:
  std::atomic<long> pulled{0};
  void Read(int16_t* out, int frames) override {
    for (int i = 0; i < frames; ++i) {
      int16_t v = ((pulled + i) / 50) % 2 ? 8000 : -8000;
      out[2 * i] = out[2 * i + 1] = v;
    }
    pulled += frames;
  }
};

class SdlAudioStreamTest : public TestWorld {
 protected:
  void TearDown() override {
    sound.Close();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    TestWorld::TearDown();
  }
  // Plays a stream at `volume` until a fifth of a second has been pulled;
  // the loud samples the device wrote. The device opens on the worker
  // pool, as in the game.
  size_t LoudSamples(float volume, const std::string& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    sound.OpenInBackground();
    EXPECT_TRUE(FramesUntil([&] { return sound.open(); }));
    auto square = std::make_shared<Square>();
    int voice = sound.PlayStream(square, volume);
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(sound.IsPlaying(voice));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (square->pulled < engine::IAudioStream::kRate / 5 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(square->pulled, engine::IAudioStream::kRate / 5);
    sound.Stop(voice);
    EXPECT_FALSE(sound.IsPlaying(voice));
    // Stopped: the sound thread lets go of it.
    long at = square->pulled;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(square->pulled, at);
    sound.Close();
    std::ifstream in(file, std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t loud = 0;
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
      int16_t s = static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8));
      if (std::abs(s) > 1000) ++loud;
    }
    return loud;
  }
  platform::SdlAudio sound;
};

TEST_F(SdlAudioStreamTest, AStreamIsMixedInUnderItsChannelVolume) {
  EXPECT_GT(LoudSamples(1.0f, DataFile("loud.raw")), 2000u);
  EXPECT_EQ(LoudSamples(0.0f, DataFile("muted.raw")), 0u);
}

// The main thread starts, changes and stops voices while the sound thread
// mixes them (run under ThreadSanitizer too).
TEST_F(SdlAudioStreamTest, VoicesChangeWhileTheSoundThreadMixes) {
  const std::string file = DataFile("busy.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ASSERT_TRUE(sound.Open());
  auto clip = std::make_shared<engine::AudioClip>();
  clip->file = std::string(QUIZ_ASSETS_DIR) + "/Resources/Sounds/click.ogg";
  auto square = std::make_shared<Square>();
  int stream = sound.PlayStream(square, 0.5f);
  ASSERT_GT(stream, 0);
  std::vector<int> voices;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int i = 0; square->pulled < engine::IAudioStream::kRate / 4 && std::chrono::steady_clock::now() < end; ++i) {
    if (int v = sound.Play(clip, 0.8f, i % 3 == 0)) voices.push_back(v);
    for (int v : voices) {
      sound.SetVolume(v, float(i % 10) / 10);
      sound.IsPlaying(v);
    }
    if (voices.size() > 8) {
      sound.Stop(voices.front());
      voices.erase(voices.begin());
    }
    sound.SetVolume(stream, i % 2 ? 0.5f : 0.25f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_GE(square->pulled, engine::IAudioStream::kRate / 4);
  EXPECT_TRUE(sound.IsPlaying(stream));
  sound.Close();
  EXPECT_FALSE(sound.IsPlaying(stream));
  std::ifstream in(file, std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GT(raw.size(), 4000u);
}

}  // namespace
