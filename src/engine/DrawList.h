#pragma once
// What one frame draws, as plain data.
//
// Once a frame SceneDraw walks the visible scene and fills a DrawList; a
// backend then does three things with it, in this order:
//   1. destroys the textures named in `releases`,
//   2. creates or refills the textures of `uploads` from their pixels,
//   3. clears the whole output to `clear` and draws `commands` in order.
// Everything a player sees is decided before that: which objects show, the
// sliced, filled and aspect-kept images, the backdrop, the pressed, hovered
// and focused looks, each text's glyphs. So a backend is small, a new
// platform is a new backend, and tests read a frame without a window.
//
// Geometry is indexed triangles in output pixels (origin top-left), each
// vertex with a straight-alpha colour that multiplies the texture, and
// texture coordinates from 0 to 1. A command draws a run of triangles with
// one texture (0: plain colour) inside one clip rectangle, blended source
// over destination. Textures are filtered linearly; pictures drawn smaller
// than their pixels come from smaller levels the texture cache made, so no
// backend needs mipmaps of its own.
#include <cstdint>
#include <vector>

#include "engine/Resources.h"

namespace engine {

// A backend texture, named by the engine; 0 is none.
using TextureId = uint32_t;

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

// Laid out like SDL's SDL_Vertex (and most backends' vertex structs), so a
// backend can hand the array over as it is.
struct DrawVertex {
  float x = 0, y = 0;
  Color32 color;
  float u = 0, v = 0;
};

struct DrawCommand {
  TextureId texture = 0;
  RectInt clip;  // output pixels
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
};

// How the bytes of an upload lie in memory.
enum class PixelOrder {
  Rgba,  // R, G, B, A bytes (what GL drivers store, so uploads need no conversion)
  Argb,  // 32-bit words 0xAARRGGBB (PixelImage: video frames, downloads, glyphs)
};

struct TextureUpload {
  TextureId id = 0;
  bool create = true;  // false: same size as before, new pixels
  int width = 0, height = 0;
  PixelOrder order = PixelOrder::Rgba;
  const void* pixels = nullptr;  // valid until the next frame is built
  int pitch = 0;                 // bytes from one row to the next
};

struct DrawList {
  int width = 0, height = 0;  // of the output, pixels
  Color32 clear;
  std::vector<TextureId> releases;
  std::vector<TextureUpload> uploads;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  std::vector<DrawCommand> commands;
  // True when everything but the ambient graphics (the falling background)
  // is drawn exactly as in the frame before: the window may then rest.
  bool onlyAmbientMotion = false;

  void Reset() {
    releases.clear();
    uploads.clear();
    vertices.clear();
    indices.clear();
    commands.clear();
    onlyAmbientMotion = false;
  }
};

}  // namespace engine
