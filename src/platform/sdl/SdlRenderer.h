#pragma once
// Draws the engine scene with an SDL renderer.
// Supports: objects in scene order, active and with an enabled Image or
// Text; colour tint and alpha (clamped for drawing only); sprites from
// their sheets (decoded on first use, the texture kept in the sheet so it
// goes with it; filtered bilinearly when scaled; of a large sheet only the
// sprites drawn are decoded, each its own texture, a few kept per sheet; a
// big picture not drawn for ten seconds lets its texture go); plain rectangles for images without a sprite;
// Simple (with preserveAspect), Sliced (nine-slice) and Filled (horizontal, vertical, radial 360 from the top) images;
// rotation, scale and parents through the full local-to-canvas transform; text (see SdlText) with alignment, wrapping,
// best fit, outline and glyph centring; a darker look for a pressed button, a lighter one with a glow for the hovered
// one, and a ring around the keyboard's focus. On SDL's renderers a backdrop over the whole window is a clear of its
// colour; on a GPU one a big, mostly clear picture is drawn only in the cells where it shows. Objects before (in scene
// order) the last opaque, sprite-less, unrotated image that covers the whole canvas are hidden by it and skipped: their
// sheets are not decoded. Sheets new to a frame are decoded side by side on worker threads; on the first frame of a GPU
// renderer they and the texts are made while the driver readies itself.
#include <SDL.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "platform/png/PngFile.h"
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

  // Which cells of a big picture hold a visible texel, a texel's margin
  // included so linear filtering at a kept cell's edge reads only kept
  // texels: the empty ones are not drawn (a ring's middle, a trail's
  // background). Empty when every cell is kept.
  struct Coverage {
    static constexpr int kCell = 32;  // texels
    int width = 0, height = 0;        // of the texture
    std::vector<uint8_t> kept;        // row by row, from the top
    bool any() const { return !kept.empty(); }
    // The last column and row may be partial.
    int columns() const { return (width + kCell - 1) / kCell; }
    int rows() const { return (height + kCell - 1) / kCell; }
    // From the picture's alpha; none under 256 x 256 texels or without alpha.
    static Coverage Of(const SDL_Surface& s);
  };
  // A sheet image (or the part of it one sprite needs) read from its file,
  // not yet handed to the renderer.
  struct DecodedSheet {
    PngArea want;    // what was asked for (empty: all of it)
    PngArea area;    // what was decoded, in the sheet's pixels
    int shrink = 1;  // the surface holds the area at 1/shrink of its size
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};  // SDL renderer
    std::unique_ptr<SoftMips> mips;                                                          // SoftRaster
    Coverage coverage;                                                                       // SDL renderer, whole
    int width = 0;
    int height = 0;
    std::string error;
  };

  // A sheet (part) being decoded on a worker.
  struct Pending {
    engine::Texture* texture;
    PngArea area;
    std::future<DecodedSheet> decoded;
  };
  struct Prefetch {
    std::vector<Pending> sheets;
    std::unique_ptr<SdlText> texts;  // the texts' pixels, made without a renderer
    void clear() {
      sheets.clear();  // waits for decodes still running
      texts.reset();
    }
  };
  // Makes the texts' pixels and decodes the sheets the scene's first frame
  // will draw, before there is a renderer, on the calling thread: files and
  // fonts only, safe on any thread. The sheets not decoded yet when `stop`
  // turns true are left to the first frame. The renderer takes them over
  // with Adopt.
  static Prefetch PrefetchFirstFrame(engine::Scene& scene, const Letterbox& box, const SDL_Rect& clip, bool soft,
                                     const std::atomic<bool>* stop = nullptr);
  void Adopt(Prefetch decodes);

  SdlText& text() { return m_text; }
  // Readies a GPU driver's textured drawing ahead of the first frame
  // (otherwise done by that frame). Renderer thread only, like Draw.
  void WarmUp();
  // Textures decoded from sheet images so far.
  size_t texturesDecoded() const { return m_decoded; }
  // Empty cells of big pictures left undrawn in the last frame.
  size_t cellsSkipped() const { return m_cellsSkipped; }
  // Decoded sheets alive now (any renderer's).
  static size_t liveSheets();
  // Sheets larger than this many pixels are decoded a sprite at a time.
  static constexpr int64_t kWholeSheetPixels = int64_t(1024) * 1024;
  // Sprites of one large sheet kept decoded at once.
  static constexpr size_t kRegionsPerSheet = 2;
  // A whole sheet this large (pixels) that is not drawn for this many
  // frames gives its texture back; it is decoded again when next drawn.
  static constexpr int64_t kIdleReleasePixels = int64_t(512) * 512;
  static constexpr uint64_t kIdleFrames = 600;
  // A picture of one sprite this large (pixels, even sides) drawn at half
  // its size or less gets a GPU texture of half its size, box-filtered (the
  // GPU samples without mip levels, so it looks the same; a quarter of the
  // bytes to upload): the start screen's trail in a window of the default
  // size. Drawn larger later (a bigger window), it is decoded again whole.
  static constexpr int64_t kHalfLevelPixels = kIdleReleasePixels;

  static constexpr float kPressedShade = 0.78f;
  static constexpr float kHoverLighten = 0.16f;  // toward white
  static constexpr SDL_Color kFocusColor{255, 214, 30, 255};

 private:
  // What a batch of triangles is painted with: nothing (solid colour), an
  // SDL texture, or pixels for SoftRaster.
  struct Paint {
    SDL_Texture* texture = nullptr;
    const std::vector<SoftImage>* levels = nullptr;
    const Coverage* coverage = nullptr;  // of the whole texture
    bool linear = false;                 // sheets are filtered when scaled; text lands on whole pixels
    bool textured() const { return texture || levels; }
  };
  struct SheetBackend;
  struct Region;
  // A sheet (part) to decode, at 1/shrink of its size.
  struct Want {
    engine::Texture* texture;
    PngArea area;
    int shrink = 1;
  };
  // The least reduction `img` (showing `sprite` of `t`) may be drawn from:
  // 2 when a half-size texture of the whole sheet holds every pixel it
  // shows, else 1.
  static int ShrinkFor(const engine::Texture& t, const engine::Sprite& sprite, const engine::Image& img,
                       const engine::Affine2& toPixels, bool soft);
  // What of `t` to decode for `sprite`: all of a small sheet (empty), else
  // the sprite's own rectangle.
  static PngArea AreaFor(const engine::Texture& t, const engine::Sprite& sprite);
  // The last object whose image hides everything before it in `order` and
  // the whole canvas; false (index 0) when there is none. `image`, if asked
  // for, is that image.
  static bool FindBackdrop(const std::vector<engine::GameObject*>& order, const engine::Affine2& toPixels,
                           const SDL_Rect& clip, size_t& index, const engine::Image** image = nullptr);
  // The sheets (or sprite parts) drawn from `first` on that `decoded` says
  // are not there yet.
  static std::vector<Want> Wanted(const std::vector<engine::GameObject*>& order, size_t first,
                                  const engine::Affine2& toPixels, bool soft,
                                  const std::function<bool(const engine::Texture&, const engine::Sprite&)>& decoded);
  static void StartDecodes(const std::vector<Want>& wanted, bool soft, std::vector<Pending>& into);
  // Starts decoding the sheets the frame will draw that have no texture yet.
  void DecodeAhead(const std::vector<engine::GameObject*>& order, size_t first, bool always);
  const SheetBackend* Current(const engine::Texture& t) const;
  // The decoded part of t's sheet holding `area`, if there is one.
  Region* Holding(const engine::Texture& t, const engine::RectInt& area) const;
  // True when nothing is left to decode for `sprite` (or it failed before).
  bool Decoded(const engine::Texture& t, const engine::Sprite& sprite) const;
  void Install(engine::Texture& t, DecodedSheet d);
  // Pixels made at run time into the texture's backend, again when their
  // revision changed; false when there is nothing to show.
  bool Upload(engine::Texture& t);

  void FillCanvas(const SDL_Rect& clip);
  // False when the sheet image could not be decoded. `from` is the part of
  // the sheet the paint's pixels hold (texture coordinates are relative to it).
  // `shrink`: the reduction the draw allows (see ShrinkFor).
  bool PaintFor(const engine::Sprite& sprite, Paint& paint, engine::RectInt& from, int shrink = 1);
  void DrawImage(const engine::Image& img, const engine::Affine2& m, SDL_Color c);
  void DrawText(const engine::Text& t, const engine::Affine2& m, SDL_Color c);
  // Nine-slice quads of a sprite over r; uv is u0, v0, u1, v1 of the sprite.
  void SlicedQuads(const engine::Affine2& m, engine::Rect r, const engine::Sprite& sprite, const float uv[4],
                   float spriteW, float spriteH, float sliceBorder, SDL_Color c);
  // A rounded box (the interface's "UI/round") in one colour.
  void DrawRound(const engine::Affine2& m, engine::Rect r, float border, SDL_Color c);
  void DrawFocusAndHover(const engine::GameObject& o, const engine::Affine2& m, bool focused, bool hovered);
  // What SdlText is asked for to draw t at this letterbox scale; false when
  // nothing is drawn.
  static bool TextRequest(const engine::Text& t, float scale, SdlText::Request& q);
  static std::vector<SdlText::Request> TextRequests(const std::vector<engine::GameObject*>& order, size_t first,
                                                    float scale);
  void PrefetchTexts(const std::vector<engine::GameObject*>& order, size_t first);
  // Queues a quad: local rect corners and the texture rect (u0,v0 top-left).
  void Quad(const engine::Affine2& m, engine::Rect local, float u0, float v0, float u1, float v1, SDL_Color c);
  // The whole texture over r, only its covered cells, on one grid of
  // vertices so neighbouring cells share their edges exactly.
  void CoveredQuads(const engine::Affine2& m, engine::Rect r, const Coverage& cover, SDL_Color c);
  void Flush(const Paint& paint);

  SdlVideo& m_video;
  bool m_fast;
  SdlText m_text;
  SoftRaster m_raster;
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
  size_t m_decoded = 0;
  size_t m_cellsSkipped = 0;
  std::vector<Pending> m_pending;
  uint64_t m_frame = 0;
  uint64_t m_draws = 0;           // sprite parts drawn, for their age
  uint64_t m_frameFirstDraw = 1;  // m_draws of this frame's first
  // Big whole sheets, watched for idleness; a live backend means a live texture.
  struct Watched {
    std::weak_ptr<SheetBackend> backend;
    engine::Texture* texture;
  };
  std::vector<Watched> m_big;
  void ReleaseIdle();
  SDL_Texture* m_white = nullptr;  // 1x1, for solid colour on a GPU renderer
  std::weak_ptr<int> m_whiteLife;
  bool m_warmedUp = false;
  bool m_drawn = false;
  engine::SpritePtr m_round;  // focus ring and hover glow
};

}  // namespace platform
