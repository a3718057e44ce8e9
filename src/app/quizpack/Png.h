#pragma once
#include <string>
#include <vector>

namespace quizpack {

// Decoded picture, 4 bytes (RGBA) a pixel, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

// False, with `error` set ("not a PNG file", "damaged PNG (...)"), when the
// bytes are not a complete PNG; `out` is then untouched.
bool DecodePng(const std::string& bytes, Pixels& out, std::string& error);

// Width and height from the header alone; false when the bytes are no PNG.
bool PngSize(const std::string& bytes, int& width, int& height);

// PNG bytes of the picture; empty when it cannot be encoded.
std::string EncodePng(const Pixels& image);

}  // namespace quizpack
