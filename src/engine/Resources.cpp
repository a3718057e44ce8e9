#include "engine/Resources.h"

#include <sndfile.h>
// Only the callback-taking open is used.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Sheet {
  Texture texture;
  std::vector<Sprite> sprites;
};

struct Cache {
  std::string root = "assets/Resources";
  std::map<std::string, std::shared_ptr<Sheet>> sheets;
  std::map<std::string, AudioClipPtr> clips;
  bool unloadRequested = false;
  // Text resources refused for their size: each is named once.
  std::set<std::string> refusedTexts;
};

Cache& C() {
  static Cache c;
  return c;
}

std::string ResPath(const std::string& name, const char* ext) { return (fs::path(C().root) / (name + ext)).string(); }

// Sounds and sheet descriptions are small; anything bigger is no asset.
constexpr uint64_t kMaxSoundBytes = 64ull << 20;
constexpr uint64_t kMaxDescriptionBytes = 16ull << 20;

std::shared_ptr<Sheet> LoadSheet(const std::string& name) {
  auto& sheets = C().sheets;
  if (auto it = sheets.find(name); it != sheets.end()) return it->second;
  std::string png = ResPath(name, ".png");
  auto sheet = std::make_shared<Sheet>();
  if (!Resources::ReadPngSize(png, sheet->texture.width, sheet->texture.height)) return nullptr;
  sheet->texture.file = png;
  std::string jsonPath = ResPath(name, ".json");
  if (Files::Exists(jsonPath)) {
    std::string error;
    auto text = Files::ReadBounded(jsonPath, kMaxDescriptionBytes, error);
    if (!text || !Resources::ParseSheet(*text, sheet->texture.width, sheet->texture.height, jsonPath, sheet->sprites))
      Log::Warning("Sheet description " + jsonPath + " is unreadable; the sheet has no sprites.");
  } else {
    Sprite whole;
    whole.name = fs::path(name).filename().string();
    whole.rect = {0, 0, sheet->texture.width, sheet->texture.height};
    sheet->sprites.push_back(std::move(whole));
  }
  for (auto& sp : sheet->sprites) sp.texture = &sheet->texture;
  sheets[name] = sheet;
  return sheet;
}

uint32_t ReadBE32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A whole number that fits an int, or nothing.
std::optional<int> IntMember(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Reads one sprite entry; the reason it can't be used otherwise.
std::optional<std::string> ReadSpriteEntry(const nlohmann::json& s, int width, int height, Sprite& sp) {
  if (!s.is_object()) return std::string("is not an object");
  if (auto it = s.find("name"); it != s.end() && !it->is_null()) {
    if (!it->is_string()) return std::string("has a 'name' that is not a text");
    sp.name = it->get<std::string>();
  }
  int* fields[] = {&sp.rect.x, &sp.rect.y, &sp.rect.w, &sp.rect.h};
  const char* names[] = {"x", "y", "w", "h"};
  for (int i = 0; i < 4; ++i) {
    auto it = s.find(names[i]);
    if (it == s.end() || it->is_null()) continue;
    auto v = IntMember(*it);
    if (!v) return std::string("has an '") + names[i] + "' that is not a whole number in the integer range";
    *fields[i] = *v;
  }
  const RectInt& r = sp.rect;
  // In 64 bits: x + w must not overflow on the way to the comparison.
  if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || int64_t(r.x) + r.w > width || int64_t(r.y) + r.h > height)
    return std::string("lies outside its image");
  if (auto b = s.find("border"); b != s.end() && !b->is_null()) {
    if (!b->is_array() || b->size() != 4) return std::string("has a 'border' that is not four numbers");
    float* borders[] = {&sp.borderLeft, &sp.borderBottom, &sp.borderRight, &sp.borderTop};
    for (size_t i = 0; i < 4; ++i) {
      const auto& v = (*b)[i];
      if (!v.is_number()) return std::string("has a 'border' that is not four numbers");
      double d = v.get<double>();
      // Left and right lie within the width, bottom and top within the height.
      int limit = i % 2 == 0 ? r.w : r.h;
      if (!(d >= 0 && d <= limit)) return std::string("has a 'border' beyond the sprite's own size");
      *borders[i] = static_cast<float>(d);
    }
  }
  return std::nullopt;
}

}  // namespace

void Resources::SetRoot(const std::string& dir) { C().root = dir; }
const std::string& Resources::Root() { return C().root; }

std::optional<std::string> Resources::LoadText(const std::string& name, uint64_t maxBytes) {
  for (const char* ext : {".json", ".txt", ""}) {
    std::string p = ResPath(name, ext);
    if (!Files::Exists(p)) continue;
    std::string error;
    auto text = Files::ReadBounded(p, maxBytes, error);
    // Read-only: it cannot be set aside, so it is as if it were missing.
    if (!text && C().refusedTexts.insert(p).second) Log::Warning("Not read: " + p + " (" + error + ")");
    return text;
  }
  return std::nullopt;
}

SpritePtr Resources::LoadSprite(const std::string& name) {
  auto sheet = LoadSheet(name);
  if (!sheet || sheet->sprites.empty()) return nullptr;
  return SpritePtr(sheet, &sheet->sprites.front());
}

std::vector<SpritePtr> Resources::LoadAllSprites(const std::string& name) {
  std::vector<SpritePtr> out;
  auto sheet = LoadSheet(name);
  if (!sheet) return out;
  out.reserve(sheet->sprites.size());
  for (auto& sp : sheet->sprites) out.emplace_back(sheet, &sp);
  return out;
}

AudioClipPtr Resources::LoadAudioClip(const std::string& name) {
  auto& clips = C().clips;
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  for (const char* ext : {".ogg", ".wav"}) {
    std::string p = ResPath(name, ext);
    if (!Files::Exists(p)) continue;
    auto clip = std::make_shared<AudioClip>();
    clip->name = fs::path(name).filename().string();
    clip->file = p;
    AudioInfo info;
    std::string error;
    if (!ReadAudioFile(p, info, error))
      Log::Warning("Sound file " + p + " is unreadable (" + error + "); it stays silent.");
    clip->length = info.length;
    clip->frequency = info.frequency;
    clip->channels = info.channels;
    clips[name] = clip;
    return clip;
  }
  return nullptr;
}

std::shared_ptr<PixelImage> PixelImage::Make(int width, int height) {
  auto img = std::make_shared<PixelImage>();
  if (width <= 0 || height <= 0) return img;
  img->width = width;
  img->height = height;
  img->pitch = width;
  img->pixels = std::shared_ptr<uint32_t[]>(new uint32_t[size_t(width) * size_t(height)]());
  return img;
}

SpritePtr Resources::SpriteFromTexture(const std::shared_ptr<Texture>& texture, const std::string& name) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return nullptr;
  struct Holder {
    std::shared_ptr<Texture> texture;
    Sprite sprite;
  };
  auto h = std::make_shared<Holder>();
  h->texture = texture;
  h->sprite.name = name;
  h->sprite.rect = {0, 0, texture->width, texture->height};
  h->sprite.texture = texture.get();
  return SpritePtr(h, &h->sprite);
}

void Resources::RequestUnloadUnusedAssets() { C().unloadRequested = true; }

void Resources::ServicePendingUnload() {
  if (!C().unloadRequested) return;
  C().unloadRequested = false;
  UnloadUnusedAssetsNow();
}

void Resources::UnloadUnusedAssetsNow() {
  auto& sheets = C().sheets;
  for (auto it = sheets.begin(); it != sheets.end();) {
    if (it->second.use_count() == 1)
      it = sheets.erase(it);
    else
      ++it;
  }
}

size_t Resources::LoadedSheetCount() { return C().sheets.size(); }

void Resources::ClearCache() {
  C().sheets.clear();
  C().clips.clear();
  C().unloadRequested = false;
  C().refusedTexts.clear();
}

bool Resources::ParseSheet(const std::string& text, int width, int height, const std::string& source,
                           std::vector<Sprite>& out) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  auto list = j.find("sprites");
  if (list == j.end() || !list->is_array()) return false;
  out.clear();
  out.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    Sprite sp;
    auto why = ReadSpriteEntry((*list)[i], width, height, sp);
    if (!why) {
      out.push_back(std::move(sp));
    } else if (*why == "lies outside its image") {
      // The quiz maker's tool looks for exactly this line.
      Log::Warning("Sprite '" + sp.name + "' of " + source + " lies outside its image; skipped.");
    } else {
      Log::Warning("Sprite entry " + std::to_string(i) + " of " + source + " " + *why + "; skipped.");
    }
  }
  return true;
}

bool Resources::ReadPngSize(const unsigned char* h, size_t size, int& width, int& height) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 24 || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
  uint32_t w = ReadBE32(h + 16), ht = ReadBE32(h + 20);
  // PNG itself caps both at 2^31 - 1.
  if (w == 0 || ht == 0 || w > uint32_t(std::numeric_limits<int>::max()) ||
      ht > uint32_t(std::numeric_limits<int>::max()))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(ht);
  return true;
}

bool Resources::ReadPngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  return ReadPngSize(h, sizeof h, width, height);
}

namespace {

// libsndfile reads from memory through these.
struct MemoryFile {
  const std::string* bytes;
  sf_count_t pos = 0;
};
sf_count_t MemLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  sf_count_t size = MemLength(user);
  sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? size : 0;
  // Offsets come from the file itself: keep the sum inside the 64-bit range.
  if ((offset > 0 && base > std::numeric_limits<sf_count_t>::max() - offset) || base + offset < 0) return -1;
  m->pos = base + offset;
  return m->pos;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  sf_count_t size = MemLength(user);
  if (count <= 0 || m->pos >= size) return 0;
  sf_count_t n = std::min(count, size - m->pos);
  std::memcpy(ptr, m->bytes->data() + m->pos, static_cast<size_t>(n));
  m->pos += n;
  return n;
}
sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

}  // namespace

namespace {

// vorbisfile reads from memory through these.
size_t OggRead(void* ptr, size_t size, size_t count, void* user) {
  if (size == 0) return 0;
  auto n = MemRead(ptr, static_cast<sf_count_t>(std::min<size_t>(count, SIZE_MAX / size) * size), user);
  return static_cast<size_t>(n) / size;
}
int OggSeek(void* user, ogg_int64_t offset, int whence) { return MemSeek(offset, whence, user) < 0 ? -1 : 0; }
long OggTell(void* user) { return static_cast<long>(MemTell(user)); }

// Ogg Vorbis through the reference library: libsndfile 1.2.0 leaks its
// decoder state on some damaged streams.
// Opens `file` for reading; on failure the library releases what it
// opened itself.
bool OpenVorbis(MemoryFile& file, OggVorbis_File& vf, std::string& error) {
  ov_callbacks io{OggRead, OggSeek, nullptr, OggTell};
  if (int rc = ov_open_callbacks(&file, &vf, nullptr, 0, io); rc != 0) {
    error = rc == OV_ENOTVORBIS ? "not an Ogg Vorbis file" : "damaged Ogg Vorbis header";
    return false;
  }
  return true;
}

bool ReadVorbis(const std::string& bytes, Resources::AudioInfo& out, std::string& error) {
  MemoryFile file{&bytes};
  OggVorbis_File vf;
  if (!OpenVorbis(file, vf, error)) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  double length = ov_time_total(&vf, -1);
  bool ok = info && info->rate > 0 && info->rate <= std::numeric_limits<int>::max() && info->channels > 0 &&
            std::isfinite(length) && length >= 0;
  if (ok) {
    out.frequency = static_cast<int>(info->rate);
    out.channels = info->channels;
    out.length = length;
  } else {
    error = "the header gives no rate, channel count or length";
  }
  ov_clear(&vf);
  return ok;
}

// libsndfile 1.2.0 spends minutes on a chunk, or a chunk inside a "LIST",
// whose length runs past the end of the file. It is handed only what a
// length needs: the format, "fact" and the samples, each checked to lie
// inside the file first (64-bit sums: no wrap-around).
bool WavCore(const std::string& bytes, std::string& core, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const uint64_t n = bytes.size();
  core.assign("RIFF\0\0\0\0WAVE", 12);
  bool haveFormat = false;
  for (uint64_t off = 12; off + 8 <= n;) {
    const bool data = std::memcmp(p + off, "data", 4) == 0;
    uint64_t len =
        uint64_t(p[off + 4]) | uint64_t(p[off + 5]) << 8 | uint64_t(p[off + 6]) << 16 | uint64_t(p[off + 7]) << 24;
    if (data) {
      if (!haveFormat) break;
      // The samples may be cut short; the library reads what is there.
      // Chunks after them are left out too.
      core.append(bytes, off, static_cast<size_t>(std::min<uint64_t>(8 + len, n - off)));
      uint64_t riff = std::min<uint64_t>(core.size() - 8, 0xFFFFFFFFu);
      for (int i = 0; i < 4; ++i) core[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);
      return true;
    }
    uint64_t end = off + 8 + len + (len & 1);
    if (end > n) {
      std::string id;
      for (int i = 0; i < 4; ++i) id += p[off + i] >= 0x20 && p[off + i] < 0x7F ? char(p[off + i]) : '?';
      error = "its '" + id + "' chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(p + off, "fmt ", 4) == 0 || std::memcmp(p + off, "fact", 4) == 0) {
      haveFormat |= p[off] == 'f' && p[off + 1] == 'm';
      core.append(bytes, off, end - off);
    }
    off = end;
  }
  error = haveFormat ? "it holds no samples" : "it has no format chunk before its samples";
  return false;
}

}  // namespace

namespace {

// A WAV reaches libsndfile through this: only WAV (the library reads many
// other formats too), and only its core chunks. `core` and `file` hold what
// the returned handle reads.
SNDFILE* OpenWav(const std::string& bytes, std::string& core, MemoryFile& file, SF_INFO& info, std::string& error) {
  if (bytes.size() < 12 || !bytes.starts_with("RIFF") || bytes.compare(8, 4, "WAVE") != 0) {
    error = "not a WAV or Ogg Vorbis file";
    return nullptr;
  }
  if (!WavCore(bytes, core, error)) return nullptr;
  file = MemoryFile{&core};
  static SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  info = SF_INFO{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sf) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  int major = info.format & SF_FORMAT_TYPEMASK;
  if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) {
    sf_close(sf);
    error = "not a WAV or Ogg Vorbis file";
    return nullptr;
  }
  if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0 || info.frames == SF_COUNT_MAX) {
    sf_close(sf);
    error = "the header gives no rate, channel count or length";
    return nullptr;
  }
  return sf;
}

// What any decode checks before it reads a sample.
bool DecodableFormat(long rate, int channels, std::string& error) {
  // Far outside these a conversion to the output's rate would itself be
  // the danger (a 1 Hz clip grows 44100-fold).
  if (rate < 1000 || rate > 384000) {
    error = "its rate of " + std::to_string(rate) + " Hz is out of range";
    return false;
  }
  if (channels < 1 || channels > Resources::kMaxSoundChannels) {
    error = "it has " + std::to_string(channels) + " channels";
    return false;
  }
  return true;
}

bool AppendBounded(std::vector<int16_t>& out, const int16_t* samples, size_t n, std::string& error) {
  if (out.size() + n > Resources::kMaxDecodedSamples) {
    error = "it is longer than any sound of the game";
    return false;
  }
  out.insert(out.end(), samples, samples + n);
  return true;
}

bool DecodeVorbis(const std::string& bytes, Resources::DecodedAudio& out, std::string& error) {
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

bool DecodeWav(const std::string& bytes, Resources::DecodedAudio& out, std::string& error) {
  std::string core;
  MemoryFile file{&core};
  SF_INFO info;
  SNDFILE* sf = OpenWav(bytes, core, file, info, error);
  if (!sf) return false;
  bool ok = DecodableFormat(info.samplerate, info.channels, error);
  if (ok) {
    out.frequency = info.samplerate;
    out.channels = info.channels;
    constexpr sf_count_t kBlockFrames = 4096;
    std::vector<int16_t> block(size_t(kBlockFrames) * size_t(info.channels));
    // The header's frame count is not trusted: reading stops where the
    // samples do.
    while (ok) {
      sf_count_t got = sf_readf_short(sf, block.data(), kBlockFrames);
      if (got <= 0) break;
      ok = AppendBounded(out.samples, block.data(), size_t(got) * size_t(info.channels), error);
    }
  }
  sf_close(sf);
  return ok;
}

}  // namespace

bool Resources::ReadAudioInfo(const std::string& bytes, AudioInfo& out, std::string& error) {
  out = {};
  if (bytes.starts_with("OggS")) return ReadVorbis(bytes, out, error);
  std::string core;
  MemoryFile file{&core};
  SF_INFO info;
  SNDFILE* sf = OpenWav(bytes, core, file, info, error);
  if (!sf) return false;
  sf_close(sf);
  out.frequency = info.samplerate;
  out.channels = info.channels;
  out.length = static_cast<double>(info.frames) / info.samplerate;
  return true;
}

bool Resources::DecodeAudio(const std::string& bytes, DecodedAudio& out, std::string& error) {
  out = {};
  bool ok = bytes.starts_with("OggS") ? DecodeVorbis(bytes, out, error) : DecodeWav(bytes, out, error);
  if (ok && out.samples.empty()) {
    error = "it holds no samples";
    ok = false;
  }
  if (!ok) out = {};
  return ok;
}

bool Resources::DecodeAudioFile(const std::string& path, DecodedAudio& out, std::string& error) {
  out = {};
  auto bytes = Files::ReadBounded(path, kMaxSoundBytes, error);
  return bytes && DecodeAudio(*bytes, out, error);
}

bool Resources::ReadAudioFile(const std::string& path, AudioInfo& out, std::string& error) {
  auto bytes = Files::ReadBounded(path, kMaxSoundBytes, error);
  return bytes && ReadAudioInfo(*bytes, out, error);
}

double Resources::ReadAudioLength(const std::string& path, int& frequency, int& channels) {
  AudioInfo info;
  std::string error;
  ReadAudioFile(path, info, error);
  frequency = info.frequency;
  channels = info.channels;
  return info.length;
}

}  // namespace engine
