// The headless sound output over a long run: what it keeps stays bounded,
// what it counts stays whole.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Audio.h"
#include "platform/headless/HeadlessAudio.h"

namespace {

class HeadlessAudioTest : public TestWorld {};

TEST_F(HeadlessAudioTest, HoursOfSoundsKeepALoopAndTheLatestAndCountThemAll) {
  platform::HeadlessAudio audio;
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "click";
  clip->length = 0.05;
  auto loop = std::make_shared<engine::AudioClip>();
  loop->name = "intro";
  loop->length = 1;
  const int music = audio.Play(loop, 1, true);
  int last = 0;
  for (int i = 0; i < 5000; ++i) {
    last = audio.Play(clip, 1, false);
    Frames(6);  // a tenth of a second: the click has ended
  }
  last = audio.Play(clip, 0.5f, false);
  EXPECT_LE(audio.voices().size(), platform::HeadlessAudio::kKept + 1);
  EXPECT_EQ(audio.CountPlayed("click"), 5001u);
  EXPECT_EQ(audio.CountPlayed("intro"), 1u);
  EXPECT_TRUE(audio.IsPlaying(music)) << "a looping voice is never let go";
  EXPECT_TRUE(audio.IsPlaying(last));
  EXPECT_FLOAT_EQ(audio.voices().back().volume, 0.5f);
}

}  // namespace
