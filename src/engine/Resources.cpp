/*
 * Finds pictures, sounds and texts by name under one root folder, and keeps sheets and clips so
 * that a repeated request gives the same object. A sheet is built from a PNG header and an
 * optional JSON description; pixels are not decoded here. Sprites handed out point into their
 * sheet and share its reference count, which is how the unload sweep tells used sheets from unused
 * ones. Texts are read afresh on each call. The shared state has no lock of its own, so callers
 * must not enter from several threads at once.
 */
#include "engine/Resources.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Sprites hold raw pointers to the texture beside them, and sprite pointers given out refer to
// elements of the vector. Neither may move once the sheet is shared, so the list must not grow or
// be reordered later.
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

// Built on first use, so it is ready even for a call made while other static objects are being set
// up.
Cache& C() {
  static Cache c;
  return c;
}

std::string ResPath(const std::string& name, const char* ext) { return (fs::path(C().root) / (name + ext)).string(); }

// Sounds and sheet descriptions are small; anything bigger is no asset.
constexpr uint64_t kMaxSoundBytes = 64ull << 20;
constexpr uint64_t kMaxDescriptionBytes = 16ull << 20;

// A missing or unusable PNG gives null and is not remembered, so a later call tries the file
// again. A sheet with an unreadable description is cached without sprites, so its warning is not
// repeated on each request.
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
    // Without a description the picture is one sprite covering the full image, named after the
    // last part of the path: "countImg/3" gives "3".
    Sprite whole;
    whole.name = fs::path(name).filename().string();
    whole.rect = {0, 0, sheet->texture.width, sheet->texture.height};
    sheet->sprites.push_back(std::move(whole));
  }
  // Set once the list is complete, for both kinds of sheet; the address stays valid because the
  // sheet lives on the heap.
  for (auto& sp : sheet->sprites) sp.texture = &sheet->texture;
  sheets[name] = sheet;
  return sheet;
}

uint32_t ReadBE32(const unsigned char* p) {
  // Each byte is widened before its shift, so a high first byte cannot reach a sign bit. Bytes 00
  // 00 04 38 give 4 * 256 + 56 = 1080.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A whole number that fits an int, or nothing.
std::optional<int> IntMember(const nlohmann::json& v) {
  // Unsigned values come first because the library also counts them as integers, and one above the
  // int64_t range would change value in the branch below. A number written as 1.0 is a float and
  // gives nothing.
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
  // Read before the rectangle so that the caller can name the sprite when it reports a box outside
  // the image.
  if (auto it = s.find("name"); it != s.end() && !it->is_null()) {
    if (!it->is_string()) return std::string("has a 'name' that is not a text");
    sp.name = it->get<std::string>();
  }
  int* fields[] = {&sp.rect.x, &sp.rect.y, &sp.rect.w, &sp.rect.h};
  const char* names[] = {"x", "y", "w", "h"};
  for (int i = 0; i < 4; ++i) {
    auto it = s.find(names[i]);
    // A missing or null member keeps its 0. That is fine for x and y, but a missing w or h then
    // fails the size check below.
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
      // Written as a negated range so that a NaN, for which every comparison is false, is refused
      // as well.
      if (!(d >= 0 && d <= limit)) return std::string("has a 'border' beyond the sprite's own size");
      *borders[i] = static_cast<float>(d);
    }
  }
  return std::nullopt;
}

}  // namespace

// Changes only later file lookups: sheets and clips already cached under a name are still returned
// until they leave the cache.
void Resources::SetRoot(const std::string& dir) { C().root = dir; }
const std::string& Resources::Root() { return C().root; }

// The first file that exists decides, in the order .json, .txt, bare name. If it is refused, the
// remaining endings are not tried.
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
  // Points at the sprite but counts as an owner of the sheet, so the sheet and its texture live as
  // long as the sprite is held.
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

// An .ogg is preferred to a .wav. A clip is cached even when its sound could not be described, so
// the file is not read again for it; the unload sweep leaves clips alone and only ClearCache drops
// them.
AudioClipPtr Resources::LoadAudioClip(const std::string& name) {
  auto& clips = C().clips;
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  for (const char* ext : {".ogg", ".wav"}) {
    std::string p = ResPath(name, ext);
    if (!Files::Exists(p)) continue;
    auto clip = std::make_shared<AudioClip>();
    clip->name = fs::path(name).filename().string();
    clip->file = p;
    SoundInfo info;
    std::string error;
    if (auto* decoder = Audio::decoder()) {
      auto bytes = Files::ReadBounded(p, kMaxSoundBytes, error);
      if (!bytes || !decoder->Describe(*bytes, info, error))
        Log::Warning("Sound file " + p + " is unreadable (" + error + "); it stays silent.");
    }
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
  // A size of zero or less gives an empty image with no pixels, not a null pointer.
  if (width <= 0 || height <= 0) return img;
  img->width = width;
  img->height = height;
  img->pitch = width;
  // The closing parentheses zero the words, so a new image starts fully transparent. The sizes are
  // widened before multiplying to keep the product out of int range limits.
  img->pixels = std::shared_ptr<uint32_t[]>(new uint32_t[size_t(width) * size_t(height)]());
  return img;
}

SpritePtr Resources::SpriteFromTexture(const std::shared_ptr<Texture>& texture, const std::string& name) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return nullptr;
  // Plays the part a sheet plays for packed sprites: one allocation holds the sprite and a share
  // of its texture, so the raw texture pointer stays valid. It never enters the cache.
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
  // Several requests before this point lead to a single sweep.
  C().unloadRequested = false;
  UnloadUnusedAssetsNow();
}

void Resources::UnloadUnusedAssetsNow() {
  auto& sheets = C().sheets;
  for (auto it = sheets.begin(); it != sheets.end();) {
    // A count of 1 means only the cache holds the sheet. Two sprites held from it make the count
    // 3, and it can go once both are released.
    if (it->second.use_count() == 1)
      it = sheets.erase(it);
    else
      ++it;
  }
}

size_t Resources::LoadedSheetCount() { return C().sheets.size(); }

// Sprites and clips still held elsewhere stay valid, but loading their names again makes new
// objects. The root folder is kept.
void Resources::ClearCache() {
  C().sheets.clear();
  C().clips.clear();
  C().unloadRequested = false;
  C().refusedTexts.clear();
}

bool Resources::ParseSheet(const std::string& text, int width, int height, const std::string& source,
                           std::vector<Sprite>& out) {
  // Parsing without exceptions: broken text yields a discarded value, which fails the object check
  // on the next line.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  auto list = j.find("sprites");
  if (list == j.end() || !list->is_array()) return false;
  // Emptied only after the text has proved to be a description, so a false result leaves the
  // caller's list as it was.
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
  // True even when every entry was skipped; the list is then empty.
  return true;
}

bool Resources::ReadPngSize(const unsigned char* h, size_t size, int& width, int& height) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The size is tested first because the 24 bytes cover everything read here: 8 of signature, 4 of
  // chunk length, 4 of chunk type, then width and height.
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
  // A missing file or one shorter than 24 bytes fails this read, and width and height stay
  // untouched.
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  return ReadPngSize(h, sizeof h, width, height);
}

}  // namespace engine
