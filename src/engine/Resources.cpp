#include "engine/Resources.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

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
};

Cache& C() {
  static Cache c;
  return c;
}

std::string ResPath(const std::string& name, const char* ext) { return (fs::path(C().root) / (name + ext)).string(); }

std::shared_ptr<Sheet> LoadSheet(const std::string& name) {
  auto& sheets = C().sheets;
  if (auto it = sheets.find(name); it != sheets.end()) return it->second;
  std::string png = ResPath(name, ".png");
  auto sheet = std::make_shared<Sheet>();
  if (!Resources::ReadPngSize(png, sheet->texture.width, sheet->texture.height)) return nullptr;
  sheet->texture.file = png;
  std::string jsonPath = ResPath(name, ".json");
  if (Files::Exists(jsonPath)) {
    auto text = Files::ReadAll(jsonPath);
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
      Log::Warning("Sheet description " + jsonPath + " is unreadable; the sheet has no sprites.");
    } else {
      for (auto& s : j["sprites"]) {
        if (!s.is_object()) continue;
        Sprite sp;
        sp.name = s.value("name", std::string());
        sp.rect = {s.value("x", 0), s.value("y", 0), s.value("w", 0), s.value("h", 0)};
        if (auto b = s.find("border"); b != s.end() && b->is_array() && b->size() == 4) {
          sp.borderLeft = (*b)[0].get<float>();
          sp.borderBottom = (*b)[1].get<float>();
          sp.borderRight = (*b)[2].get<float>();
          sp.borderTop = (*b)[3].get<float>();
        }
        const auto& r = sp.rect;
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > sheet->texture.width ||
            r.y + r.h > sheet->texture.height) {
          Log::Warning("Sprite '" + sp.name + "' of " + jsonPath + " lies outside its image; skipped.");
          continue;
        }
        sheet->sprites.push_back(std::move(sp));
      }
    }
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

uint32_t ReadLE32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

}  // namespace

void Resources::SetRoot(const std::string& dir) { C().root = dir; }
const std::string& Resources::Root() { return C().root; }

std::optional<std::string> Resources::LoadText(const std::string& name) {
  for (const char* ext : {".json", ".txt", ""}) {
    std::string p = ResPath(name, ext);
    if (Files::Exists(p)) return Files::ReadAll(p);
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
    clip->length = ReadAudioLength(p, clip->frequency, clip->channels);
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
}

bool Resources::ReadPngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
  width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
  height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
  return width > 0 && height > 0;
}

double Resources::ReadAudioLength(const std::string& path, int& frequency, int& channels) {
  auto data = Files::ReadAll(path);
  frequency = channels = 0;
  if (!data || data->size() < 44) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(data->data());
  size_t n = data->size();
  if (std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0) {
    uint32_t byteRate = 0, dataSize = 0;
    for (size_t off = 12; off + 8 <= n;) {
      uint32_t len = ReadLE32(p + off + 4);
      if (std::memcmp(p + off, "fmt ", 4) == 0 && off + 24 <= n) {
        channels = p[off + 10] | (p[off + 11] << 8);
        frequency = static_cast<int>(ReadLE32(p + off + 12));
        byteRate = ReadLE32(p + off + 16);
      } else if (std::memcmp(p + off, "data", 4) == 0) {
        dataSize = len;
        break;
      }
      off += 8 + len + (len & 1);
    }
    return byteRate ? double(dataSize) / byteRate : 0;
  }
  if (std::memcmp(p, "OggS", 4) != 0) return 0;
  // Vorbis identification header sits in the first page: sample rate there,
  // total samples in the granule position of the last page.
  const char* vorbis = static_cast<const char*>(std::memchr(p + 27, 0x01, std::min<size_t>(n - 27, 64)));
  if (!vorbis || std::memcmp(vorbis + 1, "vorbis", 6) != 0) return 0;
  const auto* id = reinterpret_cast<const unsigned char*>(vorbis);
  if (static_cast<size_t>(id - p) + 16 > n) return 0;
  channels = id[11];
  frequency = static_cast<int>(ReadLE32(id + 12));
  for (size_t off = n - 4; off > 0; --off) {
    if (p[off] == 'O' && std::memcmp(p + off, "OggS", 4) == 0 && off + 14 <= n) {
      uint64_t granule = ReadLE32(p + off + 6) | (uint64_t(ReadLE32(p + off + 10)) << 32);
      return frequency > 0 ? double(granule) / frequency : 0;
    }
  }
  return 0;
}

}  // namespace engine
