/*
 * Tests the audio manager's volume, mute, icon, panel and its two sources, one for short sounds
 * and one for looping music. The fixture writes small images and silent sound files, loads the
 * clips, and builds the button and panel by hand. Create only assembles the objects; Build also
 * awakens them and runs the one frame in which Start applies the stored settings. Settings and the
 * manager's Instance are static and shared between tests, so a case that needs certain stored
 * values sets them before Build.
 */
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "TestWorld.h"
#include "engine/Settings.h"
#include "game/audio/AudioManager.h"

using engine::Settings;
using game::AudioManager;

namespace {

// Appends the low bytes of v, lowest first: 8000 is 0x1F40 and becomes 40 1F 00 00 in four bytes.
// Bytes must not exceed 4, since shifting a 32-bit value by 32 or more is undefined.
void PutLE(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A silent 16-bit mono PCM file of the given length.
void WriteTestWav(const std::string& path, double seconds, uint32_t rate = 8000) {
  // A fraction of a sample is cut off. For 0.25 s at 8000 Hz this gives 2000 samples and 4000 data
  // bytes.
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataSize = samples * 2;
  std::string w = "RIFF";
  // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header, 36 in all, plus the samples.
  PutLE(w, 36 + dataSize, 4);
  w += "WAVEfmt ";
  PutLE(w, 16, 4);
  PutLE(w, 1, 2);  // PCM
  PutLE(w, 1, 2);  // mono
  PutLE(w, rate, 4);
  // Bytes per second, then bytes per sample frame and bits per sample. All three follow from one
  // 16-bit channel and must agree with the data.
  PutLE(w, rate * 2, 4);
  PutLE(w, 2, 2);
  PutLE(w, 16, 2);
  w += "data";
  PutLE(w, dataSize, 4);
  w += std::string(dataSize, '\0');
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << w;
}

class AudioManagerTest : public TestWorld {
 protected:
  AudioManager* am = nullptr;
  engine::Image* icon = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Slider* slider = nullptr;
  engine::AudioClipPtr shortClip, musicA, musicB;

  void SetUp() override {
    TestWorld::SetUp();
    // An Instance left from an earlier test would make the new manager take itself for a second
    // one and destroy its own object.
    AudioManager::ResetStatics();
    UseOwnResources();
    WriteTestPng(resourcesDir + "/audioOn.png", 4, 4);
    WriteTestPng(resourcesDir + "/audioOff.png", 2, 2);
    WriteTestWav(resourcesDir + "/click.wav", 0.25);
    WriteTestWav(resourcesDir + "/introA.wav", 0.5);
    WriteTestWav(resourcesDir + "/introB.wav", 0.5);
    shortClip = engine::Resources::LoadAudioClip("click");
    musicA = engine::Resources::LoadAudioClip("introA");
    musicB = engine::Resources::LoadAudioClip("introB");
  }
  void TearDown() override {
    AudioManager::ResetStatics();
    TestWorld::TearDown();
  }

  // The audio button carries the manager and its icon; the panel holds the slider.
  void Create(bool withSlider = true) {
    auto* button = Make("AudioButton");
    icon = button->AddComponent<engine::Image>();
    am = button->AddComponent<AudioManager>();
    panel = Make("PanelAudio");
    if (withSlider) slider = Make("Slider", panel)->AddComponent<engine::Slider>();
    am->panelAudio = panel;
    am->sliderVolumen = slider;
  }
  void Build(bool withSlider = true) {
    Create(withSlider);
    Awaken();
    // Awaken builds the sources, but Start runs only with the first frame.
    Frames(1);
  }
  std::string IconName() const { return icon->sprite ? icon->sprite->name : "(none)"; }
  // The default of -1 tells a key that was not written from a stored 0.
  float StoredVolumen() const { return Settings::GetFloat("Volumen", -1); }
  int StoredMute() const { return Settings::GetInt("Mute", -1); }
};

// The panel is created active and buttonImage is not assigned here, so hiding the one and finding
// the other is the manager's own work.
TEST_F(AudioManagerTest, CreationRegistersAndBuildsTwoSourcesAndHidesThePanel) {
  Build();
  EXPECT_EQ(AudioManager::Instance, am);
  ASSERT_NE(am->audioSource, nullptr);
  ASSERT_NE(am->loopSource, nullptr);
  EXPECT_NE(am->audioSource, am->loopSource);
  EXPECT_FALSE(am->audioSource->loop);
  EXPECT_TRUE(am->loopSource->loop);
  EXPECT_FALSE(am->LoopEnReproduccion());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(am->buttonImage, icon);
  ASSERT_TRUE(am->audioOn && am->audioOff);
  EXPECT_EQ(am->audioOn->name, "audioOn");
  EXPECT_EQ(am->audioOff->name, "audioOff");
}

TEST_F(AudioManagerTest, StartReadsTheStoredSettings) {
  struct Case {
    const char* name;
    // An empty optional leaves the key out of the store, as on a first launch.
    std::optional<float> volumen;
    std::optional<int> mute;
    float slider;
    bool muted;
    // Also the expected volumenActual. Starting muted stores 0, so 0.7 with mute on shows 0.7 on
    // the slider but leaves 0.0 in the store.
    float storedVolumen;
    int storedMute;
    std::string icon;
  };
  const Case cases[] = {
      {"fresh install", {}, {}, 1.0f, false, 1.0f, 0, "audioOn"},
      {"session volume of a second launch", 0.5f, 0, 0.5f, false, 0.5f, 0, "audioOn"},
      {"mute kept with a volume", 0.7f, 1, 0.7f, true, 0.0f, 1, "audioOff"},
      {"volume zero", 0.0f, 0, 0.0f, true, 0.0f, 1, "audioOff"},
      {"out of range", 3.0f, {}, 1.0f, false, 1.0f, 0, "audioOn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new world, no registered manager and an empty store, or the previous case
    // would decide what Start reads.
    Relaunch();
    AudioManager::ResetStatics();
    Settings::DeleteAll();
    if (c.volumen) Settings::SetFloat("Volumen", *c.volumen);
    if (c.mute) Settings::SetInt("Mute", *c.mute);
    Build();
    EXPECT_FLOAT_EQ(slider->value(), c.slider);
    EXPECT_EQ(am->mute, c.muted);
    EXPECT_FLOAT_EQ(am->volumenActual, c.storedVolumen);
    EXPECT_EQ(IconName(), c.icon);
    EXPECT_TRUE(am->audioSource->mute() == c.muted && am->loopSource->mute() == c.muted);
    // Loudness is the square of the stored volume: 0.5 plays at 0.25.
    EXPECT_FLOAT_EQ(am->loopSource->volume(), c.storedVolumen * c.storedVolumen);
    // Written and saved at once.
    EXPECT_FALSE(Settings::dirty());
    // Reads the file back, so the next two checks see what reached the disk and not just the
    // values in memory.
    Settings::Load();
    EXPECT_FLOAT_EQ(StoredVolumen(), c.storedVolumen);
    EXPECT_EQ(StoredMute(), c.storedMute);
  }
}

TEST_F(AudioManagerTest, SliderAtZeroSwitchesOffAndOnlyTheSliderSwitchesBackOn) {
  Build();
  slider->SetValue(0);
  EXPECT_TRUE(am->mute);
  EXPECT_EQ(IconName(), "audioOff");
  EXPECT_FLOAT_EQ(StoredVolumen(), 0.0f);
  EXPECT_EQ(StoredMute(), 1);
  EXPECT_FALSE(Settings::dirty());

  am->ActualizarVolumenDesdePrefs();  // reload does not unmute
  EXPECT_TRUE(am->mute);

  slider->SetValue(0.6f);
  EXPECT_FALSE(am->mute);
  EXPECT_EQ(IconName(), "audioOn");
  EXPECT_FLOAT_EQ(StoredVolumen(), 0.6f);
  EXPECT_EQ(StoredMute(), 0);
  EXPECT_FLOAT_EQ(am->audioSource->volume(), 0.36f);
}

TEST_F(AudioManagerTest, SourcesPlayAtTheSquareOfTheSlider) {
  Build();
  am->PlayLoop(musicA);
  am->PlaySound(shortClip);
  slider->SetValue(0.3f);
  EXPECT_NEAR(am->audioSource->volume(), 0.09f, 1e-6f);
  EXPECT_NEAR(am->loopSource->volume(), 0.09f, 1e-6f);
  am->PlaySound(shortClip);
  // The loop and the first click were playing when the slider moved, and the second click began
  // afterwards. All three must have 0.3 x 0.3 = 0.09.
  ASSERT_EQ(audio.voices().size(), 3u);
  for (const auto& v : audio.voices()) EXPECT_NEAR(v.volume, 0.09f, 1e-6f) << v.clip;

  slider->SetValue(0);  // muted voices are silent
  for (const auto& v : audio.voices()) EXPECT_EQ(v.volume, 0.0f) << v.clip;
}

TEST_F(AudioManagerTest, ReloadFromTheStoreLeavesIconAndSliderAlone) {
  Build();
  Settings::SetFloat("Volumen", 0.5f);
  Settings::SetInt("Mute", 1);
  am->ActualizarVolumenDesdePrefs();
  // Unlike at Start, a stored mute does not turn the volume into 0 here: 0.5 is kept and the
  // sources are muted beside it.
  EXPECT_FLOAT_EQ(am->volumenActual, 0.5f);
  EXPECT_TRUE(am->mute);
  EXPECT_FLOAT_EQ(am->audioSource->volume(), 0.25f);
  EXPECT_TRUE(am->loopSource->mute());
  EXPECT_EQ(IconName(), "audioOn");
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(AudioManagerTest, PanelClosesTiempoCerrarAfterTheLastChange) {
  Build();
  am->ChangeAudioManager();
  EXPECT_TRUE(panel->activeSelf());
  Advance(1.5f);
  slider->SetValue(0.4f);
  Advance(1.5f);
  slider->SetValue(0.5f);
  // The panel opens at 0 s and the slider moves at 1.5 s and 3 s. Each change restarts the wait of
  // 2 s, so it closes at 5 s, 120 frames after the last change.
  Frames(119);
  EXPECT_TRUE(panel->activeSelf());
  Frames(1);  // 2 s after the last change
  EXPECT_FALSE(panel->activeSelf());
  // The waits that were replaced must not linger.
  EXPECT_EQ(scene().routines().RunningCount(), 0u);
}

TEST_F(AudioManagerTest, ButtonAloneClosesAfterTheSceneSetTime) {
  auto* button = Make("AudioButton");
  icon = button->AddComponent<engine::Image>();
  am = button->AddComponent<AudioManager>();
  panel = Make("PanelAudio");
  am->panelAudio = panel;
  // Half a second is 30 frames: still open after 29, closed by the next.
  am->tiempoCerrar = 0.5f;
  Awaken();
  Frames(1);
  am->ChangeAudioManager();
  Frames(29);
  EXPECT_TRUE(panel->activeSelf());
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AudioManagerTest, PlayLoopOnAPlayingSourceSwapsTheClipWithoutRestarting) {
  Build();
  am->PlayLoop(musicA);
  EXPECT_TRUE(am->LoopEnReproduccion());
  am->PlayLoop(musicB);
  EXPECT_EQ(am->loopSource->clip, musicB);
  ASSERT_EQ(audio.voices().size(), 1u);
  // The source's clip is already introB, yet the voice that sounds is still the one started with
  // introA. The new clip is heard only after a stop and another PlayLoop.
  EXPECT_EQ(audio.voices()[0].clip, "introA");
  EXPECT_FALSE(audio.voices()[0].stopped);

  am->StopLoop();
  EXPECT_FALSE(am->LoopEnReproduccion());
  am->PlayLoop(musicB);
  EXPECT_EQ(audio.CountPlayed("introB"), 1u);
  EXPECT_TRUE(am->LoopEnReproduccion());
}

TEST_F(AudioManagerTest, LoopPlaysPastItsLengthAndOneShotsEndWithTheirs) {
  Build();
  ASSERT_NEAR(shortClip->length, 0.25, 1e-9);
  am->PlayLoop(musicA);
  am->PlaySound(shortClip);
  // Five frames are about 0.08 s, so the first click of 0.25 s is still sounding when the second
  // begins.
  Frames(5);
  am->PlaySound(shortClip);  // overlaps the first
  EXPECT_EQ(audio.CountPlayed("click"), 2u);
  EXPECT_FALSE(audio.voices()[1].stopped);
  EXPECT_TRUE(am->audioSource->isPlaying());
  Advance(1.0f);
  EXPECT_FALSE(am->audioSource->isPlaying());
  // More than a second has passed, over twice the 0.5 s of the music.
  EXPECT_TRUE(am->LoopEnReproduccion());
}

TEST_F(AudioManagerTest, AbsentClipsAndAnAbsentSourceAreIgnored) {
  Create();
  EXPECT_FALSE(am->LoopEnReproduccion());  // no sources before creation
  // The sources are built on awakening, so these calls find none and must do nothing, even with a
  // valid clip.
  am->PlaySound(shortClip);
  am->PlayLoop(shortClip);
  am->StopLoop();
  Awaken();
  Frames(1);
  am->PlaySound(nullptr);
  am->PlayLoop(nullptr);
  EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioManagerTest, SecondInstanceDestroysItsOwnObject) {
  Create();
  auto* second = Make("SecondAudio");
  second->AddComponent<engine::Image>();
  second->AddComponent<AudioManager>();
  Awaken();
  // The first manager is awakened first and keeps the registration. The second sees it and
  // destroys the object it sits on, which can still be queried until the next frame.
  EXPECT_EQ(AudioManager::Instance, am);
  EXPECT_TRUE(second->destroyed());
  Frames(1);  // frees the destroyed object
  EXPECT_EQ(scene().Find("SecondAudio"), nullptr);
  am->PlaySound(shortClip);
  EXPECT_EQ(audio.voices().size(), 1u);
}

TEST_F(AudioManagerTest, WithoutSliderOrIconsStartOnlyAppliesTheStore) {
  std::filesystem::remove(resourcesDir + "/audioOn.png");
  std::filesystem::remove(resourcesDir + "/audioOff.png");
  // Stored before Build because Start reads it. Without a slider the value is applied to the
  // sources and nothing is written back, so the Mute key stays absent.
  Settings::SetFloat("Volumen", 0.5f);
  Build(/*withSlider=*/false);
  EXPECT_FLOAT_EQ(am->audioSource->volume(), 0.25f);
  EXPECT_EQ(icon->sprite, nullptr);
  EXPECT_EQ(Settings::GetInt("Mute", -1), -1);  // nothing written
  EXPECT_TRUE(log().Contains("audioOn"));
  am->ChangeAudioManager();
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
