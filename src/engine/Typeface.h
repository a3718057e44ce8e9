#pragma once
// The game's font: text shaped (HarfBuzz: kerning, ligatures, marks),
// broken into lines and measured, and single glyphs rasterised (FreeType,
// hinted, 8-bit coverage). This is the one measure of text: what the game
// draws and what `quizpack validate` checks against a button's size.
//
// Layout: "\n" always ends a line; with a wrap width, a line also ends at
// its last space that fits, or inside a word too long for the width. Lines
// are `lineSkip` apart and aligned left, centred or right within the
// block, which is as wide as the wrap width (as the widest line without
// one) and one line's height plus a skip for each further line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace engine {

class Typeface {
 public:
  Typeface();
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // Finds and opens the font on first use: Fonts/NotoSans-Bold.ttf under
  // the resources, else a bold sans of the system. False (said once in the
  // log) when there is none: no text is drawn.
  bool Ready();
  // The font file in use; empty before Ready or without one.
  const std::string& path() const { return m_path; }

  struct Request {
    std::string_view text;
    int sizePx = 0;
    int wrapPx = 0;  // 0: lines end only at "\n"
    int hAlign = 0;  // 0 left, 1 centre, 2 right
    int fitW = 0;    // above 0: shrunk until the block fits fitW x fitH
    int fitH = 0;
    int fitMinPx = 0;  // ... but never below this size (0: kMinFitSize)
  };
  struct Glyph {
    uint32_t index = 0;  // in the font
    int x = 0, y = 0;    // pen origin: pixels from the block's left, and down from its top to the baseline
  };
  struct Layout {
    int sizePx = 0;  // after fitting
    int width = 0, height = 0;
    std::vector<Glyph> glyphs;
  };
  // False when nothing would be drawn (no text, no font).
  bool Lay(const Request& request, Layout& out);
  // The block's size at sizePx, as Lay would make it.
  bool Measure(std::string_view text, int sizePx, int wrapPx, int& width, int& height);

  // One glyph's coverage, rows from the top; `left`/`top` place the bitmap
  // from the pen origin (top: up from the baseline). Valid until the next
  // call.
  struct Bitmap {
    int width = 0, height = 0, pitch = 0;
    int left = 0, top = 0;
    const uint8_t* pixels = nullptr;
  };
  bool Render(uint32_t glyph, int sizePx, Bitmap& out);

  static constexpr int kMinFitSize = 8;

 private:
  struct Face;
  bool SetSize(int sizePx);
  // Lines of one size, no fitting.
  bool LayAt(std::string_view text, int sizePx, int wrapPx, int hAlign, Layout* out, int& width, int& height);

  Face* m_face = nullptr;
  bool m_searched = false;
  std::string m_path;
  std::vector<unsigned char> m_data;  // the font file, which FreeType reads from memory
};

}  // namespace engine
