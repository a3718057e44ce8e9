// The game's sound files through the platform's decoder (SDL's WAV loader,
// libvorbisfile): damaged copies are refused with a reason, good ones give
// their length and samples.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/sdl/SoundFile.h"

namespace {

using engine::DecodedSound;
using engine::SoundInfo;

std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// A mono 16-bit WAV; `extra` is a chunk put between "fmt " and "data".
std::string Wav(uint32_t rate, uint32_t samples, const std::string& extra = "", int64_t dataLength = -1) {
  std::string data(samples * 2, '\0');
  std::string body =
      "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(rate, 4) + Le(rate * 2, 4) + Le(2, 2) + Le(16, 2) + extra +
      "data" + Le(dataLength < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(dataLength), 4) + data;
  return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

const std::string kClick = std::string(QUIZ_ASSETS_DIR) + "/Resources/Sounds/click.ogg";

TEST(SoundFile, SoundHeadersAreReadByTheLibraryAndLiesAreRejected) {
  struct Row {
    const char* name;
    std::string bytes;
    bool ok;
    double length;
  };
  const Row rows[] = {
      {"plain WAV", Wav(8000, 4000), true, 0.5},
      // The old header walk looped forever on these two.
      {"chunk length near 4 GB", Wav(8000, 800, "LIST" + Le(0xFFFFFFF8u, 4) + std::string(8, '\0')), false, 0},
      {"chunk length 4 GB - 1", Wav(8000, 800, "junk" + Le(0xFFFFFFFFu, 4)), false, 0},
      {"no sample rate", Wav(0, 800), false, 0},
      {"RIFF alone", std::string("RIFF\x10\0\0\0WAVE", 12), false, 0},
      {"Ogg page of junk", "OggS" + std::string(60, '\0') + "\x01vorbis" + std::string(30, '\xff'), false, 0},
      {"empty", "", false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SoundInfo info;
    std::string error;
    EXPECT_EQ(platform::SoundFile().Describe(r.bytes, info, error), r.ok) << error;
    if (r.ok) {
      EXPECT_DOUBLE_EQ(info.length, r.length);
      EXPECT_EQ(info.frequency, 8000);
      EXPECT_EQ(info.channels, 1);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
  // The shipped sounds are Ogg Vorbis, read the same way.
  SoundInfo click;
  std::string error;
  ASSERT_TRUE(platform::SoundFile().DescribeFile(kClick, click, error)) << error;
  EXPECT_GT(click.length, 0.01);
  EXPECT_LT(click.length, 5);
  EXPECT_GT(click.frequency, 0);
}

// The samples behind the same guards as the header, with the decode's own
// bounds; a failure gives a reason and no samples.
TEST(SoundFile, SoundSamplesAreDecodedOnlyWithinBounds) {
  std::string ramp = Wav(8000, 4);
  for (int i = 0; i < 4; ++i) ramp.replace(ramp.size() - 8 + 2 * i, 2, Le(uint32_t(1000 * (i + 1)), 2));
  std::string cut = Wav(8000, 400);
  cut.resize(cut.size() - 600);
  struct Row {
    const char* name;
    std::string bytes;
    size_t samples;  // 0: does not decode
  };
  const Row rows[] = {
      {"plain WAV", Wav(8000, 4000), 4000},
      {"samples cut short: what is there", cut, 100},
      {"rate of 10 Hz", Wav(10, 400), 0},
      {"no samples", Wav(8000, 0), 0},
      {"chunk length near 4 GB", Wav(8000, 800, "LIST" + Le(0xFFFFFFF8u, 4) + std::string(8, '\0')), 0},
      {"Ogg page of junk", "OggS" + std::string(60, '\0') + "\x01vorbis" + std::string(30, '\xff'), 0},
      {"empty", "", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DecodedSound out;
    std::string error;
    EXPECT_EQ(platform::SoundFile().Decode(r.bytes, out, error), r.samples > 0) << error;
    EXPECT_EQ(out.samples.size(), r.samples);
    if (r.samples == 0) {
      EXPECT_FALSE(error.empty());
    }
  }
  platform::SoundFile files;
  DecodedSound out;
  std::string error;
  ASSERT_TRUE(files.Decode(ramp, out, error)) << error;
  EXPECT_EQ(out.samples, (std::vector<int16_t>{1000, 2000, 3000, 4000}));
  EXPECT_EQ(out.frequency, 8000);
  EXPECT_EQ(out.channels, 1);
  // A shipped sound decodes to as many frames as its header says.
  SoundInfo info;
  ASSERT_TRUE(files.DescribeFile(kClick, info, error));
  ASSERT_TRUE(files.DecodeFile(kClick, out, error)) << error;
  EXPECT_EQ(out.channels, info.channels);
  EXPECT_NEAR(double(out.frames()), info.length * info.frequency, 1);
  size_t loud = 0;
  for (int16_t s : out.samples) loud += std::abs(s) > 1000;
  EXPECT_GT(loud, 100u);
  EXPECT_FALSE(files.DecodeFile(std::string(QUIZ_ASSETS_DIR) + "/Resources/none.ogg", out, error));
}

// The engine's resources ask the decoder for a clip's length and name the
// file it cannot read.
class SoundFileTest : public TestWorld {};

TEST_F(SoundFileTest, AnUnreadableSoundIsNamedAndTheClipStaysSilent) {
  UseOwnResources();
  WriteResource("beep.ogg", Wav(8000, 800, "LIST" + Le(0xFFFFFFF8u, 4)));
  auto clip = engine::Resources::LoadAudioClip("beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->length, 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Sound file " + resourcesDir + "/beep.ogg is unreadable"));
}

}  // namespace
