#pragma once
// PNG pictures read and written with libpng.
// Reading gives 32-bit pixels (palette, grey, 16-bit and transparency
// converted) of the whole picture or of one rectangle of it, as ARGB words
// or, asked for, as R, G, B, A bytes. A rectangle is
// decoded a row at a time and only its own pixels are kept, so a sprite of a
// large sheet never costs the whole sheet in memory. Damaged or oversized
// files fail with a reason, never a crash: sides past the limits below and a chunk
// that claims more than 8 MB (an iTXt, a pCAL, an sPLT of a gigabyte in a
// 60-byte file) are refused before anything is reserved for them.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct PngArea {
  int x = 0, y = 0, w = 0, h = 0;  // pixels from the top-left corner
  bool empty() const { return w <= 0 || h <= 0; }
};

struct PngPixels {
  int width = 0, height = 0;   // of the whole picture
  PngArea area;                // what `argb` holds, inside the picture
  std::vector<uint32_t> argb;  // area.w * area.h, rows top to bottom
};

// How the pixels lie in memory: B, G, R, A bytes (ARGB words on this
// little-endian machine: SDL's ARGB8888) or R, G, B, A bytes (SDL's RGBA32,
// which a GL driver takes without converting).
enum class PngOrder { Argb, Rgba };

// The widest and tallest area one read keeps: no texture of the game is
// larger, and some graphics cards refuse one that is. A picture may be up
// to four times that a side when only a part of it is read.
inline constexpr int kMaxPngSide = 4096;

// Reads `want` clipped to the picture; an empty `want` reads all of it.
bool ReadPng(const std::string& bytes, PngArea want, PngPixels& out, std::string& error,
             PngOrder order = PngOrder::Argb);
bool ReadPngFile(const std::string& path, PngArea want, PngPixels& out, std::string& error,
                 PngOrder order = PngOrder::Argb);

// Writes 8-bit RGBA bytes (rows of width * 4, top to bottom) as a PNG, into
// memory or into a file.
bool EncodePng(const uint8_t* rgba, int width, int height, std::string& out, std::string& error);
bool WritePngFile(const std::string& path, const uint8_t* rgba, int width, int height, std::string& error);

}  // namespace platform
