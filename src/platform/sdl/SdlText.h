#pragma once
// Text rasteriser for the SDL renderer.
// Supports: the game font from resources (Fonts/NotoSans-Bold.ttf) with
// system fallbacks, white glyphs tinted at draw time, wrapping at a pixel
// width, line breaks, left/centre/right line alignment, shrink-to-fit, ink
// bounds for glyph centring, and an LRU cache so a steady frame rasterises
// nothing. Shrink-to-fit finds its size by measuring (SDL_ttf's own line
// breaking, done again without drawing) and rasterises once; the font file
// is read once and each size opened once. Texts can be made ahead on a
// worker thread (Prefetch) while the caller does other work.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <future>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SoftRaster.h"

namespace platform {

class SdlText {
 public:
  struct Request {
    std::string text;
    int sizePx = 0;
    int wrapPx = 0;  // 0: break only at "\n"
    int hAlign = 0;  // 0 left, 1 centre, 2 right (lines within the block)
    int fitW = 0;    // bestFit box in pixels; 0 = no fitting
    int fitH = 0;
  };
  struct Block {
    SDL_Texture* texture = nullptr;  // for an SDL renderer
    SDL_Surface* surface = nullptr;  // for the software rasteriser
    std::vector<SoftImage> levels;   // the surface, as the rasteriser reads it
    int width = 0;
    int height = 0;
    SDL_Rect ink{0, 0, 0, 0};  // inked pixels within the block
    int sizePx = 0;            // after fitting
  };

  // soft: keep pixels for SoftRaster instead of making SDL textures.
  SdlText(SDL_Renderer* renderer, bool soft) : m_renderer(renderer), m_soft(soft) {}
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // Null when the text is empty or no font could be found.
  const Block* Get(const Request& r);
  // Starts making, on a worker thread, the blocks of these requests that are
  // not cached yet. The font engine is the worker's until Collect, which
  // every other call here makes first.
  void Prefetch(const std::vector<Request>& requests);
  // Waits for Prefetch's blocks and caches them (their textures are made
  // here, on the caller's thread).
  void Collect();
  // Makes the blocks' pixels now, on this thread, without a renderer (the
  // game's start does it before there is one); a later TakeOver caches them.
  void PrepareNow(const std::vector<Request>& requests);
  // Takes over what `ahead` (made with the same `soft`) prepared, and its
  // opened fonts when this one has none yet; `ahead` is left empty.
  void TakeOver(SdlText& ahead);

  // The size in pixels the block of r's text at sizePx would have (wrapping,
  // line breaks and alignment as r asks), without drawing it; false when
  // nothing would be drawn.
  bool Measure(const Request& r, int sizePx, int& width, int& height);

  size_t rasterized() const { return m_rasterized; }
  size_t cached() const { return m_lru.size(); }
  const std::string& fontPath() const { return m_fontPath; }

  // About four screens of texts: a long session keeps no more.
  static constexpr size_t kMaxEntries = 64;
  static constexpr size_t kMaxPixels = 2u << 20;

 private:
  struct Entry {
    std::string key;
    Block block;
  };
  // A block's pixels before they are cached: font work only.
  struct Prepared {
    std::string key;
    SDL_Surface* surface = nullptr;
    SDL_Rect ink{0, 0, 0, 0};
    int sizePx = 0;
  };
  static std::string KeyOf(const Request& r);
  Prepared Prepare(const Request& r, std::string key);
  const Block* Insert(Prepared p);
  bool MeasureNow(const Request& r, int sizePx, int& width, int& height);
  void Warn(const std::string& text);
  bool EnsureFont();
  TTF_Font* OpenFont(int sizePx);
  TTF_Font* Font(int sizePx);
  // The largest size from r.sizePx down to kMinFitSize whose block fits
  // r.fitW x r.fitH (the smallest when none does).
  int FitSize(const Request& r);
  SDL_Surface* Rasterize(const Request& r, int sizePx);
  void Evict();

  bool usable(const Block& b) const { return b.texture || b.surface; }
  static void Free(Block& b);

  SDL_Renderer* m_renderer;
  bool m_soft;
  bool m_ttfInit = false;
  bool m_fontSearched = false;
  std::string m_fontPath;
  std::vector<char> m_fontData;  // the font file, shared by every size
  std::map<int, TTF_Font*> m_fonts;
  TTF_Font* m_measureFont = nullptr;  // resized for each measure
  std::list<Entry> m_lru;             // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
  size_t m_pixels = 0;
  size_t m_rasterized = 0;
  std::future<std::vector<Prepared>> m_job;  // Prefetch's worker
  std::vector<std::string> m_warnings;       // the worker's, logged by Collect
  std::vector<Prepared> m_ready;             // PrepareNow's, cached by TakeOver
  bool m_onWorker = false;                   // font work runs on m_job's thread
};

}  // namespace platform
