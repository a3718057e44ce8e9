// Software rasteriser; see SoftRaster.h for what is supported.
#include "platform/sdl/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// x * y / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

inline int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Straight-alpha source over the destination, as SDL_BLENDMODE_BLEND.
inline void Blend(Uint32& dst, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
  if (sa == 0) return;
  if (sa == 255) {
    dst = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
    return;
  }
  uint32_t d = dst, inv = 255 - sa;
  uint32_t r = Mul255(sr, sa) + Mul255((d >> 16) & 0xFF, inv);
  uint32_t g = Mul255(sg, sa) + Mul255((d >> 8) & 0xFF, inv);
  uint32_t b = Mul255(sb, sa) + Mul255(d & 0xFF, inv);
  uint32_t a = sa + Mul255(d >> 24, inv);
  dst = (a << 24) | (r << 16) | (g << 8) | b;
}

template <bool Modulate>
void TexturedSpan(Uint32* out, int count, const SoftImage& img, float u, float v, float du, float dv, SDL_Color c) {
  const float maxU = static_cast<float>(img.width) - 0.5f, maxV = static_cast<float>(img.height) - 0.5f;
  for (int i = 0; i < count; ++i, u += du, v += dv) {
    int iu = static_cast<int>(std::clamp(u, 0.0f, maxU));
    int iv = static_cast<int>(std::clamp(v, 0.0f, maxV));
    uint32_t t = img.pixels[iv * img.pitch + iu];
    uint32_t a = t >> 24;
    if (a == 0) continue;
    uint32_t r = (t >> 16) & 0xFF, g = (t >> 8) & 0xFF, b = t & 0xFF;
    if constexpr (Modulate) {
      r = Mul255(r, c.r);
      g = Mul255(g, c.g);
      b = Mul255(b, c.b);
      a = Mul255(a, c.a);
    }
    Blend(out[i], r, g, b, a);
  }
}

}  // namespace

SoftMips::SoftMips(SDL_Surface* s, int maxLevels) {
  if (!s) return;
  m_surfaces.push_back(s);
  while (static_cast<int>(m_surfaces.size()) < maxLevels) {
    SDL_Surface* prev = m_surfaces.back();
    if (prev->w < 2 || prev->h < 2) break;
    int w = prev->w / 2, h = prev->h / 2;
    SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!next) break;
    const int sp = prev->pitch / 4, dp = next->pitch / 4;
    const auto* src = static_cast<const Uint32*>(prev->pixels);
    auto* dst = static_cast<Uint32*>(next->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Weighted by alpha so clear pixels do not darken the edges.
        uint32_t r = 0, g = 0, b = 0, a = 0;
        for (int k = 0; k < 4; ++k) {
          uint32_t p = src[(2 * y + k / 2) * sp + 2 * x + k % 2], pa = p >> 24;
          r += ((p >> 16) & 0xFF) * pa;
          g += ((p >> 8) & 0xFF) * pa;
          b += (p & 0xFF) * pa;
          a += pa;
        }
        dst[y * dp + x] = a ? (((a + 2) / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a) : 0;
      }
    m_surfaces.push_back(next);
  }
  for (SDL_Surface* m : m_surfaces) m_images.push_back({static_cast<const Uint32*>(m->pixels), m->w, m->h, m->pitch / 4});
}

SoftMips::~SoftMips() {
  for (SDL_Surface* s : m_surfaces) SDL_FreeSurface(s);
}

void SoftRaster::SetTarget(SDL_Surface* s) {
  m_pixels = s ? static_cast<Uint32*>(s->pixels) : nullptr;
  m_width = s ? s->w : 0;
  m_height = s ? s->h : 0;
  m_pitch = s ? s->pitch / 4 : 0;
  m_clip = {0, 0, m_width, m_height};
}

void SoftRaster::SetClip(const SDL_Rect& clip) {
  SDL_Rect all{0, 0, m_width, m_height};
  if (!SDL_IntersectRect(&clip, &all, &m_clip)) m_clip = {0, 0, 0, 0};
}

void SoftRaster::FillRect(const SDL_Rect& r, SDL_Color c) {
  SDL_Rect all{0, 0, m_width, m_height}, x;
  if (!m_pixels || !SDL_IntersectRect(&r, &all, &x)) return;
  Uint32 v = (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
  for (int y = x.y; y < x.y + x.h; ++y) std::fill_n(m_pixels + y * m_pitch + x.x, x.w, v);
}

void SoftRaster::Draw(const std::vector<SoftImage>& levels, const SDL_Vertex* v, const int* idx, int count) {
  if (!m_pixels) return;
  for (int i = 0; i + 2 < count; i += 3) {
    SDL_Color c = v[idx[i]].color;
    if (c.a != 0) Triangle(levels, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], c);
  }
}

void SoftRaster::Triangle(const std::vector<SoftImage>& levels, const SDL_Vertex& va, const SDL_Vertex& vb,
                          const SDL_Vertex& vc, SDL_Color color) {
  // Positions in 1/16 pixel, exact integers from here on.
  constexpr float kSub = 16;
  constexpr float kLimit = 1 << 26;
  const SDL_Vertex* p[3] = {&va, &vb, &vc};
  int64_t X[3], Y[3];
  for (int i = 0; i < 3; ++i) {
    float x = p[i]->position.x * kSub, y = p[i]->position.y * kSub;
    if (!(std::fabs(x) < kLimit && std::fabs(y) < kLimit)) return;  // also NaN
    X[i] = std::llround(x);
    Y[i] = std::llround(y);
  }
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    std::swap(p[1], p[2]);
  }
  int x0 = std::max<int64_t>(m_clip.x, FloorDiv(std::min({X[0], X[1], X[2]}), 16));
  int x1 = std::min<int64_t>(m_clip.x + m_clip.w - 1, FloorDiv(std::max({X[0], X[1], X[2]}), 16));
  int y0 = std::max<int64_t>(m_clip.y, FloorDiv(std::min({Y[0], Y[1], Y[2]}), 16));
  int y1 = std::min<int64_t>(m_clip.y + m_clip.h - 1, FloorDiv(std::max({Y[0], Y[1], Y[2]}), 16));
  if (x0 > x1 || y0 > y1) return;

  // Edge a->b: E(P) = dx*(Py-Ya) - dy*(Px-Xa), inside when >= 0. A pixel
  // centre exactly on an edge belongs to one side only: shared edges run
  // in opposite directions in the two triangles.
  struct Edge {
    int64_t dx, dy, xa, ya, bias;
  } e[3];
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    e[i].dx = X[j] - X[i];
    e[i].dy = Y[j] - Y[i];
    e[i].xa = X[i];
    e[i].ya = Y[i];
    e[i].bias = (e[i].dy > 0 || (e[i].dy == 0 && e[i].dx < 0)) ? 0 : -1;
  }

  // Texture coordinates are affine in screen space (a quad is the affine
  // image of its rectangle), so one plane per triangle is exact.
  const SoftImage* img = nullptr;
  float u0 = 0, v0 = 0, dudx = 0, dudy = 0, dvdx = 0, dvdy = 0, px0 = 0, py0 = 0;
  if (!levels.empty()) {
    float fx[3], fy[3];
    for (int i = 0; i < 3; ++i) {
      fx[i] = X[i] / kSub;
      fy[i] = Y[i] / kSub;
    }
    float det = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fx[2] - fx[0]) * (fy[1] - fy[0]);
    auto plane = [&](float a0, float a1, float a2, float& ddx, float& ddy) {
      ddx = ((a1 - a0) * (fy[2] - fy[0]) - (a2 - a0) * (fy[1] - fy[0])) / det;
      ddy = ((a2 - a0) * (fx[1] - fx[0]) - (a1 - a0) * (fx[2] - fx[0])) / det;
    };
    plane(p[0]->tex_coord.x, p[1]->tex_coord.x, p[2]->tex_coord.x, dudx, dudy);
    plane(p[0]->tex_coord.y, p[1]->tex_coord.y, p[2]->tex_coord.y, dvdx, dvdy);
    // Mip level: at most two texels per pixel.
    const SoftImage& base = levels[0];
    float rho = std::max(std::hypot(dudx * base.width, dvdx * base.height), std::hypot(dudy * base.width, dvdy * base.height));
    size_t level = 0;
    while (level + 1 < levels.size() && rho >= 2) {
      rho /= 2;
      ++level;
    }
    img = &levels[level];
    u0 = p[0]->tex_coord.x * img->width;
    v0 = p[0]->tex_coord.y * img->height;
    dudx *= img->width;
    dudy *= img->width;
    dvdx *= img->height;
    dvdy *= img->height;
    px0 = fx[0];
    py0 = fy[0];
  }
  const bool modulate = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
  const Uint32 solid = (Uint32(color.a) << 24) | (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;

  for (int y = y0; y <= y1; ++y) {
    const int64_t py = int64_t(y) * 16 + 8;
    int64_t lo = x0, hi = x1;
    bool empty = false;
    for (const Edge& ed : e) {
      int64_t k = ed.dx * (py - ed.ya) + ed.dy * ed.xa + ed.bias;  // E = k - dy*Px
      if (ed.dy == 0) {
        if (k < 0) empty = true;
      } else if (ed.dy > 0) {
        hi = std::min(hi, FloorDiv(FloorDiv(k, ed.dy) - 8, 16));
      } else {
        lo = std::max(lo, CeilDiv(CeilDiv(-k, -ed.dy) - 8, 16));
      }
    }
    if (empty || lo > hi) continue;
    Uint32* out = m_pixels + int64_t(y) * m_pitch + lo;
    int count = static_cast<int>(hi - lo + 1);
    if (!img) {
      if (color.a == 255) {
        std::fill_n(out, count, solid);
      } else {
        for (int i = 0; i < count; ++i) Blend(out[i], color.r, color.g, color.b, color.a);
      }
      continue;
    }
    float cx = lo + 0.5f - px0, cy = y + 0.5f - py0;
    float u = u0 + dudx * cx + dudy * cy, v = v0 + dvdx * cx + dvdy * cy;
    if (modulate)
      TexturedSpan<true>(out, count, *img, u, v, dudx, dvdx, color);
    else
      TexturedSpan<false>(out, count, *img, u, v, dudx, dvdx, color);
  }
}

}  // namespace platform
