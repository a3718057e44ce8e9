#pragma once
// Turns the visible scene into the frame's DrawList (see DrawList.h).
// Supports: objects in scene order, active and with an enabled Image or
// Text; colour tint and alpha (clamped, NaN as 0); sprites through the
// texture cache, or plain colour without one; Simple (with preserveAspect),
// Sliced (nine-slice) and Filled (horizontal, vertical, radial 360 from the
// top) images; rotation, scale and parents through the full local-to-canvas
// transform; text through the text cache with alignment, wrapping, best fit
// (with the player's text size), outline and glyph centring, unturned text
// on whole pixels; a darker look for a pressed button, a lighter one with a
// glow for the hovered one, a ring around the keyboard's focus; the canvas
// letterboxed in dark bars, nothing drawn into them.
// A backdrop: the last opaque, sprite-less, unturned image that covers the
// whole canvas hides everything before it in scene order, which is skipped
// (its sheets are not even decoded); when it also covers the whole output
// it is the list's clear colour instead of a quad.
// Ambient graphics (the falling background) are drawn like the rest, but
// a frame where only they moved says so (DrawList::onlyAmbientMotion).
// Pictures met for the first time are decoded on the worker pool, all of
// the frame's at once; Build waits for them (at most kPictureWaitSeconds)
// and walks the scene again, so a frame never shows without them.
#include <cstdint>
#include <vector>

#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/TextCache.h"
#include "engine/TextureCache.h"
#include "engine/UI.h"

namespace engine {

class SceneDraw {
 public:
  SceneDraw() = default;
  SceneDraw(const SceneDraw&) = delete;
  SceneDraw& operator=(const SceneDraw&) = delete;

  // The frame for an output of this many pixels; valid until the next Build.
  const DrawList& Build(Scene& scene, int outputWidth, int outputHeight);
  const DrawList& list() const { return m_list; }
  // The backend has the list's uploads: their pixels go now, not at the
  // next Build (at the first frame they are some 14 MB).
  void UploadsTaken() {
    m_list.uploads.clear();
    m_textures.UploadsTaken();
  }
  const Letterbox& letterbox() const { return m_box; }

  TextureCache& textures() { return m_textures; }
  TextCache& texts() { return m_texts; }
  // The backend's textures are gone (a new renderer).
  void ForgetBackend() { m_textures.ForgetBackend(); }

  static constexpr double kPictureWaitSeconds = 2;
  static constexpr float kPressedShade = 0.78f;
  static constexpr float kHoverLighten = 0.16f;  // toward white
  static constexpr Color32 kFocusColor{255, 214, 30, 255};
  static constexpr Color32 kBarColor{20, 20, 24, 255};
  // Pixels of screen a textured triangle may cover. SDL 2.26's software
  // renderer multiplies a texel coordinate by eight times the triangle's
  // area in an int: a 1024-texel picture turned at full size overflows it
  // and reads outside the texture. 2^31 / (8 x 4096 texels), halved.
  static constexpr float kMaxTexturedTriangle = 32768;

 private:
  // Texture of text commands until the frame's atlas is known.
  static constexpr TextureId kAtlasPending = ~TextureId{0};

  // The visible scene into the list's geometry (uploads are kept).
  void Walk(Scene& scene);
  void Begin(TextureId texture, bool ambient);
  void Close();
  uint32_t Base() const;  // next vertex, counted from the command's first
  bool Inside(const DrawVertex& v) const;
  // A convex shape, cut to the clip, as a fan of triangles.
  void Polygon(const DrawVertex* corners, int n);
  // Indexes a triangle of the open command's vertices, in pieces when it is
  // textured and larger than kMaxTexturedTriangle.
  void Triangle(int i0, int i1, int i2);
  // Two triangles: local rect corners and the texture rect (u0,v0 top-left).
  void Quad(const Affine2& m, Rect local, float u0, float v0, float u1, float v1, Color32 c);
  void DrawImage(const Image& img, const Affine2& m, Color32 c, bool ambient);
  void DrawText(const Text& t, const Affine2& m, Color32 c, bool ambient);
  // Nine-slice quads of a sprite over r; `use` says where it lies.
  void SlicedQuads(const Affine2& m, Rect r, const Sprite& sprite, const TextureCache::Use& use, float sliceBorder,
                   Color32 c);
  // A rounded box, filled ("UI/round") or only its outline ("UI/frame").
  void DrawRound(const Affine2& m, Rect r, float border, Color32 c, bool outline = false);
  void DrawFocusAndHover(const GameObject& o, const Affine2& m, bool focused, bool hovered);
  // Text vertices hold atlas pixels until the atlas's size is known.
  void FinishTexts();
  uint64_t HashOfStill() const;

  DrawList m_list;
  Letterbox m_box;
  RectInt m_clip;
  std::vector<bool> m_ambient;  // per command
  TextureCache m_textures;
  TextCache m_texts;
  SpritePtr m_round;  // hover glow
  SpritePtr m_frame;  // focus ring
  uint64_t m_lastStill = 0;
};

}  // namespace engine
