// Text rasteriser; see SdlText.h for what is supported.
#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {

namespace {
// FitSize goes no lower than this: a text still too large at 8 pixels is drawn at 8 all the same.
constexpr int kMinFitSize = 8;
constexpr size_t kMaxFonts = 12;

// The smallest rectangle around the pixels with any alpha. The shift below reads ARGB8888, so
// Prepare calls this before it converts the surface to another byte order.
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
  // x1 is still -1 when no pixel had alpha; the whole surface then stands in for the ink.
  if (x1 < 0) return {0, 0, s->w, s->h};
  // Both ends are inclusive, hence the + 1: ink in columns 3 to 10 is 8 wide.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// One code point of UTF-8 (malformed bytes pass one at a time).
Uint32 NextCodePoint(const char*& p, size_t& left) {
  auto c = static_cast<unsigned char>(*p);
  // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
  // byte matches none of them and counts as one.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // A sequence cut off by the end of the text is shortened, so neither p nor left runs past it.
  n = std::min(n, left);
  Uint32 cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
  // Six bits from each following byte: 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
  for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(p[i]) & 0x3Fu);
  p += n;
  left -= n;
  return cp;
}
}  // namespace

// Releases the pixels but leaves the sizes, which Evict has already taken off m_pixels. The levels
// point into the surface, so they go with it.
void SdlText::Free(Block& b) {
  if (b.texture) SDL_DestroyTexture(b.texture);
  if (b.surface) SDL_FreeSurface(b.surface);
  b.texture = nullptr;
  b.surface = nullptr;
  b.levels.clear();
}

SdlText::~SdlText() {
  // A running job uses this object's fonts, so it has to end before they are closed.
  Collect();
  for (auto& e : m_lru) Free(e.block);
  for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
  if (m_measureFont) TTF_CloseFont(m_measureFont);
  // Last, since fonts must be closed while the library is still up. TakeOver clears the flag when
  // another object takes on this duty.
  if (m_ttfInit) TTF_Quit();
}

bool SdlText::EnsureFont() {
  // The search runs once; an empty path afterwards means it failed, and is the answer from then
  // on.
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
      // Read once: each size is opened from memory, not from the disk.
      // (Opened from the file instead when reading fails.)
      std::ifstream in(c, std::ios::binary);
      auto size = fs::file_size(c, ec);
      if (!ec && in) {
        m_fontData.resize(static_cast<size_t>(size));
        // A partial read is dropped whole, since OpenFont takes a non-empty buffer to be the
        // complete font.
        if (!in.read(m_fontData.data(), static_cast<std::streamsize>(size))) m_fontData.clear();
      }
      return true;
    }
  }
  engine::Log::Warning("No font found (Fonts/NotoSans-Bold.ttf or a system bold sans); text is not drawn.");
  return false;
}

TTF_Font* SdlText::OpenFont(int sizePx) {
  TTF_Font* f = nullptr;
  if (!m_fontData.empty()) {
    // The font goes on reading m_fontData in place, so the buffer must stay unchanged for as long
    // as a font is open. The 1 hands the RWops to SDL_ttf to close.
    if (SDL_RWops* rw = SDL_RWFromConstMem(m_fontData.data(), static_cast<int>(m_fontData.size())))
      f = TTF_OpenFontRW(rw, 1, sizePx);
  } else {
    f = TTF_OpenFont(m_fontPath.c_str(), sizePx);
  }
  if (!f) Warn("Could not open font " + m_fontPath + ": " + TTF_GetError());
  return f;
}

// A call with a new size may close all the others, so a font returned earlier must not be held
// across it. The measuring font is kept apart and is not affected.
TTF_Font* SdlText::Font(int sizePx) {
  if (auto it = m_fonts.find(sizePx); it != m_fonts.end()) return it->second;
  if (m_fonts.size() >= kMaxFonts) {
    // Blocks already made do not need their font; start the set afresh.
    for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
    m_fonts.clear();
  }
  TTF_Font* f = OpenFont(sizePx);
  if (f) m_fonts[sizePx] = f;
  return f;
}

void SdlText::Warn(const std::string& text) {
  if (m_onWorker)
    m_warnings.push_back(text);  // logged by Collect, on the caller's thread
  else
    engine::Log::Warning(text);
}

// Waits for the worker first, because it may be resizing the same measuring font. MeasureNow
// leaves that out: it also runs on the worker, through FitSize, where the job would be waiting for
// itself.
bool SdlText::Measure(const Request& r, int sizePx, int& width, int& height) {
  Collect();
  return MeasureNow(r, sizePx, width, height);
}

// Width and height are written only on success. One font is resized for each measurement, so the
// sizes FitSize tries do not fill m_fonts.
bool SdlText::MeasureNow(const Request& r, int sizePx, int& width, int& height) {
  if (r.text.empty() || sizePx <= 0 || !EnsureFont()) return false;
  if (!m_measureFont) {
    if (!(m_measureFont = OpenFont(sizePx))) return false;
  } else if (TTF_SetFontSize(m_measureFont, sizePx) != 0) {
    return false;
  }
  TTF_Font* f = m_measureFont;
  // Breaks the lines as TTF_RenderUTF8_Blended_Wrapped does: as many
  // characters as fit the width, cut back to the last space when there is
  // one; "\n" always ends a line.
  const int wrap = std::max(0, r.wrapPx);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, r.text.c_str(), &w, &h) != 0 || w == 0) return false;
  const char* p = r.text.c_str();
  size_t left = r.text.size();
  int lines = 0, widest = 0;
  do {
    const char* start = p;
    int extent = 0, maxCount = 0, count = 0;
    if (TTF_MeasureUTF8(f, p, wrap, &extent, &maxCount) != 0) return false;
    // A width too narrow for one character still takes one. With 0, count would never equal
    // maxCount and the line would run on to the next line break.
    if (wrap > 0 && maxCount == 0) maxCount = 1;
    const char* saved = nullptr;
    size_t savedLeft = 0;
    bool newline = false;
    while (left > 0) {
      Uint32 c = NextCodePoint(p, left);
      if (c == 0xFEFF || c == 0xFFFE) continue;  // byte order marks take no place
      ++count;
      bool delimiter = wrap > 0 ? c == ' ' || c == '\t' || c == '\r' || c == '\n' : c == '\n';
      if (delimiter) {
        // The place just after the delimiter, where the next line starts if this one is cut back.
        saved = p;
        savedLeft = left;
        if (c == '\n' || c == '\r') {
          newline = true;
          break;
        }
      }
      if (count == maxCount) break;
    }
    // With "one two three" and nine characters fitting, the scan stops after "one two t" and
    // returns to just before "three". When nothing is left, this is the last line and keeps all
    // its words.
    if (saved && left) {
      p = saved;
      left = savedLeft;
    }
    ++lines;
    if (wrap == 0) {
      // Each line on its own, without its line break.
      std::string line(start, static_cast<size_t>(p - start) - (newline ? 1 : 0));
      int lw = 0, lh = 0;
      if (TTF_SizeUTF8(f, line.c_str(), &lw, &lh) == 0) widest = std::max(widest, lw);
    }
  } while (left > 0);
  if (wrap == 0) {
    // w was measured over the whole text as one line, so with several lines the widest replaces
    // it.
    if (lines > 1) w = std::max(widest, 1);
  } else if (lines <= 1 && std::clamp(r.hAlign, 0, 2) == 0) {
    w = std::min(wrap, w);  // one left-aligned line keeps its own width
  } else {
    // The block takes the full wrap width, which gives centred and right-aligned lines their room.
    w = wrap;
  }
  const int skip = TTF_FontLineSkip(f);
  width = w;
  // The first line takes the taller of the two measures, each further one a skip: height 32, skip
  // 30 and three lines give 32 + 60 = 92.
  height = std::max(h, skip) + skip * (lines - 1);
  return true;
}

int SdlText::FitSize(const Request& r) {
  auto fits = [&](int size) {
    int w = 0, h = 0;
    return MeasureNow(r, size, w, h) && w <= r.fitW && h <= r.fitH;
  };
  int w = 0, h = 0;
  // Nothing to fit (no ink at all), or it fits as it is.
  if (!MeasureNow(r, r.sizePx, w, h) || (w <= r.fitW && h <= r.fitH) || r.sizePx <= kMinFitSize) return r.sizePx;
  // Largest size that fits, found by halving the range.
  int lo = kMinFitSize, hi = r.sizePx - 1, best = kMinFitSize;
  // Relies on smaller sizes fitting whenever a larger one does. From 40 pixels, where 25 is the
  // largest that fits: 23 fits, 31 and 27 do not, 25 fits, 26 does not, so best is 25.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

SDL_Surface* SdlText::Rasterize(const Request& r, int sizePx) {
  TTF_Font* f = Font(sizePx);
  if (!f) return nullptr;
  static const int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  // The alignment is stored in the font, which texts of the same size share, so it is set before
  // each rendering.
  TTF_SetFontWrappedAlign(f, kAlign[std::clamp(r.hAlign, 0, 2)]);
  ++m_rasterized;
  return TTF_RenderUTF8_Blended_Wrapped(f, r.text.c_str(), SDL_Color{255, 255, 255, 255},
                                        static_cast<Uint32>(std::max(0, r.wrapPx)));
}

// Whatever changes the pixels has to be in the key, or two different texts would share a block.
// The separator keeps size 12, wrap 3 apart from size 1, wrap 23. The size is the one requested,
// not the fitted one.
std::string SdlText::KeyOf(const Request& r) {
  std::string key = r.text;
  for (int v : {r.sizePx, r.wrapPx, r.hAlign, r.fitW, r.fitH}) {
    key += '\x1f';
    key += std::to_string(v);
  }
  return key;
}

// Uses neither the renderer nor the cache, so it can run on the worker. It does change the fonts,
// the counter and the warnings, so only one thread may be in it at a time.
SdlText::Prepared SdlText::Prepare(const Request& r, std::string key) {
  Prepared p;
  p.key = std::move(key);
  p.sizePx = r.fitW > 0 && r.fitH > 0 ? FitSize(r) : r.sizePx;
  p.surface = Rasterize(r, p.sizePx);
  if (p.surface) p.ink = InkBounds(p.surface);
  if (p.surface && !m_soft) {
    // The bytes a GL driver stores (see SdlRenderer's sheets), converted
    // here, on the worker when prefetched, rather than on upload.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(p.surface, SDL_PIXELFORMAT_RGBA32, 0);
    // If the conversion fails the ARGB surface stays, and Insert makes the texture in whatever
    // format the surface has.
    if (rgba) {
      SDL_FreeSurface(p.surface);
      p.surface = rgba;
    }
  }
  return p;
}

// Takes ownership of the surface: the block keeps it or it is freed here. The key must not be in
// m_index yet, and without m_soft this needs the renderer.
const SdlText::Block* SdlText::Insert(Prepared p) {
  Entry e;
  e.key = std::move(p.key);
  if (SDL_Surface* s = p.surface) {
    e.block.width = s->w;
    e.block.height = s->h;
    e.block.ink = p.ink;
    e.block.sizePx = p.sizePx;
    if (m_soft && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
      e.block.surface = s;
      // The level's pitch counts pixels, not bytes, hence the division by 4.
      e.block.levels.push_back({static_cast<const Uint32*>(s->pixels), s->w, s->h, s->pitch / 4});
    } else {
      if (m_soft) {
        e.block.surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (e.block.surface)
          e.block.levels.push_back({static_cast<const Uint32*>(e.block.surface->pixels), e.block.surface->w,
                                    e.block.surface->h, e.block.surface->pitch / 4});
      } else {
        e.block.texture = SDL_CreateTexture(m_renderer, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (e.block.texture && SDL_UpdateTexture(e.block.texture, nullptr, s->pixels, s->pitch) != 0) {
          SDL_DestroyTexture(e.block.texture);
          e.block.texture = nullptr;
        }
        if (e.block.texture) SDL_SetTextureBlendMode(e.block.texture, SDL_BLENDMODE_BLEND);
      }
      SDL_FreeSurface(s);
    }
  }
  // A failed text is remembered too, so it is not retried every frame.
  m_pixels += static_cast<size_t>(e.block.width) * e.block.height;
  m_lru.push_front(std::move(e));
  // The index holds list iterators, which stay valid while other entries come, go or move.
  m_index[m_lru.front().key] = m_lru.begin();
  Evict();
  // The front survives Evict, so the pointer is good here; a later Insert may evict the block.
  return usable(m_lru.front().block) ? &m_lru.front().block : nullptr;
}

const SdlText::Block* SdlText::Get(const Request& r) {
  // Collecting first lets a text still being prefetched be found below instead of made twice, at
  // the cost of waiting for the whole job.
  Collect();
  if (r.text.empty() || r.sizePx <= 0 || (!m_renderer && !m_soft)) return nullptr;
  std::string key = KeyOf(r);
  if (auto it = m_index.find(key); it != m_index.end()) {
    // Moves the entry to the front as the most recently used; nothing is copied and its iterator
    // still holds.
    m_lru.splice(m_lru.begin(), m_lru, it->second);
    return usable(it->second->block) ? &it->second->block : nullptr;
  }
  if (!EnsureFont()) return nullptr;
  return Insert(Prepare(r, std::move(key)));
}

void SdlText::Prefetch(const std::vector<Request>& requests) {
  Collect();
  // The font search is done here, on the caller's thread, so the worker finds it already settled.
  if ((!m_renderer && !m_soft) || !EnsureFont()) return;
  std::vector<std::pair<Request, std::string>> todo;
  std::unordered_set<std::string> keys;
  for (const Request& r : requests) {
    if (r.text.empty() || r.sizePx <= 0) continue;
    std::string key = KeyOf(r);
    if (!m_index.count(key) && keys.insert(key).second) todo.emplace_back(r, std::move(key));
  }
  if (todo.empty()) return;
  m_onWorker = true;  // set before the thread starts, so it reads it safely
  try {
    // The job works on its own copies of the requests but on this object's fonts, so methods that
    // touch those call Collect first.
    m_job = std::async(std::launch::async, [this, todo = std::move(todo)]() mutable {
      std::vector<Prepared> done;
      for (auto& [r, key] : todo) done.push_back(Prepare(r, std::move(key)));
      return done;
    });
  } catch (const std::system_error&) {
    // No thread to be had: each text is made when it is drawn.
    m_onWorker = false;
  }
}

// Makes the texts on the calling thread and without a renderer; they wait in m_ready until
// TakeOver puts them into another object's cache.
void SdlText::PrepareNow(const std::vector<Request>& requests) {
  Collect();
  if (!EnsureFont()) return;
  std::unordered_set<std::string> keys;
  for (const Request& r : requests) {
    if (r.text.empty() || r.sizePx <= 0) continue;
    std::string key = KeyOf(r);
    if (!m_index.count(key) && keys.insert(key).second) m_ready.push_back(Prepare(r, std::move(key)));
  }
}

void SdlText::TakeOver(SdlText& ahead) {
  Collect();
  ahead.Collect();
  if (!m_fontSearched && ahead.m_soft == m_soft) {
    // Fonts opened from memory read the moved buffer, which stays where it is.
    m_fontSearched = ahead.m_fontSearched;
    m_fontPath = std::move(ahead.m_fontPath);
    m_fontData = std::move(ahead.m_fontData);
    m_fonts = std::move(ahead.m_fonts);
    // Exchanged for null, so the other object's destructor does not close a font that now belongs
    // here.
    m_measureFont = std::exchange(ahead.m_measureFont, nullptr);
    m_ttfInit = std::exchange(ahead.m_ttfInit, false);
    ahead.m_fonts.clear();
    ahead.m_fontSearched = false;
  }
  std::vector<Prepared> ready = std::move(ahead.m_ready);
  ahead.m_ready.clear();
  for (Prepared& p : ready) {
    // Surfaces differ in byte order between the two modes, so they are not carried across; keys
    // already cached are dropped to keep Insert's rule.
    if (ahead.m_soft != m_soft || m_index.count(p.key) || (!m_renderer && !m_soft)) {
      if (p.surface) SDL_FreeSurface(p.surface);
      continue;
    }
    Insert(std::move(p));
  }
  m_rasterized += std::exchange(ahead.m_rasterized, 0);
  for (const std::string& w : ahead.m_warnings) engine::Log::Warning(w);
  ahead.m_warnings.clear();
}

void SdlText::Collect() {
  if (!m_job.valid()) return;
  // Blocks until the job ends and leaves m_job invalid, so the next call returns at once. Only
  // after this may the fonts and m_warnings be touched here.
  std::vector<Prepared> done = m_job.get();
  m_onWorker = false;
  for (Prepared& p : done) {
    if (m_index.count(p.key)) {
      if (p.surface) SDL_FreeSurface(p.surface);
      continue;
    }
    Insert(std::move(p));
  }
  for (const std::string& w : m_warnings) engine::Log::Warning(w);
  m_warnings.clear();
}

void SdlText::Evict() {
  // Never evict the entry just made (the front).
  while (m_lru.size() > 1 && (m_lru.size() > kMaxEntries || m_pixels > kMaxPixels)) {
    // Get moves what it finds to the front, so the back is the entry unused for longest. A single
    // text larger than kMaxPixels stays, being the only one left.
    Entry& last = m_lru.back();
    m_pixels -= static_cast<size_t>(last.block.width) * last.block.height;
    Free(last.block);
    // The index entry goes first, while the key it is looked up by still exists.
    m_index.erase(last.key);
    m_lru.pop_back();
  }
}

}  // namespace platform
