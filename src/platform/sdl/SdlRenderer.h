#pragma once
// Draws the engine scene with an SDL renderer.
// Supports: objects in scene order, active and with an enabled Image or
// Text; colour tint and alpha (clamped for drawing only); sprites from
// their sheets (decoded on first use, the texture kept in the sheet so it
// goes with it); plain rectangles for images without a sprite; Simple
// (with preserveAspect), Sliced (nine-slice) and Filled (horizontal,
// vertical, radial 360 from the top) images; rotation, scale and parents
// through the full local-to-canvas transform; text (see SdlText) with
// alignment, wrapping, best fit, outline and glyph centring; a darker look
// for a pressed button.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SoftRaster.h"

namespace platform {

class SdlRenderer {
 public:
  explicit SdlRenderer(SdlVideo& video)
      : m_video(video), m_fast(video.rasterTarget() != nullptr), m_text(video.renderer(), m_fast) {}
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws over what is in the target (call SdlVideo::Clear first).
  void Draw(engine::Scene& scene);

  SdlText& text() { return m_text; }
  // Textures decoded from sheet images so far.
  size_t texturesDecoded() const { return m_decoded; }

  static constexpr float kPressedShade = 0.78f;

 private:
  // What a batch of triangles is painted with: nothing (solid colour), an
  // SDL texture, or pixels for SoftRaster.
  struct Paint {
    SDL_Texture* texture = nullptr;
    const std::vector<SoftImage>* levels = nullptr;
    bool textured() const { return texture || levels; }
  };
  // False when the sheet image could not be decoded.
  bool PaintFor(const engine::Sprite& sprite, Paint& paint, int& width, int& height);
  void DrawImage(const engine::Image& img, const engine::Affine2& m, SDL_Color c);
  void DrawText(const engine::Text& t, const engine::Affine2& m, SDL_Color c);
  // Queues a quad: local rect corners and the texture rect (u0,v0 top-left).
  void Quad(const engine::Affine2& m, engine::Rect local, float u0, float v0, float u1, float v1, SDL_Color c);
  void Flush(const Paint& paint);

  SdlVideo& m_video;
  bool m_fast;
  SdlText m_text;
  SoftRaster m_raster;
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
  size_t m_decoded = 0;
};

}  // namespace platform
