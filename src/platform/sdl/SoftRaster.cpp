// Software rasteriser; see SoftRaster.h for what is supported.
#include "platform/sdl/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

inline int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Straight-alpha source over the destination, as SDL_BLENDMODE_BLEND:
// rgb = s*a + d*(1-a), alpha = a + d*(1-a) (the source alpha lane is lerped
// as 255). k runs 0..256 so an opaque source copies exactly. No branches: soft
// sprites are full of half-clear pixels a branch would mispredict on.
inline Uint32 Over(Uint32 d, Uint32 s, uint32_t sa) {
  uint32_t k = sa + (sa >> 7), inv = 256 - k;
  s |= 0xFF000000u;
  uint32_t rb = (((s & 0xFF00FFu) * k + (d & 0xFF00FFu) * inv) >> 8) & 0xFF00FFu;
  uint32_t ga = ((((s >> 8) & 0xFF00FFu) * k + ((d >> 8) & 0xFF00FFu) * inv)) & 0xFF00FF00u;
  return ga | rb;
}

// x * c / 255 for bytes, exact at 0 and 255.
inline uint32_t Scale(uint32_t x, uint32_t c) { return (x * (c + 1)) >> 8; }

inline Uint32 Modulated(Uint32 t, SDL_Color c) {
  return (Scale(t >> 24, c.a) << 24) | (Scale((t >> 16) & 0xFF, c.r) << 16) | (Scale((t >> 8) & 0xFF, c.g) << 8) |
         Scale(t & 0xFF, c.b);
}

#if defined(__SSE2__)
// Four pixels at once, 16 bits a channel; same arithmetic as Over.
struct Blend4 {
  __m128i zero = _mm_setzero_si128();
  __m128i mod;  // c + 1 per channel, for two pixels (lanes b g r a b g r a)
  __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  __m128i k256 = _mm_set1_epi16(256);
  explicit Blend4(SDL_Color c)
      : mod(_mm_set_epi16(c.a + 1, c.r + 1, c.g + 1, c.b + 1, c.a + 1, c.r + 1, c.g + 1, c.b + 1)) {}

  template <bool Modulate>
  __m128i Half(__m128i s, __m128i d) const {
    if constexpr (Modulate) s = _mm_srli_epi16(_mm_mullo_epi16(s, mod), 8);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    __m128i k = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    __m128i inv = _mm_sub_epi16(k256, k);
    s = _mm_or_si128(s, alpha255);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, k), _mm_mullo_epi16(d, inv)), 8);
  }
  template <bool Modulate>
  __m128i Over(__m128i src, __m128i dst) const {
    __m128i lo = Half<Modulate>(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
    __m128i hi = Half<Modulate>(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
    return _mm_packus_epi16(lo, hi);
  }
};
#endif

// Texture coordinates step in 16.16 fixed point along the span; Clamp only
// when the span's ends fall outside the picture.
template <bool Modulate, bool Clamp>
void TexturedSpan(Uint32* out, int count, const SoftImage& img, int32_t fu, int32_t fv, int32_t su, int32_t sv,
                  SDL_Color c) {
  // Locals: writes through `out` could otherwise alias the image fields.
  const int32_t maxU = img.width - 1, maxV = img.height - 1, pitch = img.pitch;
  const Uint32* const pixels = img.pixels;
  auto fetch = [&](int32_t u, int32_t v) {
    int32_t iu = u >> 16, iv = v >> 16;
    if constexpr (Clamp) {
      iu = std::clamp(iu, 0, maxU);
      iv = std::clamp(iv, 0, maxV);
    }
    return pixels[iv * pitch + iu];
  };
  int i = 0;
#if defined(__SSE2__)
  const Blend4 blend(c);
  if (!Clamp && su == 65536 && sv == 0) {
    // One texel a pixel along a row: four loaded at once.
    const Uint32* row = pixels + (fv >> 16) * pitch + (fu >> 16);
    for (; i + 4 <= count; i += 4) {
      __m128i* o = reinterpret_cast<__m128i*>(out + i);
      __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
      _mm_storeu_si128(o, blend.Over<Modulate>(src, _mm_loadu_si128(o)));
    }
    fu += i * su;
  }
  for (; i + 4 <= count; i += 4, fu += 4 * su, fv += 4 * sv) {
    __m128i src = _mm_set_epi32(static_cast<int>(fetch(fu + 3 * su, fv + 3 * sv)),
                                static_cast<int>(fetch(fu + 2 * su, fv + 2 * sv)),
                                static_cast<int>(fetch(fu + su, fv + sv)), static_cast<int>(fetch(fu, fv)));
    __m128i* o = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(o, blend.Over<Modulate>(src, _mm_loadu_si128(o)));
  }
#endif
  for (; i < count; ++i, fu += su, fv += sv) {
    Uint32 t = fetch(fu, fv);
    if constexpr (Modulate) t = Modulated(t, c);
    out[i] = Over(out[i], t, t >> 24);
  }
}

// Bilinear: the four texels around the sample point, weighted in 1/256
// steps, edges clamped. Straight alpha is interpolated as it is, like a GPU
// with a straight-alpha texture.
template <bool Modulate>
void LinearSpan(Uint32* out, int count, const SoftImage& img, int32_t fu, int32_t fv, int32_t su, int32_t sv,
                SDL_Color c) {
  const int32_t maxU = img.width - 1, maxV = img.height - 1, pitch = img.pitch;
  const Uint32* const pixels = img.pixels;
  // Texel centres sit at half coordinates.
  fu -= 1 << 15;
  fv -= 1 << 15;
  auto lerp2 = [](uint32_t x, uint32_t y, uint32_t w) { return ((x * (256 - w) + y * w) >> 8) & 0x00FF00FFu; };
  if (sv == 0) {
    // A row of an upright picture: both source rows and their weight are
    // the same for the whole span.
    const int32_t iv = fv >> 16;
    const uint32_t wy = (static_cast<uint32_t>(fv) >> 8) & 0xFF;
    const Uint32* r0 = pixels + std::clamp(iv, 0, maxV) * pitch;
    const Uint32* r1 = pixels + std::clamp(iv + 1, 0, maxV) * pitch;
    for (int i = 0; i < count; ++i, fu += su) {
      const int32_t iu = fu >> 16;
      const uint32_t wx = (static_cast<uint32_t>(fu) >> 8) & 0xFF;
      const int32_t u0 = std::clamp(iu, 0, maxU), u1 = std::clamp(iu + 1, 0, maxU);
      const Uint32 a = r0[u0], b = r0[u1], d = r1[u0], e = r1[u1];
      const uint32_t top0 = lerp2(a & 0x00FF00FFu, b & 0x00FF00FFu, wx);
      const uint32_t top1 = lerp2((a >> 8) & 0x00FF00FFu, (b >> 8) & 0x00FF00FFu, wx);
      const uint32_t bot0 = lerp2(d & 0x00FF00FFu, e & 0x00FF00FFu, wx);
      const uint32_t bot1 = lerp2((d >> 8) & 0x00FF00FFu, (e >> 8) & 0x00FF00FFu, wx);
      Uint32 t = lerp2(top0, bot0, wy) | (lerp2(top1, bot1, wy) << 8);
      if constexpr (Modulate) t = Modulated(t, c);
      const uint32_t alpha = t >> 24;
      if (alpha == 255 && !Modulate)
        out[i] = t;
      else if (alpha != 0)
        out[i] = Over(out[i], t, alpha);
    }
    return;
  }
  for (int i = 0; i < count; ++i, fu += su, fv += sv) {
    int32_t iu = fu >> 16, iv = fv >> 16;
    const uint32_t wx = (static_cast<uint32_t>(fu) >> 8) & 0xFF, wy = (static_cast<uint32_t>(fv) >> 8) & 0xFF;
    const int32_t u0 = std::clamp(iu, 0, maxU), u1 = std::clamp(iu + 1, 0, maxU);
    const int32_t v0 = std::clamp(iv, 0, maxV), v1 = std::clamp(iv + 1, 0, maxV);
    const Uint32 a = pixels[v0 * pitch + u0], b = pixels[v0 * pitch + u1];
    const Uint32 d = pixels[v1 * pitch + u0], e = pixels[v1 * pitch + u1];
    // Two channels at a time (bytes 0 and 2, then 1 and 3), 8.8 fixed point.
    const uint32_t top0 = lerp2(a & 0x00FF00FFu, b & 0x00FF00FFu, wx);
    const uint32_t top1 = lerp2((a >> 8) & 0x00FF00FFu, (b >> 8) & 0x00FF00FFu, wx);
    const uint32_t bot0 = lerp2(d & 0x00FF00FFu, e & 0x00FF00FFu, wx);
    const uint32_t bot1 = lerp2((d >> 8) & 0x00FF00FFu, (e >> 8) & 0x00FF00FFu, wx);
    Uint32 t = lerp2(top0, bot0, wy) | (lerp2(top1, bot1, wy) << 8);
    if constexpr (Modulate) t = Modulated(t, c);
    out[i] = Over(out[i], t, t >> 24);
  }
}

template <bool Modulate>
void TexturedSpan(Uint32* out, int count, const SoftImage& img, float u, float v, float du, float dv, SDL_Color c,
                  bool linear) {
  constexpr float kOne = 65536.0f;
  int32_t fu = static_cast<int32_t>(std::lround(std::clamp(u, -1.0f, img.width + 1.0f) * kOne));
  int32_t fv = static_cast<int32_t>(std::lround(std::clamp(v, -1.0f, img.height + 1.0f) * kOne));
  const int32_t su = static_cast<int32_t>(std::lround(du * kOne)), sv = static_cast<int32_t>(std::lround(dv * kOne));
  // Drawn at its own size on whole pixels, every sample sits on a texel
  // centre: filtering would give the texel itself, so it is fetched as is.
  const bool oneToOne = su == 65536 && sv == 0 && (fu & 0xFFFF) == 0x8000 && (fv & 0xFFFF) == 0x8000;
  // A turning picture (the spinning rays) at its own size or smaller takes
  // the nearest texel of its mip level: filtering it costs four times as
  // much and does not show while it moves. Upright or enlarged pictures are
  // filtered, so still flags keep smooth diagonals at every window size.
  constexpr int64_t kOneTexel = 65536;
  const bool enlarged = int64_t(su) * su + int64_t(sv) * sv < kOneTexel * kOneTexel;
  if (linear && !oneToOne && (sv == 0 || enlarged)) {
    LinearSpan<Modulate>(out, count, img, fu, fv, su, sv, c);
    return;
  }
  int64_t endU = fu + int64_t(su) * (count - 1), endV = fv + int64_t(sv) * (count - 1);
  auto inside = [](int64_t f, int size) { return f >= 0 && (f >> 16) < size; };
  if (inside(fu, img.width) && inside(endU, img.width) && inside(fv, img.height) && inside(endV, img.height))
    TexturedSpan<Modulate, false>(out, count, img, fu, fv, su, sv, c);
  else
    TexturedSpan<Modulate, true>(out, count, img, fu, fv, su, sv, c);
}

void SolidSpan(Uint32* out, int count, SDL_Color c) {
  const Uint32 s = (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
  if (c.a == 255) {
    std::fill_n(out, count, s);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const Blend4 blend(c);
  const __m128i src = _mm_set1_epi32(static_cast<int>(s));
  for (; i + 4 <= count; i += 4) {
    __m128i* o = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(o, blend.Over<false>(src, _mm_loadu_si128(o)));
  }
#endif
  for (; i < count; ++i) out[i] = Over(out[i], s, c.a);
}

}  // namespace

void HalveStraightAlpha(const Uint32* src, int sp, Uint32* dst, int dp, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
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
}

SoftMips::SoftMips(SDL_Surface* s, int maxLevels) {
  if (!s) return;
  m_surfaces.push_back(s);
  while (static_cast<int>(m_surfaces.size()) < maxLevels) {
    SDL_Surface* prev = m_surfaces.back();
    if (prev->w < 2 || prev->h < 2) break;
    int w = prev->w / 2, h = prev->h / 2;
    SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!next) break;
    HalveStraightAlpha(static_cast<const Uint32*>(prev->pixels), prev->pitch / 4, static_cast<Uint32*>(next->pixels),
                       next->pitch / 4, w, h);
    m_surfaces.push_back(next);
  }
  for (SDL_Surface* m : m_surfaces)
    m_images.push_back({static_cast<const Uint32*>(m->pixels), m->w, m->h, m->pitch / 4});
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

void SoftRaster::Draw(const std::vector<SoftImage>& levels, const SDL_Vertex* v, const int* idx, int count,
                      bool linear) {
  if (!m_pixels) return;
  for (int i = 0; i + 2 < count; i += 3) {
    SDL_Color c = v[idx[i]].color;
    if (c.a != 0) Triangle(levels, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], c, linear);
  }
}

void SoftRaster::Triangle(const std::vector<SoftImage>& levels, const SDL_Vertex& va, const SDL_Vertex& vb,
                          const SDL_Vertex& vc, SDL_Color color, bool linear) {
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
    float rho =
        std::max(std::hypot(dudx * base.width, dvdx * base.height), std::hypot(dudy * base.width, dvdy * base.height));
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
      SolidSpan(out, count, color);
      continue;
    }
    float cx = lo + 0.5f - px0, cy = y + 0.5f - py0;
    float u = u0 + dudx * cx + dudy * cy, v = v0 + dvdx * cx + dvdy * cy;
    if (modulate)
      TexturedSpan<true>(out, count, *img, u, v, dudx, dvdx, color, linear);
    else
      TexturedSpan<false>(out, count, *img, u, v, dudx, dvdx, color, linear);
  }
}

}  // namespace platform
