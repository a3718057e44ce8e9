// Sound output on an SDL audio device; see SdlAudio.h for what is supported.
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/SdlLogs.h"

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

// An opened device with its mixer, the audio driver up under it; both go
// with it. The sound thread reaches the mixer through it.
struct SdlAudio::Device {
  SDL_AudioDeviceID id = 0;
  std::unique_ptr<SoundMixer> mixer;
  bool driverUp = false;
  bool silent = false;  // the dummy driver stands in
  std::string why;      // why the real device did not open, or nothing did

  ~Device() {
    // Joins the sound thread: after it nothing reads the mixer.
    if (id) SDL_CloseAudioDevice(id);
    if (driverUp) SDL_AudioQuit();
  }

  static void SDLCALL Callback(void* user, Uint8* stream, int len) {
    SoundMixer& m = *static_cast<Device*>(user)->mixer;
    m.Mix(reinterpret_cast<int16_t*>(stream), len / (int(sizeof(int16_t)) * m.format().channels));
  }

  // The driver named (or the environment's when none) and its default
  // device; false with `error` set.
  bool Open(const char* driver, std::string& error) {
    // The driver alone, not SDL's audio subsystem: this runs on a worker,
    // and the subsystem's counts are the main thread's.
    if (SDL_AudioInit(driver) != 0) {
      error = SDL_GetError();
      return false;
    }
    driverUp = true;
    SDL_AudioSpec want{};
    want.freq = engine::IAudioStream::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = engine::IAudioStream::kChannels;
    want.samples = kBufferFrames;
    want.callback = &Device::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device may keep its own rate and channel count: clips are
    // converted to it once, when first played, instead of SDL converting
    // every buffer of the mix. The sample format stays 16-bit, the one the
    // mix sums.
    id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
      error = SDL_GetError();
      SDL_AudioQuit();
      driverUp = false;
      return false;
    }
    // The device opens paused, so the callback has not run yet; the lock
    // hands the mixer over to the sound thread all the same.
    auto m = std::make_unique<SoundMixer>(MixFormat{have.freq, have.channels}, std::max<int>(have.samples, 1));
    DeviceLock lock(id);
    mixer = std::move(m);
    return true;
  }
};

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() { Close(); }

SDL_AudioDeviceID SdlAudio::id() const { return m_device->id; }
SoundMixer& SdlAudio::mixer() const { return *m_device->mixer; }

std::unique_ptr<SdlAudio::Device> SdlAudio::OpenDevice() {
  RouteSdlLog();
  RouteAlsaErrors();
  auto device = std::make_unique<Device>();
  if (device->Open(nullptr, device->why)) return device;
  // The machine has no usable sound output: go on without sound.
  std::string ignored;
  device->silent = device->Open("dummy", ignored);
  return device;
}

void SdlAudio::Adopt() {
  std::unique_ptr<Device> device = std::move(m_opened);
  if (!device) return;
  if (!device->id) {
    engine::Log::Warning("No sound output (" + device->why + "); the game runs without sound.");
    return;
  }
  if (device->silent) engine::Log::Warning("No sound device (" + device->why + "); the game runs silently.");
  m_silent = device->silent;
  m_device = std::move(device);
  m_owner.fill(0);
  m_life = std::make_shared<int>(0);
  m_open = true;
  SDL_PauseAudioDevice(id(), 0);
}

bool SdlAudio::Open() {
  if (m_open) return true;
  m_opening.Cancel();
  m_opened = OpenDevice();
  Adopt();
  return m_open;
}

void SdlAudio::OpenInBackground() {
  if (m_open || m_opening.outstanding() > 0) return;
  m_opening.PostTaskAndReply(
      [this, caller = SDL_ThreadID()] {
        m_opened = OpenDevice();
        // The pool's threads are not SDL's: what SDL keeps for this one (its
        // error text) goes now, not never. Never on the caller's own thread
        // (a pool without threads): SDL keeps its GL context there.
        if (SDL_ThreadID() != caller) SDL_TLSCleanup();
      },
      [this] { Adopt(); }, engine::kMayBlock);
}

void SdlAudio::Close() {
  // An open under way finishes first; what it opened closes unused.
  m_opening.Cancel();
  m_opened.reset();
  if (!m_open) return;
  m_device.reset();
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
  engine::DecodedSound decoded;
  auto samples = std::make_shared<MixSamples>();
  std::string why;
  if (m_files.DecodeFile(clip.file, decoded, why) && ConvertSamples(decoded, mixer().format(), *samples, why))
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
    DeviceLock lock(id());
    slot = mixer().FreeVoice();
    if (slot >= 0) old = mixer().Start(slot, std::move(samples), volume, loop);
  }
  return slot < 0 ? 0 : Claim(slot);
}

int SdlAudio::PlayStream(std::shared_ptr<engine::IAudioStream> stream, float volume) {
  if (!m_open || !stream) return 0;
  std::string why;
  auto feed = SoundMixer::MakeFeed(std::move(stream), mixer().format(), why);
  if (!feed) {
    engine::Log::Warning("A video's sound cannot be played: " + why);
    return 0;
  }
  SoundMixer::Leftover old;
  int slot = -1;
  {
    DeviceLock lock(id());
    slot = mixer().FreeVoice();
    if (slot >= 0) old = mixer().StartStream(slot, std::move(feed), volume);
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
    DeviceLock lock(id());
    old = mixer().Stop(slot);
  }
  m_owner[slot] = 0;
}

bool SdlAudio::IsPlaying(int voice) {
  int slot = SlotOf(voice);
  if (slot < 0 || !m_open) return false;
  SoundMixer::Leftover old;
  {
    DeviceLock lock(id());
    if (mixer().Playing(slot)) return true;
    // Over: its samples are let go here, not on the sound thread.
    old = mixer().Stop(slot);
  }
  m_owner[slot] = 0;
  return false;
}

void SdlAudio::SetVolume(int voice, float volume) {
  int slot = SlotOf(voice);
  if (slot < 0 || !m_open) return;
  DeviceLock lock(id());
  mixer().SetVolume(slot, volume);
}

}  // namespace platform
