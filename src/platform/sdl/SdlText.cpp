// Text rasteriser; see SdlText.h for what is supported.
#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {

namespace {
constexpr int kMinFitSize = 8;
constexpr size_t kMaxFonts = 12;

SDL_Rect InkBounds(SDL_Surface* s) {
  // Blended text is ARGB8888: alpha is the top byte.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (x1 < 0) return {0, 0, s->w, s->h};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
}  // namespace

void SdlText::Free(Block& b) {
  if (b.texture) SDL_DestroyTexture(b.texture);
  if (b.surface) SDL_FreeSurface(b.surface);
  b.texture = nullptr;
  b.surface = nullptr;
  b.levels.clear();
}

SdlText::~SdlText() {
  for (auto& e : m_lru) Free(e.block);
  for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
  if (m_ttfInit) TTF_Quit();
}

bool SdlText::EnsureFont() {
  if (m_fontSearched) return !m_fontPath.empty();
  m_fontSearched = true;
  if (!m_ttfInit) {
    if (TTF_Init() != 0) {
      engine::Log::Warning(std::string("Text is not drawn: the font engine did not start: ") + TTF_GetError());
      return false;
    }
    m_ttfInit = true;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string candidates[] = {
      (fs::path(engine::Resources::Root()) / "Fonts/NotoSans-Bold.ttf").string(),
      "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
  };
  for (const auto& c : candidates) {
    if (fs::is_regular_file(c, ec)) {
      m_fontPath = c;
      if (&c != &candidates[0]) engine::Log::Info("Game font missing; drawing text with " + c);
      return true;
    }
  }
  engine::Log::Warning("No font found (Fonts/NotoSans-Bold.ttf or a system bold sans); text is not drawn.");
  return false;
}

TTF_Font* SdlText::Font(int sizePx) {
  if (auto it = m_fonts.find(sizePx); it != m_fonts.end()) return it->second;
  if (m_fonts.size() >= kMaxFonts) {
    // Blocks already made do not need their font; start the set afresh.
    for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
    m_fonts.clear();
  }
  TTF_Font* f = TTF_OpenFont(m_fontPath.c_str(), sizePx);
  if (!f) {
    engine::Log::Warning("Could not open font " + m_fontPath + ": " + TTF_GetError());
    return nullptr;
  }
  m_fonts[sizePx] = f;
  return f;
}

SDL_Surface* SdlText::Rasterize(const Request& r, int sizePx) {
  TTF_Font* f = Font(sizePx);
  if (!f) return nullptr;
  static const int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  TTF_SetFontWrappedAlign(f, kAlign[std::clamp(r.hAlign, 0, 2)]);
  ++m_rasterized;
  return TTF_RenderUTF8_Blended_Wrapped(f, r.text.c_str(), SDL_Color{255, 255, 255, 255},
                                        static_cast<Uint32>(std::max(0, r.wrapPx)));
}

const SdlText::Block* SdlText::Get(const Request& r) {
  if (r.text.empty() || r.sizePx <= 0 || (!m_renderer && !m_soft)) return nullptr;
  std::string key = r.text;
  for (int v : {r.sizePx, r.wrapPx, r.hAlign, r.fitW, r.fitH}) {
    key += '\x1f';
    key += std::to_string(v);
  }
  if (auto it = m_index.find(key); it != m_index.end()) {
    m_lru.splice(m_lru.begin(), m_lru, it->second);
    return usable(it->second->block) ? &it->second->block : nullptr;
  }
  if (!EnsureFont()) return nullptr;

  int size = r.sizePx;
  SDL_Surface* s = Rasterize(r, size);
  bool fitting = r.fitW > 0 && r.fitH > 0;
  auto fits = [&](SDL_Surface* t) { return t && t->w <= r.fitW && t->h <= r.fitH; };
  if (fitting && s && !fits(s) && size > kMinFitSize) {
    // Largest size that fits, found by halving the range.
    int lo = kMinFitSize, hi = size - 1, best = kMinFitSize;
    SDL_Surface* bestSurface = nullptr;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      SDL_Surface* t = Rasterize(r, mid);
      if (fits(t)) {
        if (bestSurface) SDL_FreeSurface(bestSurface);
        bestSurface = t;
        best = mid;
        lo = mid + 1;
      } else {
        if (t) SDL_FreeSurface(t);
        hi = mid - 1;
      }
    }
    SDL_FreeSurface(s);
    s = bestSurface ? bestSurface : Rasterize(r, kMinFitSize);
    size = best;
  }

  Entry e;
  e.key = key;
  if (s) {
    e.block.width = s->w;
    e.block.height = s->h;
    e.block.ink = InkBounds(s);
    e.block.sizePx = size;
    if (m_soft && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
      e.block.surface = s;
      e.block.levels.push_back({static_cast<const Uint32*>(s->pixels), s->w, s->h, s->pitch / 4});
    } else {
      if (m_soft) {
        e.block.surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (e.block.surface)
          e.block.levels.push_back({static_cast<const Uint32*>(e.block.surface->pixels), e.block.surface->w,
                                    e.block.surface->h, e.block.surface->pitch / 4});
      } else {
        e.block.texture = SDL_CreateTextureFromSurface(m_renderer, s);
        if (e.block.texture) SDL_SetTextureBlendMode(e.block.texture, SDL_BLENDMODE_BLEND);
      }
      SDL_FreeSurface(s);
    }
  }
  // A failed text is remembered too, so it is not retried every frame.
  m_pixels += static_cast<size_t>(e.block.width) * e.block.height;
  m_lru.push_front(std::move(e));
  m_index[key] = m_lru.begin();
  Evict();
  return usable(m_lru.front().block) ? &m_lru.front().block : nullptr;
}

void SdlText::Evict() {
  // Never evict the entry just made (the front).
  while (m_lru.size() > 1 && (m_lru.size() > kMaxEntries || m_pixels > kMaxPixels)) {
    Entry& last = m_lru.back();
    m_pixels -= static_cast<size_t>(last.block.width) * last.block.height;
    Free(last.block);
    m_index.erase(last.key);
    m_lru.pop_back();
  }
}

}  // namespace platform
