// The game's font on FreeType and HarfBuzz; see Typeface.h.
#include "engine/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr uint64_t kMaxFontBytes = 32ull << 20;

// 26.6 values hold 64 units to a pixel: 65 becomes 2 here, but 1 in Floor26 and Round26.
int Ceil26(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
int Floor26(FT_Pos v) { return static_cast<int>(v >> 6); }
int Round26(int64_t v) { return static_cast<int>((v + 32) >> 6); }
}  // namespace

struct Typeface::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;
  hb_buffer_t* buffer = nullptr;
  // The size the metrics below and both libraries are set to; 0 until SetSize first succeeds.
  int size = 0;
  int ascent = 0, descent = 0, skip = 0;  // pixels; descent below the baseline is negative

  // One paragraph's glyphs as shaped, reused from call to call.
  struct Shaped {
    uint32_t index;
    int32_t advance, dx, dy;  // 26.6
    // Marks where a line may break, and what is trimmed from its end.
    bool space;
  };
  std::vector<Shaped> shaped;
  struct Line {
    // Half-open range of indices into `shaped`.
    size_t first, end;
    int64_t width;  // 26.6, trailing spaces left out
  };
  std::vector<Line> lines;

  // Users go before what they use: the HarfBuzz font before the FreeType face, the library last.
  // The null checks let Ready drop a half-built Face.
  ~Face() {
    if (buffer) hb_buffer_destroy(buffer);
    if (font) hb_font_destroy(font);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Typeface::Typeface() = default;

// Deleted in the body, while m_data still exists, because the open face reads the font from it.
Typeface::~Typeface() { delete m_face; }

bool Typeface::Ready() {
  if (m_searched) return m_face != nullptr;
  // Set before the search, so a failure is remembered and neither the disk nor the log is touched
  // again.
  m_searched = true;
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string candidates[] = {
      (fs::path(Resources::Root()) / "Fonts/NotoSans-Bold.ttf").string(),
      "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
  };
  auto face = std::make_unique<Face>();
  if (FT_Init_FreeType(&face->library) != 0) {
    Log::Warning("Text is not drawn: the font engine did not start.");
    return false;
  }
  for (const std::string& c : candidates) {
    if (!fs::is_regular_file(c, ec)) continue;
    std::string why;
    auto bytes = Files::ReadBounded(c, kMaxFontBytes, why);
    if (!bytes) {
      Log::Warning("Cannot read the font " + c + ": " + why);
      continue;
    }
    // FreeType does not copy these bytes: m_data must stay unchanged for as long as the face is
    // open.
    m_data.assign(bytes->begin(), bytes->end());
    if (FT_New_Memory_Face(face->library, m_data.data(), static_cast<FT_Long>(m_data.size()), 0, &face->face) != 0) {
      Log::Warning("The font " + c + " is damaged; trying another.");
      face->face = nullptr;
      continue;
    }
    // `c` refers into the array, so its address tells whether this is the first candidate.
    if (&c != &candidates[0]) Log::Info("Game font missing; drawing text with " + c);
    m_path = c;
    break;
  }
  if (!face->face) {
    Log::Warning("No font found (Fonts/NotoSans-Bold.ttf or a system bold sans); text is not drawn.");
    m_data.clear();
    return false;
  }
  // Takes its own reference to the face, which ~Face gives back through hb_font_destroy.
  face->font = hb_ft_font_create_referenced(face->face);
  // Advances from the font's tables, scaled: hinting every glyph of every
  // shaping to measure it (HarfBuzz's FreeType functions) made laying out
  // a screen of fitted texts take 16 ms instead of 0.7. The glyphs
  // themselves are still rasterised hinted, each on a whole pixel.
  hb_ot_font_set_funcs(face->font);
  face->buffer = hb_buffer_create();
  m_face = face.release();
  return true;
}

// Keeps FreeType (metrics, bitmaps) and HarfBuzz (advances) at one size. The size persists between
// calls, so whatever uses the face must come through here first.
bool Typeface::SetSize(int sizePx) {
  if (!Ready() || sizePx <= 0) return false;
  Face& f = *m_face;
  if (f.size == sizePx) return true;
  if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(sizePx)) != 0) return false;
  // The scale is in 26.6 too: 48 px is 3072, which makes the advances come out in 1/64 pixel.
  hb_font_set_scale(f.font, sizePx * 64, sizePx * 64);
  const FT_Size_Metrics& m = f.face->size->metrics;
  // Rounded away from the baseline both ways (the descender is negative), so the line box is not
  // cut short.
  f.ascent = Ceil26(m.ascender);
  f.descent = Floor26(m.descender);
  f.skip = Ceil26(m.height);
  f.size = sizePx;
  return true;
}

// Shapes each paragraph into `shaped`, cuts it into `lines`, then measures; glyphs are placed only
// when `out` is given. Both vectors are overwritten by the next call, so nothing may keep
// references into them.
bool Typeface::LayAt(std::string_view text, int sizePx, int wrapPx, int hAlign, Layout* out, int& width, int& height) {
  if (text.empty() || !SetSize(sizePx)) return false;
  Face& f = *m_face;
  const int64_t wrap = int64_t(std::max(0, wrapPx)) * 64;
  f.shaped.clear();
  f.lines.clear();
  // A last "\n" ends the last line; it starts no new one.
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view para = text.substr(start, nl - start);
    // Text with "\r\n" line ends would otherwise shape the "\r" as a glyph.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    const size_t first = f.shaped.size();
    // An empty paragraph skips shaping but still gets an empty line below, which keeps the height
    // of a blank line.
    if (!para.empty()) {
      hb_buffer_clear_contents(f.buffer);
      hb_buffer_add_utf8(f.buffer, para.data(), static_cast<int>(para.size()), 0, static_cast<int>(para.size()));
      hb_buffer_guess_segment_properties(f.buffer);
      hb_shape(f.font, f.buffer, nullptr, 0);
      unsigned n = 0;
      const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(f.buffer, &n);
      const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(f.buffer, nullptr);
      for (unsigned i = 0; i < n; ++i) {
        // A cluster is the byte offset in `para` the glyph came from, since the text was added as
        // UTF-8.
        const char c = info[i].cluster < para.size() ? para[info[i].cluster] : 0;
        f.shaped.push_back(
            {info[i].codepoint, pos[i].x_advance, pos[i].x_offset, pos[i].y_offset, c == ' ' || c == '\t'});
      }
    }
    // Greedy lines: each as long as fits, ended at its last space when
    // there is one, inside the word otherwise (one glyph at least).
    const size_t end = f.shaped.size();
    size_t lineStart = first;
    while (true) {
      int64_t pen = 0;
      // `end` stands for "no space seen yet".
      size_t i = lineStart, lastSpace = end;
      for (; i < end; ++i) {
        const auto& g = f.shaped[i];
        // A space never breaks the line, even past the width, as it is trimmed afterwards. With 10
        // px glyphs and a wrap of 30, "ab cd" overflows at "c", goes back to the space and gives
        // "ab" and "cd", each 20 px wide.
        if (g.space) {
          lastSpace = i;
        } else if (wrap > 0 && pen + g.advance > wrap && i > lineStart) {
          break;
        }
        pen += g.advance;
      }
      size_t lineEnd = i, next = i;
      // Even when the last space is the line's first glyph the loop moves on, because the spaces
      // at `next` are skipped below.
      if (i < end && lastSpace != end) lineEnd = next = lastSpace;
      size_t trimmed = lineEnd;
      while (trimmed > lineStart && f.shaped[trimmed - 1].space) --trimmed;
      int64_t w = 0;
      for (size_t k = lineStart; k < trimmed; ++k) w += f.shaped[k].advance;
      f.lines.push_back({lineStart, trimmed, w});
      while (next < end && f.shaped[next].space) ++next;
      if (next >= end) break;
      lineStart = next;
    }
    start = nl + 1;
  }
  int64_t widest = 0;
  for (const auto& l : f.lines) widest = std::max(widest, l.width);
  // A single glyph wider than the wrap width makes the block wider than asked.
  width = wrap > 0 ? std::max(wrapPx, Ceil26(widest)) : Ceil26(widest);
  height = (f.ascent - f.descent) + f.skip * static_cast<int>(f.lines.size() - 1);
  // Text of line breaks alone ends here, as do spaces alone without a wrap width.
  if (f.shaped.empty() || width <= 0) return false;
  if (!out) return true;
  out->sizePx = sizePx;
  out->width = width;
  out->height = height;
  out->glyphs.clear();
  const int align = std::clamp(hAlign, 0, 2);
  for (size_t k = 0; k < f.lines.size(); ++k) {
    const auto& l = f.lines[k];
    // A 40 px line in a 100 px block starts at 30 when centred and at 60 when right-aligned.
    const int64_t x0 = align == 0 ? 0 : (int64_t(width) * 64 - l.width) / (align == 1 ? 2 : 1);
    const int baseline = f.ascent + f.skip * static_cast<int>(k);
    int64_t pen = x0;
    for (size_t i = l.first; i < l.end; ++i) {
      const auto& g = f.shaped[i];
      // The pen stays in 26.6 and only the result is rounded, so errors do not add up along the
      // line. HarfBuzz offsets point up and y runs down, hence the minus.
      out->glyphs.push_back({g.index, Round26(pen + g.dx), baseline - Round26(g.dy)});
      pen += g.advance;
    }
  }
  return true;
}

bool Typeface::Measure(std::string_view text, int sizePx, int wrapPx, int& width, int& height) {
  return LayAt(text, sizePx, wrapPx, 0, nullptr, width, height);
}

// Tries the asked size first, and searches smaller ones only when both fit limits are set and one
// is exceeded.
bool Typeface::Lay(const Request& r, Layout& out) {
  int size = r.sizePx, w = 0, h = 0;
  if (!LayAt(r.text, size, r.wrapPx, r.hAlign, nullptr, w, h)) return false;
  const int smallest = std::max(kMinFitSize, r.fitMinPx);
  if (r.fitW > 0 && r.fitH > 0 && (w > r.fitW || h > r.fitH) && size > smallest) {
    // The largest size that fits, found by halving the range; the
    // smallest when none does.
    int lo = smallest, hi = size - 1;
    size = smallest;
    while (lo <= hi) {
      // From 20 px with a smallest of 8, where 12 is the largest that fits: 13 fails, then 10, 11
      // and 12 fit, and `size` ends at 12.
      const int mid = (lo + hi) / 2;
      if (LayAt(r.text, mid, r.wrapPx, r.hAlign, nullptr, w, h) && w <= r.fitW && h <= r.fitH) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  // Laid out again because the last size tried need not be the chosen one, and the trials kept no
  // glyphs.
  return LayAt(r.text, size, r.wrapPx, r.hAlign, &out, w, h);
}

// `glyph` is an index in the font, as Lay returns it, not a character code.
bool Typeface::Render(uint32_t glyph, int sizePx, Bitmap& out) {
  if (!SetSize(sizePx)) return false;
  FT_Face face = m_face->face;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return false;
  const FT_Bitmap& b = face->glyph->bitmap;
  // A glyph without ink, such as a space, has width 0 and passes with an empty bitmap.
  if (b.pixel_mode != FT_PIXEL_MODE_GRAY && b.width > 0) return false;
  out.width = static_cast<int>(b.width);
  out.height = static_cast<int>(b.rows);
  // Bytes from one row to the next, which may differ from the width.
  out.pitch = b.pitch;
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  // Points into FreeType's glyph slot, which the next glyph loaded overwrites; copy the pixels to
  // keep them.
  out.pixels = b.buffer;
  return true;
}

}  // namespace engine
