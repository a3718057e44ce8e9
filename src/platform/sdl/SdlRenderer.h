#pragma once
// Draws the engine scene with an SDL renderer.
// Supports: objects in scene order, active and with an enabled Image or
// Text; colour tint and alpha (clamped for drawing only); sprites from
// their sheets (decoded on first use, the texture kept in the sheet so it
// goes with it; filtered bilinearly when scaled); plain rectangles for images without a sprite; Simple
// (with preserveAspect), Sliced (nine-slice) and Filled (horizontal,
// vertical, radial 360 from the top) images; rotation, scale and parents
// through the full local-to-canvas transform; text (see SdlText) with
// alignment, wrapping, best fit, outline and glyph centring; a darker look
// for a pressed button, a lighter one with a glow for the hovered one, and a
// ring around the keyboard's focus. Objects before (in scene order) the last opaque,
// sprite-less, unrotated image that covers the whole canvas are hidden by
// it and skipped: their sheets are not decoded. Sheets new to a frame are
// decoded side by side on worker threads; on the first frame of a GPU
// renderer they and the texts are made while the driver readies itself.
#include <SDL.h>

#include <future>
#include <memory>
#include <string>
#include <utility>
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
  explicit SdlRenderer(SdlVideo& video);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the canvas, black where nothing covers it (call SdlVideo::Clear
  // first for the bars).
  void Draw(engine::Scene& scene);

  // A sheet image read from its file, not yet handed to the renderer.
  struct DecodedSheet {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};  // SDL renderer
    std::unique_ptr<SoftMips> mips;                                                          // SoftRaster
    int width = 0;
    int height = 0;
    std::string error;
  };

  SdlText& text() { return m_text; }
  // Textures decoded from sheet images so far.
  size_t texturesDecoded() const { return m_decoded; }
  // Decoded sheets alive now (any renderer's).
  static size_t liveSheets();

  static constexpr float kPressedShade = 0.78f;
  static constexpr float kHoverLighten = 0.16f;  // toward white
  static constexpr SDL_Color kFocusColor{255, 214, 30, 255};

 private:
  // What a batch of triangles is painted with: nothing (solid colour), an
  // SDL texture, or pixels for SoftRaster.
  struct Paint {
    SDL_Texture* texture = nullptr;
    const std::vector<SoftImage>* levels = nullptr;
    bool linear = false;  // sheets are filtered when scaled; text lands on whole pixels
    bool textured() const { return texture || levels; }
  };
  struct SheetBackend;
  // The last object whose image hides everything before it in `order` and
  // the whole canvas; false (index 0) when there is none.
  static bool FindBackdrop(const std::vector<engine::GameObject*>& order, const engine::Affine2& toPixels,
                           const SDL_Rect& clip, size_t& index);
  // Starts decoding the sheets the frame will draw that have no texture yet.
  void DecodeAhead(const std::vector<engine::GameObject*>& order, size_t first, bool always);
  const SheetBackend* Current(const engine::Texture& t) const;
  void Install(engine::Texture& t, DecodedSheet d);
  // Pixels made at run time into the texture's backend, again when their
  // revision changed; false when there is nothing to show.
  bool Upload(engine::Texture& t);
  void WarmUp(const SDL_Rect& clip);
  void FillCanvas(const SDL_Rect& clip);
  // False when the sheet image could not be decoded.
  bool PaintFor(const engine::Sprite& sprite, Paint& paint, int& width, int& height);
  void DrawImage(const engine::Image& img, const engine::Affine2& m, SDL_Color c);
  void DrawText(const engine::Text& t, const engine::Affine2& m, SDL_Color c);
  // Nine-slice quads of a sprite over r; uv is u0, v0, u1, v1 of the sprite.
  void SlicedQuads(const engine::Affine2& m, engine::Rect r, const engine::Sprite& sprite, const float uv[4],
                   float spriteW, float spriteH, float sliceBorder, SDL_Color c);
  // A rounded box (the interface's "UI/round") in one colour.
  void DrawRound(const engine::Affine2& m, engine::Rect r, float border, SDL_Color c);
  void DrawFocusAndHover(const engine::GameObject& o, const engine::Affine2& m, bool focused, bool hovered);
  // What SdlText is asked for to draw t; false when nothing is drawn.
  bool TextRequest(const engine::Text& t, SdlText::Request& q) const;
  void PrefetchTexts(const std::vector<engine::GameObject*>& order, size_t first);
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
  std::vector<std::pair<engine::Texture*, std::future<DecodedSheet>>> m_pending;
  SDL_Texture* m_white = nullptr;  // 1x1, for solid colour on a GPU renderer
  std::weak_ptr<int> m_whiteLife;
  bool m_warmedUp = false;
  engine::SpritePtr m_round;  // focus ring and hover glow
};

}  // namespace platform
