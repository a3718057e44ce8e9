// Sound output on an SDL audio device; see SdlAudio.h for what is supported.
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {

namespace {

// The samples of one clip, stored in engine::AudioClip::backend; tied to
// the device they were converted for. Null samples: the clip does not
// decode, kept so that it is reported once.
struct ClipSamples {
  std::shared_ptr<const MixSamples> samples;
  std::weak_ptr<int> device;
};

class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID d) : m_d(d) { SDL_LockAudioDevice(m_d); }
  ~DeviceLock() { SDL_UnlockAudioDevice(m_d); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID m_d;
};

constexpr int kBufferFrames = 1024;

}  // namespace

void SDLCALL SdlAudio::Callback(void* user, Uint8* stream, int len) {
  SoundMixer& mixer = *static_cast<SdlAudio*>(user)->m_mixer;
  const int frame = int(sizeof(int16_t)) * mixer.format().channels;
  mixer.Mix(reinterpret_cast<int16_t*>(stream), len / frame);
}

bool SdlAudio::OpenDevice(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = engine::IAudioStream::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = engine::IAudioStream::kChannels;
  want.samples = kBufferFrames;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device may keep its own rate and channel count: clips are converted
  // to it once, when first played, instead of SDL converting every buffer of
  // the mix. The sample format stays 16-bit, the one the mix sums.
  m_device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (m_device == 0) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  auto mixer = std::make_unique<SoundMixer>(MixFormat{have.freq, have.channels}, std::max<int>(have.samples, 1));
  // The device opens paused, so the callback has not run yet; the lock
  // hands the mixer over to the sound thread all the same.
  DeviceLock lock(m_device);
  m_mixer = std::move(mixer);
  return true;
}

bool SdlAudio::Open() {
  if (m_open) return true;
  m_silent = false;
  std::string why;
  if (!OpenDevice(why)) {
    // The machine has no usable sound output: go on without sound.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string ignored;
    if (!OpenDevice(ignored)) {
      engine::Log::Warning("No sound output (" + why + "); the game runs without sound.");
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      return false;
    }
    m_silent = true;
    engine::Log::Warning("No sound device (" + why + "); the game runs silently.");
  }
  m_owner.fill(0);
  m_life = std::make_shared<int>(0);
  m_open = true;
  SDL_PauseAudioDevice(m_device, 0);
  return true;
}

void SdlAudio::Close() {
  if (!m_open) return;
  // Joins the sound thread: after it nothing reads the mixer.
  SDL_CloseAudioDevice(m_device);
  m_device = 0;
  m_mixer.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // The next Open tries the real device (or the environment's driver) again.
  if (m_silent) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  m_silent = false;
  m_life.reset();
  m_owner.fill(0);
  m_open = false;
}

std::shared_ptr<const MixSamples> SdlAudio::SamplesFor(engine::AudioClip& clip) {
  if (clip.backend) {
    auto* c = static_cast<ClipSamples*>(clip.backend.get());
    if (c->device.lock() == m_life) return c->samples;
  }
  auto c = std::make_shared<ClipSamples>();
  c->device = m_life;
  engine::Resources::DecodedAudio decoded;
  auto samples = std::make_shared<MixSamples>();
  std::string why;
  if (engine::Resources::DecodeAudioFile(clip.file, decoded, why) &&
      ConvertSamples(decoded, m_mixer->format(), *samples, why))
    c->samples = std::move(samples);
  else
    engine::Log::Warning("Could not decode sound " + clip.file + ": " + why);
  clip.backend = c;
  return c->samples;
}

int SdlAudio::Claim(int slot) {
  int voice = m_nextVoice++;
  m_owner[slot] = voice;
  return voice;
}

int SdlAudio::Play(const engine::AudioClipPtr& clip, float volume, bool loop) {
  if (!m_open || !clip) return 0;
  auto samples = SamplesFor(*clip);
  if (!samples) return 0;
  // Declared before the lock: what the voice held is freed after it.
  SoundMixer::Leftover old;
  int slot = -1;
  {
    DeviceLock lock(m_device);
    slot = m_mixer->FreeVoice();
    if (slot >= 0) old = m_mixer->Start(slot, std::move(samples), volume, loop);
  }
  return slot < 0 ? 0 : Claim(slot);
}

int SdlAudio::PlayStream(std::shared_ptr<engine::IAudioStream> stream, float volume) {
  if (!m_open || !stream) return 0;
  std::string why;
  auto feed = SoundMixer::MakeFeed(std::move(stream), m_mixer->format(), why);
  if (!feed) {
    engine::Log::Warning("A video's sound cannot be played: " + why);
    return 0;
  }
  SoundMixer::Leftover old;
  int slot = -1;
  {
    DeviceLock lock(m_device);
    slot = m_mixer->FreeVoice();
    if (slot >= 0) old = m_mixer->StartStream(slot, std::move(feed), volume);
  }
  return slot < 0 ? 0 : Claim(slot);
}

int SdlAudio::SlotOf(int voice) const {
  if (voice <= 0) return -1;
  for (int i = 0; i < kChannels; ++i)
    if (m_owner[i] == voice) return i;
  return -1;
}

void SdlAudio::Stop(int voice) {
  int slot = SlotOf(voice);
  if (slot < 0 || !m_open) return;
  SoundMixer::Leftover old;
  {
    DeviceLock lock(m_device);
    old = m_mixer->Stop(slot);
  }
  m_owner[slot] = 0;
}

bool SdlAudio::IsPlaying(int voice) {
  int slot = SlotOf(voice);
  if (slot < 0 || !m_open) return false;
  SoundMixer::Leftover old;
  {
    DeviceLock lock(m_device);
    if (m_mixer->Playing(slot)) return true;
    // Over: its samples are let go here, not on the sound thread.
    old = m_mixer->Stop(slot);
  }
  m_owner[slot] = 0;
  return false;
}

void SdlAudio::SetVolume(int voice, float volume) {
  int slot = SlotOf(voice);
  if (slot < 0 || !m_open) return;
  DeviceLock lock(m_device);
  m_mixer->SetVolume(slot, volume);
}

}  // namespace platform
