// Voices summed in 32 bits and clamped to 16; see SoundMixer.h.
#include "platform/sdl/SoundMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/SoundFile.h"

namespace platform {

namespace {

// Gains are fixed point with 4096 as full volume. The largest product, 32768 * 4096, is 2^27 and
// fits in 32 bits.
constexpr int kGainBits = 12;
constexpr int kFeedFrames = 512;  // stream frames read per conversion step

// Volume 0.5 becomes 2048. Anything above 1 is capped at 4096, so a voice is never louder than its
// samples.
int32_t GainOf(float volume) {
  if (!(volume > 0)) return 0;  // NaN too
  return static_cast<int32_t>(std::lround(std::min(volume, 1.0f) * (1 << kGainBits)));
}

// Silent and full-volume voices skip the multiplication. Otherwise a sample of 1000 at gain 2048
// adds 1000 * 2048 >> 12 = 500. Sixteen voices at full scale reach 524,288, far from overflowing
// the sum.
void Add(int32_t* sum, const int16_t* src, size_t n, int32_t gain) {
  if (gain == 0) return;
  if (gain == (1 << kGainBits)) {
    for (size_t i = 0; i < n; ++i) sum[i] += src[i];
    return;
  }
  for (size_t i = 0; i < n; ++i) sum[i] += (int32_t(src[i]) * gain) >> kGainBits;
}

}  // namespace

SoundMixer::Feed::~Feed() {
  if (convert) SDL_FreeAudioStream(convert);
}

// A clip already in the output's format is copied as it is; others go through a temporary SDL
// stream that lives only for this call.
bool ConvertSamples(const engine::DecodedSound& in, MixFormat to, MixSamples& out, std::string& error) {
  out = {};
  if (in.channels <= 0 || in.frequency <= 0 || in.samples.empty()) {
    error = "it holds no samples";
    return false;
  }
  if (in.channels == to.channels && in.frequency == to.rate) {
    out.data = in.samples;
    out.frames = in.frames();
    return true;
  }
  // Computed in double so that a long clip cannot overflow: 22050 frames at 22050 Hz become 44100
  // at 44100 Hz. The limit is twice kMaxSamples, counted over all channels, and is tested before
  // SDL allocates anything.
  const double frames = double(in.frames()) * to.rate / in.frequency;
  if (frames * to.channels > 2.0 * SoundFile::kMaxSamples) {
    error = "it is longer than any sound of the game";
    return false;
  }
  SDL_AudioStream* s = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(in.channels), in.frequency, AUDIO_S16SYS,
                                          static_cast<Uint8>(to.channels), to.rate);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  // SDL 2.26's flush keeps back the resampler's last stretch: silence
  // after the clip pushes it out, and the result is cut to the clip's length.
  const size_t expect = static_cast<size_t>(std::llround(frames));
  // The silence is measured in input frames: enough for 2048 output frames, but at least 4096.
  // From 96000 to 44100 Hz that is 4458 + 1 = 4459 frames.
  const std::vector<int16_t> pad(
      size_t(std::max<int64_t>(4096, int64_t(2048) * in.frequency / to.rate + 1)) * size_t(in.channels), 0);
  bool ok = SDL_AudioStreamPut(s, in.samples.data(), static_cast<int>(in.samples.size() * sizeof(int16_t))) == 0 &&
            SDL_AudioStreamPut(s, pad.data(), static_cast<int>(pad.size() * sizeof(int16_t))) == 0 &&
            SDL_AudioStreamFlush(s) == 0;
  // What is available may come out in several parts.
  for (int bytes = 0; ok && (bytes = SDL_AudioStreamAvailable(s)) > 0;) {
    const size_t at = out.data.size();
    // The extra sample rounds an odd byte count up, so SDL never writes past the end; the second
    // resize trims to what really arrived.
    out.data.resize(at + size_t(bytes) / sizeof(int16_t) + 1);
    const int got = SDL_AudioStreamGet(s, out.data.data() + at, bytes);
    ok = got > 0;
    out.data.resize(at + size_t(std::max(got, 0)) / sizeof(int16_t));
  }
  // Drops the part of the padding that came through, and any incomplete last frame.
  out.frames = std::min(out.data.size() / size_t(to.channels), expect);
  out.data.resize(out.frames * size_t(to.channels));
  // Read before the stream is freed and before the empty check, which sets its own text.
  if (!ok) error = SDL_GetError();
  SDL_FreeAudioStream(s);
  if (ok && out.frames == 0) {
    error = "it holds no samples";
    ok = false;
  }
  return ok;
}

// `convert` stays null when the formats match, and FillFromFeed takes that as the sign to read
// straight into the mix buffer. `block` is sized here, in the stream's own channel count, so the
// sound thread need not allocate it.
std::unique_ptr<SoundMixer::Feed> SoundMixer::MakeFeed(std::shared_ptr<engine::IAudioStream> stream, MixFormat format,
                                                       std::string& error) {
  auto feed = std::make_unique<Feed>();
  feed->stream = std::move(stream);
  if (format.rate != engine::IAudioStream::kRate || format.channels != engine::IAudioStream::kChannels) {
    feed->convert = SDL_NewAudioStream(AUDIO_S16SYS, engine::IAudioStream::kChannels, engine::IAudioStream::kRate,
                                       AUDIO_S16SYS, static_cast<Uint8>(format.channels), format.rate);
    if (!feed->convert) {
      error = SDL_GetError();
      return nullptr;
    }
    feed->block.resize(size_t(kFeedFrames) * engine::IAudioStream::kChannels);
  }
  return feed;
}

// Both buffers get their final size here, one full pass in the output's channels, which is why
// MixPart must not be asked for more than m_maxFrames.
SoundMixer::SoundMixer(MixFormat format, int maxFrames) : m_format(format), m_maxFrames(std::max(maxFrames, 64)) {
  m_sum.resize(size_t(m_maxFrames) * size_t(m_format.channels));
  m_read.resize(m_sum.size());
}

SoundMixer::~SoundMixer() = default;

int SoundMixer::FreeVoice() const {
  for (int i = 0; i < kVoices; ++i)
    if (!m_voices[i].playing) return i;
  return -1;
}

// Moves ownership out instead of releasing it, so destructors run where the caller drops the
// result. Gain and loop keep old values; both start calls overwrite them.
SoundMixer::Leftover SoundMixer::Take(Voice& v) {
  Leftover old;
  old.samples = std::move(v.samples);
  old.feed = std::move(v.feed);
  v.samples.reset();
  v.feed.reset();
  v.playing = false;
  v.pos = 0;
  return old;
}

// The old contents are returned even when the new samples are refused, so the voice ends up
// stopped either way. The size test ensures that MixPart can trust `frames` when it indexes
// `data`.
SoundMixer::Leftover SoundMixer::Start(int voice, std::shared_ptr<const MixSamples> samples, float volume, bool loop) {
  if (voice < 0 || voice >= kVoices) return {};
  Voice& v = m_voices[voice];
  Leftover old = Take(v);
  // A looping voice of no frames would never finish a pass.
  if (!samples || samples->frames == 0 || samples->data.size() < samples->frames * size_t(m_format.channels))
    return old;
  v.samples = std::move(samples);
  v.loop = loop;
  v.gain = GainOf(volume);
  v.playing = true;
  return old;
}

// MixPart never ends a voice with a feed; it plays until it is stopped or reused.
SoundMixer::Leftover SoundMixer::StartStream(int voice, std::unique_ptr<Feed> feed, float volume) {
  if (voice < 0 || voice >= kVoices) return {};
  Voice& v = m_voices[voice];
  Leftover old = Take(v);
  if (!feed || !feed->stream) return old;
  v.feed = std::move(feed);
  v.loop = true;
  v.gain = GainOf(volume);
  v.playing = true;
  return old;
}

SoundMixer::Leftover SoundMixer::Stop(int voice) {
  if (voice < 0 || voice >= kVoices) return {};
  return Take(m_voices[voice]);
}

// Assigning to `out` releases whatever it held before, so pass it in empty when the device is
// locked.
void SoundMixer::StopAll(std::array<Leftover, kVoices>& out) {
  for (int i = 0; i < kVoices; ++i) out[i] = Take(m_voices[i]);
}

bool SoundMixer::Playing(int voice) const { return voice >= 0 && voice < kVoices && m_voices[voice].playing; }

void SoundMixer::SetVolume(int voice, float volume) {
  if (voice >= 0 && voice < kVoices) m_voices[voice].gain = GainOf(volume);
}

// With m_maxFrames at 1024, a request for 2500 runs as 1024, 1024 and 452, voices keeping their
// positions between parts. Clamping waits until all voices are summed, so 30000 + 10000 - 20000
// comes out as 20000 undistorted.
void SoundMixer::Mix(int16_t* out, int frames) {
  const size_t ch = size_t(m_format.channels);
  while (frames > 0) {
    const int part = std::min(frames, m_maxFrames);
    MixPart(part);
    const size_t n = size_t(part) * ch;
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::clamp<int32_t>(m_sum[i], -32768, 32767));
    out += n;
    frames -= part;
  }
}

void SoundMixer::MixPart(int frames) {
  const size_t ch = size_t(m_format.channels);
  const size_t want = size_t(frames);
  std::fill_n(m_sum.begin(), want * ch, 0);
  for (Voice& v : m_voices) {
    if (!v.playing) continue;
    if (v.feed) {
      // Read even when muted: the stream's clock is the sound it gives.
      FillFromFeed(*v.feed, frames);
      Add(m_sum.data(), m_read.data(), want * ch, v.gain);
      continue;
    }
    const MixSamples& s = *v.samples;
    for (size_t done = 0; done < want;) {
      // Copies up to the end of the clip or of the pass, whichever is nearer. A looping clip of
      // 300 frames at position 250 fills 512 frames as 50, 300 and 162, and stands at 162 for the
      // next pass.
      const size_t take = std::min(want - done, s.frames - v.pos);
      Add(m_sum.data() + done * ch, s.data.data() + v.pos * ch, take * ch, v.gain);
      done += take;
      v.pos += take;
      if (v.pos < s.frames) continue;
      v.pos = 0;
      if (!v.loop) {
        // The samples stay referenced: they are let go on the main thread.
        v.playing = false;
        break;
      }
    }
  }
}

// Leaves `frames` frames of output format in m_read. With a converter, blocks are pushed in until
// enough bytes are ready (1024 stereo frames are 4096 bytes); the surplus waits in the converter
// for the next pass.
void SoundMixer::FillFromFeed(Feed& f, int frames) {
  const size_t ch = size_t(m_format.channels);
  if (!f.convert) {
    f.stream->Read(m_read.data(), frames);
    return;
  }
  const int want = static_cast<int>(size_t(frames) * ch * sizeof(int16_t));
  while (SDL_AudioStreamAvailable(f.convert) < want) {
    f.stream->Read(f.block.data(), kFeedFrames);
    if (SDL_AudioStreamPut(f.convert, f.block.data(), static_cast<int>(f.block.size() * sizeof(int16_t))) != 0) break;
  }
  // A failed get returns -1 and counts as nothing. The shortfall must be zeroed, since m_read is
  // shared and would otherwise repeat samples from an earlier read.
  const int got = std::max(0, SDL_AudioStreamGet(f.convert, m_read.data(), want));
  if (got < want) std::memset(reinterpret_cast<Uint8*>(m_read.data()) + got, 0, size_t(want - got));
}

}  // namespace platform
