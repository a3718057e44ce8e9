#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Pixels made at run time (a downloaded picture, a video frame): 32-bit
// words 0xAARRGGBB, straight alpha, rows from the top, `pitch` words apart.
struct PixelImage {
  int width = 0;
  int height = 0;
  int pitch = 0;
  std::shared_ptr<uint32_t[]> pixels;
  // R, G, B, A bytes instead (the order GL drivers store, taken without
  // converting): the glyph atlas, white, is the same either way.
  bool rgba = false;
  static std::shared_ptr<PixelImage> Make(int width, int height);
};

// Pixels of one sheet image. Resources only reads its size; the texture
// cache decodes the file when it is first drawn and keeps its record in
// `cache`, which goes away with the sheet. A texture without a file shows
// `pixels` instead; whoever changes them raises `revision` so the cache
// uploads them again.
struct Texture {
  std::string file;
  int width = 0;
  int height = 0;
  std::shared_ptr<void> cache;
  std::shared_ptr<const PixelImage> pixels;
  uint64_t revision = 0;
  bool dynamic = false;  // changes often (a video surface)
};

struct Sprite {
  std::string name;
  RectInt rect;
  // Nine-slice borders in pixels (left, bottom, right, top); 0 = none.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  Texture* texture = nullptr;  // owned by the sheet this sprite keeps alive
  bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};
// Each sprite pointer shares ownership of its whole sheet.
using SpritePtr = std::shared_ptr<const Sprite>;

struct AudioClip {
  std::string name;
  std::string file;
  double length = 0;  // seconds
  int frequency = 0;
  int channels = 0;
  std::shared_ptr<void> backend;  // decoded samples, kept by the sound backend
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// Packed resources found by name under the resources folder, the name
// without its extension ("jsonData" is jsonData.json, "countImg/3" is
// countImg/3.png). Sheets are shared: loading the same name twice gives the
// same sheet until UnloadUnusedAssets frees those nothing shows any more.
class Resources {
 public:
  static void SetRoot(const std::string& dir);
  static const std::string& Root();

  // A text resource of at most `maxBytes` (none the game ships is near the
  // default); a larger one is refused with one warning, as if missing.
  static constexpr uint64_t kMaxTextBytes = 16 << 20;
  static std::optional<std::string> LoadText(const std::string& name, uint64_t maxBytes = kMaxTextBytes);
  // A single picture, or the first sprite of a sheet.
  static SpritePtr LoadSprite(const std::string& name);
  // Every sprite of the sheet NAME (Atlas/NAME.png with Atlas/NAME.json), in
  // the order the sheet lists them; empty when there is none.
  static std::vector<SpritePtr> LoadAllSprites(const std::string& name);
  static AudioClipPtr LoadAudioClip(const std::string& name);
  // A sprite of the whole of a texture made at run time; it keeps the
  // texture alive.
  static SpritePtr SpriteFromTexture(const std::shared_ptr<Texture>& texture, const std::string& name = "");

  // Asks for the release of unused sheets; it happens at the end of the
  // frame, once nothing draws them any more.
  static void RequestUnloadUnusedAssets();
  static void UnloadUnusedAssetsNow();
  static void ServicePendingUnload();
  static size_t LoadedSheetCount();
  static void ClearCache();

  // Reads a sheet description (see LoadAllSprites) for an image of the given
  // size into `out`. Each entry is read with its types checked: a member of
  // the wrong type, a number out of range or a rectangle outside the image
  // skips that entry with a warning naming `source`. False, with nothing
  // read, when the text is not a description at all.
  static bool ParseSheet(const std::string& text, int width, int height, const std::string& source,
                         std::vector<Sprite>& out);

  // Reads a PNG header; false when the file is not a PNG.
  static bool ReadPngSize(const std::string& path, int& width, int& height);
  // Width and height from a PNG header held in memory.
  static bool ReadPngSize(const unsigned char* bytes, size_t size, int& width, int& height);
};

}  // namespace engine
