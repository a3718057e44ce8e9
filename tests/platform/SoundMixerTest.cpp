// The mixing core on plain buffers, no device: what the sound thread writes
// for given voices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl/SoundMixer.h"

namespace {

using platform::MixFormat;
using platform::MixSamples;
using platform::SoundMixer;

// Takes interleaved samples, so 20 values in 2 channels make 10 frames and an empty vector makes
// 0. The frame count has to be taken before the vector is moved from.
std::shared_ptr<const MixSamples> Samples(std::vector<int16_t> data, int channels = 2) {
  auto s = std::make_shared<MixSamples>();
  s->frames = data.size() / size_t(channels);
  s->data = std::move(data);
  return s;
}

std::shared_ptr<const MixSamples> Constant(int16_t value, size_t frames) {
  return Samples(std::vector<int16_t>(frames * 2, value));
}

// Fills the buffer with 12345 first, so a sample the mixer leaves unwritten cannot pass for
// silence or for an expected level.
std::vector<int16_t> Mix(SoundMixer& m, int frames) {
  std::vector<int16_t> out(size_t(frames) * size_t(m.format().channels), 12345);
  m.Mix(out.data(), frames);
  return out;
}

// Gives `value` in both channels; counts the frames pulled.
class Level : public engine::IAudioStream {
 public:
  explicit Level(int16_t value) : m_value(value) {}
  long pulled = 0;
  void Read(int16_t* out, int frames) override {
    // Two values are written per frame whatever the output format, so the reader must offer room
    // for 2 * frames samples, while the count goes up by frames.
    for (int i = 0; i < 2 * frames; ++i) out[i] = m_value;
    pulled += frames;
  }

 private:
  int16_t m_value;
};

TEST(SoundMixerTest, VoicesAreScaledSummedInThirtyTwoBitsAndClamped) {
  struct Row {
    const char* name;
    int16_t a;
    float va;
    int16_t b;
    float vb;
    int16_t expect;
  };
  // The volume row gives 8000 * 0.5 + -4000 * 0.25 = 3000. The clamped sums, 40000 and -40000,
  // would wrap around in 16 bits. In the last row an unlimited volume of 7 would give 56000 and
  // come out as 32767, not 8000.
  const Row rows[] = {
      {"two voices summed", 1000, 1, 2000, 1, 3000},      {"clamped above", 30000, 1, 10000, 1, 32767},
      {"clamped below", -30000, 1, -10000, 1, -32768},    {"volume scales linearly", 8000, 0.5f, -4000, 0.25f, 3000},
      {"muted voice adds nothing", 8000, 0, 500, 1, 500}, {"volume past 1 is 1", 8000, 7, 0, 1, 8000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SoundMixer m(MixFormat{}, 256);
    m.Start(0, Constant(r.a, 1000), r.va, false);
    m.Start(1, Constant(r.b, 1000), r.vb, false);
    // 300 frames exceed the 256-frame part, so the levels must also hold across a part boundary;
    // the 1000-frame clips do not run out.
    for (int16_t s : Mix(m, 300)) ASSERT_EQ(s, r.expect);
  }
  // A volume change reaches the next buffer.
  SoundMixer m(MixFormat{}, 256);
  m.Start(0, Constant(8000, 1000), 1, true);
  m.SetVolume(0, 0.75f);
  EXPECT_EQ(Mix(m, 10)[0], 6000);
}

TEST(SoundMixerTest, ALoopWrapsAroundAndAOneShotEndsAndFreesItsVoice) {
  std::vector<int16_t> ramp;
  // Left and right carry opposite signs, so swapped or merged channels show up.
  for (int i = 0; i < 10; ++i) ramp.insert(ramp.end(), {int16_t(100 * i), int16_t(-100 * i)});
  // Parts of 64 frames: a buffer bigger than that is mixed in several.
  SoundMixer m(MixFormat{}, 64);
  m.Start(0, Samples(ramp), 1, true);
  m.Start(1, Samples(ramp), 1, false);
  // Two calls of 7 and 200 frames make each voice carry its position over: the one-shot ends 3
  // frames into the second call. Frame 3 is 300 + 300 = 600, while frame 12 is 200 from the loop
  // alone.
  auto out = Mix(m, 7);
  auto more = Mix(m, 200);
  out.insert(out.end(), more.begin(), more.end());
  for (size_t f = 0; f < 207; ++f) {
    const int16_t loop = int16_t(100 * (f % 10));
    const int16_t once = f < 10 ? int16_t(100 * f) : 0;
    ASSERT_EQ(out[2 * f], loop + once) << "frame " << f;
    ASSERT_EQ(out[2 * f + 1], -(loop + once)) << "frame " << f;
  }
  EXPECT_TRUE(m.Playing(0));
  EXPECT_FALSE(m.Playing(1));
  EXPECT_EQ(m.FreeVoice(), 1);
}

TEST(SoundMixerTest, StopSilencesAVoiceAndHandsBackWhatItHeld) {
  SoundMixer m(MixFormat{}, 256);
  auto clip = Constant(5000, 100);
  m.Start(3, clip, 1, true);
  EXPECT_EQ(Mix(m, 10)[0], 5000);
  // One reference is the test's and one the voice's: starting a voice shares the samples.
  EXPECT_EQ(clip.use_count(), 2);
  auto left = m.Stop(3);
  EXPECT_FALSE(m.Playing(3));
  EXPECT_EQ(left.samples, clip) << "freed by the caller, not inside the lock";
  for (int16_t s : Mix(m, 50)) ASSERT_EQ(s, 0);
  EXPECT_EQ(m.FreeVoice(), 0);
}

TEST(SoundMixerTest, SixteenVoicesAtMostAndEmptySamplesNeverStart) {
  SoundMixer m(MixFormat{}, 256);
  for (int i = 0; i < SoundMixer::kVoices; ++i) {
    ASSERT_EQ(m.FreeVoice(), i);
    // Voice 9 is the only one-shot and has 10 frames. The first 5 mixed leave it playing, so all
    // 16 voices add 1 each; the next 10 run past its end.
    m.Start(i, Constant(1, i == 9 ? 10 : 1000), 1, i != 9);
  }
  EXPECT_EQ(m.FreeVoice(), -1);
  EXPECT_EQ(Mix(m, 5)[0], 16);
  Mix(m, 10);
  EXPECT_EQ(m.FreeVoice(), 9) << "the one-shot ended";
  m.Start(9, Samples({}), 1, true);
  EXPECT_FALSE(m.Playing(9));
  m.Start(9, nullptr, 1, false);
  EXPECT_FALSE(m.Playing(9));
}

TEST(SoundMixerTest, AStreamIsReadOnTheMixAndConvertedWhenTheOutputRunsAnotherFormat) {
  for (MixFormat f : {MixFormat{44100, 2}, MixFormat{48000, 2}, MixFormat{22050, 1}, MixFormat{44100, 1}}) {
    SCOPED_TRACE(std::to_string(f.rate) + " Hz, " + std::to_string(f.channels) + " channels");
    std::string error;
    auto level = std::make_shared<Level>(8000);
    auto feed = SoundMixer::MakeFeed(level, f, error);
    ASSERT_NE(feed, nullptr) << error;
    SoundMixer m(f, 1024);
    m.StartStream(0, std::move(feed), 0.5f);
    EXPECT_TRUE(m.Playing(0));
    // At 22050 Hz this is 2205 frames, mixed as ten parts of 220. Those 2200 frames need about
    // 4400 from the stream, which the lower bound's slack of 64 allows.
    const int frames = f.rate / 10;
    std::vector<int16_t> out;
    for (int i = 0; i < 10; ++i) {
      auto part = Mix(m, frames / 10);
      out.insert(out.end(), part.begin(), part.end());
    }
    // A tenth of a second of output took about a tenth of a second of the
    // stream, whatever the output's rate.
    EXPECT_GE(level->pulled, 4410 - 64);
    EXPECT_LE(level->pulled, 4410 + 2048);
    // Past the resampler's first samples the level comes out at the volume.
    for (size_t i = out.size() / 4; i < out.size(); ++i) ASSERT_NEAR(out[i], 4000, 80) << "sample " << i;
    auto left = m.Stop(0);
    EXPECT_NE(left.feed, nullptr);
    long at = level->pulled;
    Mix(m, 100);
    EXPECT_EQ(level->pulled, at) << "a stopped stream is not read";
  }
}

TEST(SoundMixerTest, ClipsAreConvertedOnceToTheOutputsRateAndChannels) {
  engine::DecodedSound mono;
  mono.frequency = 22050;
  mono.channels = 1;
  // 2205 samples at 22050 Hz last a tenth of a second, which is 4410 frames at 44100 Hz.
  mono.samples.assign(2205, 5000);
  platform::MixSamples out;
  std::string error;
  ASSERT_TRUE(platform::ConvertSamples(mono, MixFormat{44100, 2}, out, error)) << error;
  EXPECT_EQ(out.frames, 4410u) << "to the last frame";
  EXPECT_EQ(out.data.size(), out.frames * 2);
  for (size_t i = out.data.size() / 4; i < out.data.size() * 3 / 4; ++i) ASSERT_NEAR(out.data[i], 5000, 100);
  // Of 8820 values this is index 8780, the left channel 20 frames before the end.
  EXPECT_GT(out.data[out.data.size() - 40], 2500) << "the clip's end is kept";
  // The same format is taken as it is.
  engine::DecodedSound stereo;
  stereo.frequency = 44100;
  stereo.channels = 2;
  stereo.samples = {1, 2, 3, 4};
  ASSERT_TRUE(platform::ConvertSamples(stereo, MixFormat{}, out, error));
  EXPECT_EQ(out.data, stereo.samples);
  EXPECT_EQ(out.frames, 2u);
  engine::DecodedSound empty;
  EXPECT_FALSE(platform::ConvertSamples(empty, MixFormat{}, out, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
