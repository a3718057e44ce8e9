#pragma once
// Texts as SceneDraw draws them: each laid out once by the Typeface into a
// block of glyph quads, each glyph rasterised once (white, its coverage as
// alpha, tinted when drawn) into one atlas texture that grows from 512 to
// kMaxAtlasSide pixels a side. A steady frame lays out and rasterises
// nothing and allocates nothing. When the atlas is full it starts afresh
// before the next frame (whose glyphs are made again); blocks not
// drawn lately make room once there are more than kMaxBlocks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Resources.h"
#include "engine/Typeface.h"

namespace engine {

class TextCache {
 public:
  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // One glyph: where it goes in the block, where it is in the atlas
  // (pixels of both; the atlas may grow, its pixels stay where they are).
  struct Quad {
    int x = 0, y = 0, w = 0, h = 0;
    int atlasX = 0, atlasY = 0;
  };
  struct Block {
    int sizePx = 0;  // after fitting
    int width = 0, height = 0;
    RectInt ink;  // inked pixels within the block
    std::vector<Quad> quads;
  };
  void BeginFrame();
  // Null when nothing is drawn (no text, no font).
  const Block* Get(const Typeface::Request& r);
  // After the frame's last Get, before the atlas is handed to the texture
  // cache.
  void EndFrame();

  Typeface& typeface() { return m_typeface; }
  // The atlas as a sprite of its whole texture, for the texture cache.
  const Sprite& atlas() const { return m_atlasSprite; }

  size_t layouts() const { return m_layouts; }  // blocks made so far
  size_t cached() const { return m_blocks.size(); }

  static constexpr size_t kMaxBlocks = 256;
  static constexpr int kMaxAtlasSide = 2048;

 private:
  struct Entry {
    std::string text;
    int sizePx, wrapPx, hAlign, fitW, fitH, fitMinPx;
    uint64_t used = 0;
    bool drawable = false;
    Block block;
  };
  struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas
    int left = 0, top = 0;
  };
  const Glyph* GlyphOf(uint32_t index, int sizePx);
  bool Place(int w, int h, int& x, int& y);
  void Grow();
  void ClearAtlas(int side);
  void Make(const Typeface::Request& r, Entry& e);

  Typeface m_typeface;
  Typeface::Layout m_layout;  // reused
  std::unordered_map<uint64_t, Entry> m_blocks;
  std::unordered_map<uint64_t, Glyph> m_glyphs;  // by glyph index and size
  std::shared_ptr<Texture> m_texture;
  std::shared_ptr<PixelImage> m_pixels;
  Sprite m_atlasSprite;
  // Shelves of the atlas: rows of glyphs of about one height.
  struct Shelf {
    int y, height, x;
  };
  std::vector<Shelf> m_shelves;
  int m_bottom = 0;  // below the last shelf
  bool m_full = false;
  bool m_changed = false;
  uint64_t m_frame = 1;
  size_t m_layouts = 0;
};

}  // namespace engine
