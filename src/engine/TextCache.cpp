// Laid-out texts and their glyph atlas; see TextCache.h.
#include "engine/TextCache.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kFirstAtlasSide = 512;
constexpr uint32_t kClear = 0x00FFFFFFu;  // white, so filtering at a glyph's edge stays white

uint64_t Hash(const Typeface::Request& r) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  // Through unsigned char, since a signed char above 127 would be sign-extended to 64 bits and
  // hash differently from platform to platform.
  for (char c : r.text) mix(static_cast<unsigned char>(c));
  for (int v : {r.sizePx, r.wrapPx, r.hAlign, r.fitW, r.fitH, r.fitMinPx}) mix(static_cast<uint32_t>(v) + 0x9E3779B9u);
  return h;
}
}  // namespace

TextCache::TextCache() : m_texture(std::make_shared<Texture>()) {
  m_texture->dynamic = true;  // refilled in place, no smaller levels
  m_atlasSprite.name = "glyphs";
  m_atlasSprite.texture = m_texture.get();
  ClearAtlas(kFirstAtlasSide);
}

TextCache::~TextCache() = default;

// Glyphs, shelves and blocks must go together: a block's quads hold atlas positions that mean
// nothing once the pixels are wiped. Block pointers handed out earlier dangle after this.
void TextCache::ClearAtlas(int side) {
  if (!m_pixels || m_pixels->width != side) {
    m_pixels = PixelImage::Make(side, side);
    m_pixels->rgba = true;
  }
  std::fill_n(m_pixels->pixels.get(), size_t(side) * size_t(side), kClear);
  m_texture->pixels = m_pixels;
  m_texture->width = m_texture->height = side;
  ++m_texture->revision;
  m_atlasSprite.rect = {0, 0, side, side};
  m_shelves.clear();
  m_bottom = 0;
  m_glyphs.clear();
  m_blocks.clear();
  m_full = false;
}

// Doubles the side and keeps the old pixels in the top left corner, so stored glyph positions and
// shelves stay valid and gain room to the right and below.
void TextCache::Grow() {
  const int old = m_pixels->width, side = old * 2;
  auto bigger = PixelImage::Make(side, side);
  bigger->rgba = true;
  std::fill_n(bigger->pixels.get(), size_t(side) * size_t(side), kClear);
  // Copied row by row because the rows change length: going from 512 to 1024, row 3 moves from
  // offset 1536 to 3072.
  for (int y = 0; y < old; ++y)
    std::copy_n(m_pixels->pixels.get() + size_t(y) * old, old, bigger->pixels.get() + size_t(y) * side);
  m_pixels = bigger;
  m_texture->pixels = m_pixels;
  m_texture->width = m_texture->height = side;
  m_atlasSprite.rect = {0, 0, side, side};
  m_changed = true;
}

bool TextCache::Place(int w, int h, int& x, int& y) {
  const int side = m_pixels->width;
  // Takes the first shelf that is tall enough but not wastefully tall: a height of 20 accepts
  // shelves of 20 to 27 (20 + 5 + 2).
  for (Shelf& s : m_shelves)
    if (h <= s.height && s.height <= h + h / 4 + 2 && s.x + w <= side) {
      x = s.x;
      y = s.y;
      s.x += w;
      return true;
    }
  if (m_bottom + h > side || w > side) return false;
  m_shelves.push_back({m_bottom, h, w});
  x = 0;
  y = m_bottom;
  m_bottom += h;
  return true;
}

const TextCache::Glyph* TextCache::GlyphOf(uint32_t index, int sizePx) {
  // Size in the upper 32 bits, glyph index in the lower, so one glyph at two sizes gets two
  // entries.
  const uint64_t key = (uint64_t(uint32_t(sizePx)) << 32) | index;
  if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second;
  Typeface::Bitmap b;
  if (!m_typeface.Render(index, sizePx, b)) return nullptr;
  Glyph g;
  g.w = b.width;
  g.h = b.height;
  g.left = b.left;
  g.top = b.top;
  // A blank glyph, such as a space, takes no atlas room but is still remembered below, so it is
  // not rendered again.
  if (g.w > 0 && g.h > 0) {
    // A clear texel between glyphs, so filtering never reaches a neighbour.
    while (!Place(g.w + 1, g.h + 1, g.x, g.y)) {
      if (m_pixels->width >= kMaxAtlasSide) {
        m_full = true;  // the atlas starts afresh before the next frame
        return nullptr;
      }
      Grow();
    }
    // Read only after the loop, since Grow() replaces m_pixels with a wider image.
    const int pitch = m_pixels->pitch;
    for (int row = 0; row < g.h; ++row) {
      const uint8_t* src = b.pixels + ptrdiff_t(row) * b.pitch;
      uint32_t* dst = m_pixels->pixels.get() + size_t(g.y + row) * pitch + g.x;
      // Coverage becomes alpha over white: 128 gives 0x80FFFFFF.
      for (int col = 0; col < g.w; ++col) dst[col] = (uint32_t(src[col]) << 24) | 0xFFFFFFu;
    }
    m_changed = true;
  }
  return &m_glyphs.emplace(key, g).first->second;
}

void TextCache::Make(const Typeface::Request& r, Entry& e) {
  ++m_layouts;
  e.text.assign(r.text);
  e.sizePx = r.sizePx;
  e.wrapPx = r.wrapPx;
  e.hAlign = r.hAlign;
  e.fitW = r.fitW;
  e.fitH = r.fitH;
  e.fitMinPx = r.fitMinPx;
  e.drawable = m_typeface.Lay(r, m_layout);
  // An entry may be reused for another request, so the old quads have to go before new ones are
  // added.
  e.block = Block{};
  if (!e.drawable) return;
  Block& b = e.block;
  // Fitting may have changed the size asked for; the glyphs are fetched at this one.
  b.sizePx = m_layout.sizePx;
  b.width = m_layout.width;
  b.height = m_layout.height;
  // Starts inside out, so the first quad pulls the edges to itself; with no quads the ink falls
  // back to the whole block.
  int x0 = b.width, y0 = b.height, x1 = 0, y1 = 0;
  for (const Typeface::Glyph& pg : m_layout.glyphs) {
    const Glyph* g = GlyphOf(pg.index, b.sizePx);
    // A glyph that found no room is left out. The full atlas makes the next BeginFrame() drop the
    // blocks, so the gap does not stay cached.
    if (!g || g->w == 0) continue;
    // y runs downwards, so the bitmap's top is subtracted: a pen at 20 with top 15 puts the quad
    // at 5.
    Quad q{pg.x + g->left, pg.y - g->top, g->w, g->h, g->x, g->y};
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x + q.w);
    y1 = std::max(y1, q.y + q.h);
    b.quads.push_back(q);
  }
  b.ink = b.quads.empty() ? RectInt{0, 0, b.width, b.height} : RectInt{x0, y0, x1 - x0, y1 - y0};
}

// The pointer is into the cache: use it within the frame, as EndFrame() may evict the block and
// BeginFrame() may clear them all.
const TextCache::Block* TextCache::Get(const Typeface::Request& r) {
  if (r.text.empty() || r.sizePx <= 0) return nullptr;
  const uint64_t key = Hash(r);
  auto it = m_blocks.find(key);
  // Two requests can share a hash, so the fields are compared as well; on a mismatch the entry is
  // made over for the new request.
  const bool same = it != m_blocks.end() && it->second.text == r.text && it->second.sizePx == r.sizePx &&
                    it->second.wrapPx == r.wrapPx && it->second.hAlign == r.hAlign && it->second.fitW == r.fitW &&
                    it->second.fitH == r.fitH && it->second.fitMinPx == r.fitMinPx;
  if (!same) {
    if (it == m_blocks.end()) it = m_blocks.emplace(key, Entry{}).first;
    Make(r, it->second);
  }
  it->second.used = m_frame;
  return it->second.drawable ? &it->second.block : nullptr;
}

void TextCache::BeginFrame() {
  // Not at the end of the frame that filled it: its upload still reads these pixels.
  if (m_full) ClearAtlas(m_pixels->width);
}

void TextCache::EndFrame() {
  // One raise covers however many glyphs the frame added, so the atlas is uploaded once.
  if (m_changed) ++m_texture->revision;
  m_changed = false;
  if (m_blocks.size() > kMaxBlocks) {
    // Those not drawn in this frame make room.
    std::erase_if(m_blocks, [this](const auto& kv) { return kv.second.used < m_frame; });
  }
  // Raised after the eviction, which compares against the frame just drawn; earlier, blocks in
  // current use would be dropped too.
  ++m_frame;
}

}  // namespace engine
