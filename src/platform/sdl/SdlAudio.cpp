// Sound output on SDL_mixer; see SdlAudio.h for what is supported.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace platform {

namespace {
// The decoded samples of one clip, stored in engine::AudioClip::backend;
// tied to the device it was converted for.
struct ClipChunk {
  Mix_Chunk* chunk = nullptr;
  std::weak_ptr<int> device;
  ClipChunk() = default;
  ClipChunk(const ClipChunk&) = delete;
  ClipChunk& operator=(const ClipChunk&) = delete;
  // Safe after the mixer closed too: it then only frees the samples.
  ~ClipChunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// A stream riding on a channel, handed to SDL_mixer as an effect.
struct StreamVoice {
  std::shared_ptr<engine::IAudioStream> stream;
  SDL_AudioStream* convert = nullptr;  // device in another format
  std::vector<int16_t> block;
  ~StreamVoice() {
    if (convert) SDL_FreeAudioStream(convert);
  }
};

constexpr int kBlockFrames = 512;

// Sound thread.
void StreamEffect(int, void* out, int len, void* user) {
  auto* v = static_cast<StreamVoice*>(user);
  if (!v->convert) {
    v->stream->Read(static_cast<int16_t*>(out), len / int(sizeof(int16_t) * engine::IAudioStream::kChannels));
    return;
  }
  while (SDL_AudioStreamAvailable(v->convert) < len) {
    v->stream->Read(v->block.data(), kBlockFrames);
    if (SDL_AudioStreamPut(v->convert, v->block.data(), int(v->block.size() * sizeof(int16_t))) != 0) break;
  }
  int got = std::max(0, SDL_AudioStreamGet(v->convert, out, len));
  if (got < len) std::memset(static_cast<Uint8*>(out) + got, 0, size_t(len - got));
}

void StreamDone(int, void* user) { delete static_cast<StreamVoice*>(user); }

int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

bool SdlAudio::Open() {
  if (m_open) return true;
  Mix_Init(MIX_INIT_OGG);
  m_silent = false;
  if (!OpenMixer()) {
    std::string why = SDL_GetError();
    // The machine has no usable sound output: go on without sound.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!OpenMixer()) {
      engine::Log::Warning("No sound output (" + why + "); the game runs without sound.");
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      Mix_Quit();
      return false;
    }
    m_silent = true;
    engine::Log::Warning("No sound device (" + why + "); the game runs silently.");
  }
  m_subsystem = true;
  Mix_AllocateChannels(kChannels);
  m_owner.fill(0);
  m_voices.clear();
  m_life = std::make_shared<int>(0);
  m_open = true;
  return true;
}

void SdlAudio::Close() {
  if (!m_open) return;
  Mix_HaltChannel(-1);
  if (m_carrier) Mix_FreeChunk(m_carrier);
  m_carrier = nullptr;
  Mix_CloseAudio();
  if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  Mix_Quit();
  // The next Open tries the real device (or the environment's driver) again.
  if (m_silent) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  m_silent = false;
  m_subsystem = false;
  m_life.reset();
  m_owner.fill(0);
  m_voices.clear();
  m_open = false;
}

Mix_Chunk* SdlAudio::ChunkFor(engine::AudioClip& clip) {
  if (clip.backend) {
    auto* c = static_cast<ClipChunk*>(clip.backend.get());
    if (c->device.lock() == m_life) return c->chunk;
  }
  auto c = std::make_shared<ClipChunk>();
  c->device = m_life;
  c->chunk = Mix_LoadWAV(clip.file.c_str());
  // A failed decode is kept too, so it is reported once.
  if (!c->chunk) engine::Log::Warning("Could not decode sound " + clip.file + ": " + Mix_GetError());
  clip.backend = c;
  return c->chunk;
}

int SdlAudio::Play(const engine::AudioClipPtr& clip, float volume, bool loop) {
  if (!m_open || !clip) return 0;
  Mix_Chunk* chunk = ChunkFor(*clip);
  if (!chunk) return 0;
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return 0;  // every channel busy
  Mix_Volume(ch, ToMixVolume(volume));
  if (int old = m_owner[ch]) m_voices.erase(old);
  int voice = m_nextVoice++;
  m_owner[ch] = voice;
  m_voices[voice] = ch;
  return voice;
}

int SdlAudio::PlayStream(std::shared_ptr<engine::IAudioStream> stream, float volume) {
  if (!m_open || !stream) return 0;
  if (!m_carrier) {
    m_carrierBytes.assign(4096, 0);
    m_carrier = Mix_QuickLoad_RAW(m_carrierBytes.data(), static_cast<Uint32>(m_carrierBytes.size()));
    if (!m_carrier) return 0;
  }
  int ch = Mix_GroupAvailable(-1);
  if (ch < 0 || ch >= kChannels) return 0;
  auto* v = new StreamVoice;
  v->stream = std::move(stream);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  if (format != AUDIO_S16SYS || channels != engine::IAudioStream::kChannels || freq != engine::IAudioStream::kRate) {
    v->convert = SDL_NewAudioStream(AUDIO_S16SYS, engine::IAudioStream::kChannels, engine::IAudioStream::kRate, format,
                                    static_cast<Uint8>(channels), freq);
    if (!v->convert) {
      delete v;
      return 0;
    }
    v->block.resize(size_t(kBlockFrames) * engine::IAudioStream::kChannels);
  }
  // Registered before the channel starts, so no buffer of it goes out
  // without the stream; from here SDL_mixer frees it when the channel ends.
  if (!Mix_RegisterEffect(ch, StreamEffect, StreamDone, v)) {
    delete v;
    return 0;
  }
  Mix_Volume(ch, ToMixVolume(volume));
  if (Mix_PlayChannel(ch, m_carrier, -1) != ch) {
    Mix_UnregisterEffect(ch, StreamEffect);
    return 0;
  }
  if (int old = m_owner[ch]) m_voices.erase(old);
  int voice = m_nextVoice++;
  m_owner[ch] = voice;
  m_voices[voice] = ch;
  return voice;
}

int SdlAudio::ChannelOf(int voice) const {
  auto it = m_voices.find(voice);
  if (it == m_voices.end() || m_owner[it->second] != voice) return -1;
  return it->second;
}

void SdlAudio::Stop(int voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  m_owner[ch] = 0;
  m_voices.erase(voice);
}

bool SdlAudio::IsPlaying(int voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return false;
  if (Mix_Playing(ch)) return true;
  m_owner[ch] = 0;
  m_voices.erase(voice);
  return false;
}

void SdlAudio::SetVolume(int voice, float volume) {
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

}  // namespace platform
