// Sound files through SDL and libvorbisfile; see SoundFile.h.
#include "platform/sdl/SoundFile.h"

#include <SDL.h>
// Only the callback-taking open is used.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/Files.h"

namespace platform {

namespace {

// Passed to ReadBounded by both path-taking calls: 64 << 20 is 67,108,864 bytes. It bounds the
// encoded file only. A compressed Ogg well under it can still unpack past kMaxSamples, so
// AppendBounded counts the decoded samples separately.
constexpr uint64_t kMaxFileBytes = 64ull << 20;

// What any decode checks before it reads a sample.
bool DecodableFormat(long rate, int channels, std::string& error) {
  // Far outside these a conversion to the output's rate would itself be
  // the danger (a 1 Hz clip grows 44100-fold).
  if (rate < 1000 || rate > 384000) {
    error = "its rate of " + std::to_string(rate) + " Hz is out of range";
    return false;
  }
  if (channels < 1 || channels > SoundFile::kMaxChannels) {
    error = "it has " + std::to_string(channels) + " channels";
    return false;
  }
  return true;
}

// The test comes before the insert, so `out` never grows past kMaxSamples and a refused block
// leaves it as it was. The count is of single samples, not frames: 33,554,432 of them is about 380
// seconds of 44100 Hz stereo.
bool AppendBounded(std::vector<int16_t>& out, const int16_t* samples, size_t n, std::string& error) {
  if (out.size() + n > SoundFile::kMaxSamples) {
    error = "it is longer than any sound of the game";
    return false;
  }
  out.insert(out.end(), samples, samples + n);
  return true;
}

bool DecodeWav(const std::string& bytes, engine::DecodedSound& out, std::string& error) {
  // The 12-byte minimum has to be tested first, since compare at offset 8 throws on a string
  // shorter than that. The INT_MAX test keeps the int cast of the size below from wrapping.
  if (bytes.size() < 12 || bytes.size() > INT_MAX || !bytes.starts_with("RIFF") || bytes.compare(8, 4, "WAVE") != 0) {
    error = "not a WAV or Ogg Vorbis file";
    return false;
  }
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The 1 hands the RWops to SDL, which closes it whether or not the load succeeds. On success
  // `data` is SDL's buffer, so every later failure only clears `ok` and runs on to SDL_FreeWAV
  // instead of returning.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &spec, &data, &length)) {
    error = SDL_GetError();
    return false;
  }
  bool ok = DecodableFormat(spec.freq, spec.channels, error);
  // `length` is in bytes, so it is divided by the bytes per sample: 2 for 16-bit data, 4 for
  // float. Testing here refuses a long clip before the work buffer is allocated.
  if (ok && length / (SDL_AUDIO_BITSIZE(spec.format) / 8) > SoundFile::kMaxSamples) {
    error = "it is longer than any sound of the game";
    ok = false;
  }
  // To 16-bit samples, in a buffer the conversion may grow into.
  SDL_AudioCVT cvt{};
  // Channels and rate are the same on both sides, so only the sample type changes. A negative
  // result is an error; 0 means the data is already native 16-bit.
  if (ok &&
      SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
    error = SDL_GetError();
    ok = false;
  }
  if (ok && length > 0) {
    // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 bytes of
    // 8-bit sound need 2000 as 16-bit.
    std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), data, length);
    cvt.buf = work.data();
    cvt.len = int(length);
    // Set by hand because SDL_ConvertAudio is skipped when no conversion is needed, and the append
    // below reads len_cvt either way.
    cvt.len_cvt = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      error = SDL_GetError();
      ok = false;
    }
    if (ok)
      ok = AppendBounded(out.samples, reinterpret_cast<const int16_t*>(work.data()), size_t(cvt.len_cvt) / 2, error);
  }
  SDL_FreeWAV(data);
  out.frequency = spec.freq;
  out.channels = spec.channels;
  return ok;
}

// vorbisfile reads from memory through these.
struct MemoryFile {
  const std::string* bytes;
  size_t pos = 0;
};
// Keeps fread's contract: the result counts whole items, and 0 means the end. With 100 bytes left,
// a request for 8192 items of size 1 copies 100 and returns 100.
size_t OggRead(void* ptr, size_t size, size_t count, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  if (size == 0 || m->pos >= m->bytes->size()) return 0;
  const size_t n = std::min(count, (m->bytes->size() - m->pos) / size);
  std::memcpy(ptr, m->bytes->data() + m->pos, n * size);
  m->pos += n * size;
  return n;
}
// The offset is compared with the room on either side of the base before anything is added, so a
// huge value cannot overflow. In a 1000-byte file at position 400, SEEK_CUR by 700 exceeds the 600
// left and returns -1 with the position unchanged.
int OggSeek(void* user, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryFile*>(user);
  const int64_t size = int64_t(m->bytes->size());
  const int64_t base = whence == SEEK_CUR ? int64_t(m->pos) : whence == SEEK_END ? size : 0;
  // Offsets come from the file itself: no sum may leave the file.
  if (offset < -base || offset > size - base) return -1;
  m->pos = size_t(base + offset);
  return 0;
}
long OggTell(void* user) { return long(static_cast<MemoryFile*>(user)->pos); }

// Opens `file` for reading; on failure the library releases what it
// opened itself.
bool OpenVorbis(MemoryFile& file, OggVorbis_File& vf, std::string& error) {
  // No close callback: the bytes belong to the caller, and ov_clear must leave them alone.
  ov_callbacks io{OggRead, OggSeek, nullptr, OggTell};
  if (int rc = ov_open_callbacks(&file, &vf, nullptr, 0, io); rc != 0) {
    error = rc == OV_ENOTVORBIS ? "not an Ogg Vorbis file" : "damaged Ogg Vorbis header";
    return false;
  }
  return true;
}

// Reads headers and the total time without decoding sound. The rate test is wider than
// DecodableFormat's: a 500 Hz file is described here but refused by DecodeVorbis. ov_time_total
// reports failure as a negative number, which the length test catches.
bool DescribeVorbis(const std::string& bytes, engine::SoundInfo& out, std::string& error) {
  MemoryFile file{&bytes};
  OggVorbis_File vf;
  if (!OpenVorbis(file, vf, error)) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  double length = ov_time_total(&vf, -1);
  bool ok =
      info && info->rate > 0 && info->rate <= INT_MAX && info->channels > 0 && std::isfinite(length) && length >= 0;
  if (ok) {
    out.frequency = static_cast<int>(info->rate);
    out.channels = info->channels;
    out.length = length;
  } else {
    error = "the header gives no rate, channel count or length";
  }
  // `info` points into `vf`, so its values are copied out before this call releases them.
  ov_clear(&vf);
  return ok;
}

bool DecodeVorbis(const std::string& bytes, engine::DecodedSound& out, std::string& error) {
  MemoryFile file{&bytes};
  OggVorbis_File vf;
  if (!OpenVorbis(file, vf, error)) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  bool ok = info && DecodableFormat(info->rate, info->channels, error);
  if (ok) {
    out.frequency = static_cast<int>(info->rate);
    out.channels = info->channels;
  }
  const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
  alignas(int16_t) char block[8192];
  int holes = 0;
  while (ok) {
    int link = 0;
    // Asks for signed 16-bit samples in native byte order, which is what lets the block be read as
    // int16_t. The result is in bytes; 0 is the end and negative values are errors.
    long n = ov_read(&vf, block, sizeof block, bigEndian, 2, 1, &link);
    if (n == 0) break;
    if (n == OV_HOLE) {
      // A gap in the data is skipped; a file made of gaps is no sound.
      if (++holes > 1000) {
        error = "damaged Ogg Vorbis data";
        ok = false;
      }
      continue;
    }
    if (n < 0) {
      error = "damaged Ogg Vorbis data";
      ok = false;
      break;
    }
    // A chained file may change its format from one link to the next.
    const vorbis_info* li = ov_info(&vf, link);
    // `out` holds the first link's format. Samples of another rate or channel count appended to it
    // would play at the wrong speed or with channels mixed up.
    if (!li || li->channels != out.channels || li->rate != out.frequency) {
      error = "its format changes part-way";
      ok = false;
      break;
    }
    ok = AppendBounded(out.samples, reinterpret_cast<const int16_t*>(block), size_t(n) / sizeof(int16_t), error);
  }
  ov_clear(&vf);
  return ok;
}

}  // namespace

// The first four bytes choose the decoder; whatever is not Ogg goes to DecodeWav, which gives the
// error for unknown data. Both decoders may have filled part of `out` before failing, so it is
// emptied again and a caller never sees half a sound.
bool SoundFile::Decode(const std::string& bytes, engine::DecodedSound& out, std::string& error) {
  out = {};
  bool ok = bytes.starts_with("OggS") ? DecodeVorbis(bytes, out, error) : DecodeWav(bytes, out, error);
  if (ok && out.samples.empty()) {
    error = "it holds no samples";
    ok = false;
  }
  if (!ok) out = {};
  return ok;
}

bool SoundFile::Describe(const std::string& bytes, engine::SoundInfo& out, std::string& error) {
  out = {};
  if (bytes.starts_with("OggS")) return DescribeVorbis(bytes, out, error);
  // A WAV holds its samples as they are: reading them is the check.
  engine::DecodedSound decoded;
  // A successful Decode guarantees a rate of at least 1000 and some samples, so the division below
  // cannot be by zero: 88200 frames at 44100 Hz give 2.0 seconds.
  if (!Decode(bytes, decoded, error)) return false;
  out.frequency = decoded.frequency;
  out.channels = decoded.channels;
  out.length = double(decoded.frames()) / decoded.frequency;
  return true;
}

// When the read itself fails, `out` keeps its old contents, because the reset happens inside
// Describe. The same holds for DecodeFile and Decode.
bool SoundFile::DescribeFile(const std::string& path, engine::SoundInfo& out, std::string& error) {
  auto bytes = engine::Files::ReadBounded(path, kMaxFileBytes, error);
  return bytes && Describe(*bytes, out, error);
}

bool SoundFile::DecodeFile(const std::string& path, engine::DecodedSound& out, std::string& error) {
  auto bytes = engine::Files::ReadBounded(path, kMaxFileBytes, error);
  return bytes && Decode(*bytes, out, error);
}

}  // namespace platform
