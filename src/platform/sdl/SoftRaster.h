#pragma once
// Software rasteriser for the headless target (SDL's own software renderer
// blends a full-screen fill in ~2.4 ms and a rotated 500 px image in ~6 ms).
// Supports: triangles of one colour each, solid or textured (nearest texel, or
// bilinear between four, of a mip level chosen by the on-screen size), colour
// modulation, straight-alpha
// blending like SDL_BLENDMODE_BLEND, a clip rectangle, and an exact
// fill rule so triangles sharing an edge never blend a pixel twice.
#include <SDL.h>

#include <vector>

namespace platform {

// An ARGB8888 picture with straight alpha.
struct SoftImage {
  const Uint32* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // in pixels
};

// One half-size level (w x h) of a straight-alpha picture, alpha in the top
// byte of each word, the other three bytes filtered alike: each pixel the
// alpha-weighted mean of a 2 x 2 box, so clear pixels do not darken edges.
// Pitches in pixels.
void HalveStraightAlpha(const Uint32* src, int srcPitch, Uint32* dst, int dstPitch, int w, int h);

// Half-size levels of a picture (premultiplied box filter), level 0 first.
class SoftMips {
 public:
  SoftMips() = default;
  explicit SoftMips(SDL_Surface* argb, int maxLevels = 6);
  ~SoftMips();
  SoftMips(const SoftMips&) = delete;
  SoftMips& operator=(const SoftMips&) = delete;
  const std::vector<SoftImage>& levels() const { return m_images; }

 private:
  std::vector<SDL_Surface*> m_surfaces;  // owned; level 0 is the one handed in
  std::vector<SoftImage> m_images;
};

class SoftRaster {
 public:
  void SetTarget(SDL_Surface* argb);
  void SetClip(const SDL_Rect& clip);
  void FillRect(const SDL_Rect& r, SDL_Color c);  // no blending
  // Triangles (index triples), each in the colour of its first vertex; `levels`
  // empty for a solid colour; `linear` samples bilinearly.
  void Draw(const std::vector<SoftImage>& levels, const SDL_Vertex* vertices, const int* indices, int indexCount,
            bool linear = false);

 private:
  void Triangle(const std::vector<SoftImage>& levels, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                SDL_Color color, bool linear);

  Uint32* m_pixels = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_pitch = 0;
  SDL_Rect m_clip{0, 0, 0, 0};
};

}  // namespace platform
