#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "game/state/Question.h"

namespace game {

// One line of the mapping: picture key, sprite name, atlas resource name.
struct AtlasEntry {
  std::string id;
  std::string spriteName;
  std::string atlasName;
  bool operator==(const AtlasEntry&) const = default;
};

// Keys compare by code unit with ASCII letters folded, so "A12" and "a12"
// are one key. Transparent, so a look-up by string_view allocates nothing.
struct AsciiCaseHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept;
};
struct AsciiCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

using AtlasDictionary = std::unordered_map<std::string, std::string, AsciiCaseHash, AsciiCaseEqual>;

// Which atlas under "Atlas/" holds the picture of a given key. Reads the
// text resource once at creation; one live instance per run.
class AtlasMapping : public engine::Component {
 public:
  AtlasMapping() = default;

  // Resource file name (without extension)
  std::string resourceFileName = "Atlas_Mapping";
  // Every accepted entry in text order, duplicates included.
  std::vector<AtlasEntry> entries;
  AtlasDictionary atlasById;

  static inline AtlasMapping* Instance = nullptr;

  // The atlas name as stored in atlasById, not a copy: no allocation per
  // question. Valid until the mapping is loaded again.
  using AtlasName = std::optional<std::string_view>;

  // Nothing (nullopt) for a null or empty key or an unknown one; never logs.
  AtlasName GetAtlasForId(const OptString& id) const;
  AtlasName GetAtlasForId(std::string_view id) const;
  AtlasName GetAtlasForId(const std::string& id) const { return GetAtlasForId(std::string_view(id)); }
  AtlasName GetAtlasForId(const char* id) const { return id ? GetAtlasForId(std::string_view(id)) : std::nullopt; }
  AtlasName GetAtlasForId(int id) const;

  // The sprite of a picture key ("123-name" is key "123"), from the sheet
  // the mapping names, which is loaded; null when there is none. The
  // sheet's name goes to `atlas` once it was loaded.
  static engine::SpritePtr LoadPicture(const std::string& image, std::string* atlas = nullptr);

  void LoadMappingFromResource();
  void BuildDictionaryFromEntries();

  int32_t totalEntradasShown() const { return totalEntradas; }

  void Awake() override;
  void OnDestroy() override;

  static void ResetStatics();

 private:
  int32_t totalEntradas = 0;
};

}  // namespace game
