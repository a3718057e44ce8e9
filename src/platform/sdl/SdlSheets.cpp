// The renderer's sheets: each decoded whole, at half its size, or one
// sprite's part at a time; made into textures; decoded ahead on workers or,
// for the first frame, before there is a renderer; and let go when a big one
// has not been drawn for a while. See SdlRenderer.h.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/sdl/RendererParts.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

using draw::kGpuFormat;
using draw::kGpuOrder;
using draw::PreserveAspect;
using draw::ToByte;
using engine::Affine2;
using engine::Rect;

// One decoded part of a large sheet: the pixels of the sprite drawn.
struct SdlRenderer::Region {
  engine::RectInt area;
  SDL_Texture* texture = nullptr;
  std::unique_ptr<SoftMips> mips;
  bool ok = false;    // false: it did not decode (kept so it is not tried every frame)
  uint64_t used = 0;  // when it was last drawn, in draws counted across frames
};

// The SDL texture of one sheet image, stored in engine::Texture::backend:
// all of it in `texture`/`mips`, or some of its sprites in `regions`. The
// weak reference tells whether its renderer (which frees all its textures
// itself) is still there.
struct SdlRenderer::SheetBackend {
  SDL_Texture* texture = nullptr;  // SDL renderer
  std::unique_ptr<SoftMips> mips;  // software rasteriser
  Coverage coverage;               // of `texture`
  std::vector<Region> regions;
  int width = 0;
  int height = 0;
  int shrink = 1;  // the whole sheet's texture is 1/shrink of its size
  std::weak_ptr<int> life;
  bool ok = false;
  // Pixels made at run time: the revision uploaded, kept alive while shown.
  uint64_t revision = 0;
  std::shared_ptr<const engine::PixelImage> pixels;
  SheetBackend() { ++s_live; }
  SheetBackend(const SheetBackend&) = delete;
  SheetBackend& operator=(const SheetBackend&) = delete;
  ~SheetBackend() {
    if (!life.expired()) {
      if (texture) SDL_DestroyTexture(texture);
      for (Region& r : regions)
        if (r.texture) SDL_DestroyTexture(r.texture);
    }
    --s_live;
  }
  bool whole() const { return texture || mips || (!ok && regions.empty()); }
  mutable uint64_t used = 0;  // the frame the whole sheet was last drawn in
  static inline std::atomic<int> s_live{0};
};

SdlRenderer::Coverage SdlRenderer::Coverage::Of(const SDL_Surface& s) {
  Coverage c;
  const Uint32 mask = s.format->Amask;
  if (!mask || s.w < 256 || s.h < 256) return c;
  c.width = s.w;
  c.height = s.h;
  const int columns = c.columns(), rows = c.rows();
  c.kept.assign(size_t(columns) * rows, 0);
  size_t empty = 0;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) {
      const int x0 = std::max(0, col * kCell - 1), x1 = std::min(s.w, (col + 1) * kCell + 1);
      const int y0 = std::max(0, row * kCell - 1), y1 = std::min(s.h, (row + 1) * kCell + 1);
      bool seen = false;
      for (int y = y0; y < y1 && !seen; ++y) {
        const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + size_t(y) * s.pitch);
        for (int x = x0; x < x1 && !seen; ++x) seen = (line[x] & mask) != 0;
      }
      c.kept[size_t(row) * columns + col] = seen;
      empty += !seen;
    }
  if (empty == 0) c = Coverage{};
  return c;
}

size_t SdlRenderer::liveSheets() { return static_cast<size_t>(std::max(0, SheetBackend::s_live.load())); }

namespace {

// Safe on any thread: files and surfaces only, no renderer.
// `shrink` 2 asks for the whole sheet at half its size (see ShrinkFor).
SdlRenderer::DecodedSheet DecodeSheet(const std::string& file, PngArea area, bool soft, int shrink) {
  SdlRenderer::DecodedSheet d;
  d.want = area;
  PngPixels px;
  if (!ReadPngFile(file, area, px, d.error, soft ? PngOrder::Argb : kGpuOrder)) return d;
  d.width = px.width;
  d.height = px.height;
  d.area = px.area;
  const bool half = shrink == 2 && !soft && px.area.w == px.width && px.area.h == px.height && px.width % 2 == 0 &&
                    px.height % 2 == 0;
  d.shrink = half ? 2 : 1;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, px.area.w / d.shrink, px.area.h / d.shrink, 32,
                                                  soft ? Uint32{SDL_PIXELFORMAT_ARGB8888} : kGpuFormat);
  if (!s) {
    d.error = SDL_GetError();
    return d;
  }
  if (half) {
    HalveStraightAlpha(px.argb.data(), px.area.w, static_cast<Uint32*>(s->pixels), s->pitch / 4, s->w, s->h);
  } else {
    for (int y = 0; y < px.area.h; ++y)
      std::memcpy(static_cast<Uint8*>(s->pixels) + size_t(y) * s->pitch, px.argb.data() + size_t(y) * px.area.w,
                  size_t(px.area.w) * 4);
  }
  if (soft) {
    d.mips = std::make_unique<SoftMips>(s);
  } else {
    if (d.area.w == d.width && d.area.h == d.height) d.coverage = SdlRenderer::Coverage::Of(*s);
    d.surface.reset(s);
  }
  return d;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* s) {
  SDL_Texture* tex = SDL_CreateTexture(renderer, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
  if (tex && SDL_UpdateTexture(tex, nullptr, s->pixels, s->pitch) != 0) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  if (tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Pictures are drawn larger than their sprites on big screens.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  return tex;
}

bool Contains(const PngArea& outer, const engine::RectInt& r) {
  return outer.empty() || (r.x >= outer.x && r.y >= outer.y && int64_t(r.x) + r.w <= int64_t(outer.x) + outer.w &&
                           int64_t(r.y) + r.h <= int64_t(outer.y) + outer.h);
}

}  // namespace

const SdlRenderer::SheetBackend* SdlRenderer::Current(const engine::Texture& t) const {
  auto* h = t.backend ? static_cast<const SheetBackend*>(t.backend.get()) : nullptr;
  return h && h->life.lock() == m_video.life() ? h : nullptr;
}

int SdlRenderer::ShrinkFor(const engine::Texture& t, const engine::Sprite& sprite, const engine::Image& img,
                           const Affine2& toPixels, bool soft) {
  // Pictures of one sprite only: the sprites of a sheet are drawn at sizes
  // of their own (a quiz picture small, then zoomed).
  if (soft || t.width % 2 != 0 || t.height % 2 != 0 || int64_t(t.width) * t.height < kHalfLevelPixels ||
      img.type != engine::Image::Type::Simple || sprite.rect.x != 0 || sprite.rect.y != 0 || sprite.rect.w != t.width ||
      sprite.rect.h != t.height)
    return 1;
  // Pixels on screen per sprite pixel, along each of the sprite's axes
  // (turning and scaling by effects included).
  const engine::RectTransform& rt = img.gameObject()->rect();
  Rect r = rt.rect();
  if (img.preserveAspect)
    r = PreserveAspect(r, rt.pivot, static_cast<float>(sprite.rect.w), static_cast<float>(sprite.rect.h));
  const Affine2 m = toPixels * rt.localToWorld();
  const float sx = std::hypot(m.a, m.b) * r.width / static_cast<float>(sprite.rect.w);
  const float sy = std::hypot(m.c, m.d) * r.height / static_cast<float>(sprite.rect.h);
  return sx <= 0.5f && sy <= 0.5f ? 2 : 1;
}

PngArea SdlRenderer::AreaFor(const engine::Texture& t, const engine::Sprite& sprite) {
  if (t.width <= 0 || t.height <= 0 || int64_t(t.width) * t.height <= kWholeSheetPixels) return {};
  return {sprite.rect.x, sprite.rect.y, sprite.rect.w, sprite.rect.h};
}

SdlRenderer::Region* SdlRenderer::Holding(const engine::Texture& t, const engine::RectInt& area) const {
  auto* h = const_cast<SheetBackend*>(Current(t));
  if (!h) return nullptr;
  for (Region& r : h->regions)
    if (Contains({r.area.x, r.area.y, r.area.w, r.area.h}, area)) return &r;
  return nullptr;
}

void SdlRenderer::Install(engine::Texture& t, DecodedSheet d) {
  auto* h = const_cast<SheetBackend*>(Current(t));
  const bool whole =
      d.error.empty() ? d.area.x == 0 && d.area.y == 0 && d.area.w == d.width && d.area.h == d.height : d.want.empty();
  if (!h || whole) {
    auto fresh = std::make_shared<SheetBackend>();
    fresh->life = m_video.life();
    t.backend = fresh;
    h = fresh.get();
  }
  if (d.width > 0) {
    h->width = d.width;
    h->height = d.height;
  }
  if (whole) h->shrink = d.shrink;
  SDL_Texture* texture = nullptr;
  if (d.surface && !(texture = MakeTexture(m_video.renderer(), d.surface.get()))) d.error = SDL_GetError();
  const bool ok = texture || (d.mips && !d.mips->levels().empty());
  if (ok)
    ++m_decoded;
  else  // kept as a failed entry so it is not decoded again every frame
    engine::Log::Warning("Could not decode image " + t.file + ": " + (d.error.empty() ? "no pixels" : d.error));
  if (whole) {
    h->texture = texture;
    h->mips = std::move(d.mips);
    h->coverage = std::move(d.coverage);
    h->ok = ok;
    h->used = m_frame;
    if (ok && int64_t(d.width) * d.height >= kIdleReleasePixels)
      m_big.push_back({std::static_pointer_cast<SheetBackend>(t.backend), &t});
    return;
  }
  if (h->regions.size() >= kRegionsPerSheet) {
    // The sprite drawn longest ago goes, unless it is drawn this frame.
    auto oldest = std::min_element(h->regions.begin(), h->regions.end(),
                                   [](const Region& a, const Region& b) { return a.used < b.used; });
    if (oldest->used < m_frameFirstDraw) {
      if (oldest->texture) SDL_DestroyTexture(oldest->texture);
      h->regions.erase(oldest);
    }
  }
  Region r;
  r.area = {d.area.x, d.area.y, d.area.w, d.area.h};
  // A failed part covers the sprite asked for, so that sprite is not retried.
  if (!ok && r.area.w <= 0) r.area = {d.want.x, d.want.y, d.want.w, d.want.h};
  r.texture = texture;
  r.mips = std::move(d.mips);
  r.ok = ok;
  r.used = ++m_draws;
  h->ok = h->ok || ok;
  h->regions.push_back(std::move(r));
}

bool SdlRenderer::Decoded(const engine::Texture& t, const engine::Sprite& sprite) const {
  const SheetBackend* h = Current(t);
  return h && (h->whole() || Holding(t, sprite.rect));
}

std::vector<SdlRenderer::Want> SdlRenderer::Wanted(
    const std::vector<engine::GameObject*>& order, size_t first, const Affine2& toPixels, bool soft,
    const std::function<bool(const engine::Texture&, const engine::Sprite&)>& decoded) {
  std::vector<Want> wanted;
  for (size_t i = first; i < order.size(); ++i) {
    engine::GameObject* o = order[i];
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (const auto& comp : o->components()) {
      auto* img = dynamic_cast<const engine::Image*>(comp.get());
      if (!img || img->destroyed() || !img->enabled() || !img->sprite || ToByte(img->color.a) == 0) continue;
      engine::Texture* t = img->sprite->texture;
      Rect r = o->rect().rect();
      if (!t || t->file.empty() || r.width <= 0 || r.height <= 0 || decoded(*t, *img->sprite)) continue;
      PngArea area = AreaFor(*t, *img->sprite);
      const int shrink = area.empty() ? ShrinkFor(*t, *img->sprite, *img, toPixels, soft) : 1;
      auto seen = std::find_if(wanted.begin(), wanted.end(),
                               [&](const Want& w) { return w.texture == t && Contains(w.area, img->sprite->rect); });
      if (seen == wanted.end())
        wanted.push_back({t, area, shrink});
      else
        seen->shrink = std::min(seen->shrink, shrink);  // the sharpest any of its images needs
    }
  }
  return wanted;
}

void SdlRenderer::StartDecodes(const std::vector<Want>& wanted, bool soft, std::vector<Pending>& into) {
  try {
    for (const Want& w : wanted)
      into.push_back(
          {w.texture, w.area, std::async(std::launch::async, DecodeSheet, w.texture->file, w.area, soft, w.shrink)});
  } catch (const std::system_error&) {
    // No thread to be had: the rest are decoded where they are drawn.
  }
}

SdlRenderer::Prefetch SdlRenderer::PrefetchFirstFrame(engine::Scene& scene, const Letterbox& box, const SDL_Rect& clip,
                                                      bool soft, const std::atomic<bool>* stop) {
  const std::vector<engine::GameObject*>& order = scene.ObjectOrder();
  size_t first = 0;
  FindBackdrop(order, box.canvasToPixels(), clip, first);
  Prefetch out;
  out.texts = std::make_unique<SdlText>(nullptr, soft);
  out.texts->PrepareNow(TextRequests(order, first, box.scale));
  // The sheets here too, one after the other, the largest first: a thread
  // each, started while the GL driver loads, waited for the loader's lock
  // longer than the decodes took, and every core kept busy meanwhile slows
  // that load. Once the renderer is there, the rest are left to the first
  // frame, which decodes them side by side.
  auto wanted = Wanted(order, first, box.canvasToPixels(), soft,
                       [](const engine::Texture& t, const engine::Sprite&) { return t.backend != nullptr; });
  std::stable_sort(wanted.begin(), wanted.end(), [](const Want& a, const Want& b) {
    return int64_t(a.texture->width) * a.texture->height > int64_t(b.texture->width) * b.texture->height;
  });
  for (const Want& w : wanted) {
    if (stop && stop->load()) break;
    std::promise<DecodedSheet> done;
    done.set_value(DecodeSheet(w.texture->file, w.area, soft, w.shrink));
    out.sheets.push_back({w.texture, w.area, done.get_future()});
  }
  return out;
}

void SdlRenderer::Adopt(Prefetch decodes) {
  for (Pending& p : decodes.sheets) m_pending.push_back(std::move(p));
  if (decodes.texts) m_text.TakeOver(*decodes.texts);
}

void SdlRenderer::DecodeAhead(const std::vector<engine::GameObject*>& order, size_t first, bool always) {
  const Affine2 toPixels = m_video.letterbox().canvasToPixels();
  auto wanted = Wanted(order, first, toPixels, m_fast, [this](const engine::Texture& t, const engine::Sprite& sprite) {
    return Decoded(t, sprite) || std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending& p) {
             return p.texture == &t && Contains(p.area, sprite.rect);
           });
  });
  // One sheet alone is decoded where it is drawn, unless there is other
  // work to overlap it with.
  if (wanted.size() < (always ? 1u : 2u)) return;
  StartDecodes(wanted, m_fast, m_pending);
}

bool SdlRenderer::Upload(engine::Texture& t) {
  const auto& px = t.pixels;
  if (!px || px->width <= 0 || px->height <= 0 || !px->pixels) return false;
  auto* h = t.backend ? static_cast<SheetBackend*>(t.backend.get()) : nullptr;
  if (h && h->life.lock() == m_video.life() && h->revision == t.revision) return h->ok;
  const bool sameSize = h && h->life.lock() == m_video.life() && h->width == px->width && h->height == px->height;
  if (!m_fast && sameSize && h->texture) {
    // The same texture, new pixels: one copy, no allocation.
    h->ok = SDL_UpdateTexture(h->texture, nullptr, px->pixels.get(), px->pitch * 4) == 0;
    h->revision = t.revision;
    h->pixels = px;
    return h->ok;
  }
  auto fresh = std::make_shared<SheetBackend>();
  fresh->life = m_video.life();
  fresh->width = px->width;
  fresh->height = px->height;
  fresh->revision = t.revision;
  fresh->pixels = px;
  if (m_fast) {
    // Drawn straight from the pixels; a picture that changes every frame
    // gets no smaller levels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px->pixels.get()), px->width, px->height,
                                                        32, px->pitch * 4, SDL_PIXELFORMAT_ARGB8888);
    if (s) fresh->mips = std::make_unique<SoftMips>(s, t.dynamic ? 1 : 6);
  } else if ((fresh->texture = SDL_CreateTexture(m_video.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 px->width, px->height))) {
    // Static even for a video: it is only ever updated whole, and a
    // streaming texture keeps a second copy of its pixels for locking.
    // A video surface is opaque: copied, not blended.
    SDL_SetTextureBlendMode(fresh->texture, t.dynamic ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(fresh->texture, SDL_ScaleModeLinear);
    SDL_UpdateTexture(fresh->texture, nullptr, px->pixels.get(), px->pitch * 4);
  }
  fresh->ok = fresh->texture || (fresh->mips && !fresh->mips->levels().empty());
  if (!fresh->ok) engine::Log::Warning(std::string("Could not make a texture: ") + SDL_GetError());
  t.backend = fresh;
  return fresh->ok;
}

bool SdlRenderer::PaintFor(const engine::Sprite& sprite, Paint& paint, engine::RectInt& from, int shrink) {
  engine::Texture* t = sprite.texture;
  if (!t) return false;
  if (t->file.empty()) {
    if (!Upload(*t)) return false;
  } else if (!Decoded(*t, sprite)) {
    auto it = std::find_if(m_pending.begin(), m_pending.end(),
                           [&](const Pending& p) { return p.texture == t && Contains(p.area, sprite.rect); });
    if (it != m_pending.end()) {
      DecodedSheet d = it->decoded.get();
      m_pending.erase(it);
      Install(*t, std::move(d));
    } else {
      Install(*t, DecodeSheet(t->file, AreaFor(*t, sprite), m_fast, shrink));
    }
  }
  const SheetBackend* h = Current(*t);
  // A half-size texture drawn larger than it holds (a bigger window): the
  // sheet again at the size this draw needs.
  if (h && h->whole() && h->ok && h->shrink > shrink) {
    Install(*t, DecodeSheet(t->file, {}, m_fast, shrink));
    h = Current(*t);
  }
  if (!h) return false;
  if (h->whole()) {
    if (!h->ok) return false;
    h->used = m_frame;
    from = {0, 0, h->width, h->height};
    paint.texture = h->texture;
    paint.levels = h->mips ? &h->mips->levels() : nullptr;
    paint.coverage = h->coverage.any() ? &h->coverage : nullptr;
  } else {
    Region* r = Holding(*t, sprite.rect);
    if (!r || !r->ok) return false;
    r->used = ++m_draws;
    from = r->area;
    paint.texture = r->texture;
    paint.levels = r->mips ? &r->mips->levels() : nullptr;
  }
  paint.linear = true;
  return from.w > 0 && from.h > 0;
}

void SdlRenderer::ReleaseIdle() {
  std::erase_if(m_big, [this](const Watched& w) {
    std::shared_ptr<SheetBackend> h = w.backend.lock();
    if (!h) return true;  // the sheet itself went
    if (h->used + kIdleFrames > m_frame) return false;
    if (w.texture->backend == h) w.texture->backend.reset();
    return true;
  });
}

}  // namespace platform
